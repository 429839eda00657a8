#pragma once

#include "features/bible/application/pending_removals.h"
#include "features/journal/application/journal_sync_service.h"
#include "features/journal/domain/journal_entry.h"
#include "utils/task.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class Clock;
class PreferenceStore;

// The backend calls the store makes, as values, so that a test can answer the pulls and
// record the writes. Each call left out is JournalSyncService's own.
struct JournalSyncCalls
{
    std::function<Task<bool>(JournalEntry entry)> upsert = {};
    std::function<Task<>(QList<JournalEntry> entries)> pushAll = {};
    std::function<Task<std::optional<QList<RemoteJournalEntry>>>()> fetchAll = {};
    std::function<Task<>(QString id)> softDelete = {};
    std::function<Task<std::optional<JournalTranscripts>>(QString id)> fetchTranscript = {};

    // The same with every call filled in.
    JournalSyncCalls resolved() const;
};

struct JournalStoreDeps
{
    // Default: the app's store, looked up at each use.
    PreferenceStore *prefs = nullptr;
    // Stamps changes and removals; default: Clock::system().
    const Clock *clock = nullptr;
    JournalSyncCalls sync = {};
};

// What a merge of the backend's rows into the local list gives.
struct JournalMerge
{
    QList<JournalEntry> entries;
    bool changed = false;
    // Pending removals the pull settles: their row is tombstoned or not there at all.
    QSet<QString> settledRemovals;
};

// The backend's rows merged into the local entries, in the order received, each looked up
// as the first local entry of its id. A tombstone removes the local entry unless that was
// changed after the deletion; a live row is appended when new, replaces an older local
// entry (keeping the local transcripts, and the local references, quiz, duration and
// reason where the row has none), and otherwise only fills the local entry's missing
// references, quiz and duration. A live row of a removal still pending is left out.
JournalMerge mergeJournalEntries(
    const QList<JournalEntry> &local, const QList<RemoteJournalEntry> &remote, const QSet<QString> &pendingRemovals);

// The signed-in user's journal ("journal_entries_v1", the ids of transcripts pushed once
// in "journal_transcripts_pushed_v1", both per user), kept in memory in the order entries
// came in and written whole on every change, each change started towards the backend
// without waiting. Constructing it starts the first load; a change of user is applied by
// `load`. Changes reach the backend only while the user it was loaded for is signed in, and
// a removal made while signed in waits in "journal_entries_removed_<namespace>" until a
// pull finds the backend's row tombstoned or gone.
class JournalStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kEntriesKey = QStringLiteral("journal_entries_v1");
    static inline const QString kPushedKey = QStringLiteral("journal_transcripts_pushed_v1");
    static inline const QString kRemovalsPrefix = QStringLiteral("journal_entries");

    explicit JournalStore(JournalStoreDeps deps, QObject *parent = nullptr);
    explicit JournalStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr, const Clock *clock = nullptr);

    // Reads the current user's entries (up to the first one that does not decode), pushed
    // ids and pending removals, notifies, and starts the merge with the backend.
    Task<> load();

    // Every entry, the most recently updated first; entries of one time in the order they
    // came in.
    QList<JournalEntry> entries() const;
    std::optional<JournalEntry> byId(const QString &id) const;

    // Appends a complete entry (id, times and status set), writes, notifies and starts its
    // push.
    Task<> addEntry(JournalEntry entry);
    // Replaces the first entry of that id in place, writes, notifies and starts its push.
    // An id not in the list does nothing at all. The update time is the caller's.
    Task<> updateEntry(JournalEntry entry);
    // The entry's content (none keeps it) and its title trimmed (a blank or absent one keeps
    // it), its update time now. An id not in the list does nothing.
    Task<> updateContent(QString id, std::optional<QString> content, std::optional<QString> title = std::nullopt);
    // Removes every entry of that id, writes and notifies (also when none was there), and
    // starts the backend's soft delete.
    Task<> removeEntry(QString id);

    // The per-user keys of the last load.
    const QString &entriesKey() const { return m_entriesKey; }
    const QString &pushedKey() const { return m_pushedKey; }
    // Ids whose transcript reached the backend, in the order they did.
    QStringList pushedIds() const { return m_pushedOrder; }
    const PendingRemovals &pendingRemovals() const { return m_pending; }

Q_SIGNALS:
    void changed();

private:
    friend class JournalStoreSync;

    PreferenceStore &prefs() const;
    // Whether the user the list was loaded for is still the signed-in one.
    bool syncsHere() const;
    qsizetype indexOf(const QString &id) const;
    // The whole list under the entries key; the damaged stored text is kept aside first.
    void persist();
    void setEntries(QList<JournalEntry> entries);
    // Every entry's text made on a worker after a load, so that the first change after
    // start writes the list without encoding all of it first.
    void encodeInBackground();
    static Task<> adoptJournalTexts(QPointer<JournalStore> store, quint64 revision, Task<QList<QByteArray>> encoding);
    void startPush(const JournalEntry &entry);
    void markTranscriptPushed(const JournalEntry &entry);

    PreferenceStore *m_prefs;
    const Clock &m_clock;
    JournalSyncCalls m_sync;
    QList<JournalEntry> m_entries;
    // Each entry's last written JSON text by position; empty until written again.
    QList<QByteArray> m_written;
    // Counts the changes of the list, so that texts made for an older list are dropped.
    quint64 m_revision = 0;
    QString m_namespace;
    QString m_entriesKey;
    QString m_pushedKey;
    QSet<QString> m_pushed;
    QStringList m_pushedOrder;
    PendingRemovals m_pending{kRemovalsPrefix};
    // Why the stored list was not read whole; its text is kept aside before the next write.
    std::optional<QString> m_unreadPart;
};

// The store's exchange with the backend.
class JournalStoreSync
{
public:
    // Sends the pending removals again, merges the backend's rows into the list, writes and
    // notifies when that changed it, starts the full upload (without transcripts), then pushes
    // one at a time the transcripts that never reached the backend. A pull that fails only
    // uploads. Abandoned, without a change, when the user changed before or during the pull.
    static Task<> syncFromRemote(JournalStore &store);
    // The same as an action to hand on (the journal screen's pull-to-refresh awaits it).
    static std::function<Task<>()> syncFromRemoteAction(JournalStore &store);
    // Pulls the transcripts of a recording, upload or video that has none here; the entry is
    // neither pushed nor restamped.
    static Task<> ensureTranscript(JournalStore &store, QString id);

private:
    friend class JournalStore;

    // The entry's row with its transcripts; once the backend took it, its transcript
    // counts as pushed.
    static Task<> pushEntry(QPointer<JournalStore> store, JournalEntry entry);
    static Task<> transcriptCatchUp(QPointer<JournalStore> store, QString entriesKey);
};
