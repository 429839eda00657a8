#pragma once

#include "utils/task.h"

#include <QObject>
#include <QString>
#include <QStringList>

class PreferenceStore;

// The common body of the per-user lists of what the user opened last (letters, hymns):
// ids, newest first, as a JSON array of texts under one per-user key. A stored list is
// taken as it is, repeats and all, without its elements that are not text, and only
// `record` cuts it to the capacity; a value that is not a list, or not JSON, reads as the
// empty list (kept aside before the next record replaces it).
class RecentIdsStore : public QObject
{
    Q_OBJECT

public:
    // Left out, `prefs` is the app's store, looked up at each use.
    RecentIdsStore(QString baseKey, QString tag, qsizetype capacity, PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    // Reads the current user's list, replaces `ids` and notifies. Every call reads again,
    // so a call after a change of user shows that user's list.
    Task<> initialize();
    // Puts the id first, drops its other place and keeps the capacity, notifies, then
    // writes the list under the user's key. Reads first when nothing was read yet, or when
    // the list held was read for another user than the one signed in now, so that one
    // user's ids never land under another's key. Recording the id already first still
    // writes and notifies; an empty id does nothing. A failing write reaches the caller
    // after the list has changed.
    Task<> record(QString id);

    const QStringList &ids() const { return m_ids; }
    bool isLoaded() const { return m_loaded; }
    // The preference namespace `ids` was read for.
    const QString &loadedNamespace() const { return m_namespace; }

Q_SIGNALS:
    void changed();

private:
    void read();
    PreferenceStore &prefs() const;

    QString m_baseKey;
    QString m_tag;
    qsizetype m_capacity;
    PreferenceStore *m_prefs;
    QStringList m_ids;
    bool m_loaded = false;
    QString m_namespace;
};
