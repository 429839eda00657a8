#pragma once

#include "utils/json.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Large keyed tables (lexicons, Strong's aggregates): parsed like parseJson, but objects
// become sorted maps. An ordered Json object searches its keys one by one, on insert too,
// so a document of thousands of keys would parse in quadratic time and answer lookups
// slowly; a table parses in n log n and finds a key in log n. Key order is not kept.
using JsonTable = nlohmann::json;

// Throws FormatError on malformed text, on nesting deeper than kMaxJsonDepth and when the
// text is not an object.
JsonTable parseJsonTable(const QByteArray &utf8);

// A large keyed table that is read a row at a time (a built-in lexicon): each top-level
// value kept as its compact JSON text under its key, found in log n and decoded when
// asked for. A decoded document takes several times the memory of its text, and a
// lookup reads one row, so only the text stays resident.
class JsonRowTable
{
public:
    // Throws as parseJsonTable does.
    static JsonRowTable parse(const QByteArray &utf8);
    // The members of an object of a parsed table (a non-object gives the empty table).
    static JsonRowTable fromObject(const JsonTable &object);

    size_t size() const { return m_keys.size(); }
    // In sorted order.
    const std::vector<std::string> &keys() const { return m_keys; }
    // The value under `key` with its keys in sorted order (as a JsonTable row converted
    // to Json has them); none when the table lacks the key.
    std::optional<Json> row(const std::string &key) const;
    // The same value decoded straight into sorted maps, for readers that look keys up in
    // it: several times quicker than `row` and a conversion. The members of an object
    // value named in `leaveOut` are skipped, not decoded.
    std::optional<JsonTable> tableRow(const std::string &key, const std::vector<std::string_view> &leaveOut = {}) const;

private:
    // The text of the value under `key`, or none.
    std::optional<std::pair<size_t, size_t>> span(const std::string &key) const;

    // Sorted; the value of m_keys[i] is m_text[m_ends[i - 1], m_ends[i]).
    std::vector<std::string> m_keys;
    std::vector<size_t> m_ends;
    std::string m_text;
};
