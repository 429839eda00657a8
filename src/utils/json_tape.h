#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class JsonTape;
class JsonTapeMember;

// One value inside a JsonTape: a position in it, valid while the tape lives. It answers the
// part of `Json`'s own interface that record decoders use (is_object, is_array, is_string,
// is_number, is_null, type_name, range-for over an array's elements), and JsonRead below has
// the readers for it, so a decoder written as a template over its value type reads a `Json`
// document and a tape alike, with the same errors.
class JsonTapeValue
{
public:
    enum class Kind : std::uint8_t { null, boolean, integer, unsignedInteger, floating, string, array, object, key };

    // A null value that belongs to no tape (what a missing member reads as).
    JsonTapeValue() = default;

    Kind kind() const;
    bool is_null() const { return kind() == Kind::null; }
    bool is_boolean() const { return kind() == Kind::boolean; }
    bool is_number() const;
    bool is_number_integer() const { return kind() == Kind::integer || kind() == Kind::unsignedInteger; }
    bool is_number_unsigned() const { return kind() == Kind::unsignedInteger; }
    bool is_number_float() const { return kind() == Kind::floating; }
    bool is_string() const { return kind() == Kind::string; }
    bool is_array() const { return kind() == Kind::array; }
    bool is_object() const { return kind() == Kind::object; }
    // The names `Json::type_name` gives ("object", "number", ...), for error messages.
    const char *type_name() const;

    // The value's own data; each asks for the kind it reads (a string for string(), ...).
    std::string_view string() const;
    bool boolean() const;
    std::int64_t integer() const;
    std::uint64_t unsignedInteger() const;
    // Any number as a double.
    double number() const;

    // How many elements an array holds, or how many members an object's text writes (a
    // repeated key each time); 0 for any other value.
    std::size_t size() const;

    class ElementIterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonTapeValue;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonTapeValue;

        JsonTapeValue operator*() const { return JsonTapeValue(m_tape, m_index); }
        ElementIterator &operator++();
        bool operator==(const ElementIterator &other) const { return m_index == other.m_index; }

    private:
        friend class JsonTapeValue;
        ElementIterator(const JsonTape *tape, std::uint32_t index)
            : m_tape(tape)
            , m_index(index)
        { }
        const JsonTape *m_tape = nullptr;
        std::uint32_t m_index = 0;
    };
    // An array's elements in order; nothing for any other value.
    ElementIterator begin() const;
    ElementIterator end() const;

    // An object's members as the `Json` document of the same text keeps them: in the order
    // of their first appearance, a repeated key with its last value. Empty for any other
    // value.
    std::vector<std::pair<std::string_view, JsonTapeValue>> members() const;
    // The member's value (the last one of a repeated key), or none when absent or when this
    // is no object.
    JsonTapeMember find(std::string_view key) const;

    // The value as a `Json` document, for the rare paths that need one.
    Json toJson() const;

private:
    friend class JsonTape;
    JsonTapeValue(const JsonTape *tape, std::uint32_t index)
        : m_tape(tape)
        , m_index(index)
    { }

    const JsonTape *m_tape = nullptr;
    std::uint32_t m_index = 0;
};

// What JsonTapeValue::find answers: a member's value, or none. It reads as a
// std::optional<JsonTapeValue> does, but `*` hands the value out by copy (a value is two
// words) rather than as a reference into the answer: `for (v : *object.find("k"))` then
// iterates a value that lives as long as the loop, where an optional's answer, a temporary,
// is gone before the loop's first step.
class JsonTapeMember
{
public:
    JsonTapeMember() = default;
    explicit JsonTapeMember(JsonTapeValue value)
        : m_value(value)
        , m_found(true)
    { }

    bool has_value() const { return m_found; }
    explicit operator bool() const { return m_found; }
    // The value; a null value when none was found.
    JsonTapeValue operator*() const { return m_value; }
    const JsonTapeValue *operator->() const { return &m_value; }
    JsonTapeValue value_or(JsonTapeValue fallback) const { return m_found ? m_value : fallback; }

private:
    JsonTapeValue m_value;
    bool m_found = false;
};

// A JSON text read once into one flat list of its values, its strings read where the text
// spells them (those with escapes decoded into one buffer): no tree of allocated nodes is
// built and freed, which is where most of the time of parsing a large value into `Json`
// goes (a 4.8 MB store value of 40,000 records reads in a tenth of the time). For large
// stored values that are decoded into records and let go; read-only, and not copyable
// (values point into it).
class JsonTape
{
public:
    // Throws FormatError on malformed text and on nesting deeper than kMaxJsonDepth, as
    // parseJson does.
    static std::unique_ptr<JsonTape> parse(const QByteArray &utf8);

    JsonTape(const JsonTape &) = delete;
    JsonTape &operator=(const JsonTape &) = delete;

    JsonTapeValue root() const { return JsonTapeValue(this, 0); }

private:
    friend class JsonTapeValue;
    friend class JsonTapeBuilder;
    JsonTape() = default;

    // Sixteen bytes a value: a tape of a record-shaped text is about twice its size.
    struct Entry
    {
        static constexpr std::uint32_t kMaxCount = (1u << 28) - 1;
        static constexpr std::uint64_t kInSource = std::uint64_t(1) << 63;

        // A container's: the index just past its last entry.
        std::uint32_t end = 0;
        // The kind in the top four bits; below them a container's count of elements or
        // members, or a string's or key's length in bytes.
        std::uint32_t kindAndCount = 0;
        union {
            std::int64_t integer;
            std::uint64_t unsignedInteger;
            double floating;
            bool boolean;
            // A string's or key's place in `m_strings`, or with kInSource in `m_source`.
            std::uint64_t stringAt;
        } value = {0};

        JsonTapeValue::Kind kind() const { return JsonTapeValue::Kind(kindAndCount >> 28); }
        std::uint32_t count() const { return kindAndCount & kMaxCount; }
    };

    const Entry &entry(std::uint32_t index) const { return m_entries[index]; }
    std::uint32_t next(std::uint32_t index) const;
    std::string_view text(std::uint32_t index) const;

    std::vector<Entry> m_entries;
    // The text read: a string it spells without escapes is read where it stands.
    QByteArray m_source;
    // The strings decoded from escapes (every string, when nlohmann's reader read the text).
    std::string m_strings;
};

// The readers of json.h over a tape's values, with the same rules and error messages.
namespace JsonRead {

JsonTapeValue memberOrNull(const JsonTapeValue &object, std::string_view key);

QString requiredString(const JsonTapeValue &object, std::string_view key);
std::optional<QString> optionalString(const JsonTapeValue &object, std::string_view key);
qint64 requiredTruncatedInt(const JsonTapeValue &object, std::string_view key);
std::optional<qint64> optionalTruncatedInt(const JsonTapeValue &object, std::string_view key);
std::optional<double> optionalNumber(const JsonTapeValue &object, std::string_view key);
std::optional<bool> optionalBool(const JsonTapeValue &object, std::string_view key);

} // namespace JsonRead
