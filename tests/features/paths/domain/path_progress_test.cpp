/*
 * Checks how study-path progress is read from JSON, how the active path is picked from it, and how
 * synced rows are merged into it. Small helpers build maps, finished entries and rows, so that a
 * test spells out just the values it is about. Rows carry their progress as JSON, so the merge
 * cases also pass through toJson. Those cases start from one local map and compare both the
 * changed flag and the resulting entry.
 */
#include "features/paths/domain/path_progress.h"

#include "services/sync/user_row_sync.h"

#include <gtest/gtest.h>

namespace {

PathProgressMap pathMap(const QList<std::pair<QString, PathProgress>> &entries)
{
    PathProgressMap map;
    for (const auto &[id, progress] : entries) {
        map.put(id, progress);
    }
    return map;
}

// A finished path with 3 of 3 right after one run. completedAtMs is 1 because 0 would read as
// never completed, and updatedAtMs is the one value a caller can vary, since merging compares it.
PathProgress donePath(qint64 updatedAtMs = 1)
{
    return PathProgress{true, 0, 3, 3, 1, 1, updatedAtMs};
}

SyncedRow pathRow(const QString &id, const PathProgress &progress, bool tombstone = false)
{
    // The row takes its time from the progress it carries, so the row and its payload cannot
    // disagree about which side is newer.
    SyncedRow row{id, progress.toJson(), QDateTime::fromMSecsSinceEpoch(progress.updatedAtMs), std::nullopt};
    if (tombstone) {
        row.deletedAt = row.updatedAt;
    }
    return row;
}

} // namespace

TEST(PathProgressTest, StoredProgressReadsForgivingly)
{
    // Fractions are cut, not rounded, so 2.7 reads as 2. A value of the wrong type leaves its
    // field at the default: neither the string "true" nor the number 1 counts as completed, and
    // "2" as a string gives 0 runs.
    const struct
    {
        const char *json;
        PathProgress expected;
    } cases[] = {
        {R"({"completed":true,"question":3.0,"correct":2.7,"total":5,"runs":1,"completedAtMs":9,"updatedAtMs":10})",
            {true, 3, 2, 5, 1, 9, 10}},
        {R"({"completed":"true","question":null})", {}},
        {R"({"completed":1,"runs":"2","total":[1]})", {}},
        {"{}", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PathProgress::fromJson(Json::parse(c.json)), c.expected) << c.json;
    }
    // Comparing the text pins the key order too, and shows that default values are written out
    // rather than left away.
    EXPECT_EQ(toJsonString(PathProgress{}.toJson()),
        R"({"completed":false,"question":0,"correct":0,"total":0,"runs":0,"completedAtMs":0,"updatedAtMs":0})");
}

TEST(PathProgressTest, TheActivePathIsTheFirstUncompletedOne)
{
    const QString set = QStringLiteral("wsc");
    PathProgressMap firstFour;
    for (int i = 1; i <= 4; ++i) {
        firstFour.put(pathIdOf(set, i), donePath());
    }
    PathProgressMap all;
    for (int i = 1; i <= 12; ++i) {
        all.put(pathIdOf(set, i), donePath());
    }
    // Path 2 is the gap here. The finished "other:2" must neither fill it nor add to the count for
    // this set.
    const PathProgressMap oneAndThree = pathMap({{"wsc:1", donePath()}, {"wsc:3", donePath()}, {"other:2", donePath()}});
    const PathProgressMap begun = pathMap({{"wsc:1", PathProgress{false, 4, 2, 6, 0, 0, 1}}});
    EXPECT_EQ(pathActiveIndex(firstFour, set, 12), 5);
    // With all twelve done the index stays on the last path instead of moving on to 13.
    EXPECT_EQ(pathActiveIndex(all, set, 12), 12);
    // The index counts from 1, so a set without paths still gives 1, whatever the map holds.
    EXPECT_EQ(pathActiveIndex(all, set, 0), 1);
    EXPECT_EQ(pathActiveIndex(PathProgressMap{}, set, 0), 1);
    EXPECT_EQ(pathActiveIndex(oneAndThree, set, 12), 2);
    // A path left at question 4 is not completed, so it stays the active one.
    EXPECT_EQ(pathActiveIndex(begun, set, 12), 1);
    EXPECT_EQ(pathSetCompletedCount(oneAndThree, set), 2);
    EXPECT_EQ(pathSetCompletedCount(oneAndThree, QStringLiteral("ws")), 0) << "a set id is matched up to its colon";
}

TEST(PathProgressTest, CompletedOnComparesLocalDates)
{
    // The two moments are two minutes apart but fall on different dates, so a check for less than
    // 24 hours would wrongly pass.
    const QDateTime lateYesterday(QDate(2026, 3, 9), QTime(23, 59), Qt::LocalTime);
    const QDateTime morning(QDate(2026, 3, 10), QTime(0, 1), Qt::LocalTime);
    PathProgress progress = donePath();
    progress.completedAtMs = lateYesterday.toMSecsSinceEpoch();
    EXPECT_FALSE(progress.completedOn(morning));
    EXPECT_TRUE(progress.completedOn(lateYesterday.addSecs(30)));
    EXPECT_FALSE(PathProgress{}.completedOn(QDateTime::fromMSecsSinceEpoch(0))) << "0 means never";
}

TEST(PathProgressTest, MergingTakesTheLaterEntryAndCombinesEqualOnes)
{
    const PathProgress local{true, 0, 4, 5, 1, 700, 1000};
    const PathProgressMap localMap = pathMap({{"wsc:1", local}});
    // At equal times the fields combine one by one: completed stays true if either side has it,
    // and the larger number is kept, so 4 of 5 and 3 of 6 give 4 of 6. At different times the
    // later entry replaces the other as a whole, even when that takes completed back to false.
    const struct
    {
        const char *name;
        QList<SyncedRow> rows;
        bool changed;
        PathProgress merged;
    } cases[] = {
        {"equal times combine", {pathRow("wsc:1", PathProgress{false, 2, 3, 6, 2, 0, 1000})}, true,
            PathProgress{true, 2, 4, 6, 2, 700, 1000}},
        {"newer remote wins whole", {pathRow("wsc:1", PathProgress{false, 2, 1, 6, 0, 0, 2000})}, true,
            PathProgress{false, 2, 1, 6, 0, 0, 2000}},
        {"older remote", {pathRow("wsc:1", PathProgress{true, 9, 9, 9, 9, 9, 999})}, false, local},
        {"a newer tombstone changes nothing", {pathRow("wsc:1", PathProgress{false, 0, 0, 0, 0, 0, 5000}, true)}, false, local},
        {"the same progress", {pathRow("wsc:1", local)}, false, local},
    };
    for (const auto &c : cases) {
        const PathRowsMerge merge = mergePathProgressRows(localMap, c.rows);
        EXPECT_EQ(merge.changed, c.changed) << c.name;
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_NE(merge.progress.find(QStringLiteral("wsc:1")), nullptr) << c.name;
        EXPECT_EQ(*merge.progress.find(QStringLiteral("wsc:1")), c.merged) << c.name;
    }

    // A live row for an unknown path is added after the local entry, while a tombstone for an
    // unknown path leaves no entry, hence two entries and not three.
    const PathRowsMerge added = mergePathProgressRows(localMap, {pathRow("wsc:2", donePath(5)), pathRow("wsc:3", donePath(6), true)});
    EXPECT_TRUE(added.changed);
    ASSERT_EQ(added.progress.size(), 2);
    EXPECT_EQ(added.progress.entries()[1], (PathProgressMap::Entry{"wsc:2", donePath(5)}));
}
