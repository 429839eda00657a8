#pragma once

// The rows of one table that clients write (the users' own tables) or that only the
// emulator reads (the data behind its functions), each a JSON object holding every
// column. Rows are found by primary key and by owner without reading the others, so a
// request costs what the caller's own rows cost however many users share the table; and
// the table remembers which keys changed, so a saver writes only those.

#include "emu_schema.h"

#include "utils/json.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class EmuRowTable
{
public:
    EmuRowTable() = default;
    explicit EmuRowTable(const EmuTable &table);
    // Its owner index points into its own rows: a copy would point into the original's.
    EmuRowTable(const EmuRowTable &) = delete;
    EmuRowTable &operator=(const EmuRowTable &) = delete;
    EmuRowTable(EmuRowTable &&) = default;
    EmuRowTable &operator=(EmuRowTable &&) = default;

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }

    // The row's primary key as one text: the JSON list of its key columns' values, in the
    // key's order (a missing column counts as null). Also the id a saver keeps it under.
    std::string keyOf(const Json &row) const;
    // The key a row with these values in its key columns has; `values` may hold others.
    std::string keyOfValues(const Json &values) const;
    const Json *find(const std::string &key) const;

    // Visits the rows in the order they were first added, until `visit` answers false.
    void forEach(const std::function<bool(const Json &)> &visit) const;
    // The same, for the rows whose owner column holds `owner`.
    void forEachOwnedBy(const std::string &owner, const std::function<bool(const Json &)> &visit) const;
    // The same, for the rows stored under `keys` (keys of no row are passed over).
    void forEachWithKey(const std::vector<std::string> &keys, const std::function<bool(const Json &)> &visit) const;

    // Adds the row, or replaces the row of its key where it stands.
    void put(Json row);
    // Puts `row` where the row stored under `key` stands. `row`'s key may differ (an
    // update of a key column); it must not be another row's.
    void replace(const std::string &key, Json row);
    bool remove(const std::string &key);
    // Removes every row `matches` answers true for; answers how many went.
    size_t removeIf(const std::function<bool(const Json &)> &matches);
    void clear();

    // The keys added, replaced or removed since the last call (or forgetChanges).
    std::set<std::string> takeChanges();
    void forgetChanges() { m_changed.clear(); }
    // Counts keys as changed again (a save of them that failed).
    void markChanged(const std::set<std::string> &keys) { m_changed.insert(keys.begin(), keys.end()); }

private:
    struct Slot
    {
        std::string key;
        std::string owner;
        Json row;
    };

    std::string ownerOf(const Json &row) const;
    void unlink(quint64 sequence, const Slot &slot);

    std::vector<std::string> m_keyColumns;
    std::string m_ownerColumn;
    std::map<quint64, Slot> m_rows; // by the sequence of their first insert
    std::unordered_map<std::string, quint64> m_sequenceOfKey;
    // Each owner's rows, by sequence; the slots of a std::map stay where they are.
    std::unordered_map<std::string, std::map<quint64, const Slot *>> m_slotsOfOwner;
    std::set<std::string> m_changed;
    quint64 m_nextSequence = 0;
};
