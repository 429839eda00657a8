/*
 * Turns UTF-8 JSON into order-keeping documents and reads typed values out of them. Whole texts go
 * through parseJson, which checks the nesting and then feeds the parser's events to
 * OrderedDomBuilder. A large array can instead be cut by splitJsonArray into byte spans for
 * parseJsonSpan, and a damaged one salvaged by wholeJsonArrayElements. Most JsonRead functions
 * build on find, which treats null as missing, and on one type check per kind, so that the
 * required, optional and fallback reads of a kind refuse the same values. Refusals are
 * FormatErrors, and JsonDecodeError among them names the key.
 */
#include "utils/json.h"
#include "utils/json_array_decode.h"

#include <cstring>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

// The key goes into the message and is also kept on its own. For a value read without a key, the
// reader's context stands in its place.
JsonDecodeError::JsonDecodeError(const QString &key, const QString &problem)
    : FormatError(QStringLiteral("key \"%1\": %2").arg(key, problem))
    , m_key(key)
{ }

namespace {

// The deepest nesting of arrays and objects in the text, strings skipped.
int nestingDepth(const QByteArray &utf8)
{
    // Brackets count only outside strings, so {"a":[1,"["]} gives 2. They are not matched by kind:
    // malformed text gets some number too, and the parser that follows refuses it.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : utf8) {
        if (inString) {
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string. Single bytes can be compared because no byte of a multi-byte UTF-8 character
            // equals a quote, backslash or bracket.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

// Builds the document nlohmann's own DOM parser builds, but finds a repeated key through a
// hash of the object's keys past a few entries: the ordered map's own insert searches its
// keys one by one, so an object of n keys cost n²/2 comparisons (a 14,000-key index took a
// second to parse instead of sixty milliseconds). A repeated key keeps its first place and
// takes the last value, as there.
class OrderedDomBuilder final : public nlohmann::json_sax<Json>
{
public:
    explicit OrderedDomBuilder(Json &root)
        : m_root(root)
    { }

    bool null() override { return place(nullptr); }
    bool boolean(bool value) override { return place(value); }
    bool number_integer(number_integer_t value) override { return place(value); }
    bool number_unsigned(number_unsigned_t value) override { return place(value); }
    bool number_float(number_float_t value, const string_t &) override { return place(value); }
    bool string(string_t &value) override { return place(std::move(value)); }
    bool binary(binary_t &value) override { return place(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override
    {
        // The container goes into its parent first, since the frame needs its final address, which
        // place leaves in m_placed.
        place(Json::object());
        m_frames.push_back(Frame{m_placed, {}});
        return true;
    }
    bool key(string_t &key) override
    {
        // Readies the slot for the value that follows, which place writes to m_slot. The cast
        // reaches the vector beneath the ordered map, so that an entry can be appended without the
        // map's own search.
        Frame &frame = m_frames.back();
        auto &entries = static_cast<Json::object_t::Container &>(frame.container->get_ref<Json::object_t &>());
        // Built once, when a key arrives and eight entries are already there; from then on each
        // new key is added with its position. Positions stay right because entries are only
        // appended.
        if (frame.index.empty() && entries.size() >= kLinearKeys) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                frame.index.emplace(entries[i].first, i);
            }
        }
        if (frame.index.empty()) {
            for (auto &entry : entries) {
                if (entry.first == key) {
                    // A repeated key reuses its slot: {"a":1,"b":2,"a":3} becomes {"a":3,"b":2}.
                    m_slot = &entry.second;
                    return true;
                }
            }
        } else if (const auto found = frame.index.find(key); found != frame.index.end()) {
            m_slot = &entries[found->second].second;
            return true;
        } else {
            // Must come before the append: the size is still the new entry's position, and the key
            // has not been moved from yet.
            frame.index.emplace(key, entries.size());
        }
        entries.emplace_back(std::move(key), nullptr);
        m_slot = &entries.back().second;
        return true;
    }
    bool end_object() override
    {
        // The parent is current again. m_slot still points into the closed object, but the parser
        // reports a key before the next value of any object, which sets it anew.
        m_frames.pop_back();
        return true;
    }
    bool start_array(std::size_t) override
    {
        place(Json::array());
        m_frames.push_back(Frame{m_placed, {}});
        return true;
    }
    bool end_array() override
    {
        m_frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        // Throwing ends sax_parse at once, so its callers need not check a result or handle a
        // half-built root.
        throw FormatError(QStringLiteral("malformed JSON: %1").arg(QString::fromUtf8(error.what())));
    }

private:
    // Below this many entries a plain scan of the keys serves, and small objects need no hash
    // table.
    static constexpr std::size_t kLinearKeys = 8;

    // An open array or object. Values are only ever added to the innermost one, so the
    // pointers into their parents stay valid while they are open.
    struct Frame
    {
        Json *container;
        std::unordered_map<std::string, std::size_t> index;
    };

    template<typename Value>
    bool place(Value &&value)
    {
        // A value goes to the root when nothing is open, to the end of an open array, or to the
        // slot that key chose in an open object. m_placed then points to it where it now lives,
        // for start_object and start_array to open.
        if (m_frames.empty()) {
            m_root = Json(std::forward<Value>(value));
            m_placed = &m_root;
        } else if (Json *container = m_frames.back().container; container->is_array()) {
            container->get_ref<Json::array_t &>().emplace_back(std::forward<Value>(value));
            m_placed = &container->get_ref<Json::array_t &>().back();
        } else {
            *m_slot = Json(std::forward<Value>(value));
            m_placed = m_slot;
        }
        return true;
    }

    Json &m_root;
    std::vector<Frame> m_frames;
    Json *m_slot = nullptr;
    Json *m_placed = nullptr;
};

} // namespace

void refuseDeepJson(const QByteArray &utf8)
{
    if (nestingDepth(utf8) > kMaxJsonDepth) {
        throw FormatError(QStringLiteral("malformed JSON: nested deeper than %1 levels").arg(kMaxJsonDepth));
    }
}

namespace {

bool isJsonBlank(char c)
{
    // The four characters JSON allows between tokens; a wider notion of white space would accept
    // text that is not JSON.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

[[noreturn]] void refuseArrayText(const char *problem)
{
    throw FormatError(QStringLiteral("malformed JSON: %1").arg(QLatin1String(problem)));
}

// Where the array's "[" stands after leading white space, or -1 when the text opens with
// anything else.
qsizetype openingBracketAt(const QByteArray &utf8)
{
    qsizetype at = 0;
    while (at < utf8.size() && isJsonBlank(utf8[at])) {
        ++at;
    }
    return at < utf8.size() && utf8[at] == '[' ? at : -1;
}

} // namespace

// One pass finds where each top-level element begins and ends, without parsing it: [1, {"a":2}]
// gives offset 1, length 1 and offset 4, length 7. Only strings, commas and bracket depth are
// checked here; what lies inside an element is judged when parseJsonSpan reads it.
std::vector<JsonSpan> splitJsonArray(const QByteArray &utf8)
{
    const char *const text = utf8.constData();
    const qsizetype size = utf8.size();
    qsizetype at = openingBracketAt(utf8);
    if (at < 0) {
        refuseArrayText("not an array");
    }
    ++at;
    std::vector<JsonSpan> spans;
    int depth = 1;
    bool inString = false;
    qsizetype start = -1; // the first non-blank byte of the element being read
    qsizetype last = -1; // its last non-blank byte so far
    bool sawComma = false;
    const auto closeElement = [&](bool atEnd) {
        // Nothing but blanks since the last comma: [1,] is refused by sawComma, [,1] by atEnd.
        if (start < 0) {
            // "[]" is the one place an element may be missing.
            if (!(atEnd && !sawComma && spans.empty())) {
                refuseArrayText("empty array element");
            }
            return;
        }
        spans.push_back(JsonSpan{start, last - start + 1});
        start = -1;
    };
    for (; at < size; ++at) {
        const char c = text[at];
        if (inString) {
            // Strings are most of a store's text (note bodies): jump to the next quote and
            // take it as the end unless an odd run of backslashes escapes it.
            const void *quote = std::memchr(text + at, '"', std::size_t(size - at));
            if (!quote) {
                refuseArrayText("unterminated string");
            }
            at = static_cast<const char *>(quote) - text;
            qsizetype slashes = 0;
            // The count stops at the string's opening quote at the latest, so it cannot run out of
            // the text. One backslash before the quote escapes it and the string goes on; two
            // escape each other and the string ends.
            while (text[at - 1 - slashes] == '\\') {
                ++slashes;
            }
            // Recorded here because the jump bypasses the line that does it for other bytes.
            last = at;
            if (slashes % 2 == 0) {
                inString = false;
            }
            continue;
        }
        if (isJsonBlank(c)) {
            continue;
        }
        // Only at depth 1 do a comma and a closing bracket belong to the outer array; in [[1,2],3]
        // the first comma is at depth 2.
        if (depth == 1 && (c == ',' || c == ']')) {
            closeElement(c == ']');
            if (c == ']') {
                depth = 0;
                ++at;
                break;
            }
            sawComma = true;
            continue;
        }
        if (start < 0) {
            start = at;
        }
        last = at;
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth) {
                throw FormatError(QStringLiteral("malformed JSON: nested deeper than %1 levels").arg(kMaxJsonDepth));
            }
        } else if (c == '}' || c == ']') {
            // A brace in place of the outer bracket, as in [1}, ends here, since a ] at depth 1
            // was taken above.
            if (--depth < 1) {
                refuseArrayText("unbalanced brackets");
            }
        }
    }
    // The text ran out before the outer bracket closed. [{] ends here too, because its ] only
    // closed the inner level.
    if (depth != 0) {
        refuseArrayText("unterminated array");
    }
    for (; at < size; ++at) {
        if (!isJsonBlank(text[at])) {
            refuseArrayText("text after the array");
        }
    }
    return spans;
}

// Salvages a damaged or cut-off array: elements that are whole and parse are kept, the others
// dropped without an error. [1,{"a":2},{"b" gives [1,{"a":2}]. nullopt comes back only when the
// text does not open with a bracket, so an empty array can also mean that nothing was whole.
std::optional<Json> wholeJsonArrayElements(const QByteArray &utf8)
{
    const char *const text = utf8.constData();
    const qsizetype size = utf8.size();
    qsizetype at = openingBracketAt(utf8);
    if (at < 0) {
        return std::nullopt;
    }
    Json elements = Json::array();
    int depth = 1;
    bool inString = false;
    qsizetype start = -1;
    const auto takeElement = [&](qsizetype end) {
        if (start < 0) {
            return;
        }
        try {
            // fromRawData does not copy; the view is needed only for the parse, while utf8 still
            // holds the bytes.
            elements.push_back(parseJson(QByteArray::fromRawData(text + start, end - start)));
        } catch (const std::exception &) {
            // An element that does not parse is left out; the ones around it still count.
        }
        start = -1;
    };
    for (++at; at < size; ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped byte. In a text cut right after a backslash this carries
                // the position past size.
                ++at;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (isJsonBlank(c)) {
            continue;
        }
        if (depth == 1 && (c == ',' || c == ']')) {
            takeElement(at);
            if (c == ']') {
                break;
            }
            continue;
        }
        if (start < 0) {
            start = at;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Too deep or wrongly closed, the scan stops and keeps what it has; the position is
            // still short of size, so no last element is taken below.
            if (++depth > kMaxJsonDepth) {
                break;
            }
        } else if (c == '}' || c == ']') {
            if (--depth < 1) {
                break;
            }
        }
    }
    // At the end of a text cut short, a last object, list or string whose brackets or
    // quotes have closed is whole; a number or word there may have lost its end.
    if (at >= size && depth == 1 && !inString && start >= 0 && std::strchr("{[\"", text[start]) && text[start] != '\0') {
        takeElement(size);
    }
    return elements;
}

Json parseJsonSpan(const QByteArray &utf8, JsonSpan span)
{
    // The view shares utf8's bytes, which must stay alive during the call; the result does not
    // refer to them. The depth is not scanned again, since splitJsonArray has bounded it for the
    // spans it makes.
    const QByteArray element = QByteArray::fromRawData(utf8.constData() + span.offset, span.length);
    Json root;
    OrderedDomBuilder builder(root);
    Json::sax_parse(element.constBegin(), element.constEnd(), &builder);
    return root;
}

Json parseJson(const QByteArray &utf8)
{
    // A scan before the parse rather than a parser callback: with a callback the parser
    // walks the parent container at every closing brace, quadratic for long arrays of
    // objects (seed tables, lexicon lists).
    refuseDeepJson(utf8);
    Json root;
    OrderedDomBuilder builder(root);
    // Text after the value is refused too, through parse_error.
    Json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder);
    return root;
}

