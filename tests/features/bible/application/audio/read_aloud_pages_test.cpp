/*
 * Checks the arithmetic behind the read-aloud pages: verses are packed into pages by height, the
 * pages are shown in pairs, and the width of a spread is shared between its two sides. The page
 * list built first is also the input of the pair lookups, so changing its verses or heights
 * changes their expected results.
 */
#include "features/bible/application/audio/read_aloud_pages.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadAloudPagesTest, PagesPairsGeometryAndSpeed)
{
    // Heights 100 each plus 20 of box and space: three verses to a 360 px page.
    const QList<int> verses = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // Three verses of 120 fill 360 exactly and still fit; 13 verses make four full pages and a
    // fifth with one.
    const QList<QList<int>> pages = paginateReadAloud(verses, [](qsizetype) { return 100.0; }, 360);
    ASSERT_EQ(pages.size(), 5);
    EXPECT_EQ(pages[0], (QList<int>{1, 2, 3}));
    EXPECT_EQ(pages[4], (QList<int>{13}));
    // A verse taller than a page stands alone.
    const QList<QList<int>> tall = paginateReadAloud({1, 2, 3}, [](qsizetype i) { return i == 1 ? 900.0 : 50.0; }, 360);
    EXPECT_EQ(tall, (QList<QList<int>>{{1}, {2}, {3}}));
    EXPECT_TRUE(paginateReadAloud({}, [](qsizetype) { return 1.0; }, 100).isEmpty());

    // A pair starts on an even page index, and a missing or unknown verse falls back to 0.
    EXPECT_EQ(readAloudPairStart(pages, std::nullopt), 0);
    EXPECT_EQ(readAloudPairStart(pages, 6), 0) << "the right page of the first pair";
    EXPECT_EQ(readAloudPairStart(pages, 7), 2) << "past it: the third and fourth pages";
    EXPECT_EQ(readAloudPairStart(pages, 13), 4);
    EXPECT_EQ(readAloudPairStart(pages, 99), 0);

    // Without a given gap, 40 is used: (1400 − 40) / 2 = 680 for each side.
    const ReadAloudSpreadGeometry flat = readAloudSpreadGeometry(1400, 800, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(flat.gap, 40);
    EXPECT_DOUBLE_EQ(flat.leftWidth, 680);
    EXPECT_DOUBLE_EQ(flat.rightWidth, 680);
    EXPECT_DOUBLE_EQ(flat.textWidth, 620);
    EXPECT_DOUBLE_EQ(flat.textHeight, 708);
    // The last argument includes the gap: 520 − 20 = 500 on the right, 1000 − 520 = 480 on the
    // left.
    const ReadAloudSpreadGeometry fold = readAloudSpreadGeometry(1000, 800, 20, 520);
    EXPECT_DOUBLE_EQ(fold.gap, 20);
    EXPECT_DOUBLE_EQ(fold.rightWidth, 500);
    EXPECT_DOUBLE_EQ(fold.leftWidth, 480);
    EXPECT_DOUBLE_EQ(readAloudSpreadGeometry(1000, 800, 20, 990).rightWidth, 780) << "clamped to leave the left page 200";

    EXPECT_EQ(readAloudSpeedLabel(1.0), QStringLiteral("1×"));
    EXPECT_EQ(readAloudSpeedLabel(1.25), QStringLiteral("1.25×"));
    EXPECT_EQ(readAloudSpeedLabel(2.0), QStringLiteral("2×"));
    EXPECT_EQ(readAloudSpeedLabel(0.75), QStringLiteral("0.75×"));
}

} // namespace
