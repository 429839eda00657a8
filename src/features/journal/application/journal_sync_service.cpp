/*
 * Carries journal entries to and from the signed-in user's rows in the backend table. `toRow` and
 * `fromRow` translate between the two forms, and the calls around them upsert, pull, tombstone and
 * fetch transcripts. Without a signed-in client a call does nothing, and a failed request is
 * logged and turned into false, no value or a plain return. Requests are bounded by
 * `boundedSyncRequest`. Transcripts travel only with the single upsert and with `fetchTranscript`,
 * which keeps the bulk push and the full pull small.
 */
#include "features/journal/application/journal_sync_service.h"

#include "features/journal/application/journal_audio_service.h"

#include "services/backend/paged_select.h"
#include "services/backend/postgrest_query.h"
#include "services/backend/supabase_client.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "services/sync/synced_row_limit.h"
#include "utils/errors.h"
#include "utils/iso_time.h"
#include "utils/log.h"

#include <exception>

namespace {

// Must name each column `fromRow` reads, since one left out would read as missing in every row.
// The transcripts are left out on purpose: a pulled entry has none, and they are fetched by
// `fetchTranscript` when needed.
const QString kJournalPullColumns = QStringLiteral("id, kind, title, subtitle, label, content, source_url, passage_id, pinned, "
                                                   "locked, status, refs, quiz, duration_ms, moderation_reason, created_at, "
                                                   "updated_at, deleted_at");

// An absent text is sent as an explicit null, so clearing it locally clears it in the backend too.
Json journalColumnText(const std::optional<QString> &text)
{
    return text ? Json(ss(*text)) : Json(nullptr);
}

// An absent text leaves the column out of the row, so an upsert keeps whatever the backend already
// holds there. Use this where a missing local value does not mean that the user removed it.
void putJournalColumnIfPresent(Json &row, const char *column, const std::optional<QString> &text)
{
    if (text) {
        row[column] = ss(*text);
    }
}

// A pulled time in local time; a text that is no date reads as none.
std::optional<JournalTime> journalRowTime(const Json &row, std::string_view column)
{
    const std::optional<QString> text = JsonRead::optionalString(row, column);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<JournalTime> parsed = JournalTime::parse(*text);
    return parsed ? std::optional<JournalTime>(parsed->toLocal()) : std::nullopt;
}

// The column names of a row in order: rows of one bulk upsert must share them.
QString journalRowShape(const Json &row)
{
    // `toRow` adds its columns in one fixed order, so two rows with the same columns give the same
    // text. A row with a quiz and one without differ by "quiz,".
    QString shape;
    for (auto it = row.begin(); it != row.end(); ++it) {
        shape += qs(it.key());
        shape += QLatin1Char(',');
    }
    return shape;
}

void logJournalSync(const QString &line)
{
    debugPrint(QStringLiteral("[JournalSync] ") + line);
}

// One bulk upsert and its log line. Its own coroutine: a loop that awaits inside a `try`
// and goes round again after the `catch` breaks the frame (GCC 12).
Task<> pushJournalRows(SupabaseClient &client, Json rows)
{
    // Taken before `rows` is moved into the request, as both log lines need it.
    const QString count = QString::number(rows.size());
    try {
        auto writing = boundedSyncRequest(client.scheduler(), JournalSyncService::kTable,
            client.upsert(JournalSyncService::kTable, std::move(rows), JournalSyncService::kConflict));
        co_await writing;
        logJournalSync(QStringLiteral("push OK: ") + count + QStringLiteral(" entries"));
    } catch (const std::exception &error) {
        // The failure ends here, so `pushAll` goes on with its next request.
        logJournalSync(QStringLiteral("pushAll(") + count + QStringLiteral(" entries) failed: ") + errorMessage(error));
    }
}

} // namespace

