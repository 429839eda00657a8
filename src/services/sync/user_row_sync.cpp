/*
 * Keeps small per-user collections in one backend table, each row addressed by user, collection
 * and id. Reads and writes are best effort: failures are logged instead of thrown, and a read
 * reports them as no result, which differs from an empty list. Deleting writes a marked row, so
 * other devices can learn of it when they fetch. The helpers join fetched rows with a local id
 * list and guard a fetch against a change of user, while a process-wide registry lets named
 * refreshers run one after another.
 */
#include "services/sync/user_row_sync.h"

#include "services/backend/paged_select.h"
#include "services/backend/supabase_client.h"
#include "services/sync/sync_client.h"
#include "services/sync/sync_request.h"
#include "utils/iso_time.h"
#include "utils/log.h"

#include <algorithm>

namespace {

QString tag(const QString &collection)
{
    return QStringLiteral("[RowSync:") + collection + QStringLiteral("] ");
}

// Missing, non-text and unparsable times give the fallback instead of an error. `found` tells a
// parsed time from the fallback.
QDateTime lenientTime(const Json &row, const char *key, const QDateTime &fallback, bool *found = nullptr)
{
    if (found) {
        *found = false;
    }
    const auto it = row.find(key);
    if (it == row.end() || !it->is_string()) {
        return fallback;
    }
    const auto parsed = IsoTime::parseLocal(qs(it->get<std::string>()));
    if (!parsed) {
        return fallback;
    }
    if (found) {
        *found = true;
    }
    return *parsed;
}

// The explicit null in deleted_at revives an id that was deleted before. Data that is not an
// object is sent as an empty object, because decodeRow refuses anything else and one refused row
// fails a whole fetch.
Json liveRow(const QString &userId, const QString &collection, const QString &id, const Json &data, const QDateTime &updatedAt)
{
    return Json{
        {"user_id", ss(userId)},
        {"collection", ss(collection)},
        {"id", ss(id)},
        {"data", data.is_object() ? data : Json::object()},
        {"updated_at", ss(IsoTime::utcMs(updatedAt))},
        {"deleted_at", nullptr},
    };
}

// A list rather than a hash, so refreshers run in the order they were registered.
struct RefreshRegistry
{
    QList<std::pair<QString, UserRowSyncRefresh::Refresher>> entries;
};

RefreshRegistry &refreshRegistry()
{
    // Created at first use, so registering from another file's static initialiser works too.
    static RefreshRegistry value;
    return value;
}

} // namespace

// An error while resolving the client counts as signed out, so callers have just the null case to
// handle.
SupabaseClient *UserRowSync::signedInClientOrNull()
{
    try {
        return signedInSyncClient(nullptr);
    } catch (const std::exception &) {
        return nullptr;
    }
}

// An old date, so a row without a usable time sorts behind rows with recent ones when the newest
// come first.
QDateTime UserRowSync::missingTime()
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime);
}

// Strict about id and data, lenient about times. Missing or null data keeps the default of
// SyncedRow, and a deleted_at that can't be parsed leaves the row live.
SyncedRow UserRowSync::decodeRow(const Json &row)
{
    if (!row.is_object()) {
        throw FormatError(QStringLiteral("a synced row is not an object"));
    }
    SyncedRow decoded;
    const auto id = row.find("id");
    if (id == row.end() || !id->is_string()) {
        throw FormatError(QStringLiteral("a synced row has no text id"));
    }
    decoded.id = qs(id->get<std::string>());
    const auto data = row.find("data");
    if (data != row.end() && !data->is_null()) {
        if (!data->is_object()) {
            throw FormatError(QStringLiteral("synced row %1 has data that is not an object").arg(decoded.id));
        }
        decoded.data = *data;
    }
    decoded.updatedAt = lenientTime(row, "updated_at", missingTime());
    bool deleted = false;
    const QDateTime deletedAt = lenientTime(row, "deleted_at", QDateTime(), &deleted);
    if (deleted) {
        decoded.deletedAt = deletedAt;
    }
    return decoded;
}

