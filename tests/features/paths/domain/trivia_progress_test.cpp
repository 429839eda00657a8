/*
 * Checks the trivia progress records: how a chapter result and the statistics are read from JSON
 * and written back, how one answer changes the counters, how synced rows are merged into local
 * state, and how the next unfinished chapter is found. The chapter map keyed "book.chapter" links
 * these parts: counting, merging and the walk through the canon all read it. Expected records are
 * built by position, so the field order of both record types is part of what the cases rely on.
 * The tests share no state.
 */
#include "features/paths/domain/trivia_progress.h"

#include "features/paths/domain/trivia_index.h"
#include "services/sync/user_row_sync.h"

#include <gtest/gtest.h>

namespace {

// The row's own timestamp stays at the epoch whatever the payload holds, so the merge cases can
// differ in age only through the updatedAtMs inside the JSON. A tombstone keeps its payload and is
// marked solely by deletedAt.
SyncedRow triviaRow(const char *id, const Json &data, bool tombstone = false)
{
    SyncedRow row{QString::fromLatin1(id), data, QDateTime::fromMSecsSinceEpoch(0), std::nullopt};
    if (tombstone) {
        row.deletedAt = QDateTime::fromMSecsSinceEpoch(1);
    }
    return row;
}

// Takes its values in the order of the record's fields. Four adjacent integers would swap without
// a compiler error, so keep this order in step with the record.
TriviaChapterResult triviaResult(qint64 best, qint64 total, qint64 runs, qint64 completedAtMs, QStringList missed, qint64 updatedAtMs)
{
    return TriviaChapterResult{best, total, runs, completedAtMs, std::move(missed), updatedAtMs};
}

} // namespace

TEST(TriviaProgressRecordsTest, RecordsReadForgivinglyAndWriteTheirKeysInOrder)
{
    // One bad field never spoils the rest: 3.9 is cut to 3, null and the string "2" become 0
    // without conversion, the absent completedAtMs is 0, and non-strings in missed are dropped
    // while the order of the others stays.
    const TriviaChapterResult read = TriviaChapterResult::fromJson(
        parseJson(QByteArrayLiteral(R"({"best":3.9,"total":null,"runs":"2","missed":["q1",7,"q2",null],"updatedAtMs":12})")));
    EXPECT_EQ(read, triviaResult(3, 0, 0, 0, {"q1", "q2"}, 12));
    EXPECT_EQ(toJsonString(read.toJson()), R"({"best":3,"total":0,"runs":0,"completedAtMs":0,"missed":["q1","q2"],"updatedAtMs":12})");
    // A payload that is not an object gives the default record.
    EXPECT_EQ(TriviaChapterResult::fromJson(Json("text")), TriviaChapterResult{});

    // A boolean does not count as a number, so correct is 0 and not 1, while 2.5 is cut to 2.
    const TriviaStats stats = TriviaStats::fromJson(parseJson(QByteArrayLiteral(R"({"answered":5,"correct":true,"bestHardRun":2.5})")));
    EXPECT_EQ(stats, (TriviaStats{5, 0, 0, 0, 0, 2, 0}));
    EXPECT_EQ(toJsonString(stats.toJson()),
        R"({"answered":5,"correct":0,"mediumRun":0,"hardRun":0,"bestMediumRun":0,"bestHardRun":2,"updatedAtMs":0})");
    EXPECT_EQ(triviaChapterKey(QStringLiteral("genesis"), 3), "genesis.3");
}

