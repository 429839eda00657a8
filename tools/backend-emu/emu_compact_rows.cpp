#include "emu_compact_rows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

constexpr size_t kCompactChunkBytes = size_t(4) << 20;
// The hash of a value no equality filter can match; a real hash of 0 becomes 1.
constexpr uint32_t kCompactNotIndexed = 0;

uint32_t compactNotSentinel(uint32_t hash)
{
    return hash == kCompactNotIndexed ? 1 : hash;
}

} // namespace

Json EmuCompactRows::at(const EmuTable &table, size_t position) const
{
    const Ref &ref = m_refs.at(position);
    const char *begin = m_chunks[ref.chunk].data() + ref.offset;
    Json values = Json::from_msgpack(begin, begin + ref.length);
    Json row = Json::object();
    auto &object = row.get_ref<Json::object_t &>();
    object.reserve(table.columns.size());
    for (size_t i = 0; i < table.columns.size(); ++i) {
        object.emplace_back(table.columns[i].name, i < values.size() ? std::move(values[i]) : Json(nullptr));
    }
    return row;
}

void EmuCompactRows::set(const EmuTable &table, size_t position, const Json &row)
{
    Json values = Json::array();
    values.get_ref<Json::array_t &>().reserve(table.columns.size());
    for (const EmuColumn &column : table.columns) {
        const auto it = row.find(column.name);
        values.push_back(it != row.end() ? *it : Json(nullptr));
    }
    if (m_hashes.size() != table.columns.size()) {
        m_hashes.assign(table.columns.size(), {});
    }
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const EmuColumnType type = table.columns[i].type;
        if (type != EmuColumnType::Text && type != EmuColumnType::Int && type != EmuColumnType::Float) {
            continue; // never indexed (see valueHash)
        }
        const uint32_t hash = valueHash(table.columns[i], values[i]).value_or(kCompactNotIndexed);
        if (position == m_refs.size()) {
            m_hashes[i].push_back(hash);
        } else {
            m_hashes[i].at(position) = hash;
        }
    }
    const std::vector<std::uint8_t> bytes = Json::to_msgpack(values);
    if (m_chunks.empty() || m_chunks.back().size() + bytes.size() > m_chunks.back().capacity()) {
        m_chunks.emplace_back().reserve(std::max(kCompactChunkBytes, bytes.size()));
    }
    std::string &chunk = m_chunks.back();
    const Ref ref{uint32_t(m_chunks.size() - 1), uint32_t(chunk.size()), uint32_t(bytes.size())};
    chunk.append(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (position == m_refs.size()) {
        m_refs.push_back(ref);
    } else {
        // The replaced row's bytes stay behind unused: seeds replace rarely.
        m_refs.at(position) = ref;
    }
    m_indexes.clear();
}

void EmuCompactRows::clear()
{
    m_chunks.clear();
    m_refs.clear();
    m_hashes.clear();
    m_indexes.clear();
}

bool EmuCompactRows::indexable(const EmuColumn &column, const Json &value)
{
    return valueHash(column, value).has_value();
}

std::optional<uint32_t> EmuCompactRows::valueHash(const EmuColumn &column, const Json &value)
{
    switch (column.type) {
    case EmuColumnType::Text:
        // A text column's filters compare text with text; a value of another type
        // never equals a text operand.
        if (value.is_string()) {
            return compactNotSentinel(uint32_t(std::hash<std::string>{}(value.get_ref<const std::string &>())));
        }
        return std::nullopt;
    case EmuColumnType::Int:
    case EmuColumnType::Float:
        if (value.is_number()) {
            // Integers and whole floats hash alike, as 5 and 5.0 compare equal.
            const double number = value.get<double>();
            if (std::trunc(number) == number && std::abs(number) < 9.0e15) {
                return compactNotSentinel(uint32_t(std::hash<long long>{}(static_cast<long long>(number))));
            }
            return compactNotSentinel(uint32_t(std::hash<double>{}(number)));
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

const EmuCompactRows::Index &EmuCompactRows::indexFor(const EmuTable &table, const EmuColumn &column) const
{
    const auto found = m_indexes.find(column.name);
    if (found != m_indexes.end()) {
        return found->second;
    }
    const size_t columnIndex = size_t(&column - table.columns.data());
    Index index;
    if (columnIndex < m_hashes.size()) {
        const std::vector<uint32_t> &hashes = m_hashes[columnIndex];
        index.reserve(hashes.size());
        for (size_t i = 0; i < hashes.size(); ++i) {
            if (hashes[i] != kCompactNotIndexed) {
                index.emplace_back(hashes[i], uint32_t(i));
            }
        }
    }
    std::sort(index.begin(), index.end());
    index.shrink_to_fit();
    return m_indexes.emplace(column.name, std::move(index)).first->second;
}

std::vector<uint32_t> EmuCompactRows::positionsMaybeEqual(const EmuTable &table, const std::vector<Equality> &equalities) const
{
    using Range = std::pair<Index::const_iterator, Index::const_iterator>;
    struct Found
    {
        std::vector<Range> ranges;
        size_t count = 0;
    };
    std::vector<Found> found;
    for (const Equality &equality : equalities) {
        const Index &index = indexFor(table, *equality.column);
        Found one;
        for (const Json &value : equality.values) {
            if (const auto hash = valueHash(*equality.column, value)) {
                const auto lower = std::lower_bound(index.begin(), index.end(), std::make_pair(*hash, uint32_t(0)));
                auto upper = lower;
                while (upper != index.end() && upper->first == *hash) {
                    ++upper;
                }
                one.ranges.emplace_back(lower, upper);
                one.count += size_t(upper - lower);
            }
        }
        found.push_back(std::move(one));
    }
    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.count < b.count; });
    auto positionsOf = [](const Found &one) {
        std::vector<uint32_t> positions;
        positions.reserve(one.count);
        for (const auto &[lower, upper] : one.ranges) {
            for (auto it = lower; it != upper; ++it) {
                positions.push_back(it->second);
            }
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        return positions;
    };
    std::vector<uint32_t> positions = positionsOf(found.front());
    // Narrowing by a filter that keeps most rows (a dictionary's language) costs more
    // than testing the few rows the best one left.
    constexpr size_t kWorthNarrowing = 8;
    for (size_t i = 1; i < found.size() && found[i].count <= kWorthNarrowing * std::max<size_t>(positions.size(), 1); ++i) {
        const std::vector<uint32_t> other = positionsOf(found[i]);
        std::vector<uint32_t> both;
        std::set_intersection(positions.begin(), positions.end(), other.begin(), other.end(), std::back_inserter(both));
        positions = std::move(both);
    }
    return positions;
}
