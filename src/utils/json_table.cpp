/*
 * Parses large JSON objects into sorted maps, and packs such an object into a row table that keeps
 * only text. Packing writes the values back to back into one string and notes where each one ends;
 * a lookup finds the key by binary search, turns its position into a byte range and parses just
 * that range.
 */
#include "utils/json_table.h"

#include <algorithm>

JsonTable parseJsonTable(const QByteArray &utf8)
{
    // Runs before the parse, so text nested too deeply never becomes a value.
    refuseDeepJson(utf8);
    JsonTable value;
    try {
        value = JsonTable::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const JsonTable::exception &e) {
        throw FormatError(QStringLiteral("malformed JSON: %1").arg(QString::fromUtf8(e.what())));
    }
    if (!value.is_object()) {
        throw FormatError(QStringLiteral("expected a JSON object, got %1").arg(QString::fromUtf8(value.type_name())));
    }
    return value;
}

JsonRowTable JsonRowTable::parse(const QByteArray &utf8)
{
    return fromObject(parseJsonTable(utf8));
}

JsonRowTable JsonRowTable::fromObject(const JsonTable &document)
{
    JsonRowTable table;
    if (!document.is_object()) {
        return table;
    }
    table.m_keys.reserve(document.size());
    table.m_ends.reserve(document.size());
    // The document's objects are sorted maps: the keys come in order.
    for (const auto &[key, value] : document.items()) {
        table.m_keys.push_back(key);
        table.m_text += value.dump();
        // For {"a":1,"b":[2,3]} the text becomes 1[2,3] and the ends 1 and 6, so "b" spans bytes 1
        // to 6.
        table.m_ends.push_back(table.m_text.size());
    }
    table.m_text.shrink_to_fit();
    return table;
}

std::optional<std::pair<size_t, size_t>> JsonRowTable::span(const std::string &key) const
{
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    // lower_bound gives the first key not less than the wanted one, which may be a different key
    // or the end.
    if (found == m_keys.end() || *found != key) {
        return std::nullopt;
    }
    const size_t index = size_t(found - m_keys.begin());
    return std::pair{index == 0 ? 0 : m_ends[index - 1], m_ends[index]};
}

std::optional<Json> JsonRowTable::row(const std::string &key) const
{
    const auto found = span(key);
    if (!found) {
        return std::nullopt;
    }
    // Written by dump() above, so it parses; nesting was checked when the table was read.
    return Json::parse(m_text.begin() + std::ptrdiff_t(found->first), m_text.begin() + std::ptrdiff_t(found->second));
}

std::optional<JsonTable> JsonRowTable::tableRow(const std::string &key, const std::vector<std::string_view> &leaveOut) const
{
    const auto found = span(key);
    if (!found) {
        return std::nullopt;
    }
    const auto begin = m_text.begin() + std::ptrdiff_t(found->first);
    const auto end = m_text.begin() + std::ptrdiff_t(found->second);
    if (leaveOut.empty()) {
        return JsonTable::parse(begin, end);
    }
    // A member's key comes at depth 1; refusing it skips the member whole.
    return JsonTable::parse(begin, end, [&leaveOut](int depth, JsonTable::parse_event_t event, JsonTable &parsed) {
        return depth != 1 || event != JsonTable::parse_event_t::key
            || std::find(leaveOut.begin(), leaveOut.end(), parsed.get_ref<const std::string &>()) == leaveOut.end();
    });
}
