#include "features/bible/domain/reading_surface/continuous_window.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

using RowKind = ContinuousRowRef::Kind;

// John 3 (centre, 5 rows) with John 2 (3 rows) and John 1 (2 rows) above and John 4 (4
// rows) and John 5 (1 row) below.
ContinuousWindowShape johnWindow()
{
    ContinuousWindowShape shape;
    shape.requestedChapter = 3;
    shape.centreRows = 5;
    shape.above = {{2, 3}, {1, 2}};
    shape.below = {{4, 4}, {5, 1}};
    return shape;
}

} // namespace

TEST(ContinuousWindowTest, RowsMapToChaptersInReadingOrder)
{
    const ContinuousWindowShape shape = johnWindow();
    EXPECT_EQ(shape.aboveRowCount(), 1 + 4 + 3);
    EXPECT_EQ(shape.extraRowCount(), 5 + 2);

    // The upper list, nearest first: the requested chapter's divider, then John 2's rows
    // reversed and its divider, then John 1's.
    const QList<ContinuousRowRef> above = {{RowKind::requestedDivider, -1, -1}, {RowKind::body, 0, 2}, {RowKind::body, 0, 1},
        {RowKind::body, 0, 0}, {RowKind::divider, 0, -1}, {RowKind::body, 1, 1}, {RowKind::body, 1, 0}, {RowKind::divider, 1, -1}, {}};
    for (int i = 0; i < above.size(); ++i) {
        EXPECT_EQ(shape.aboveRow(i), above[i]) << "above row " << i;
    }
    const QList<ContinuousRowRef> extra
        = {{RowKind::divider, 0, -1}, {RowKind::body, 0, 0}, {RowKind::body, 0, 3}, {RowKind::divider, 1, -1}, {RowKind::body, 1, 0}, {}};
    const QList<int> extraIndexes = {0, 1, 4, 5, 6, 7};
    for (int i = 0; i < extra.size(); ++i) {
        EXPECT_EQ(shape.extraRow(extraIndexes[i]), extra[i]) << "extra row " << extraIndexes[i];
    }

    const QList<std::tuple<bool, int, std::optional<int>>> chapters
        = {{true, 0, 3}, {true, 1, 2}, {true, 4, 2}, {true, 5, 1}, {true, 7, 1}, {true, 8, std::nullopt}, {false, 0, 3}, {false, 4, 3},
            {false, 5, 4}, {false, 9, 4}, {false, 10, 5}, {false, 11, 5}, {false, 12, std::nullopt}};
    for (const auto &[aboveList, index, chapter] : chapters) {
        EXPECT_EQ(shape.chapterForRow(aboveList, index), chapter) << (aboveList ? "above " : "centre ") << index;
    }

    // Without segments above the upper list is empty: not even the requested divider.
    ContinuousWindowShape alone;
    alone.requestedChapter = 3;
    alone.centreRows = 5;
    EXPECT_EQ(alone.aboveRowCount(), 0);
    EXPECT_EQ(alone.chapterForRow(true, 0), std::nullopt);
}

