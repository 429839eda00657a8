#pragma once

#include "utils/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

class PreferenceStore;

// The common body of the small per-user stores whose screens are not built yet: each
// holds the JSON values of its own per-user keys (read through UserSession::key, so a
// change of user reads the new namespace) and notifies after every load. A value that
// does not decode reads as absent and is logged once.
class PerUserJsonStore : public QObject
{
    Q_OBJECT

public:
    enum class Reads {
        // `initialize` loads once; `reload` reads again.
        once,
        // Every `initialize` reads again.
        everyCall,
    };

    // Left out, `prefs` is the app's store, looked up at each use.
    PerUserJsonStore(QString tag, QStringList baseKeys, Reads reads, PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    QCoro::Task<> initialize();
    // Marks the store unloaded and loads again.
    QCoro::Task<> reload();

    bool isLoaded() const { return m_loaded; }
    // The value last read under the base key; null when absent or undecodable.
    Json value(const QString &baseKey) const;
    // Persists the value under the current namespace and notifies.
    void setValue(const QString &baseKey, Json value);

Q_SIGNALS:
    void changed();

protected:
    PreferenceStore &prefs() const;

private:
    void load();

    QString m_tag;
    QStringList m_baseKeys;
    Reads m_reads;
    PreferenceStore *m_prefs;
    bool m_loaded = false;
    QHash<QString, Json> m_values;
};