// Columns come in three kinds: those with a value in each row, those sent as null when absent
// (`content`, `source_url`, `passage_id`), and those left out when absent. Moving a column from
// one kind to another changes what an upsert erases. Without `withTranscripts` the transcript
// columns are left out, not nulled, so stored transcripts survive.
Json JournalSyncService::toRow(const JournalEntry &entry, const QString &userId, bool withTranscripts)
{
    Json row = Json::object();
    row["user_id"] = ss(userId);
    row["id"] = ss(entry.id);
    row["kind"] = ss(JournalEntryKindMeta::id(entry.kind));
    row["title"] = ss(entry.title);
    row["subtitle"] = ss(entry.subtitle);
    row["label"] = ss(entry.label);
    row["content"] = journalColumnText(entry.content);
    row["source_url"] = journalColumnText(entry.sourceUrl);
    row["passage_id"] = journalColumnText(entry.passageId);
    row["pinned"] = entry.pinned;
    row["locked"] = entry.locked;
    row["status"] = ss(JournalIngestStatusMeta::id(entry.status));
    putJournalColumnIfPresent(row, "refs", entry.references);
    putJournalColumnIfPresent(row, "quiz", entry.quiz);
    if (entry.durationMs) {
        row["duration_ms"] = *entry.durationMs;
    }
    putJournalColumnIfPresent(row, "moderation_reason", entry.moderationReason);
    if (withTranscripts) {
        putJournalColumnIfPresent(row, "transcript", entry.transcript);
        putJournalColumnIfPresent(row, "timed_transcript", entry.timedTranscript);
    }
    // Times are sent in UTC and turned back to local time when pulled: 09:00 at +02:00 is written
    // as 07:00 UTC.
    row["created_at"] = ss(entry.createdAt.toUtc().toIsoText());
    row["updated_at"] = ss(entry.updatedAt.toUtc().toIsoText());
    // Makes the row live again when an entry is pushed over a tombstone, as happens when it was
    // changed after the deletion.
    row["deleted_at"] = nullptr;
    return row;
}

// Only the id is required; the other columns fall back to a default when missing or null. The
// deletion time is returned beside the entry, and its presence is what marks a tombstone.
RemoteJournalEntry JournalSyncService::fromRow(const Json &row)
{
    JsonRead::requireObject(row, "journal row");
    JournalEntry entry;
    entry.id = JsonRead::requiredString(row, "id");
    entry.kind = JournalEntryKindMeta::fromId(JsonRead::optionalString(row, "kind").value_or(QString()));
    entry.title = JsonRead::optionalString(row, "title").value_or(QStringLiteral("Untitled"));
    entry.subtitle = JsonRead::optionalString(row, "subtitle").value_or(QString());
    entry.label = JsonRead::optionalString(row, "label").value_or(QString());
    entry.content = JsonRead::optionalString(row, "content");
    entry.sourceUrl = JsonRead::optionalString(row, "source_url");
    entry.passageId = JsonRead::optionalString(row, "passage_id");
    entry.pinned = JsonRead::optionalBool(row, "pinned").value_or(false);
    entry.locked = JsonRead::optionalBool(row, "locked").value_or(false);
    entry.status = JournalIngestStatusMeta::fromId(JsonRead::optionalString(row, "status"));
    entry.references = JsonRead::optionalString(row, "refs");
    entry.quiz = JsonRead::optionalString(row, "quiz");
    entry.durationMs = JsonRead::optionalTruncatedInt(row, "duration_ms");
    entry.moderationReason = JsonRead::optionalString(row, "moderation_reason");
    entry.createdAt = journalRowTime(row, "created_at").value_or(JournalTime::fallback());
    // A row without an update time counts as last changed when it was created, so one created at
    // 10:00 is compared in a merge as of 10:00.
    entry.updatedAt = journalRowTime(row, "updated_at").value_or(entry.createdAt);
    return RemoteJournalEntry{std::move(entry), journalRowTime(row, "deleted_at")};
}

