#pragma once

#include "services/sync/user_row_sync.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What a pull of a synced reference list (confession bookmarks, confession highlights)
// does with the rows it fetched.
struct ConfessionRefMerge
{
    // Whether the merged list, once cleaned, differs from the local one: a server row whose
    // id is no reference changes nothing, and is not written again at every pull.
    bool changed = false;
    // The merged list, cleaned: live server references the device lacks first (newest
    // update first), then the local ones the server has not tombstoned.
    QStringList refs;
    // References of `refs` that no fetched row holds, live or tombstoned, in list order:
    // the server has never seen them.
    QStringList toPush;
    // Pending removals the server still holds live (or holds no row of): their tombstones
    // go out again.
    QSet<QString> toTombstone;
    // Pending removals that are settled: the server holds the tombstone, or the list holds
    // the reference again.
    QSet<QString> forget;
};

// The merge of mergeSyncedRefList, except that a live row of a pending removal is left out
// of it: a removal whose tombstone never reached the server does not come back.
ConfessionRefMerge mergeConfessionRefs(const QStringList &local, const QList<SyncedRow> &rows, const QSet<QString> &pendingRemovals = {});

// The rows that put `refs` on the server: one a reference, with no data, updated `at`.
QList<SyncedRow> confessionRefRows(const QStringList &refs, const QDateTime &at);
