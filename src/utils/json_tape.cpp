#include "utils/json_tape.h"

#include <cmath>
#include <limits>
#include <unordered_map>

// Records each value as the parser reports it. nlohmann's own reader does the lexing (its
// number and string rules, its UTF-8 checks), so a text reads as a tape exactly when it
// reads as a `Json` document.
class JsonTapeBuilder final : public nlohmann::json_sax<nlohmann::json>
{
public:
    explicit JsonTapeBuilder(JsonTape &tape)
        : m_tape(tape)
    { }

    bool null() override { return add(JsonTapeValue::Kind::null); }
    bool boolean(bool value) override
    {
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
        m_tape.m_entries.back().value.floating = value;
        return true;
    }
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

private:
    bool add(JsonTapeValue::Kind kind, std::uint32_t count = 0)
    {
        if (m_tape.m_entries.size() >= std::numeric_limits<std::uint32_t>::max()) {
            throw FormatError(QStringLiteral("malformed JSON: too many values"));
        }
        if (!m_open.empty() && kind != JsonTapeValue::Kind::key) {
            JsonTape::Entry &container = m_tape.m_entries[m_open.back()];
            if (container.count() == JsonTape::Entry::kMaxCount) {
                throw FormatError(QStringLiteral("malformed JSON: too many values in one array or object"));
            }
            container.kindAndCount += 1;
        }
        JsonTape::Entry entry;
        entry.kindAndCount = (std::uint32_t(kind) << 28) | count;
        m_tape.m_entries.push_back(entry);
        return true;
    }
    bool addText(JsonTapeValue::Kind kind, const std::string &text)
    {
        if (text.size() > JsonTape::Entry::kMaxCount) {
            throw FormatError(QStringLiteral("malformed JSON: string too long"));
        }
        add(kind, std::uint32_t(text.size()));
        m_tape.m_entries.back().value.stringAt = m_tape.m_strings.size();
        m_tape.m_strings.append(text);
        return true;
    }
    bool open(JsonTapeValue::Kind kind)
    {
        // Counted here rather than by a scan of the text first: the tape is flat, and the
        // parser keeps its own stack, so only the limit every reader of outside JSON keeps
        // is left to check.
        if (m_open.size() >= std::size_t(kMaxJsonDepth)) {
            throw FormatError(QStringLiteral("malformed JSON: nested deeper than %1 levels").arg(kMaxJsonDepth));
        }
        add(kind);
        m_open.push_back(std::uint32_t(m_tape.m_entries.size() - 1));
        return true;
    }
    bool close()
    {
        m_tape.m_entries[m_open.back()].end = std::uint32_t(m_tape.m_entries.size());
        m_open.pop_back();
        return true;
    }

    JsonTape &m_tape;
    std::vector<std::uint32_t> m_open;
};

std::unique_ptr<JsonTape> JsonTape::parse(const QByteArray &utf8)
{
    std::unique_ptr<JsonTape> tape(new JsonTape());
    // About one value per nine bytes in record-shaped text, most of the bytes strings; a
    // reserve larger than the text needs costs only address space, and a tape lives only
    // while its value is decoded.
    tape->m_entries.reserve(std::size_t(utf8.size() / 8 + 1));
    tape->m_strings.reserve(std::size_t(utf8.size() / 2 + 1));
    JsonTapeBuilder builder(*tape);
    nlohmann::json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder);
    return tape;
}

std::uint32_t JsonTape::next(std::uint32_t index) const
{
    const Entry &at = m_entries[index];
    const JsonTapeValue::Kind kind = at.kind();
    return kind == JsonTapeValue::Kind::array || kind == JsonTapeValue::Kind::object ? at.end : index + 1;
}

std::string_view JsonTape::text(std::uint32_t index) const
{
    const Entry &at = m_entries[index];
    return std::string_view(m_strings.data() + at.value.stringAt, at.count());
}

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

std::size_t JsonTapeValue::size() const
{
    return is_array() || is_object() ? m_tape->entry(m_index).count() : 0;
}

JsonTapeValue::ElementIterator &JsonTapeValue::ElementIterator::operator++()
{
    m_index = m_tape->next(m_index);
    return *this;
}

JsonTapeValue::ElementIterator JsonTapeValue::begin() const
{
    return is_array() ? ElementIterator(m_tape, m_index + 1) : ElementIterator(m_tape, 0);
}

JsonTapeValue::ElementIterator JsonTapeValue::end() const
{
    return is_array() ? ElementIterator(m_tape, m_tape->entry(m_index).end) : ElementIterator(m_tape, 0);
}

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
    for (std::uint32_t at = m_index + 1; at < object.end; at = m_tape->next(at + 1)) {
        const std::string_view key = m_tape->text(at);
        const JsonTapeValue value(m_tape, at + 1);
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

JsonTapeMember JsonTapeValue::find(std::string_view key) const
{
    if (!is_object()) {
        return {};
    }
    JsonTapeMember found;
    const std::uint32_t end = m_tape->entry(m_index).end;
    for (std::uint32_t at = m_index + 1; at < end; at = m_tape->next(at + 1)) {
        if (m_tape->text(at) == key) {
            found = JsonTapeMember(JsonTapeValue(m_tape, at + 1));
        }
    }
    return found;
}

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

[[noreturn]] void tapeWrongType(std::string_view key, const char *expected, const JsonTapeValue &value)
{
    throw JsonDecodeError(
        tapeKeyName(key), QStringLiteral("expected %1, got %2").arg(QLatin1String(expected), QString::fromUtf8(value.type_name())));
}

// The member, or none when missing or null; throws when `object` is no object.
std::optional<JsonTapeValue> tapeFind(const JsonTapeValue &object, std::string_view key)
{
    if (!object.is_object()) {
        throw JsonDecodeError(tapeKeyName(key), QStringLiteral("enclosing value is not an object"));
    }
    const JsonTapeMember value = object.find(key);
    if (!value || value->is_null()) {
        return std::nullopt;
    }
    return *value;
}

JsonTapeValue tapeNeed(const JsonTapeValue &object, std::string_view key)
{
    const std::optional<JsonTapeValue> value = tapeFind(object, key);
    if (!value) {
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
        if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) {
            tapeWrongType(key, "finite number", value);
        }
        return qint64(std::trunc(d));
    }
    tapeWrongType(key, "number", value);
}

} // namespace

JsonTapeValue memberOrNull(const JsonTapeValue &object, std::string_view key)
{
    return object.find(key).value_or(JsonTapeValue());
}

QString requiredString(const JsonTapeValue &object, std::string_view key)
{
    return tapeString(tapeNeed(object, key), key);
}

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
    if (!value->is_boolean()) {
        tapeWrongType(key, "boolean", *value);
    }
    return value->boolean();
}

} // namespace JsonRead
