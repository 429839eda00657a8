#pragma once

// The rows of one read-only table kept small: each row is its values in column order as
// MessagePack bytes, parsed only when a query reads it. A JSON object per row costs a
// heap block per value and a slot per column, several times the text it holds, which
// for the seeded dictionaries and lexicons is most of the backend's memory.

#include "emu_schema.h"

#include "utils/json.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class EmuCompactRows
{
public:
    size_t size() const { return m_refs.size(); }
    // The row as the object it was stored from: every column, in the table's order.
    Json at(const EmuTable &table, size_t position) const;
    // Replaces the row at `position`, or adds it when `position` is size().
    void set(const EmuTable &table, size_t position, const Json &row);
    void clear();

    // Whether positionsMaybeEqual can use `value` in `column`: text compared with text, a
    // number with a number. Anything else is a scan of every row.
    static bool indexable(const EmuColumn &column, const Json &value);

    // A column (one of the table's own) equal to one of `values`, each indexable.
    struct Equality
    {
        const EmuColumn *column = nullptr;
        std::vector<Json> values;
    };
    // The positions, ascending, of the rows that may meet every one of `equalities` (at
    // least one): a superset, since rows are found by a hash of the value and a filter
    // far less selective than the best is not applied, so the caller still tests each
    // row. A column's index is built the first time a query filters on it.
    std::vector<uint32_t> positionsMaybeEqual(const EmuTable &table, const std::vector<Equality> &equalities) const;

private:
    struct Ref
    {
        uint32_t chunk = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
    };
    // (hash of the value, row position), sorted: eight bytes a row, built from the
    // column's hashes the first time a query filters on it.
    using Index = std::vector<std::pair<uint32_t, uint32_t>>;

    static std::optional<uint32_t> valueHash(const EmuColumn &column, const Json &value);
    const Index &indexFor(const EmuTable &table, const EmuColumn &column) const;

    // Bytes in fixed-size chunks, so growing never copies what is there.
    std::vector<std::string> m_chunks;
    std::vector<Ref> m_refs;
    // Per column, each row's value hash (or 0 where no equality can match), taken while
    // the row is at hand as JSON: four bytes a value, so no index needs a row parsed.
    std::vector<std::vector<uint32_t>> m_hashes;
    mutable std::map<std::string, Index> m_indexes;
};