TEST(ContinuousWindowTest, TheRowsOfAWindowOfChaptersAreOneRunInEachList)
{
    // Rows as in RowsMapToChaptersInReadingOrder: above [3 | 2 2 2 2 | 1 1 1], centre
    // [3 3 3 3 3 | 4 4 4 4 4 | 5 5].
    const ContinuousWindowShape shape = johnWindow();
    struct Case
    {
        int first;
        int last;
        std::pair<int, int> above;
        std::pair<int, int> centre;
    };
    const Case cases[] = {
        {2, 4, {0, 5}, {0, 10}},
        {3, 3, {0, 1}, {0, 5}},
        {4, 6, {0, 0}, {5, 12}},
        {5, 5, {0, 0}, {10, 12}},
        {0, 1, {5, 8}, {0, 0}},
        {1, 2, {1, 8}, {0, 0}},
        {6, 9, {0, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(shape.rowsOfChapters(true, c.first, c.last), c.above) << c.first << ".." << c.last;
        EXPECT_EQ(shape.rowsOfChapters(false, c.first, c.last), c.centre) << c.first << ".." << c.last;
    }
    // Every row of the run maps to a chapter of the window.
    for (int i = 5; i < 12; ++i) {
        EXPECT_GE(shape.chapterForRow(false, i).value_or(0), 4) << i;
    }

    ContinuousWindowShape alone;
    alone.requestedChapter = 3;
    alone.centreRows = 5;
    EXPECT_EQ(alone.rowsOfChapters(true, 2, 4), std::make_pair(0, 0));
    EXPECT_EQ(alone.rowsOfChapters(false, 2, 4), std::make_pair(0, 5));
}

TEST(ContinuousWindowTest, TheViewportTopIsTheRowCoveringTheLineBelowIt)
{
    struct Case
    {
        const char *name;
        QList<ViewportRowSpan> rows;
        std::optional<int> chapter;
    };
    const QList<Case> cases = {
        {"no rows", {}, std::nullopt},
        {"the row across the line", {{2, -300, 200}, {3, -100, 150}, {4, 50, 400}}, 3},
        {"a row ending exactly on the line does not cover it", {{3, -100, 101}, {4, 1, 300}}, 4},
        {"the greatest top of those that cover it", {{3, -100, 400}, {4, 0.5, 10}}, 4},
        {"else the nearest row below the line", {{5, 400, 10}, {4, 20, 10}}, 4},
        {"else the lowest row above", {{2, -500, 10}, {3, -100, 10}}, 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(chapterAtViewportTop(c.rows), c.chapter) << c.name;
    }
}

TEST(ContinuousWindowTest, TheCacheScanReadsTheDividerRevealsAroundTheOffset)
{
    // John 1 and 2 above (furthest first), John 3 requested, John 4 and 5 below.
    const QList<ChapterReveal> above = {{1, -5000.0}, {2, -2000.0}};
    const QList<ChapterReveal> below = {{4, 3000.0}, {5, 6000.0}};
    EXPECT_EQ(chapterFromCaches(above, 3, -40.0, below, 100.0), 3);
    EXPECT_EQ(chapterFromCaches(above, 3, -40.0, below, 2998.0), 4);
    EXPECT_EQ(chapterFromCaches(above, 3, -40.0, below, -2500.0), 1);
    EXPECT_EQ(chapterFromCaches(above, 3, -40.0, below, 7000.0), 5);
    // An unknown reveal in between: the first known one beyond the line says that the
    // chapter before it stands at the top.
    EXPECT_EQ(chapterFromCaches({}, 3, std::nullopt, {{4, std::nullopt}, {5, std::nullopt}, {6, 9000.0}}, 5000.0), 5);
    // Nothing known but the requested chapter's own start.
    EXPECT_EQ(chapterFromCaches({}, 3, std::nullopt, {{4, std::nullopt}}, 100.0), std::nullopt);
}

TEST(ContinuousWindowTest, KeysAndTheTopChapterTest)
{
    EXPECT_EQ(continuousWindowKey("kjv", std::nullopt, "john", 3), "kjv+null|john|3");
    EXPECT_EQ(continuousWindowKey("kjv", QStringLiteral("web"), "john", 3), "kjv+web|john|3");
    EXPECT_EQ(continuousProgressKey("kjv", "john", 4), "kjv:john:4:0");
    EXPECT_TRUE(readerInTopChapter(std::nullopt, 3, std::nullopt));
    EXPECT_FALSE(readerInTopChapter(std::nullopt, 3, 4));
    EXPECT_TRUE(readerInTopChapter(2, 3, 2));
    EXPECT_FALSE(readerInTopChapter(1, 3, 2));
}

TEST(ContinuousWindowTest, TheTopVerseWalksFromTheLastOneOrScansAll)
{
    // Verses 1..40 every 50 px; verses 20..29 are missing (omitted without rows).
    QMap<int, double> offsets;
    for (int v = 1; v <= 40; ++v) {
        if (v < 20 || v >= 30) {
            offsets[v] = (v - 1) * 50.0;
        }
    }
    const VerseRevealLookup reveal
        = [&](int v) -> std::optional<double> { return offsets.contains(v) ? std::optional<double>(offsets[v]) : std::nullopt; };
    const VerseRowLookup hasRow = [&](int v) { return offsets.contains(v); };
    struct Case
    {
        int hint;
        double line;
        std::optional<int> verse;
    };
    const QList<Case> cases = {
        {5, 204.0, 5}, // verse 5 starts at 200: still the top
        {5, 354.0, 8}, // three steps down
        {8, 110.0, 3}, // up to the one above the line
        {2, 1000.0, std::nullopt}, // more than 6 steps away
        {15, 1600.0, 19}, // the gap of ten numbers ends the walk at 19
    };
    for (const Case &c : cases) {
        EXPECT_EQ(topVerseNear(c.hint, c.line, reveal, hasRow), c.verse) << c.hint << " at " << c.line;
    }

    QList<VerseOffset> anchors;
    for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it) {
        anchors.append(VerseOffset{it.key(), it.value()});
    }
    EXPECT_EQ(topVisibleVerse(anchors, 1600.0 + 4.0), 33);
    // A row exactly at the line counts.
    EXPECT_EQ(topVisibleVerse(anchors, 200.0 + 4.0 - 4.0), 5);
    EXPECT_EQ(topVisibleVerse(anchors, -10.0), 1);
    EXPECT_EQ(topVisibleVerse({}, 0.0), std::nullopt);
    // The route's target verse carries its own key and counts like an anchor.
    EXPECT_EQ(topVisibleVerse({{1, 0.0}, {3, 100.0}}, 160.0, VerseOffset{4, 150.0}), 4);
    EXPECT_EQ(topVisibleVerse({{3, 100.0}}, 50.0, VerseOffset{2, 60.0}), 2);
}

TEST(ContinuousWindowTest, OfVersesThatStartOnOneLineTheFirstIsAtTheTop)
{
    // Prose lines 30 px apart: verses 1 and 2 start on the first line, 3 on the second,
    // 4, 5 and 6 on the third, 7 on the fifth.
    const QMap<int, double> offsets = {{1, 0.0}, {2, 0.0}, {3, 30.0}, {4, 60.0}, {5, 60.0}, {6, 60.0}, {7, 120.0}};
    const VerseRevealLookup reveal
        = [&](int v) -> std::optional<double> { return offsets.contains(v) ? std::optional<double>(offsets[v]) : std::nullopt; };
    const VerseRowLookup hasRow = [&](int v) { return offsets.contains(v); };
    QList<VerseOffset> anchors;
    for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it) {
        anchors.append(VerseOffset{it.key(), it.value()});
    }
    struct Case
    {
        double line;
        int hint;
        int verse;
    };
    const QList<Case> cases = {
        {0.0 + 4.0, 1, 1},
        {0.0 + 4.0, 2, 1},
        {30.0 + 4.0, 1, 3},
        {60.0 + 4.0, 3, 4},
        {60.0 + 4.0, 6, 4},
        {90.0 + 4.0, 1, 4},
        {120.0 + 4.0, 5, 7},
        {60.0 + 4.0, 7, 4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(topVisibleVerse(anchors, c.line), c.verse) << "scan at " << c.line;
        EXPECT_EQ(topVerseNear(c.hint, c.line, reveal, hasRow), c.verse) << "walk from " << c.hint << " at " << c.line;
    }
    // The route's target verse on the line of a lower verse gives way to it, and wins over a
    // higher one.
    EXPECT_EQ(topVisibleVerse({{1, 0.0}, {3, 30.0}}, 4.0, VerseOffset{2, 0.0}), 1);
    EXPECT_EQ(topVisibleVerse({{2, 0.0}, {3, 30.0}}, 4.0, VerseOffset{1, 0.0}), 1);
}

TEST(ContinuousWindowTest, VerseOffsetsAreEstimatedFromAnchorsOrChapterSpans)
{
    EXPECT_EQ(offsetFromMountedAnchors({{2, 100.0}, {4, 200.0}, {3, 160.0}}, 10), 100.0 + 8 * 50.0);
    EXPECT_EQ(offsetFromMountedAnchors({{2, 100.0}}, 10), std::nullopt);
    EXPECT_EQ(offsetFromMountedAnchors({{2, 100.0}, {4, 100.0}}, 10), std::nullopt);

    const QList<WindowSpan> spans = {{2, 10, -1000.0}, {3, 20, 0.0}, {4, 30, std::nullopt}, {5, 10, std::nullopt}};
    // Between two known starts.
    EXPECT_EQ(offsetFromChapterSpan(spans, 2, 6, 5000.0), -1000.0 + 1000.0 * 5 / 10);
    // The last known start shares the rest of the range by verse count: 20 of 60.
    EXPECT_EQ(offsetFromChapterSpan(spans, 3, 11, 6000.0), 0.0 + 2000.0 * 10 / 20);
    EXPECT_EQ(offsetFromChapterSpan(spans, 4, 1, 6000.0), std::nullopt);
    EXPECT_EQ(offsetFromChapterSpan(spans, 9, 1, 6000.0), std::nullopt);
    // The last chapter of the window ends at the maximum extent.
    EXPECT_EQ(offsetFromChapterSpan({{3, 20, 0.0}}, 3, 11, 2000.0), 1000.0);
}
