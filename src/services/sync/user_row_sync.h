#pragma once

#include "services/session/user_session.h"
#include "utils/async.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class SupabaseClient;

// One element of a per-user collection as the backend table `user_synced_rows` holds it.
// A row with a deletion time is a tombstone: other devices drop the element.
struct SyncedRow
{
    QString id;
    // The element's fields as its owning store encodes them; always an object.
    Json data = Json::object();
    // Local time.
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;

    bool isTombstone() const { return deletedAt.has_value(); }
};

// Small per-user collections mirrored to one generic table, one row per element keyed by
// (user, collection, id). Every operation works for the signed-in user of the process's
// backend client and is a no-op when nobody is signed in (or the client was never
// created). None throws: failures are logged with the collection's tag.
class UserRowSync
{
public:
    static inline const QString kTable = QStringLiteral("user_synced_rows");
    static inline const QString kConflict = QStringLiteral("user_id,collection,id");

    // Every row of the collection (tombstones too), or nothing when signed out or when
    // any page or row fails; a partial result is never returned.
    static Task<std::optional<QList<SyncedRow>>> fetchAll(QString collection);
    // Writes one live row (reviving a tombstone).
    static Task<> upsert(QString collection, Json data, QString id, QDateTime updatedAt);
    // Writes live rows in one request; nothing for an empty list.
    static Task<> upsertAll(QString collection, QList<SyncedRow> rows);
    // Marks the row deleted; its last data stays on the backend.
    static Task<> tombstone(QString collection, QString id);

    // A store's pull: every row of the collection, or nothing when the fetch failed,
    // `owner` went while it ran, or the store's namespace (`storeNamespace`, read before
    // and, while `owner` lives, after the fetch) or the session's changed meanwhile.
    static Task<std::optional<QList<SyncedRow>>> fetchAllFor(
        QString collection, QPointer<QObject> owner, std::function<QString()> storeNamespace);
    // The push of a merge's outcome, not awaited: `rows` in one upsert, then a tombstone
    // for each of `deletedIds`; failures are logged under `tag`.
    static void pushMerged(const QString &collection, QList<SyncedRow> rows, const QSet<QString> &deletedIds, const QString &tag);

    // Each row's update time in ms since the epoch, by id: what a store's push compares its
    // elements' times with.
    static QHash<QString, qint64> updateTimesById(const QList<SyncedRow> &rows);

    // The time a row without a readable `updated_at` counts as: 1 January 2000, local.
    static QDateTime missingTime();
    // One row of the table; throws FormatError for a non-text id or non-object data.
    static SyncedRow decodeRow(const Json &row);

private:
    static SupabaseClient *signedInClientOrNull();
};

// For collections whose element is an id in a user-ordered list. Live remote ids the
// list lacks come first (newest first), then the local ids that are not tombstoned.
std::pair<bool, QStringList> mergeSyncedRefList(const QStringList &localIds, const QList<SyncedRow> &rows);

// For collections of objects: the local elements that are not tombstoned, then the live
// remote elements the device lacks (those `fromData` can decode). A local element always
// wins over a remote one of the same id. `changed` compares the id sets.
template<typename T>
std::pair<bool, QList<T>> mergeSyncedObjects(const QList<T> &local, const QList<SyncedRow> &rows,
    const std::function<std::optional<T>(const Json &)> &fromData, const std::function<QString(const T &)> &idOf)
{
    QSet<QString> tombstoned;
    for (const SyncedRow &row : rows) {
        if (row.isTombstone()) {
            tombstoned.insert(row.id);
        }
    }
    QSet<QString> localIds;
    for (const T &element : local) {
        localIds.insert(idOf(element));
    }
    QList<T> merged;
    QSet<QString> mergedIds;
    for (const T &element : local) {
        if (!tombstoned.contains(idOf(element))) {
            merged.append(element);
            mergedIds.insert(idOf(element));
        }
    }
    for (const SyncedRow &row : rows) {
        if (row.isTombstone() || localIds.contains(row.id)) {
            continue;
        }
        if (std::optional<T> element = fromData(row.data)) {
            mergedIds.insert(idOf(*element));
            merged.append(std::move(*element));
        }
    }
    const bool changed = mergedIds != localIds;
    return {changed, merged};
}

// A whole pull-merge-push cycle for a collection of objects: fetch, merge into
// `current()` when the namespace did not change meanwhile, `apply` a changed list, then
// push (not awaited) every element the backend has no row for.
template<typename T>
Task<> syncObjectCollection(std::function<Task<>(QList<T>)> apply, QString collection, std::function<QList<T>()> current,
    std::function<std::optional<T>(const Json &)> fromData, std::function<QString(const T &)> idOf, std::function<Json(const T &)> toData,
    std::function<QDateTime(const T &)> updatedAtOf);

// Pulls of the row-synced stores, run in registration order on resume.
class UserRowSyncRefresh
{
public:
    using Refresher = std::function<Task<>()>;

    // Registering a name again replaces its refresher in its old place.
    static void registerRefresher(const QString &name, Refresher refresher);
    // Registers the pull (`syncFromRemote()`) of a QObject store under its collection's
    // name. The refresher holds the store weakly: once the store is gone it does nothing.
    template<typename Store>
    static void registerStore(const QString &collection, Store *store);
    // Awaits each refresher in turn; a failure is logged and the next one runs.
    static Task<> refreshAll();
    // The name a collection's store registers under ("analysis_saved" and
    // "analysis_recent" share "analysis_activity").
    static QString nameForCollection(const QString &collection);

    static QStringList namesForTesting();
    static void clearForTesting();

private:
    template<typename Store>
    static Task<> syncIfAlive(QPointer<Store> store);
};

// ---- implementation of the template ----

template<typename T>
Task<> syncObjectCollection(std::function<Task<>(QList<T>)> apply, QString collection, std::function<QList<T>()> current,
    std::function<std::optional<T>(const Json &)> fromData, std::function<QString(const T &)> idOf, std::function<Json(const T &)> toData,
    std::function<QDateTime(const T &)> updatedAtOf)
{
    const QString namespaceAtStart = UserSession::currentNamespace();
    auto fetching = UserRowSync::fetchAll(collection);
    const std::optional<QList<SyncedRow>> rows = co_await fetching;
    if (!rows || UserSession::currentNamespace() != namespaceAtStart) {
        co_return;
    }
    std::pair<bool, QList<T>> merge = mergeSyncedObjects<T>(current(), *rows, fromData, idOf);
    if (merge.first) {
        auto applying = apply(std::move(merge.second));
        co_await applying;
    }
    QSet<QString> remoteIds;
    for (const SyncedRow &row : *rows) {
        remoteIds.insert(row.id);
    }
    QList<SyncedRow> missing;
    for (const T &element : current()) {
        if (!remoteIds.contains(idOf(element))) {
            missing.append(SyncedRow{idOf(element), toData(element), updatedAtOf(element), std::nullopt});
        }
    }
    fireAndForget(UserRowSync::upsertAll(collection, std::move(missing)));
}

template<typename Store>
void UserRowSyncRefresh::registerStore(const QString &collection, Store *store)
{
    const QPointer<Store> guard(store);
    registerRefresher(nameForCollection(collection), [guard] { return syncIfAlive(guard); });
}

template<typename Store>
Task<> UserRowSyncRefresh::syncIfAlive(QPointer<Store> store)
{
    if (!store) {
        co_return;
    }
    auto syncing = store->syncFromRemote();
    co_await syncing;
}