Json parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

Json parseJsonObject(const QByteArray &utf8)
{
    Json value = parseJson(utf8);
    // An array or a bare value is well-formed JSON but still refused, for callers that go on to
    // read keys.
    if (!value.is_object()) {
        throw FormatError(QStringLiteral("expected a JSON object, got %1").arg(QString::fromUtf8(value.type_name())));
    }
    return value;
}

Json parseJsonObject(const QString &text)
{
    return parseJsonObject(text.toUtf8());
}

QByteArray toJsonBytes(const Json &value)
{
    // Compact, with non-ASCII characters left unescaped. By default dump throws on a string that
    // is not valid UTF-8; with replace it writes U+FFFD for the bad bytes instead.
    const std::string out = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(out.data(), qsizetype(out.size()));
}

QString toJsonString(const Json &value)
{
    return QString::fromUtf8(toJsonBytes(value));
}

QString jsonText(const Json &value)
{
    // A string gives its own text without quotes, null an empty string, and other values their
    // JSON, so "a" reads as a and [1,2] as [1,2].
    if (value.is_string()) {
        return qs(value.get_ref<const std::string &>());
    }
    if (value.is_null()) {
        return QString();
    }
    return toJsonString(value);
}

Json jsonStringList(const QStringList &list)
{
    Json array = Json::array();
    for (const QString &item : list) {
        array.push_back(item.toStdString());
    }
    return array;
}

