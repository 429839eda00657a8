/*
 * Turns JSON text into a flat list of entries, one for each value or key in text order, and reads
 * them back through light handles made of a tape and an index. JsonTape::parse tries a one-pass
 * reader first; if that gives up, the tape is emptied and nlohmann's reader starts again, with
 * both recording through the same builder class. The builder's stack of open containers yields the
 * child counts and the end indices that let a walk hop over nested values. Handles and string
 * views point into the tape, so it has to outlive them. The JsonRead functions add type checks
 * that name the key.
 */
#include "utils/json_tape.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <unordered_map>

// Records each value as the parser reports it. nlohmann's own reader does the lexing (its
// number and string rules, its UTF-8 checks), so a text reads as a tape exactly when it
// reads as a `Json` document.
class JsonTapeBuilder final : public nlohmann::json_sax<nlohmann::json>
{
public:
    // The tape is filled in place through a reference, so it must outlive the builder, and a
    // builder that was abandoned halfway leaves its entries behind in it.
    explicit JsonTapeBuilder(JsonTape &tape)
        : m_tape(tape)
    { }

    // The parser goes on as long as a callback returns true. These callbacks return nothing else:
    // a failure leaves by exception.
    bool null() override { return add(JsonTapeValue::Kind::null); }
    bool boolean(bool value) override
    {
        // The entry has to be added before its payload is written, because back() must already be
        // the new entry.
        add(JsonTapeValue::Kind::boolean);
        m_tape.m_entries.back().value.boolean = value;
        return true;
    }
    bool number_integer(number_integer_t value) override
    {
        add(JsonTapeValue::Kind::integer);
        m_tape.m_entries.back().value.integer = value;
        return true;
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        add(JsonTapeValue::Kind::unsignedInteger);
        m_tape.m_entries.back().value.unsignedInteger = value;
        return true;
    }
    bool number_float(number_float_t value, const string_t &) override
    {
        add(JsonTapeValue::Kind::floating);
        setFloating(value);
        return true;
    }
    // Kept apart from number_float so that the fast reader can store a double without building the
    // string argument that callback takes.
    void setFloating(double value) { m_tape.m_entries.back().value.floating = value; }
    bool string(string_t &value) override { return addText(JsonTapeValue::Kind::string, value); }
    bool binary(binary_t &) override
    {
        // JSON text has no binary values.
        throw FormatError(QStringLiteral("malformed JSON: binary value"));
    }
    bool start_object(std::size_t) override { return open(JsonTapeValue::Kind::object); }
    bool key(string_t &key) override { return addText(JsonTapeValue::Kind::key, key); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonTapeValue::Kind::array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        throw FormatError(QStringLiteral("malformed JSON: %1").arg(QString::fromUtf8(error.what())));
    }

