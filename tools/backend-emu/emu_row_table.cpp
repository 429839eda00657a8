/*
 * Holds one table's rows in a map ordered by insertion sequence, with one index from key text to
 * sequence and another from owner to that owner's slots. Adding, replacing, removing and clearing
 * change the rows and both indexes together, and note the touched keys in m_changed. Lookups go
 * through an index to the stored row, and visits run in sequence order. A saver collects the noted
 * keys with takeChanges, which starts a new round.
 */
#include "emu_row_table.h"

// The first unique key serves as the primary key. With no unique key every row's key is "[]", so
// the table holds one row at most.
EmuRowTable::EmuRowTable(const EmuTable &table)
    : m_keyColumns(table.uniqueKeys.empty() ? std::vector<std::string>() : table.uniqueKeys.front())
    , m_ownerColumn(table.ownerColumn)
{ }

std::string EmuRowTable::keyOf(const Json &row) const
{
    return keyOfValues(row);
}

std::string EmuRowTable::keyOfValues(const Json &values) const
{
    // The text of the JSON list of the values, written without making the list.
    std::string key = "[";
    // With key columns user_id and id, the values {"id":"a","user_id":"u1"} give ["u1","a"].
    // Dumping each value as JSON keeps the text "1" and the number 1 apart.
    for (const std::string &column : m_keyColumns) {
        if (key.size() > 1) {
            key += ',';
        }
        const auto it = values.find(column);
        key += it != values.end() ? it->dump() : std::string("null");
    }
    key += ']';
    return key;
}

std::string EmuRowTable::ownerOf(const Json &row) const
{
    // In a table without an owner column all rows are filed under the empty owner.
    if (m_ownerColumn.empty()) {
        return {};
    }
    const auto it = row.find(m_ownerColumn);
    // A row whose owner is no text (a seeded oddity) belongs to nobody who can sign in.
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json *EmuRowTable::find(const std::string &key) const
{
    const auto it = m_sequenceOfKey.find(key);
    return it == m_sequenceOfKey.end() ? nullptr : &m_rows.at(it->second).row;
}

void EmuRowTable::forEach(const std::function<bool(const Json &)> &visit) const
{
    for (const auto &[sequence, slot] : m_rows) {
        if (!visit(slot.row)) {
            return;
        }
    }
}

void EmuRowTable::forEachOwnedBy(const std::string &owner, const std::function<bool(const Json &)> &visit) const
{
    const auto it = m_slotsOfOwner.find(owner);
    if (it == m_slotsOfOwner.end()) {
        return;
    }
    for (const auto &[sequence, slot] : it->second) {
        if (!visit(slot->row)) {
            return;
        }
    }
}

void EmuRowTable::forEachWithKey(const std::vector<std::string> &keys, const std::function<bool(const Json &)> &visit) const
{
    // Sorting by sequence gives insertion order whatever the order of `keys`, and a key listed
    // twice is visited once.
    std::map<quint64, const Json *> found;
    for (const std::string &key : keys) {
        const auto it = m_sequenceOfKey.find(key);
        if (it != m_sequenceOfKey.end()) {
            found.emplace(it->second, &m_rows.at(it->second).row);
        }
    }
    for (const auto &[sequence, row] : found) {
        if (!visit(*row)) {
            return;
        }
    }
}

void EmuRowTable::put(Json row)
{
    const std::string key = keyOf(row);
    if (m_sequenceOfKey.count(key)) {
        replace(key, std::move(row));
        return;
    }
    const quint64 sequence = m_nextSequence++;
    // Braced initialisers are evaluated left to right, so ownerOf reads the row before it is moved
    // from.
    const auto placed = m_rows.emplace(sequence, Slot{key, ownerOf(row), std::move(row)}).first;
    m_sequenceOfKey.emplace(key, sequence);
    m_slotsOfOwner[placed->second.owner].emplace(sequence, &placed->second);
    m_changed.insert(key);
}

void EmuRowTable::replace(const std::string &key, Json row)
{
    const auto found = m_sequenceOfKey.find(key);
    if (found == m_sequenceOfKey.end()) {
        // This cannot loop: put calls replace only with a key it has just found in the index.
        put(std::move(row));
        return;
    }
    const quint64 sequence = found->second;
    Slot &slot = m_rows.at(sequence);
    const std::string newKey = keyOf(row);
    const std::string newOwner = ownerOf(row);
    if (newKey != slot.key) {
        m_sequenceOfKey.erase(slot.key);
        m_sequenceOfKey[newKey] = sequence;
        // The old key counts as changed too, so that a saver learns nothing is stored under it any
        // more.
        m_changed.insert(slot.key);
        slot.key = newKey;
    }
    if (newOwner != slot.owner) {
        auto &before = m_slotsOfOwner[slot.owner];
        before.erase(sequence);
        if (before.empty()) {
            m_slotsOfOwner.erase(slot.owner);
        }
        // The slot keeps its sequence and its address, so the row holds its place in the order and
        // the pointer stays valid.
        m_slotsOfOwner[newOwner].emplace(sequence, &slot);
        slot.owner = newOwner;
    }
    slot.row = std::move(row);
    m_changed.insert(newKey);
}

void EmuRowTable::unlink(quint64 sequence, const Slot &slot)
{
    m_sequenceOfKey.erase(slot.key);
    auto owned = m_slotsOfOwner.find(slot.owner);
    if (owned != m_slotsOfOwner.end()) {
        owned->second.erase(sequence);
        if (owned->second.empty()) {
            m_slotsOfOwner.erase(owned);
        }
    }
    m_changed.insert(slot.key);
}

bool EmuRowTable::remove(const std::string &key)
{
    const auto found = m_sequenceOfKey.find(key);
    if (found == m_sequenceOfKey.end()) {
        return false;
    }
    const quint64 sequence = found->second;
    const auto slot = m_rows.find(sequence);
    // Unlinking comes first because it reads the key and owner from the slot that the erase
    // destroys.
    unlink(sequence, slot->second);
    m_rows.erase(slot);
    return true;
}

size_t EmuRowTable::removeIf(const std::function<bool(const Json &)> &matches)
{
    size_t removed = 0;
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (matches(it->second.row)) {
            unlink(it->first, it->second);
            it = m_rows.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void EmuRowTable::clear()
{
    // The keys are noted while the slots still exist. m_nextSequence is not reset, so later rows
    // go on counting.
    for (const auto &[sequence, slot] : m_rows) {
        m_changed.insert(slot.key);
    }
    m_rows.clear();
    m_sequenceOfKey.clear();
    m_slotsOfOwner.clear();
}

std::set<std::string> EmuRowTable::takeChanges()
{
    std::set<std::string> changed;
    changed.swap(m_changed);
    return changed;
}
