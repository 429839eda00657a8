#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

class PreferenceStore;

// Ids a synced collection removed locally before the server saw the deletion, with the
// removal time (epoch ms), kept per user until a sync finds the server agreeing. Without
// them a merge would bring a deleted element back from a row that is still live.
class PendingRemovals
{
public:
    // `prefix` is the collection's preference prefix ("bible_bookmarks").
    explicit PendingRemovals(QString prefix);

    // Reads the entries of `userNamespace`; anything unreadable is skipped.
    void load(PreferenceStore &prefs, const QString &userNamespace);

    // A second removal of the same id replaces its time. Written at once.
    void add(const QString &id, qint64 removedAtMs);
    // Writes only when one of the ids was pending.
    void forget(const QSet<QString> &ids);

    // A snapshot: later changes do not show in it.
    QHash<QString, qint64> removedAt() const { return m_removed; }
    bool isEmpty() const { return m_removed.isEmpty(); }
    const QString &userNamespace() const { return m_namespace; }
    // prefix, "_removed_" and the namespace.
    QString key() const;

private:
    void persist();

    QString m_prefix;
    QString m_namespace;
    PreferenceStore *m_prefs = nullptr;
    QHash<QString, qint64> m_removed;
    // Insertion order, so the stored object reads in the order of the removals.
    QList<QString> m_order;
};
