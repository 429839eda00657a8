#pragma once

#include "services/preferences/preference_store.h"

#include <QStringList>

#include <functional>

// A memory preference store that logs every write ("set key", "remove key"), including
// writes of the value already stored, and can be told to fail them.
class RecordingPreferenceStore final : public PreferenceStore
{
public:
    QStringList writes;
    // Throws the exception it returns for a write of this key, when set.
    std::function<bool(const QString &key)> failWrite;

    std::optional<PreferenceValue> value(const QString &key) const override { return m_store.value(key); }
    void setValue(const QString &key, const PreferenceValue &value) override
    {
        throwIfFailing(key);
        writes.append(QStringLiteral("set ") + key);
        m_store.setValue(key, value);
    }
    void remove(const QString &key) override
    {
        throwIfFailing(key);
        writes.append(QStringLiteral("remove ") + key);
        m_store.remove(key);
    }
    bool contains(const QString &key) const override { return m_store.contains(key); }
    QStringList keys() const override { return m_store.keys(); }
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
