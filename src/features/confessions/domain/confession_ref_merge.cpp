/*
 * Reconciles a fetched batch of rows with the device's list. The row pass filters what
 * mergeSyncedRefList may see, the pending pass settles the remaining removals, and a last pass
 * over the merged list collects what to upload, so `fetched` must be complete before the latter
 * two run.
 */
#include "features/confessions/domain/confession_ref_merge.h"

#include "features/confessions/domain/confession_bookmark_ref.h"

ConfessionRefMerge mergeConfessionRefs(const QStringList &local, const QList<SyncedRow> &rows, const QSet<QString> &pendingRemovals)
{
    ConfessionRefMerge merge;
    const QSet<QString> held(local.begin(), local.end());
    QSet<QString> fetched;
    QList<SyncedRow> considered;
    considered.reserve(rows.size());
    for (const SyncedRow &row : rows) {
        fetched.insert(row.id);
        if (pendingRemovals.contains(row.id) && !held.contains(row.id)) {
            if (row.isTombstone()) {
                merge.forget.insert(row.id);
            } else {
                merge.toTombstone.insert(row.id);
                continue;
            }
        }
        considered.append(row);
    }
    // With local [A], pending {A, B, C} and one live row B, A lands in `forget`, B was put in
    // `toTombstone` by the loop above, and C, found in no row, joins it here.
    for (const QString &id : pendingRemovals) {
        if (held.contains(id)) {
            merge.forget.insert(id);
        } else if (!fetched.contains(id)) {
            // The tombstone may still be on its way, or lost: sent again until a pull sees it.
            merge.toTombstone.insert(id);
        }
    }

    auto [changed, merged] = mergeSyncedRefList(local, considered);
    merge.refs = ConfessionRefCodec::_sanitizeRefs(merged);
    merge.changed = changed && merge.refs != local;
    for (const QString &ref : std::as_const(merge.refs)) {
        if (!fetched.contains(ref)) {
            merge.toPush.append(ref);
        }
    }
    return merge;
}

QList<SyncedRow> confessionRefRows(const QStringList &refs, const QDateTime &at)
{
    QList<SyncedRow> rows;
    rows.reserve(refs.size());
    for (const QString &ref : refs) {
        rows.append(SyncedRow{ref, Json::object(), at, std::nullopt});
    }
    return rows;
}