// True means that the backend took the row with its transcripts, and the store then counts them as
// pushed. Signed out, a drawing, a row too large and a failed request all give false, so the
// transcripts stay due.
Task<bool> JournalSyncService::upsert(JournalEntry entry, SupabaseClient *given)
{
    SupabaseClient *client = signedInSyncClient(given);
    if (!client || entry.kind == JournalEntryKind::drawing) {
        co_return false;
    }
    try {
        Json row = toRow(entry, client->currentUserId(), true);
        if (syncedRowTooLarge(row)) {
            logJournalSync(QStringLiteral("upsert(") + entry.id + QStringLiteral(") skipped: too large to sync; it stays on this device"));
            co_return false;
        }
        Json rows = Json::array({std::move(row)});
        auto writing = boundedSyncRequest(client->scheduler(), kTable, client->upsert(kTable, std::move(rows), kConflict));
        co_await writing;
        co_return true;
    } catch (const std::exception &error) {
        logJournalSync(QStringLiteral("upsert(") + entry.id + QStringLiteral(") failed: ") + errorMessage(error));
    }
    co_return false;
}

// Uploads the entries in as few requests as their columns allow. Since the rows of one request
// must share their columns, entries A and C with a quiz and B without one give two requests, [A,
// C] and [B].
Task<> JournalSyncService::pushAll(QList<JournalEntry> entries, SupabaseClient *given)
{
    SupabaseClient *client = signedInSyncClient(given);
    if (!client) {
        co_return;
    }
    // Read once, before the first await, so that all rows carry the same user even if the sign-in
    // changes while requests run.
    const QString userId = client->currentUserId();
    QList<QString> shapes;
    QList<Json> requests;
    for (const JournalEntry &entry : std::as_const(entries)) {
        if (entry.kind == JournalEntryKind::drawing) {
            continue;
        }
        Json row = toRow(entry, userId, false);
        // One entry the backend cannot keep must not fail the others of its request.
        if (syncedRowTooLarge(row)) {
            logJournalSync(QStringLiteral("push of ") + entry.id + QStringLiteral(" skipped: too large to sync; it stays on this device"));
            continue;
        }
        const QString shape = journalRowShape(row);
        // `shapes` and `requests` run in parallel: the shape at a position describes the rows of
        // the request at that position, so both must be appended to together.
        qsizetype at = shapes.indexOf(shape);
        if (at < 0) {
            at = shapes.size();
            shapes.append(shape);
            requests.append(Json::array());
        }
        requests[at].push_back(std::move(row));
    }
    for (Json &rows : requests) {
        auto pushing = pushJournalRows(*client, std::move(rows));
        co_await pushing;
    }
}

// No value means that nothing could be read, while an empty list means that the backend has no
// rows for this user. The store relies on the difference, because it takes a removed entry's
// missing row as proof that the removal arrived.
Task<std::optional<QList<RemoteJournalEntry>>> JournalSyncService::fetchAll(SupabaseClient *given)
{
    SupabaseClient *client = signedInSyncClient(given);
    if (!client) {
        co_return std::nullopt;
    }
    try {
        PostgrestQuery query(kTable);
        // Tombstoned rows are not filtered out, since they are how a deletion made elsewhere
        // reaches this list. The order by id keeps rows from shifting between one page and the
        // next.
        query.select(kJournalPullColumns).eq(QStringLiteral("user_id"), ss(client->currentUserId())).order(QStringLiteral("id"));
        auto reading = boundedSyncRequest(client->scheduler(), kTable, selectAllPages(*client, std::move(query)));
        const QList<Json> rows = co_await reading;
        QList<RemoteJournalEntry> entries;
        entries.reserve(rows.size());
        for (const Json &row : rows) {
            // A row that does not decode ends the whole pull. Skipping it would make it look
            // absent, and a pending removal of that id would be settled too early.
            entries.append(fromRow(row));
        }
        logJournalSync(QStringLiteral("pull OK: ") + QString::number(rows.size()) + QStringLiteral(" rows"));
        co_return entries;
    } catch (const std::exception &error) {
        logJournalSync(QStringLiteral("fetchAll failed: ") + errorMessage(error));
    }
    co_return std::nullopt;
}