    // What both readers record through.
    bool add(JsonTapeValue::Kind kind, std::uint32_t count = 0)
    {
        // Entries are addressed by 32-bit indices, in m_open and in each container's end, so the
        // tape may not grow past what such an index can reach.
        if (m_tape.m_entries.size() >= std::numeric_limits<std::uint32_t>::max()) {
            throw FormatError(QStringLiteral("malformed JSON: too many values"));
        }
        // Keys are not counted, so an object's count is its number of values: {"a":1,"b":2} takes
        // five entries, the object and two key and value pairs, but counts 2. A repeated key adds
        // to the count each time.
        if (!m_open.empty() && kind != JsonTapeValue::Kind::key) {
            JsonTape::Entry &container = m_tape.m_entries[m_open.back()];
            if (container.count() == JsonTape::Entry::kMaxCount) {
                throw FormatError(QStringLiteral("malformed JSON: too many values in one array or object"));
            }
            // The count shares a word with the kind and sits below it, so adding one leaves the
            // kind intact only because of the limit checked above. The reference must not be used
            // after the push_back below, which may move the entries.
            container.kindAndCount += 1;
        }
        JsonTape::Entry entry;
        // The kind goes into the bits from 28 up and the count into those below. For a string or
        // key the count is its length in bytes; a container starts at 0 and grows as its children
        // are added.
        entry.kindAndCount = (std::uint32_t(kind) << 28) | count;
        m_tape.m_entries.push_back(entry);
        return true;
    }
    bool addText(JsonTapeValue::Kind kind, std::string_view text)
    {
        if (text.size() > JsonTape::Entry::kMaxCount) {
            throw FormatError(QStringLiteral("malformed JSON: string too long"));
        }
        add(kind, std::uint32_t(text.size()));
        // An offset rather than a pointer, since m_strings may move as it grows. It is taken
        // before the append, so it marks the first byte of this text.
        m_tape.m_entries.back().value.stringAt = m_tape.m_strings.size();
        m_tape.m_strings.append(text);
        return true;
    }
    // A string that the text spells as it is, at `offset` in it: kept as its place there.
    bool addSourceText(JsonTapeValue::Kind kind, std::size_t offset, std::size_t size)
    {
        if (size > JsonTape::Entry::kMaxCount) {
            throw FormatError(QStringLiteral("malformed JSON: string too long"));
        }
        add(kind, std::uint32_t(size));
        // The flag bit tells text() to look in the source text instead of m_strings; the remaining
        // bits are the offset.
        m_tape.m_entries.back().value.stringAt = JsonTape::Entry::kInSource | offset;
        return true;
    }
    bool open(JsonTapeValue::Kind kind)
    {
        // Counted here rather than by a scan of the text first: the tape is flat, and the
        // parser keeps its own stack, so only the limit every reader of outside JSON keeps
        // is left to check.
        if (m_open.size() >= std::size_t(kMaxJsonDepth)) {
            // Reached when kMaxJsonDepth containers are already open, so with a limit of 256 the
            // 256th level is accepted and the 257th throws.
            throw FormatError(QStringLiteral("malformed JSON: nested deeper than %1 levels").arg(kMaxJsonDepth));
        }
        // Added before it is pushed onto m_open, so that the new container is counted as a child
        // of its parent and not of itself.
        add(kind);
        m_open.push_back(std::uint32_t(m_tape.m_entries.size() - 1));
        return true;
    }
    bool close()
    {
        // The end is the index just after the last descendant. For [1,[2,3],4] the entries are the
        // outer array at 0, 1 at 1, the inner array at 2, its elements at 3 and 4, and 4 at 5; the
        // inner array ends at 5 and the outer one at 6.
        m_tape.m_entries[m_open.back()].end = std::uint32_t(m_tape.m_entries.size());
        m_open.pop_back();
        return true;
    }

private:
    JsonTape &m_tape;
    std::vector<std::uint32_t> m_open;
};

namespace {

// The usual text, read in one pass over its bytes: nlohmann's reader takes each byte through
// its input adapter and copies it twice, which was most of the time of reading a stored
// value of megabytes. It takes only text that nlohmann's reader takes, to the same values
// (its grammar, number kinds, escapes and UTF-8 checks), and gives up on anything else
// (an error, a byte-order mark), for that reader to read from the start: errors keep its
// messages.
class JsonTapeFastReader
{
public:
    JsonTapeFastReader(JsonTapeBuilder &builder, const QByteArray &utf8)
        : m_builder(builder)
        , m_begin(utf8.constBegin())
        , m_at(m_begin)
        , m_end(utf8.constEnd())
    { }