namespace JsonRead {

namespace {

QString keyName(std::string_view key)
{
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

[[noreturn]] void wrongType(std::string_view key, const char *expected, const Json &value)
{
    throw JsonDecodeError(
        keyName(key), QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), QString::fromUtf8(value.type_name())));
}

[[noreturn]] void missing(std::string_view key)
{
    throw JsonDecodeError(keyName(key), QStringLiteral("missing"));
}

// Makes missing and null one case, a null pointer. A non-object throws instead, so that a value of
// the wrong shape does not pass for one that merely lacks the key. The pointer leads into object
// and lives no longer than it.
const Json *find(const Json &object, std::string_view key)
{
    if (!object.is_object()) {
        throw JsonDecodeError(keyName(key), QStringLiteral("enclosing value is not an object"));
    }
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return nullptr;
    }
    return &*it;
}

const Json &need(const Json &object, std::string_view key)
{
    const Json *value = find(object, key);
    if (!value) {
        missing(key);
    }
    return *value;
}

// An optional key reads with the same check as its required twin; only a missing or null
// value differs, as nullopt.
template<typename T>
std::optional<T> optionalAs(const Json &object, std::string_view key, T (*read)(const Json &, std::string_view))
{
    const Json *value = find(object, key);
    if (!value) {
        return std::nullopt;
    }
    // A present value of another type still throws: for {"n":"x"}, optionalInt throws rather than
    // answering nullopt.
    return read(*value, key);
}