// Marks the row as deleted instead of removing it, so that other devices learn of the deletion on
// their next pull. Nothing is reported back: whether it worked shows only in a later pull, and
// until then the store keeps the removal pending.
Task<> JournalSyncService::softDelete(QString id, SupabaseClient *given)
{
    SupabaseClient *client = signedInSyncClient(given);
    if (!client) {
        co_return;
    }
    const QString userId = client->currentUserId();
    // The recording goes first: while it is there the row stays live, so a deletion that
    // could not remove it is sent again (the store keeps it pending) instead of leaving
    // an object that nothing names. An entry without one removes nothing.
    std::optional<QString> recording;
    // Kept apart from the requests below, so that an id without a valid path skips only the
    // recording and its row is still tombstoned.
    try {
        recording = JournalAudioService::objectPathFor(userId, id);
    } catch (const ArgumentError &) {
        // An id that is no path segment never had a recording of this app's.
    }
    try {
        if (recording) {
            auto removing = boundedSyncRequest(
                client->scheduler(), JournalAudioService::kBucket, client->removeObjects(JournalAudioService::kBucket, {*recording}));
            // A failure here leaves the `try` before the update is sent.
            co_await removing;
        }
        // The tombstone keeps no transcript of what the user deleted.
        PostgrestQuery query(kTable);
        query.eq(QStringLiteral("user_id"), ss(userId)).eq(QStringLiteral("id"), ss(id));
        // The deletion time comes from the client's clock, in UTC. Merges compare it with the
        // local entry's update time to decide which of the two wins.
        Json values
            = {{"deleted_at", ss(IsoTime::utcFromMicros(client->clock().nowUs()))}, {"transcript", nullptr}, {"timed_transcript", nullptr}};
        auto writing = boundedSyncRequest(client->scheduler(), kTable, client->update(std::move(query), std::move(values)));
        co_await writing;
    } catch (const std::exception &error) {
        logJournalSync(QStringLiteral("softDelete(") + id + QStringLiteral(") failed: ") + errorMessage(error));
    }
}

// No value stands for signed out, a failed request or no such row. A row that exists but holds no
// transcripts gives a value with both texts absent, so the caller can tell the cases apart.
Task<std::optional<JournalTranscripts>> JournalSyncService::fetchTranscript(QString id, SupabaseClient *given)
{
    SupabaseClient *client = signedInSyncClient(given);
    if (!client) {
        co_return std::nullopt;
    }
    try {
        PostgrestQuery query(kTable);
        query.select(QStringLiteral("transcript, timed_transcript"))
            .eq(QStringLiteral("user_id"), ss(client->currentUserId()))
            .eq(QStringLiteral("id"), ss(id))
            .limit(1);
        auto reading = boundedSyncRequest(client->scheduler(), kTable, client->select(std::move(query)));
        const Json rows = co_await reading;
        // A reply that is no list is treated as an error, not as a missing row, and the access to
        // the first row below relies on this check.
        if (!rows.is_array()) {
            throw FormatError(QStringLiteral("Expected a list of rows from ") + kTable);
        }
        if (rows.empty()) {
            co_return std::nullopt;
        }
        const Json &row = rows.at(0);
        JournalTranscripts found{JsonRead::optionalString(row, "transcript"), JsonRead::optionalString(row, "timed_transcript")};
        logJournalSync(QStringLiteral("transcript pull OK: ") + id);
        co_return found;
    } catch (const std::exception &error) {
        logJournalSync(QStringLiteral("fetchTranscript(") + id + QStringLiteral(") failed: ") + errorMessage(error));
    }
    co_return std::nullopt;
}