    // False when the text is left to nlohmann's reader.
    bool read()
    {
        skipSpace();
        // A byte-order mark starts with this byte, and no JSON value does, so one byte is enough
        // to decide.
        if (m_at < m_end && static_cast<unsigned char>(*m_at) == 0xEF) {
            return false;
        }
        if (!value()) {
            return false;
        }
        skipSpace();
        // Anything left after the value and its trailing blanks sends the text to the other
        // reader.
        return m_at == m_end;
    }

private:
    using Kind = JsonTapeValue::Kind;

    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) {
            ++m_at;
        }
    }

    // Reads one value of any kind, with the blanks before it. It recurses through object() and
    // array(); the depth limit in the builder's open() bounds that recursion.
    bool value()
    {
        skipSpace();
        if (m_at == m_end) {
            return false;
        }
        switch (*m_at) {
        case '{':
            return object();
        case '[':
            return array();
        case '"':
            ++m_at;
            return string(Kind::string);
        case 't':
            return literal("true") && m_builder.boolean(true);
        case 'f':
            return literal("false") && m_builder.boolean(false);
        case 'n':
            return literal("null") && m_builder.null();
        default:
            // Every other byte lands here, including the bracket in "[1,]": number() finds no
            // digit and returns false.
            return number();
        }
    }

    bool literal(std::string_view word)
    {
        // The remaining length is compared first, so the view never reaches past the end of the
        // text.
        if (std::size_t(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word) {
            return false;
        }
        m_at += word.size();
        return true;
    }

    bool object()
    {
        ++m_at;
        // At the depth limit this throws instead of returning false, so text that is too deep is
        // refused at once and not read a second time.
        m_builder.open(Kind::object);
        skipSpace();
        if (m_at < m_end && *m_at == '}') {
            ++m_at;
            return m_builder.close();
        }
        for (;;) {
            skipSpace();
            if (m_at == m_end || *m_at != '"') {
                return false;
            }
            ++m_at;
            if (!string(Kind::key)) {
                return false;
            }
            skipSpace();
            if (m_at == m_end || *m_at != ':') {
                return false;
            }
            ++m_at;
            // The value is recorded right after its key. find() and members() rely on this when
            // they take the entry at the key's index plus one.
            if (!value()) {
                return false;
            }
            skipSpace();
            if (m_at == m_end) {
                return false;
            }
            const char next = *m_at++;
            if (next == '}') {
                return m_builder.close();
            }
            if (next != ',') {
                return false;
            }
        }
    }

    bool array()
    {
        ++m_at;
        m_builder.open(Kind::array);
        skipSpace();
        if (m_at < m_end && *m_at == ']') {
            ++m_at;
            return m_builder.close();
        }
        // A comma leads straight back to value(), so an element must follow it; the empty array
        // was handled above.
        for (;;) {
            if (!value()) {
                return false;
            }
            skipSpace();
            if (m_at == m_end) {
                return false;
            }
            const char next = *m_at++;
            if (next == ']') {
                return m_builder.close();
            }
            if (next != ',') {
                return false;
            }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool digits()
    {
        if (m_at == m_end || !isDigit(*m_at)) {
            return false;
        }
        while (m_at < m_end && isDigit(*m_at)) {
            ++m_at;
        }
        return true;
    }

    // nlohmann's kinds: a whole number is unsigned unless it has a minus, and one out of
    // the 64-bit range, a fraction or an exponent makes a double, rounded as strtod does.
    bool number()
    {
        const char *start = m_at;
        const bool negative = *m_at == '-';
        if (negative) {
            ++m_at;
        }
        if (m_at == m_end) {
            return false;
        }
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // meets a 1 where it expects a comma, a closing bracket or the end.
        if (*m_at == '0') {
            ++m_at;
        } else if (!digits()) {
            return false;
        }
        bool whole = true;
        if (m_at < m_end && *m_at == '.') {
            ++m_at;
            whole = false;
            if (!digits()) {
                return false;
            }
        }
        if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            whole = false;
            if (m_at < m_end && (*m_at == '+' || *m_at == '-')) {
                ++m_at;
            }
            if (!digits()) {
                return false;
            }
        }
        if (whole) {
            // The digits are read without their sign, so the full unsigned range fits:
            // 18446744073709551615 stays a whole number, while 18446744073709551616 is out of
            // range and falls through to the double below.
            std::uint64_t magnitude = 0;
            const auto [end, error] = std::from_chars(start + (negative ? 1 : 0), m_at, magnitude);
            if (error == std::errc() && end == m_at) {
                if (!negative) {
                    return m_builder.number_unsigned(magnitude);
                }
                // The magnitude of the lowest signed value, 9223372036854775808, is one more than
                // the highest, so it cannot be converted and then negated and gets a case of its
                // own. A larger negative number becomes a double.
                constexpr std::uint64_t kLowest = std::uint64_t(1) << 63;
                if (magnitude < kLowest) {
                    return m_builder.number_integer(-std::int64_t(magnitude));
                }
                if (magnitude == kLowest) {
                    return m_builder.number_integer(std::numeric_limits<std::int64_t>::min());
                }
            }
        }
        double number = 0;
        const auto [end, error] = std::from_chars(start, m_at, number);
        // Out of range (nlohmann refuses an overflow and reads an underflow as strtod
        // does) is left to it.
        if (error != std::errc() || end != m_at || !std::isfinite(number)) {
            return false;
        }
        m_builder.add(Kind::floating);
        m_builder.setFloating(number);
        return true;
    }

    // The string after its opening quote, up to and past its closing one, recorded as
    // `kind`. A string without escapes is kept as its place in the text; one with escapes
    // is decoded into the tape's own strings.
    bool string(Kind kind)
    {
        const char *start = m_at;
        while (m_at < m_end) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                // The place is counted from the start of the whole text, as text() resolves it
                // against the source kept by the tape. The quotes are outside the range, and an
                // empty string has size 0.
                m_builder.addSourceText(kind, std::size_t(start - m_begin), std::size_t(m_at - start));
                ++m_at;
                return true;
            }
            if (c == '\\') {
                break;
            }
            // Control characters must be escaped in JSON, so a raw one ends the attempt.
            // utf8Sequence() steps over its bytes itself, which is why only ASCII bytes advance
            // the position below.
            if (c < 0x20 || (c >= 0x80 && !utf8Sequence())) {
                return false;
            }
            if (c < 0x80) {
                ++m_at;
            }
        }
        // Reached at the first backslash, or at the end of the text when no closing quote was
        // found. The part already checked is taken over as it is, and decoding goes on from there.
        // The buffer is reused from string to string.
        m_decoded.assign(start, std::size_t(m_at - start));
        while (m_at < m_end) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                // The builder appends a copy to the tape, so the buffer is free for the next
                // string.
                m_builder.addText(kind, m_decoded);
                ++m_at;
                return true;
            }
            if (c == '\\') {
                ++m_at;
                if (!escape()) {
                    return false;
                }
            } else if (c < 0x20) {
                return false;
            } else if (c < 0x80) {
                m_decoded.push_back(char(c));
                ++m_at;
            } else {
                const char *sequence = m_at;
                if (!utf8Sequence()) {
                    return false;
                }
                m_decoded.append(sequence, std::size_t(m_at - sequence));
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // One well-formed UTF-8 sequence of two to four bytes (RFC 3629: no overlong forms, no
    // surrogates, nothing past U+10FFFF), stepped over.
    bool utf8Sequence()
    {
        const auto lead = static_cast<unsigned char>(*m_at);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // Leads C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so
        // none of them is accepted as a lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the second byte has a narrowed range. After E0 it starts at A0, as lower ones
            // would be overlong; after ED it stops at 9F, as ED A0 80 would encode the surrogate
            // U+D800.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // Checked before the following bytes are read, since a sequence may be cut off by the end
        // of the text.
        if (m_end - m_at < length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(m_at[1]);
        if (second < low || second > high) {
            return false;
        }
        for (int i = 2; i < length; ++i) {
            const auto next = static_cast<unsigned char>(m_at[i]);
            if (next < 0x80 || next > 0xBF) {
                return false;
            }
        }
        m_at += length;
        return true;
    }

    // Reads exactly four hex digits of either case into `code`, the first digit being the highest:
    // "20ac" gives 0x20AC. After a failure the position may lie among the digits, which does no
    // harm because the whole fast read is given up.
    bool hex4(std::uint32_t &code)
    {
        if (m_end - m_at < 4) {
            return false;
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_at++;
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= std::uint32_t(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= std::uint32_t(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= std::uint32_t(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // The escape after a backslash, decoded; a \u of a surrogate pair in its two halves.
    bool escape()
    {
        if (m_at == m_end) {
            return false;
        }
        switch (*m_at++) {
        case '"':
            m_decoded.push_back('"');
            return true;
        case '\\':
            m_decoded.push_back('\\');
            return true;
        case '/':
            m_decoded.push_back('/');
            return true;
        case 'b':
            m_decoded.push_back('\b');
            return true;
        case 'f':
            m_decoded.push_back('\f');
            return true;
        case 'n':
            m_decoded.push_back('\n');
            return true;
        case 'r':
            m_decoded.push_back('\r');
            return true;
        case 't':
            m_decoded.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t code = 0;
        // A low surrogate may only come second in a pair, so one standing first is refused.
        if (!hex4(code) || (code >= 0xDC00 && code <= 0xDFFF)) {
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t second = 0;
            if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u') {
                return false;
            }
            m_at += 2;
            if (!hex4(second) || second < 0xDC00 || second > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        // Writes the code point as UTF-8 in one to four bytes, six bits in each byte after the
        // lead: 0xE9 becomes C3 A9, 0x20AC becomes E2 82 AC and 0x1F600 becomes F0 9F 98 80.
        if (code < 0x80) {
            m_decoded.push_back(char(code));
        } else if (code < 0x800) {
            m_decoded.push_back(char(0xC0 | (code >> 6)));
            m_decoded.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            m_decoded.push_back(char(0xE0 | (code >> 12)));
            m_decoded.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            m_decoded.push_back(char(0x80 | (code & 0x3F)));
        } else {
            m_decoded.push_back(char(0xF0 | (code >> 18)));
            m_decoded.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            m_decoded.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            m_decoded.push_back(char(0x80 | (code & 0x3F)));
        }
        return true;
    }

    JsonTapeBuilder &m_builder;
    const char *m_begin;
    const char *m_at;
    const char *m_end;
    std::string m_decoded;
};

} // namespace

// Returns a complete tape or throws FormatError. The index of the outermost value is 0, since a
// container is recorded before its contents.
std::unique_ptr<JsonTape> JsonTape::parse(const QByteArray &utf8)
{
    std::unique_ptr<JsonTape> tape(new JsonTape());
    // About one value per nine bytes in record-shaped text; a reserve larger than the text
    // needs costs only address space, and a tape lives only while its value is decoded.
    tape->m_entries.reserve(std::size_t(utf8.size() / 8 + 1));
    // The strings the fast reader leaves where they are point into the text (shared, not
    // copied), so it is kept while the tape lives.
    tape->m_source = utf8;
    {
        JsonTapeBuilder builder(*tape);
        // False means only that this reader gave up, not that the text is malformed. The inner
        // scope ends the builder along with it, as its stack may still hold containers that were
        // never closed.
        if (JsonTapeFastReader(builder, utf8).read()) {
            return tape;
        }
    }
    // The failed attempt may have left entries and decoded strings behind; they must go, or the
    // second read would append after them and index 0 would be the wrong value.
    tape->m_entries.clear();
    tape->m_strings.clear();
    // Most of the bytes of record-shaped text are strings, all of them copied here.
    tape->m_strings.reserve(std::size_t(utf8.size() / 2 + 1));
    JsonTapeBuilder builder(*tape);
    // The result is not needed: malformed text has already thrown from parse_error.
    nlohmann::json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder);
    return tape;
}

// Gives the index just after the value at `index`, with all its contents. A container jumps to its
// stored end, so stepping over a large nested value costs no more than stepping over a number.
std::uint32_t JsonTape::next(std::uint32_t index) const
{
    const Entry &at = m_entries[index];
    const JsonTapeValue::Kind kind = at.kind();
    return kind == JsonTapeValue::Kind::array || kind == JsonTapeValue::Kind::object ? at.end : index + 1;
}

// Valid for string and key entries only, since other kinds keep something else in the same
// payload. The view is not a copy and lasts no longer than the tape.
std::string_view JsonTape::text(std::uint32_t index) const
{
    const Entry &at = m_entries[index];
    const std::uint64_t place = at.value.stringAt;
    if (place & Entry::kInSource) {
        // The flag bit is masked off to leave the plain offset into the source.
        return std::string_view(m_source.constData() + (place & ~Entry::kInSource), at.count());
    }
    return std::string_view(m_strings.data() + place, at.count());
}

// A value without a tape counts as null. The accessors below therefore test the kind before they
// touch the tape.
JsonTapeValue::Kind JsonTapeValue::kind() const
{
    return m_tape ? m_tape->entry(m_index).kind() : Kind::null;
}

bool JsonTapeValue::is_number() const
{
    const Kind k = kind();
    return k == Kind::integer || k == Kind::unsignedInteger || k == Kind::floating;
}

const char *JsonTapeValue::type_name() const
{
    switch (kind()) {
    case Kind::null:
        return "null";
    case Kind::boolean:
        return "boolean";
    case Kind::integer:
    case Kind::unsignedInteger:
    case Kind::floating:
        return "number";
    case Kind::string:
    case Kind::key:
        return "string";
    case Kind::array:
        return "array";
    case Kind::object:
        return "object";
    }
    return "null";
}

std::string_view JsonTapeValue::string() const
{
    return is_string() ? m_tape->text(m_index) : std::string_view();
}

bool JsonTapeValue::boolean() const
{
    return is_boolean() && m_tape->entry(m_index).value.boolean;
}

// Converts between the number kinds and gives 0 for anything that is not a number. It does not
// report a mismatch, so a caller that must tell a real 0 from a wrong type has to check the kind
// first.
std::int64_t JsonTapeValue::integer() const
{
    switch (kind()) {
    case Kind::integer:
        return m_tape->entry(m_index).value.integer;
    case Kind::unsignedInteger:
        return std::int64_t(m_tape->entry(m_index).value.unsignedInteger);
    case Kind::floating:
        return std::int64_t(m_tape->entry(m_index).value.floating);
    default:
        return 0;
    }
}

// Other kinds go through integer(), so a value that is not a number gives 0 here as well.
std::uint64_t JsonTapeValue::unsignedInteger() const
{
    return kind() == Kind::unsignedInteger ? m_tape->entry(m_index).value.unsignedInteger : std::uint64_t(integer());
}

double JsonTapeValue::number() const
{
    switch (kind()) {
    case Kind::integer:
        return double(m_tape->entry(m_index).value.integer);
    case Kind::unsignedInteger:
        return double(m_tape->entry(m_index).value.unsignedInteger);
    case Kind::floating:
        return m_tape->entry(m_index).value.floating;
    default:
        return 0;
    }
}

// The count gathered while parsing, read without a walk. For an object it includes repeated keys:
// {"a":1,"a":2} has size 2, although members() lists one member.
std::size_t JsonTapeValue::size() const
{
    return is_array() || is_object() ? m_tape->entry(m_index).count() : 0;
}

JsonTapeValue::ElementIterator &JsonTapeValue::ElementIterator::operator++()
{
    // Moves to the next sibling, past everything inside the current element.
    m_index = m_tape->next(m_index);
    return *this;
}

JsonTapeValue::ElementIterator JsonTapeValue::begin() const
{
    // The first element stands right after the array's own entry. An empty array ends there too,
    // so begin and end meet; for anything but an array both calls give the same iterator, and a
    // loop runs zero times.
    return is_array() ? ElementIterator(m_tape, m_index + 1) : ElementIterator(m_tape, 0);
}

JsonTapeValue::ElementIterator JsonTapeValue::end() const
{
    return is_array() ? ElementIterator(m_tape, m_tape->entry(m_index).end) : ElementIterator(m_tape, 0);
}

// Lists the members in text order with each key once. A repeated key keeps its first position and
// takes its last value: {"a":1,"b":2,"a":3} gives a as 3, then b as 2. The keys are views into the
// tape. Anything but an object gives an empty list.
std::vector<std::pair<std::string_view, JsonTapeValue>> JsonTapeValue::members() const
{
    std::vector<std::pair<std::string_view, JsonTapeValue>> members;
    if (!is_object()) {
        return members;
    }
    const JsonTape::Entry &object = m_tape->entry(m_index);
    members.reserve(object.count());
    // A repeated key is rare; past a few members it is found through a hash, as the
    // ordered document's own builder does.
    constexpr std::size_t kLinearKeys = 8;
    std::unordered_map<std::string_view, std::size_t> place;
    // The index stands on a key and the value follows at the next one, so stepping past the value
    // lands on the next key or on the object's end.
    for (std::uint32_t at = m_index + 1; at < object.end; at = m_tape->next(at + 1)) {
        const std::string_view key = m_tape->text(at);
        const JsonTapeValue value(m_tape, at + 1);
        // Runs once, when eight distinct members are listed and another key arrives. Until then
        // the short list is searched directly; from then on the map is never empty and answers
        // instead.
        if (place.empty() && members.size() >= kLinearKeys) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                place.emplace(members[i].first, i);
            }
        }
        std::optional<std::size_t> seen;
        if (place.empty()) {
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (members[i].first == key) {
                    seen = i;
                    break;
                }
            }
        } else if (const auto found = place.find(key); found != place.end()) {
            seen = found->second;
        } else {
            // Records the position the new member is about to take at the end of the list, so this
            // has to happen before the emplace_back below.
            place.emplace(key, members.size());
        }
        if (seen) {
            members[*seen].second = value;
        } else {
            members.emplace_back(key, value);
        }
    }
    return members;
}

// Compares the keys of this object only, hopping over nested values, so a lookup takes time in
// proportion to the number of members. A missing key, or a value that is no object, gives an empty
// result.
JsonTapeMember JsonTapeValue::find(std::string_view key) const
{
    if (!is_object()) {
        return {};
    }
    JsonTapeMember found;
    const std::uint32_t end = m_tape->entry(m_index).end;
    for (std::uint32_t at = m_index + 1; at < end; at = m_tape->next(at + 1)) {
        if (m_tape->text(at) == key) {
            // The loop goes on after a match, so that the last of several equal keys wins, as it
            // does in members().
            found = JsonTapeMember(JsonTapeValue(m_tape, at + 1));
        }
    }
    return found;
}

// Builds an independent document that no longer needs the tape. It calls itself for nested values,
// which the depth limit kept during parsing bounds.
Json JsonTapeValue::toJson() const
{
    switch (kind()) {
    case Kind::null:
    case Kind::key:
        return Json(nullptr);
    case Kind::boolean:
        return Json(boolean());
    case Kind::integer:
        return Json(integer());
    case Kind::unsignedInteger:
        return Json(unsignedInteger());
    case Kind::floating:
        return Json(number());
    case Kind::string:
        return Json(std::string(string()));
    case Kind::array: {
        Json array = Json::array();
        for (const JsonTapeValue element : *this) {
            array.push_back(element.toJson());
        }
        return array;
    }
    case Kind::object: {
        Json object = Json::object();
        // Repeated keys are already resolved in members(), so each assignment here adds a new key,
        // in text order.
        for (const auto &[key, value] : members()) {
            object[std::string(key)] = value.toJson();
        }
        return object;
    }
    }
    return Json(nullptr);
}

namespace JsonRead {

namespace {

QString tapeKeyName(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

// Never returns, so callers can go on as if the type were right and need no return value after the
// call.
[[noreturn]] void tapeWrongType(std::string_view key, const char *expected, const JsonTapeValue &value)
{
    throw JsonDecodeError(
        tapeKeyName(key), QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), QString::fromUtf8(value.type_name())));
}

// The member, or none when missing or null; throws when `object` is no object.
std::optional<JsonTapeValue> tapeFind(const JsonTapeValue &object, std::string_view key)
{
    // Holds for the optional readers too: an absent key gives none, but looking for a key in
    // something that is no object is an error.
    if (!object.is_object()) {
        throw JsonDecodeError(tapeKeyName(key), QStringLiteral("enclosing value is not an object"));
    }
    const JsonTapeMember value = object.find(key);
    // An explicit null is treated like an absent key.
    if (!value || value->is_null()) {
        return std::nullopt;
    }
    return *value;
}

JsonTapeValue tapeNeed(const JsonTapeValue &object, std::string_view key)
{
    const std::optional<JsonTapeValue> value = tapeFind(object, key);
    if (!value) {
        // Since tapeFind gives none for both, a null under a required key is reported as missing
        // as well.
        throw JsonDecodeError(tapeKeyName(key), QStringLiteral("missing"));
    }
    return *value;
}

QString tapeString(const JsonTapeValue &value, std::string_view key)
{
    if (!value.is_string()) {
        tapeWrongType(key, "string", value);
    }
    const std::string_view text = value.string();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

qint64 tapeTruncate(const JsonTapeValue &value, std::string_view key)
{
    if (value.is_number_unsigned()) {
        const std::uint64_t u = value.unsignedInteger();
        // Compared while still unsigned: 9223372036854775808 has no qint64 counterpart and is
        // reported instead of wrapping to a negative number.
        if (u > std::uint64_t(std::numeric_limits<qint64>::max())) {
            tapeWrongType(key, "integer in range", value);
        }
        return qint64(u);
    }
    if (value.is_number_integer()) {
        return value.integer();
    }
    if (value.is_number_float()) {
        const double d = value.number();
        // The bounds lie a little inside the qint64 range, which ends near 9.223e18, so the
        // conversion below is defined for whatever passes. The cut is toward zero: 2.9 gives 2 and
        // -2.9 gives -2.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) {
            tapeWrongType(key, "finite number", value);
        }
        return qint64(std::trunc(d));
    }
    tapeWrongType(key, "number", value);
}

} // namespace

// Unlike the readers below, this does not throw when `object` is no object: find() comes back
// empty, and the default value, which has no tape, reads as null.
JsonTapeValue memberOrNull(const JsonTapeValue &object, std::string_view key)
{
    return object.find(key).value_or(JsonTapeValue());
}

QString requiredString(const JsonTapeValue &object, std::string_view key)
{
    return tapeString(tapeNeed(object, key), key);
}

// Absent or null gives none, while a value of another type still throws, so a wrong type is not
// mistaken for a missing one.
std::optional<QString> optionalString(const JsonTapeValue &object, std::string_view key)
{
    const std::optional<JsonTapeValue> value = tapeFind(object, key);
    if (!value) {
        return std::nullopt;
    }
    return tapeString(*value, key);
}

qint64 requiredTruncatedInt(const JsonTapeValue &object, std::string_view key)
{
    return tapeTruncate(tapeNeed(object, key), key);
}

std::optional<qint64> optionalTruncatedInt(const JsonTapeValue &object, std::string_view key)
{
    const std::optional<JsonTapeValue> value = tapeFind(object, key);
    if (!value) {
        return std::nullopt;
    }
    return tapeTruncate(*value, key);
}

// Takes whole numbers as well as decimals, so 3 reads as 3.0.
std::optional<double> optionalNumber(const JsonTapeValue &object, std::string_view key)
{
    const std::optional<JsonTapeValue> value = tapeFind(object, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        tapeWrongType(key, "number", *value);
    }
    return value->number();
}

std::optional<bool> optionalBool(const JsonTapeValue &object, std::string_view key)
{
    const std::optional<JsonTapeValue> value = tapeFind(object, key);
    if (!value) {
        return std::nullopt;
    }
    // Only true and false pass; the numbers 0 and 1 or the string "true" are refused.
    if (!value->is_boolean()) {
        tapeWrongType(key, "boolean", *value);
    }
    return value->boolean();
}

} // namespace JsonRead