const Json &requireList(const Json &value, std::string_view context)
{
    if (!value.is_array()) {
        wrongType(context, "list", value);
    }
    return value;
}

// Reads a number as qint64, cutting a fraction toward zero: 2.9 gives 2 and -2.9 gives -2. The
// parser stores non-negative integers as unsigned, so those are checked against the qint64 maximum
// before the cast.
qint64 truncate(const Json &value, std::string_view context)
{
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<qint64>::max())) {
                wrongType(context, "integer in range", value);
            }
            return qint64(u);
        }
        return value.get<qint64>();
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bounds sit just inside the qint64 range of about 9.22e18, because converting a
        // double beyond that range is undefined behaviour.
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) {
            wrongType(context, "finite number", value);
        }
        return qint64(std::trunc(d));
    }
    wrongType(context, "number", value);
}

} // namespace

const Json &requireObject(const Json &value, std::string_view context)
{
    if (!value.is_object()) {
        wrongType(context, "object", value);
    }
    return value;
}

// Unlike isNullOrMissing, counts a null member as present and answers false for a non-object
// instead of throwing.
bool has(const Json &object, std::string_view key)
{
    return object.is_object() && object.find(key) != object.end();
}

// A non-object or a missing key yields a shared static null, so the returned reference has
// something to point to; otherwise it points into object.
const Json &memberOrNull(const Json &object, std::string_view key)
{
    static const Json null;
    if (!object.is_object()) {
        return null;
    }
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

bool isNullOrMissing(const Json &object, std::string_view key)
{
    return find(object, key) == nullptr;
}

QString asString(const Json &value, std::string_view context)
{
    if (!value.is_string()) {
        wrongType(context, "string", value);
    }
    return qs(value.get_ref<const std::string &>());
}

qint64 asInt(const Json &value, std::string_view context)
{
    // Refuses 3.0, which the parser keeps as a float; asTruncatedInt takes it as 3. truncate is
    // still called for its range check on large unsigned values.
    if (!value.is_number_integer()) {
        wrongType(context, "integer", value);
    }
    return truncate(value, context);
}

qint64 asTruncatedInt(const Json &value, std::string_view context)
{
    return truncate(value, context);
}

double asNumber(const Json &value, std::string_view context)
{
    if (!value.is_number()) {
        wrongType(context, "number", value);
    }
    return value.get<double>();
}

bool asBool(const Json &value, std::string_view context)
{
    if (!value.is_boolean()) {
        wrongType(context, "boolean", value);
    }
    return value.get<bool>();
}

QString requiredString(const Json &object, std::string_view key)
{
    return asString(need(object, key), key);
}

std::optional<QString> optionalString(const Json &object, std::string_view key)
{
    return optionalAs(object, key, asString);
}

QString stringOr(const Json &object, std::string_view key, const QString &fallback)
{
    // The fallback covers a missing or null key only; a value of another type throws, as in the
    // other readers with a fallback.
    return optionalString(object, key).value_or(fallback);
}

QString textOrEmpty(const Json &object, std::string_view key)
{
    const Json &value = memberOrNull(object, key);
    // The lenient reader: a number, a list or a non-object around the key gives an empty string
    // where stringOr would throw.
    return value.is_string() ? qs(value.get_ref<const std::string &>()) : QString();
}

std::optional<QString> nonBlankString(const Json &value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    // The answer is the trimmed text, and a string of blanks alone counts as no value.
    QString text = qs(value.get_ref<const std::string &>()).trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return text;
}

qint64 requiredInt(const Json &object, std::string_view key)
{
    return asInt(need(object, key), key);
}

std::optional<qint64> optionalInt(const Json &object, std::string_view key)
{
    return optionalAs(object, key, asInt);
}

qint64 intOr(const Json &object, std::string_view key, qint64 fallback)
{
    return optionalInt(object, key).value_or(fallback);
}

qint64 requiredTruncatedInt(const Json &object, std::string_view key)
{
    return truncate(need(object, key), key);
}

std::optional<qint64> optionalTruncatedInt(const Json &object, std::string_view key)
{
    return optionalAs(object, key, truncate);
}

qint64 truncatedIntOr(const Json &object, std::string_view key, qint64 fallback)
{
    return optionalTruncatedInt(object, key).value_or(fallback);
}

double requiredNumber(const Json &object, std::string_view key)
{
    return asNumber(need(object, key), key);
}

std::optional<double> optionalNumber(const Json &object, std::string_view key)
{
    return optionalAs(object, key, asNumber);
}

double numberOr(const Json &object, std::string_view key, double fallback)
{
    return optionalNumber(object, key).value_or(fallback);
}

bool requiredBool(const Json &object, std::string_view key)
{
    return asBool(need(object, key), key);
}

std::optional<bool> optionalBool(const Json &object, std::string_view key)
{
    return optionalAs(object, key, asBool);
}

bool boolOr(const Json &object, std::string_view key, bool fallback)
{
    return optionalBool(object, key).value_or(fallback);
}

const Json &requiredList(const Json &object, std::string_view key)
{
    return requireList(need(object, key), key);
}

const Json *optionalList(const Json &object, std::string_view key)
{
    const Json *value = find(object, key);
    // The pointer leads into object, so it must not be kept longer than object.
    return value ? &requireList(*value, key) : nullptr;
}

const Json &requiredObject(const Json &object, std::string_view key)
{
    return requireObject(need(object, key), key);
}

const Json *optionalObject(const Json &object, std::string_view key)
{
    const Json *value = find(object, key);
    return value ? &requireObject(*value, key) : nullptr;
}

namespace {
QStringList toStringList(const Json &list, std::string_view key)
{
    QStringList result;
    result.reserve(qsizetype(list.size()));
    for (const Json &item : list) {
        // One item of another type, null included, refuses the whole list; the error names the
        // list's key, not the item's position.
        result.append(asString(item, key));
    }
    return result;
}
} // namespace

QStringList requiredStringList(const Json &object, std::string_view key)
{
    return toStringList(requiredList(object, key), key);
}

std::optional<QStringList> optionalStringList(const Json &object, std::string_view key)
{
    const Json *list = optionalList(object, key);
    // An empty list is a value, not an absence: it gives an empty QStringList, and stringListOr
    // does not fall back.
    if (!list) {
        return std::nullopt;
    }
    return toStringList(*list, key);
}

QStringList stringListOr(const Json &object, std::string_view key, const QStringList &fallback)
{
    return optionalStringList(object, key).value_or(fallback);
}

} // namespace JsonRead