TEST(TriviaProgressRecordsTest, AnswersMoveOnlyTheirOwnDifficultysRun)
{
    // A right medium answer takes its run from 4 to 5, level with the best. A right hard one goes
    // from 2 to 3 and lifts the best with it. A wrong answer zeroes the run of its own difficulty
    // but leaves the best alone, and easy answers touch neither run. The timestamp 9 passes
    // through, so stamping the time is left to the caller.
    const struct
    {
        TriviaDifficulty difficulty;
        bool right;
        TriviaStats expected;
    } cases[] = {
        // From {answered 10, correct 6, mediumRun 4, hardRun 2, bests 5 and 2}.
        {TriviaDifficulty::easy, true, {11, 7, 4, 2, 5, 2, 9}},
        {TriviaDifficulty::easy, false, {11, 6, 4, 2, 5, 2, 9}},
        {TriviaDifficulty::medium, true, {11, 7, 5, 2, 5, 2, 9}},
        {TriviaDifficulty::medium, false, {11, 6, 0, 2, 5, 2, 9}},
        {TriviaDifficulty::hard, true, {11, 7, 4, 3, 5, 3, 9}},
        {TriviaDifficulty::hard, false, {11, 6, 4, 0, 5, 2, 9}},
    };
    const TriviaStats start{10, 6, 4, 2, 5, 2, 9};
    for (const auto &c : cases) {
        EXPECT_EQ(applyTriviaAnswer(start, c.difficulty, c.right), c.expected) << qPrintable(triviaDifficultyName(c.difficulty)) << c.right;
    }
}

TEST(TriviaProgressRecordsTest, CountsAndMissedIdsReadTheChapterMap)
{
    TriviaChapterMap chapters;
    chapters.insert(QStringLiteral("john.1"), triviaResult(3, 5, 1, 1, {"j1"}, 100));
    // Zero runs and no completion time: this chapter is not counted as completed, yet its missed
    // ids are still collected.
    chapters.insert(QStringLiteral("john.2"), triviaResult(0, 0, 0, 0, {"j2a", "j2b"}, 300));
    chapters.insert(QStringLiteral("john.10"), triviaResult(4, 5, 2, 1, {}, 50));
    chapters.insert(QStringLiteral("1-john.1"), triviaResult(2, 5, 1, 1, {"1j"}, 200));
    chapters.insert(QStringLiteral("johnx.1"), triviaResult(2, 5, 1, 1, {}, 10));
    EXPECT_EQ(triviaCompletedCount(chapters), 4);
    // The id must match up to the dot: "john" takes john.1 and john.10, but neither johnx.1 nor
    // 1-john.1.
    EXPECT_EQ(triviaCompletedCount(chapters, QStringLiteral("john")), 2);
    EXPECT_EQ(triviaCompletedCount(chapters, QStringLiteral("1-john")), 1);
    EXPECT_EQ(triviaCompletedCount(chapters, QStringLiteral("ruth")), 0);
    // Chapters come latest first by updatedAtMs (300, 200, 100), and ids within a chapter keep
    // their order.
    EXPECT_EQ(triviaMissedIds(chapters), QStringList({"j2a", "j2b", "1j", "j1"}));
}

