// What a pull of the confession bookmarks or highlights does with the server's rows: the
// merged list, what goes up, and the pending removals it settles or sends again.

#include "features/confessions/domain/confession_ref_merge.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::sorted;

namespace {

// The id carries the whole reference and the payload is empty. No deletion time is what makes the
// row live; the update time serves to order new rows.
SyncedRow liveRefRow(const char *id, qint64 atMs)
{
    return SyncedRow{QString::fromUtf8(id), Json::object(), QDateTime::fromMSecsSinceEpoch(atMs), std::nullopt};
}

// A tombstone: the deletion time is set, here to the same moment as the update.
SyncedRow deletedRefRow(const char *id, qint64 atMs)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(atMs);
    return SyncedRow{QString::fromUtf8(id), Json::object(), at, at};
}

} // namespace

TEST(ConfessionRefMergeTest, LiveServerRowsComeFirstTombstonesRemoveAndPendingRemovalsStayRemoved)
{
    struct Case
    {
        const char *name;
        QStringList local;
        QList<SyncedRow> rows;
        QSet<QString> pending;
        QStringList refs;
        // True exactly in those cases where the merged list differs from the local one.
        bool changed;
        QStringList toPush;
        QStringList toTombstone;
        QStringList forget;
    };
    // In the newest-first case a::1 has the latest time, 30, yet stays last: the times order the
    // newly arrived rows, here c::1 at 20 before b::1 at 10, and a reference already held follows
    // them. In the last case a::1 is both local and pending removal; the local copy wins, so the
    // removal is forgotten and not sent.
    const Case cases[] = {
        {"no rows: everything is pushed", {"a::1", "a::2"}, {}, {}, {"a::1", "a::2"}, false, {"a::1", "a::2"}, {}, {}},
        {"rows held already: nothing moves", {"a::1"}, {liveRefRow("a::1", 10)}, {}, {"a::1"}, false, {}, {}, {}},
        {"new live rows first, newest first", {"a::1"}, {liveRefRow("b::1", 10), liveRefRow("c::1", 20), liveRefRow("a::1", 30)}, {},
            {"c::1", "b::1", "a::1"}, true, {}, {}, {}},
        {"a tombstone removes the local reference", {"a::1", "a::2"}, {deletedRefRow("a::1", 10)}, {}, {"a::2"}, true, {"a::2"}, {}, {}},
        {"a tombstoned reference is not pushed back", {}, {deletedRefRow("a::1", 10)}, {}, {}, false, {}, {}, {}},
        {"row ids that are no reference are cleaned away", {"a::1"}, {liveRefRow("ab", 10), liveRefRow("::x", 20), liveRefRow("a::1", 5)},
            {}, {"a::1"}, false, {}, {}, {}},
        {"a pending removal with a live row stays removed and is tombstoned again", {"a::2"}, {liveRefRow("a::1", 10)}, {"a::1"}, {"a::2"},
            false, {"a::2"}, {"a::1"}, {}},
        {"a pending removal the server tombstoned is settled", {}, {deletedRefRow("a::1", 10)}, {"a::1"}, {}, false, {}, {}, {"a::1"}},
        {"a pending removal without a row is sent again", {}, {}, {"a::1"}, {}, false, {}, {"a::1"}, {}},
        {"a reference saved again settles its removal", {"a::1"}, {liveRefRow("a::1", 10)}, {"a::1"}, {"a::1"}, false, {}, {}, {"a::1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ConfessionRefMerge merge = mergeConfessionRefs(c.local, c.rows, c.pending);
        EXPECT_EQ(merge.refs, c.refs);
        EXPECT_EQ(merge.changed, c.changed);
        EXPECT_EQ(merge.toPush, c.toPush);
        // These two lists are sorted before comparing, so their order is left open, whereas refs
        // and toPush are compared exactly as they come.
        EXPECT_EQ(sorted(merge.toTombstone), c.toTombstone);
        EXPECT_EQ(sorted(merge.forget), c.forget);
    }
}