// No result means signed out or failed; an empty list means the account has no rows in the
// collection. Callers must not take the first for the second. Deleted rows are returned as well,
// since merging needs them.
Task<std::optional<QList<SyncedRow>>> UserRowSync::fetchAll(QString collection)
{
    SupabaseClient *client = signedInClientOrNull();
    if (!client) {
        co_return std::optional<QList<SyncedRow>>();
    }
    try {
        PostgrestQuery query(kTable);
        // Sorting by id gives the pages a fixed order; without it a row could appear on two pages
        // or on none.
        query.select(QStringLiteral("*"))
            .eq(QStringLiteral("user_id"), ss(client->currentUserId()))
            .eq(QStringLiteral("collection"), ss(collection))
            .order(QStringLiteral("id"), false, true);
        // The time limit covers all pages together, not each page.
        auto reading = boundedSyncRequest(client->scheduler(), kTable, selectAllPages(*client, std::move(query)));
        const QList<Json> raw = co_await reading;
        debugPrint(tag(collection) + QStringLiteral("pull OK: %1 rows").arg(raw.size()));
        QList<SyncedRow> rows;
        rows.reserve(raw.size());
        for (const Json &row : raw) {
            rows.append(decodeRow(row));
        }
        co_return std::optional<QList<SyncedRow>>(std::move(rows));
    } catch (const std::exception &error) {
        debugPrint(tag(collection) + QStringLiteral("fetchAll failed: ") + errorMessage(error));
    }
    co_return std::optional<QList<SyncedRow>>();
}

// Completes normally even when the write failed, so a caller can't take completion as proof that
// the row arrived.
Task<> UserRowSync::upsert(QString collection, Json data, QString id, QDateTime updatedAt)
{
    SupabaseClient *client = signedInClientOrNull();
    if (!client) {
        co_return;
    }
    try {
        const Json rows = Json::array({liveRow(client->currentUserId(), collection, id, data, updatedAt)});
        auto writing = boundedSyncRequest(client->scheduler(), kTable, client->upsert(kTable, rows, kConflict));
        co_await writing;
    } catch (const std::exception &error) {
        debugPrint(tag(collection) + QStringLiteral("upsert(%1) failed: ").arg(id) + errorMessage(error));
    }
}

Task<> UserRowSync::upsertAll(QString collection, QList<SyncedRow> rows)
{
    // An empty list sends no request.
    SupabaseClient *client = signedInClientOrNull();
    if (!client || rows.isEmpty()) {
        co_return;
    }
    try {
        Json body = Json::array();
        for (const SyncedRow &row : rows) {
            // All rows travel in one request, so the limit and a failure apply to the batch as a
            // whole.
            body.push_back(liveRow(client->currentUserId(), collection, row.id, row.data, row.updatedAt));
        }
        auto writing = boundedSyncRequest(client->scheduler(), kTable, client->upsert(kTable, std::move(body), kConflict));
        co_await writing;
        debugPrint(tag(collection) + QStringLiteral("push OK: %1 rows").arg(rows.size()));
    } catch (const std::exception &error) {
        debugPrint(tag(collection) + QStringLiteral("pushAll(%1) failed: ").arg(rows.size()) + errorMessage(error));
    }
}

Task<> UserRowSync::tombstone(QString collection, QString id)
{
    SupabaseClient *client = signedInClientOrNull();
    if (!client) {
        co_return;
    }
    try {
        // One reading of the clock serves both columns, so the deletion time equals the update
        // time.
        const std::string now = ss(IsoTime::utcMs(client->clock().now()));
        // No `data`: the row keeps its last content, only marked deleted.
        const Json rows = Json::array({Json{
            {"user_id", ss(client->currentUserId())},
            {"collection", ss(collection)},
            {"id", ss(id)},
            {"updated_at", now},
            {"deleted_at", now},
        }});
        auto writing = boundedSyncRequest(client->scheduler(), kTable, client->upsert(kTable, rows, kConflict));
        co_await writing;
    } catch (const std::exception &error) {
        debugPrint(tag(collection) + QStringLiteral("tombstone(%1) failed: ").arg(id) + errorMessage(error));
    }
}

