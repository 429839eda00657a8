#pragma once

#include "services/sync/user_row_sync.h"
#include "utils/task.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The row-sync calls a row-synced store makes, as values, so that a test can answer the
// pulls and record the writes. Each call left out is UserRowSync's own.
struct RowSyncCalls
{
    std::function<Task<std::optional<QList<SyncedRow>>>(QString collection)> fetchAll;
    std::function<Task<>(QString collection, Json data, QString id, QDateTime updatedAt)> upsert;
    std::function<Task<>(QString collection, QList<SyncedRow> rows)> upsertAll;
    std::function<Task<>(QString collection, QString id)> tombstone;

    // The same with every call filled in.
    RowSyncCalls resolved() const;
};
