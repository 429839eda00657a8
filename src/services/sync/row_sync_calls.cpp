/*
 * Fills each empty call with one that forwards to the UserRowSync function of the same name, so a
 * store can invoke all four without testing them.
 */
#include "services/sync/row_sync_calls.h"

RowSyncCalls RowSyncCalls::resolved() const
{
    // Works on a copy: the original keeps its gaps, calls already supplied stay as they are, and
    // resolving twice changes nothing more.
    RowSyncCalls calls = *this;
    if (!calls.fetchAll) {
        calls.fetchAll = [](QString collection) { return UserRowSync::fetchAll(std::move(collection)); };
    }
    if (!calls.upsert) {
        calls.upsert = [](QString collection, Json data, QString id, QDateTime updatedAt) {
            return UserRowSync::upsert(std::move(collection), std::move(data), std::move(id), std::move(updatedAt));
        };
    }
    if (!calls.upsertAll) {
        calls.upsertAll
            = [](QString collection, QList<SyncedRow> rows) { return UserRowSync::upsertAll(std::move(collection), std::move(rows)); };
    }
    if (!calls.tombstone) {
        calls.tombstone = [](QString collection, QString id) { return UserRowSync::tombstone(std::move(collection), std::move(id)); };
    }
    return calls;
}
