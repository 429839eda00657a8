#pragma once

#include "services/preferences/per_user_json_store.h"

#include <QDateTime>

#include <optional>

class Clock;

// Where an entry's summarising stands: still running, notes saved, refused by the
// backend (not a sermon or Bible teaching), or failed. Stored by these names under
// "status"; a missing or unknown name reads `ready`.
enum class JournalIngestStatus { processing, ready, rejected, failed };

// What the note editor and the assistant read of a journal entry. Stand-in: the journal's
// full record replaces it.
struct JournalEntry
{
    QString id;
    // "Untitled" when the entry has none.
    QString title;
    std::optional<QString> content;
    // The video link of a video entry (the stored "sourceUrl").
    std::optional<QString> sourceUrl;
    JournalIngestStatus ingestStatus = JournalIngestStatus::ready;
    // Local time; the creation time when the entry has no readable update time.
    QDateTime updatedAt;
};

// The user's journal entries ("journal_entries_v1") and the ids of transcripts already
// pushed ("journal_transcripts_pushed_v1") of the current namespace. Constructing it
// starts the first load.
//
// Stand-in: it keeps its per-user keys and their loading, which the boot and the change
// of user rely on; the entries' records and the remote sync come with the journal.
class JournalStore : public PerUserJsonStore
{
    Q_OBJECT

public:
    // `clock` stamps updates; default: Clock::system().
    explicit JournalStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr, const Clock *clock = nullptr);

    // Reads the current namespace's entries again and notifies.
    QCoro::Task<> load();

    // The first entry with that id, read until the first entry without a string id.
    std::optional<JournalEntry> byId(const QString &id) const;
    // Every readable entry, the most recently updated first.
    QList<JournalEntry> entries() const;
    // Replaces the entry's content and, when `title` is not blank, its title (trimmed),
    // stamps its update time now (local) and writes the list before it returns; every
    // other member of the stored entry, and every other entry, is written back as read.
    // An id not in the list changes nothing.
    QCoro::Task<> updateContent(QString id, std::optional<QString> content, std::optional<QString> title = std::nullopt);
    // Puts a new entry (an object in the journal's stored shape) first in the list and writes
    // it before it returns.
    QCoro::Task<> addEntry(Json entry);
    // The entry's summarising failed with `message` (the stored "moderationReason"); its
    // update time stamped now. An id not in the list changes nothing.
    QCoro::Task<> markIngestFailed(QString id, QString message);
    // Local time without a zone, as the journal writes its dates.
    QString storedNow() const;

private:
    const Clock *m_clock;
};

// The journal's pull from the backend.
//
// Stand-in: nothing is pulled until the journal's remote table exists.
class JournalStoreSync
{
public:
    static QCoro::Task<> syncFromRemote(JournalStore &store);
};
