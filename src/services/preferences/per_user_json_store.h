#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

class JsonTape;
class PreferenceStore;

// The common body of the small per-user stores whose screens are not built yet: each
// holds the JSON values of its own per-user keys (read through UserSession::key, so a
// change of user reads the new namespace) and notifies after every load. A value that
// does not decode reads as absent; it is kept under its damaged-value key (below).
//
// Also the one place where every store that keeps a JSON collection in the preference
// store (study data, bookmarks, tabs, manifests, ...) puts a value it cannot read: the
// store goes on with what it could read, and its next write would otherwise destroy the
// rest for good.
class PerUserJsonStore : public QObject
{
    Q_OBJECT

public:
    // For a stored value that does not decode (cut short, not JSON, the wrong shape, a
    // record that fails, a row of the wrong kind): keeps the stored row aside whole
    // (KeptAsideValues::keep: under "<key>_damaged_v<n>", beside earlier copies) and logs
    // "[<tag>] <key> does not decode (<problem>); kept as <copy key>". Call it before the
    // store's next write of `key`. Answers whether a copy is kept. Never throws.
    static bool keepDamagedValue(PreferenceStore &prefs, const QString &key, const QString &tag, const QString &problem);
    // The text stored under `key`: none when absent or empty; none, after keepDamagedValue,
    // when the row is there but holds no text (its kind changed, or one this build does not
    // know): a value that reads as nothing is never taken for an absent one.
    static std::optional<QString> readStoredText(PreferenceStore &prefs, const QString &key, const QString &tag);
    // The JSON stored as text under `key`: none when absent or empty; none, after
    // keepDamagedValue, when it does not parse, except that a list cut short or broken
    // part-way answers the elements before the break that parse whole (the whole value is
    // kept aside), so that its complete records stay in use.
    static std::optional<Json> readStoredJson(PreferenceStore &prefs, const QString &key, const QString &tag);
    // The same read as a JsonTape, for a value of megabytes decoded straight into records:
    // no `Json` tree is built, and the text reaches the parser as the UTF-8 the store keeps
    // where it keeps it so. Null where readStoredJson answers none.
    static std::unique_ptr<JsonTape> readStoredTape(PreferenceStore &prefs, const QString &key, const QString &tag);

    enum class Reads {
        // `initialize` loads once; `reload` reads again.
        once,
        // Every `initialize` reads again.
        everyCall,
    };

    // Left out, `prefs` is the app's store, looked up at each use.
    PerUserJsonStore(QString tag, QStringList baseKeys, Reads reads, PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    Task<> initialize();
    // Marks the store unloaded and loads again.
    Task<> reload();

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
