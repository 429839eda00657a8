#pragma once

#include <QList>

#include <algorithm>
#include <utility>

// The values used last, newest first, at most `capacity` of them: a cache that keeps only
// what is asked for again and again (the books of the verses being read, the rows of the
// last chapters) and lets the least recently used entry go first. Keys are compared with
// ==; the few entries are searched in order.
template <typename Key, typename Value>
class RecentValues
{
public:
    explicit RecentValues(qsizetype capacity)
        : m_capacity(std::max<qsizetype>(1, capacity))
    { }

    // The key's value, which becomes the newest; null when the key is not kept.
    const Value *find(const Key &key)
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).first == key) {
                m_entries.move(i, 0);
                return &m_entries.first().second;
            }
        }
        return nullptr;
    }

    // Keeps the value as the newest, in place of the key's earlier one; the oldest beyond
    // the capacity goes.
    const Value &remember(Key key, Value value)
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).first == key) {
                m_entries.removeAt(i);
                break;
            }
        }
        m_entries.prepend(std::make_pair(std::move(key), std::move(value)));
        if (m_entries.size() > m_capacity) {
            m_entries.removeLast();
        }
        return m_entries.first().second;
    }

    void clear() { m_entries.clear(); }
    qsizetype size() const { return m_entries.size(); }
    qsizetype capacity() const { return m_capacity; }
    // Newest first.
    QList<Key> keys() const
    {
        QList<Key> keys;
        keys.reserve(m_entries.size());
        for (const auto &entry : m_entries) {
            keys.append(entry.first);
        }
        return keys;
    }

private:
    qsizetype m_capacity;
    QList<std::pair<Key, Value>> m_entries;
};