TEST(TriviaProgressRecordsTest, MergingKeepsTheLaterRecordWithoutLettingCountsFall)
{
    const TriviaChapterResult local = triviaResult(4, 5, 2, 1000, {"a"}, 500);
    const TriviaStats localStats{20, 15, 3, 1, 8, 4, 500};
    TriviaChapterMap chapters{{QStringLiteral("ruth.1"), local}};

    // With equal times, best rises from 4 to 5 and brings its total 9 along, runs rise to 3, but
    // missed stays local. A newer row replaces missed and the time, yet cannot lower best 4 or
    // runs 2. Newer statistics bring their counts and current runs, while each best run is the
    // larger of the two: 8 over 6, and 9 over 4.
    const struct
    {
        const char *name;
        QList<SyncedRow> rows;
        bool changed;
        // An empty optional means the merged map must not contain the chapter at all.
        std::optional<TriviaChapterResult> ruth1;
        std::optional<TriviaChapterResult> ruth2;
        TriviaStats stats;
    } cases[] = {
        {"equal times keep local", {triviaRow("ch:ruth.1", triviaResult(5, 9, 3, 2000, {"b"}, 500).toJson())}, true,
            triviaResult(5, 9, 3, 1000, {"a"}, 500), std::nullopt, localStats},
        {"newer remote with a lower best", {triviaRow("ch:ruth.1", triviaResult(2, 3, 1, 0, {"b"}, 900).toJson())}, true,
            triviaResult(4, 5, 2, 1000, {"b"}, 900), std::nullopt, localStats},
        {"differing only in total, time of completion or missed",
            {triviaRow("ch:ruth.1", triviaResult(4, 9, 2, 7000, {"z"}, 400).toJson())}, false, local, std::nullopt, localStats},
        {"tombstones and other ids",
            {triviaRow("ch:ruth.1", triviaResult(9, 9, 9, 9, {}, 999).toJson(), true),
                triviaRow("ch:ruth.2", triviaResult(1, 1, 1, 1, {}, 1).toJson(), true), triviaRow("other", Json::object())},
            false, local, std::nullopt, localStats},
        {"a chapter the device lacks", {triviaRow("ch:ruth.2", Json::parse(R"({"best":"x","runs":1})"))}, true, local,
            triviaResult(0, 0, 1, 0, {}, 0), localStats},
        {"newer statistics keep the longer runs", {triviaRow("stats", TriviaStats{30, 18, 0, 0, 6, 9, 800}.toJson())}, true, local,
            std::nullopt, TriviaStats{30, 18, 0, 0, 8, 9, 800}},
        {"older statistics", {triviaRow("stats", TriviaStats{1, 1, 1, 1, 1, 1, 100}.toJson())}, false, local, std::nullopt, localStats},
    };
    for (const auto &c : cases) {
        const TriviaRowsMerge merge = mergeTriviaRows(chapters, localStats, c.rows);
        EXPECT_EQ(merge.changed, c.changed) << c.name;
        // Asks contains() first, because value() would give a default record for an absent key and
        // hide the difference.
        EXPECT_EQ(merge.chapters.contains(QStringLiteral("ruth.1")) ? std::optional(merge.chapters.value(QStringLiteral("ruth.1")))
                                                                    : std::nullopt,
            c.ruth1)
            << c.name;
        EXPECT_EQ(merge.chapters.contains(QStringLiteral("ruth.2")) ? std::optional(merge.chapters.value(QStringLiteral("ruth.2")))
                                                                    : std::nullopt,
            c.ruth2)
            << c.name;
        EXPECT_EQ(merge.stats, c.stats) << c.name;
    }
}

TEST(TriviaProgressRecordsTest, TheWalkSkipsFinishedBooksAndEndsWithNothing)
{
    // Chapter 2 is written before chapter 1 so that the result cannot lean on the order in the
    // JSON.
    const TriviaIndex index = TriviaIndex::fromJson(parseJson(QByteArrayLiteral(R"({"books":{"ruth":{"2":3,"1":3},"jonah":{"1":2}}})")));
    // Genesis is in the canon but not in the index, so the walk has to pass over it to reach Ruth.
    const QList<CanonBook> canon = {{"genesis", "Genesis", 50}, {"ruth", "Ruth", 4}, {"jonah", "Jonah", 4}};
    TriviaChapterMap chapters;
    EXPECT_EQ(triviaBookCurrentChapter(QStringLiteral("ruth"), index, chapters), 1) << "chapters in ascending order";
    EXPECT_EQ(triviaBookCurrentChapter(QStringLiteral("genesis"), index, chapters), std::nullopt) << "a book without trivia";
    EXPECT_EQ(triviaNextChapter(canon, index, chapters), (std::pair<CanonBook, int>{canon[1], 1}));

    chapters.insert(QStringLiteral("ruth.1"), triviaResult(1, 3, 1, 1, {}, 1));
    chapters.insert(QStringLiteral("ruth.2"), triviaResult(0, 0, 0, 0, {"m"}, 1));
    EXPECT_EQ(triviaNextChapter(canon, index, chapters), (std::pair<CanonBook, int>{canon[1], 2})) << "missed ids alone are not done";
    // A score of 0 out of 3 still finishes the chapter: having been played counts, not the score.
    // That completes Ruth, so the walk moves to Jonah.
    chapters.insert(QStringLiteral("ruth.2"), triviaResult(0, 3, 1, 1, {}, 1));
    EXPECT_EQ(triviaNextChapter(canon, index, chapters), (std::pair<CanonBook, int>{canon[2], 1}));
    chapters.insert(QStringLiteral("jonah.1"), triviaResult(2, 2, 1, 1, {}, 1));
    EXPECT_EQ(triviaNextChapter(canon, index, chapters), std::nullopt);
}
