#pragma once

#include "services/preferences/preference_store.h"

#include <QStringList>

#include <functional>

// A memory preference store that logs every write ("set key", "remove key"), including
// writes of the value already stored, and can be told to fail them; it also logs the
// reads ("value key", "contains key", "keys").
class RecordingPreferenceStore final : public PreferenceStore
{
public:
    QStringList writes;
    mutable QStringList reads;
    int batches = 0;
    // Throws the exception it returns for a write of this key, when set.
    std::function<bool(const QString &key)> failWrite;

    // Its own `changed` says what the stored values say, as a real store's does.
    RecordingPreferenceStore() { connect(&m_store, &PreferenceStore::changed, this, &PreferenceStore::changed); }

    std::optional<PreferenceValue> value(const QString &key) const override
    {
        reads.append(QStringLiteral("value ") + key);
        return m_store.value(key);
    }
    void setValue(const QString &key, const PreferenceValue &value) override
    {
        throwIfFailing(key);
        writes.append(QStringLiteral("set ") + key);
        m_store.setValue(key, value);
    }
    // Logged as "batch" and each key's "set key"; a failing key fails the batch before
    // anything is written, as a rolled-back transaction would.
    void setValues(const PreferenceWrites &values) override
    {
        for (const auto &entry : values) {
            throwIfFailing(entry.first);
        }
        writes.append(QStringLiteral("batch"));
        for (const auto &entry : values) {
            writes.append(QStringLiteral("set ") + entry.first);
        }
        ++batches;
        m_store.setValues(values);
    }
    void remove(const QString &key) override
    {
        throwIfFailing(key);
        writes.append(QStringLiteral("remove ") + key);
        m_store.remove(key);
    }
    bool contains(const QString &key) const override
    {
        reads.append(QStringLiteral("contains ") + key);
        return m_store.contains(key);
    }
    std::optional<StoredRow> storedRow(const QString &key) const override
    {
        reads.append(QStringLiteral("row ") + key);
        return m_store.storedRow(key);
    }
    bool copyStoredRow(const QString &from, const QString &to) override
    {
        throwIfFailing(to);
        writes.append(QStringLiteral("set ") + to);
        return m_store.copyStoredRow(from, to);
    }
    // A row as a damaged file holds it.
    void setStoredRow(const QString &key, const StoredRow &row) { m_store.setStoredRow(key, row); }
    QStringList keys() const override
    {
        reads.append(QStringLiteral("keys"));
        return m_store.keys();
    }
    void clear() override { m_store.clear(); }

private:
    void throwIfFailing(const QString &key) const
    {
        if (failWrite && failWrite(key)) {
            throw std::runtime_error("disk full");
        }
    }

    MemoryPreferenceStore m_store;
};
