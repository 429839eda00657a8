#pragma once

#include "data/bible_study_snapshot.h"
#include "data/known_study_deletions.h"
#include "data/study_row_ids.h"
#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class DeviceRegistrationService;
class PreferenceStore;
class SupabaseClient;

struct SupabaseBibleStudyRepositoryDeps
{
    // Default: the process's backend client, resolved at each call.
    SupabaseClient *client = nullptr;
    DeviceRegistrationService *devices = nullptr;
    // Where the known deletions live; default: the process's preference store.
    PreferenceStore *prefs = nullptr;
};

// The signed-in user's study data in eight backend tables. Rows are never removed: a
// deletion sets `deleted_at` (a soft delete), and reads of live data skip such rows.
// Every call fails with StateError "User not authenticated" before any request when
// nobody is signed in; backend errors propagate. Every request is bounded (30 s), and
// every read goes page by page past the backend's row cap.
class SupabaseBibleStudyRepository
{
public:
    static constexpr int kChunkSize = 100;
    static inline const QString kNotAuthenticated = QStringLiteral("User not authenticated");

    SupabaseBibleStudyRepository();
    explicit SupabaseBibleStudyRepository(SupabaseBibleStudyRepositoryDeps deps);

    // The live rows of all eight tables; the snapshot's deleted topic ids stay empty.
    Task<BibleStudySnapshot> load();
    // The ids of the soft-deleted rows.
    Task<RemoteDeletedIds> loadDeletedIds();

    // Upserts every record, stamped with this device's id, but a row larger than the
    // backend keeps (kMaxSyncedRowBytes, or refused by it as too large): that one is left out
    // and stays on the device, and the rest go on; with `propagateDeletes`, soft-
    // deletes the live rows the snapshot lacks — only those in `deletable` when given
    // (rows the caller has seen), so that a row another device made after the caller's
    // last pull is never taken for one deleted here. Transient failures (network,
    // time-out) are retried twice, after 400 and 800 ms.
    //
    // Plain upserts send no `deleted_at`, so a stale copy cannot revive a row deleted
    // elsewhere. A record whose soft deletion is known to this device (see
    // KnownStudyDeletions) was re-created here, and goes in an upsert of its own with
    // `deleted_at` null.
    Task<> save(BibleStudySnapshot snapshot, bool propagateDeletes = true, std::optional<StudyRowIds> deletable = std::nullopt);

    const KnownStudyDeletions &knownDeletions() const { return m_known; }

private:
    struct Context;
    struct IdTable;

    SupabaseClient &signedInClient() const;
    Task<QList<Json>> live(SupabaseClient &client, QString table, QString userId, QString columns);
    Task<QList<Json>> deletedRows(SupabaseClient &client, QString table, QString userId, QString columns);
    Task<Json> withSyncRetry(SupabaseClient &client, QString what, std::function<Task<Json>()> action);
    Task<> upsertChunked(Context &context, QString table, QList<Json> rows, QString conflictKey);
    // False when the backend refused the rows as too large; any other failure throws.
    Task<bool> upsertUnlessTooLarge(SupabaseClient &client, QString table, Json rows, QString conflictKey);
    static QString refusalKey(const QString &table, const Json &row);
    bool refusedAsBefore(const QString &table, const Json &row, const QByteArray &text) const;
    void noteRefused(const QString &table, const Json &row, const QByteArray &text);
    Task<> syncIdKeyed(Context &context, const IdTable &table, QList<Json> rows);
    Task<> syncPassageTopics(Context &context, PassageTopicMap passageTopics);

    SupabaseBibleStudyRepositoryDeps m_deps;
    KnownStudyDeletions m_known;
    // The rows the backend refused as too large, by table and id, with a digest of what
    // was sent: the same row is not sent again until it changed.
    QHash<QString, QByteArray> m_refused;
};

// Collapses rows that share the conflict key's values (a later row's content in the
// earlier one's place) and logs how many were dropped.
QList<Json> dedupeByConflictKey(const QString &table, const QList<Json> &rows, const QString &conflictKey);
