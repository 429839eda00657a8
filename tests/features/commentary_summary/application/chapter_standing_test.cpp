// Where a commentator's summary of a chapter stands, and the lines a list shows for it.

#include "features/commentary_summary/application/chapter_standing.h"

#include "services/preferences/preference_store.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Checks how the standing of one commentator's summary for a chapter is worked out, and which
// texts follow from it. chapterStanding gets the service, the chapter, the commentator and an
// optional quote item, and answers from what the service's cache holds in memory together with
// that item. The second test builds ChapterSummaryStanding values directly, so its wording checks
// need neither a service nor a cache. The item helper fills in psalms-style defaults of 6 verses
// and 2,400 words, which the tests override when the numbers matter.
ChapterQuoteItem standingItem(bool ready, int verses = 6, int words = 2400, std::optional<QString> headline = std::nullopt)
{
    return ChapterQuoteItem{QStringLiteral("mhcc"), 23, verses, words, ready, std::move(headline)};
}

} // namespace

TEST(ChapterStandingTest, TheOrderOfWhatStands)
{
    MemoryPreferenceStore prefs;
    ChapterSummaryService service(ChapterSummaryServiceDeps{&prefs});
    const QString book = QStringLiteral("psalms");
    EXPECT_EQ(chapterStanding(service, book, 23, QStringLiteral("mhcc"), std::nullopt).standing, ChapterStanding::none);
    EXPECT_EQ(chapterStanding(service, book, 23, QStringLiteral("mhcc"), standingItem(false)).standing, ChapterStanding::unwritten);
    const ChapterSummaryStanding ready
        = chapterStanding(service, book, 23, QStringLiteral("mhcc"), standingItem(true, 6, 2400, QStringLiteral("Kept line.")));
    EXPECT_EQ(ready.standing, ChapterStanding::ready);
    EXPECT_EQ(ready.headline(), QStringLiteral("Kept line."));

    // A summary warmed into memory is on this device before the backend's word.
    ChapterSummary summary;
    summary.headline = QStringLiteral("Held line.");
    summary.movements.append(ChapterMovement{1, 6, QStringLiteral("t"), QStringLiteral("s"), {}, 1});
    // Written straight to the preference store under the cache's prefix, so the cache's memory
    // does not have it yet.
    prefs.setString(QStringLiteral("cs_cache_v1:mhcc:psalms:23"), toJsonString(summary.toJson()));
    // Warming takes the key without the prefix. Without this step the held summary would not be in
    // memory when the standing is asked for.
    TestSupport::runTask(service.cache().warm({QStringLiteral("mhcc:psalms:23")}));
    // No item is passed, so both the standing and the headline must come from the warmed summary.
    const ChapterSummaryStanding held = chapterStanding(service, book, 23, QStringLiteral("mhcc"), std::nullopt);
    EXPECT_EQ(held.standing, ChapterStanding::onDevice);
    EXPECT_EQ(held.headline(), QStringLiteral("Held line."));
    EXPECT_EQ(held.tag(), QStringLiteral("On this device"));
    EXPECT_TRUE(chapterSummaryOnDevice(service, QStringLiteral("mhcc"), book, 23));
}

TEST(ChapterStandingTest, RowLinesAndTheCompareReadiness)
{
    ChapterSummaryStanding none;
    EXPECT_EQ(none.detailLine(), QStringLiteral("Nothing of theirs on this chapter"));
    EXPECT_EQ(none.spoken(QStringLiteral("John Gill")), QStringLiteral("John Gill, nothing on this chapter"));
    ChapterSummaryStanding writing{ChapterStanding::writing, standingItem(false), std::nullopt};
    EXPECT_EQ(writing.detailLine(), QStringLiteral("Writing the summary…"));
    EXPECT_EQ(writing.tag(), QStringLiteral("Writing…"));
    EXPECT_EQ(writing.spoken(QStringLiteral("John Gill")), QStringLiteral("John Gill, summary being written"));
    // One verse takes the singular, and 950 words needs no separator; the next case shows the
    // plural and the comma in 2,400.
    EXPECT_EQ((ChapterSummaryStanding{ChapterStanding::unwritten, standingItem(false, 1, 950), std::nullopt}).detailLine(),
        QStringLiteral("1 verse · 950 words"));
    EXPECT_EQ((ChapterSummaryStanding{ChapterStanding::unwritten, standingItem(false, 6, 2400), std::nullopt}).detailLine(),
        QStringLiteral("6 verses · 2,400 words"));
    // A headline of an item that is not ready is not shown.
    EXPECT_EQ(
        (ChapterSummaryStanding{ChapterStanding::unwritten, standingItem(false, 2, 100, QStringLiteral("x")), std::nullopt}).detailLine(),
        QStringLiteral("2 verses · 100 words"));

    // The line depends on how many names are given: with none or one it says two are needed,
    // naming the single one that is ready, and with three it gives just the count.
    EXPECT_EQ(compareReadinessLine({}), QStringLiteral("Needs two summaries written · none yet"));
    EXPECT_EQ(
        compareReadinessLine({QStringLiteral("Matthew Henry")}), QStringLiteral("Needs two summaries written · Matthew Henry's is ready"));
    EXPECT_EQ(compareReadinessLine({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), QStringLiteral("3 summaries ready"));
}