// Puts live rows unknown locally first, newest first, then the local ids in their own order
// without the deleted ones. With a, b, c local, d updated at 10:00, e at 11:00 and b deleted, the
// result is e, d, a, c and true. A live row already held locally doesn't move, however new it is.
// The flag is false when the list is unchanged, order included.
std::pair<bool, QStringList> mergeSyncedRefList(const QStringList &localIds, const QList<SyncedRow> &rows)
{
    // Points into `rows`, which avoids copying row data for the sort; the pointers don't outlive
    // the call.
    QList<const SyncedRow *> live;
    QSet<QString> tombstoned;
    for (const SyncedRow &row : rows) {
        if (row.isTombstone()) {
            tombstoned.insert(row.id);
        } else {
            live.append(&row);
        }
    }
    std::stable_sort(live.begin(), live.end(), [](const SyncedRow *a, const SyncedRow *b) { return a->updatedAt > b->updatedAt; });
    const QSet<QString> local(localIds.begin(), localIds.end());
    QStringList merged;
    for (const SyncedRow *row : live) {
        if (!local.contains(row->id)) {
            merged.append(row->id);
        }
    }
    for (const QString &id : localIds) {
        if (!tombstoned.contains(id)) {
            merged.append(id);
        }
    }
    return {merged != localIds, merged};
}

// Registering a name again replaces its refresher in place, so it runs once per refresh and keeps
// its position.
void UserRowSyncRefresh::registerRefresher(const QString &name, Refresher refresher)
{
    auto &entries = refreshRegistry().entries;
    for (auto &entry : entries) {
        if (entry.first == name) {
            entry.second = std::move(refresher);
            return;
        }
    }
    entries.append({name, std::move(refresher)});
}

Task<> UserRowSyncRefresh::refreshAll()
{
    // A copy, because a refresher may register or clear entries while it is awaited, which would
    // invalidate iteration over the registry itself.
    const auto entries = refreshRegistry().entries;
    for (const auto &entry : entries) {
        // Caught per entry, so one failing refresher doesn't keep the later ones from running.
        try {
            auto refreshing = entry.second();
            co_await refreshing;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[RowSync] refresh ") + entry.first + QStringLiteral(" failed: ") + errorMessage(error));
        }
    }
}

// Two collections share one refresher; for the others the collection's name is the refresher's
// name.
QString UserRowSyncRefresh::nameForCollection(const QString &collection)
{
    if (collection == QStringLiteral("analysis_saved") || collection == QStringLiteral("analysis_recent")) {
        return QStringLiteral("analysis_activity");
    }
    return collection;
}

QStringList UserRowSyncRefresh::namesForTesting()
{
    QStringList names;
    for (const auto &entry : refreshRegistry().entries) {
        names.append(entry.first);
    }
    return names;
}

void UserRowSyncRefresh::clearForTesting()
{
    refreshRegistry().entries.clear();
}

Task<std::optional<QList<SyncedRow>>> UserRowSync::fetchAllFor(
    QString collection, QPointer<QObject> owner, std::function<QString()> storeNamespace)
{
    // Remembered before the wait. If the user changes from A to B during the fetch, the store's
    // namespace or the session's no longer matches and A's rows are discarded instead of reaching
    // B's data.
    const QString fetchedFor = storeNamespace();
    auto fetching = fetchAll(std::move(collection));
    std::optional<QList<SyncedRow>> rows = co_await fetching;
    // The owner is tested first, since storeNamespace may read from it and must not be called once
    // it is gone.
    if (!owner || !rows || storeNamespace() != fetchedFor || UserSession::currentNamespace() != fetchedFor) {
        co_return std::nullopt;
    }
    co_return rows;
}

// Returns at once. The upsert and each tombstone are separate requests that may finish in any
// order, so an id should not be in both `rows` and `deletedIds`.
void UserRowSync::pushMerged(const QString &collection, QList<SyncedRow> rows, const QSet<QString> &deletedIds, const QString &tag)
{
    fireAndForget(upsertAll(collection, std::move(rows)), tag);
    for (const QString &id : deletedIds) {
        fireAndForget(tombstone(collection, id), tag);
    }
}

// Times are in milliseconds since the epoch, deleted rows included. If an id occurs twice, the
// later row in the list wins.
QHash<QString, qint64> UserRowSync::updateTimesById(const QList<SyncedRow> &rows)
{
    QHash<QString, qint64> times;
    times.reserve(rows.size());
    for (const SyncedRow &row : rows) {
        times.insert(row.id, row.updatedAt.toMSecsSinceEpoch());
    }
    return times;
}
