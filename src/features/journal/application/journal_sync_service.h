#pragma once

#include "features/journal/domain/journal_entry.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <optional>

class SupabaseClient;

// One row of a pull: the entry, without transcripts, and the row's deletion time, none
// while the row is live.
struct RemoteJournalEntry
{
    JournalEntry entry;
    std::optional<JournalTime> deletedAt;

    bool operator==(const RemoteJournalEntry &) const = default;
};

// An entry's transcripts as the backend holds them; either may be absent.
struct JournalTranscripts
{
    std::optional<QString> transcript;
    std::optional<QString> timedTranscript;

    bool operator==(const JournalTranscripts &) const = default;
};

// The signed-in user's journal mirrored to "user_journal_entries", one row per entry.
// Nothing here throws: each backend call's outcome is one "[JournalSync]" line, and with
// nobody signed in (or no backend) every call returns at once, sends nothing and logs
// nothing. Drawings never leave the device. Transcripts travel only one entry at a time.
//
// `client` is for tests; left out, the process's backend client at each call.
class JournalSyncService
{
public:
    static inline const QString kTable = QStringLiteral("user_journal_entries");
    static inline const QString kConflict = QStringLiteral("user_id,id");

    // One row with its transcripts; true when the backend took it. False at once for a
    // drawing.
    static Task<bool> upsert(JournalEntry entry, SupabaseClient *client = nullptr);
    // Every entry but the drawings, without transcripts, in one upsert. The backend takes a
    // bulk upsert only of rows with the same columns, so rows that leave out different
    // optional columns go as one request per set of columns, in the order they first appear.
    static Task<> pushAll(QList<JournalEntry> entries, SupabaseClient *client = nullptr);
    // Every row of the user (page by page past the backend's row cap, ordered by id),
    // without transcripts; none when signed out, on any failure, or when one row does not
    // decode.
    static Task<std::optional<QList<RemoteJournalEntry>>> fetchAll(SupabaseClient *client = nullptr);
    // Removes the entry's recording from the user's folder of the audio bucket, then marks
    // the user's row deleted now, its transcripts cleared; the row stays as a tombstone.
    // When the recording cannot be removed the row is left live, for the next attempt.
    static Task<> softDelete(QString id, SupabaseClient *client = nullptr);
    // The entry's transcripts; none when signed out, without a row, or on failure.
    static Task<std::optional<JournalTranscripts>> fetchTranscript(QString id, SupabaseClient *client = nullptr);

    // The row of an entry: times in UTC with "Z", the optional columns left out when
    // absent, transcripts only when asked for, and "deleted_at" always null.
    static Json toRow(const JournalEntry &entry, const QString &userId, bool withTranscripts);
    // The entry of a pulled row, its times in local time. Throws JsonDecodeError for an id
    // that is no text, or a column that holds another type than its own.
    static RemoteJournalEntry fromRow(const Json &row);
};
