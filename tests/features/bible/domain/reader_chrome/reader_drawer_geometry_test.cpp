/*
 * Checks the arithmetic behind the reader's drawer and settings rail: how books, chapters and the
 * verse grid fall into rows, how wide the dock is, what the name and place lines say, and where
 * the rail sits. Rows and columns count from 0 while chapters count from 1, so the chapter tests
 * mix both bases.
 */
#include "features/bible/domain/reader_chrome/reader_drawer_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Drawer = ReaderDrawerGeometry;

TEST(ReaderDrawerGeometryTest, BookRowsPairTheTestamentsAndChaptersRunInRowsOfFive)
{
    // The testaments stand side by side, so the longer one sets the number of rows.
    EXPECT_EQ(Drawer::bookRowCount(39, 27), 39);
    EXPECT_EQ(Drawer::bookRowCount(0, 27), 27); // a New-Testament-only translation
    EXPECT_EQ(Drawer::bookRowCount(0, 0), 0);

    struct Case
    {
        int chapters;
        int rows;
    };
    for (const Case &c : {Case{0, 0}, Case{1, 1}, Case{5, 1}, Case{7, 2}, Case{150, 30}}) {
        EXPECT_EQ(Drawer::chapterRowCount(c.chapters), c.rows) << c.chapters;
    }
    // A book of 7 chapters: the second row holds 6, 7 and three empty cells.
    EXPECT_EQ(Drawer::chapterAt(1, 0, 7), 6);
    EXPECT_EQ(Drawer::chapterAt(1, 1, 7), 7);
    for (int column = 2; column < 5; ++column) {
        EXPECT_EQ(Drawer::chapterAt(1, column, 7), std::nullopt) << column;
    }
    // Column 5 lies outside the row of five. Plain arithmetic would give 0 × 5 + 5 + 1 = 6, a
    // chapter that already has its cell at row 1, column 0.
    EXPECT_EQ(Drawer::chapterAt(0, 5, 7), std::nullopt);
    // Chapter 7's verses come after the second row, chapter 5's after the first.
    EXPECT_EQ(Drawer::verseGridAfterRow(7), 1);
    EXPECT_EQ(Drawer::verseGridAfterRow(5), 0);
    EXPECT_EQ(Drawer::verseGridAfterRow(6), 1);
}

TEST(ReaderDrawerGeometryTest, TheDockTakesThreeQuartersOfTheWidthWithin200To260)
{
    struct Case
    {
        double available;
        double width;
    };
    // The share is 76 %: 300 gives 228, while 400 would give 304 and is held to 260. The lower
    // bound of 200 yields when less is available, so 180 stays 180. Infinity and NaN both take the
    // upper bound.
    const Case cases[] = {
        {180, 180},
        {300, 228},
        {400, 260},
        {200, 200},
        {199, 199},
        {std::numeric_limits<double>::infinity(), 260},
        {std::nan(""), 260},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Drawer::dockWidth(c.available), c.width) << c.available;
    }
}

TEST(ReaderDrawerGeometryTest, TheNameLineAndThePlaceLabel)
{
    EXPECT_EQ(Drawer::accountName(QStringLiteral("Ruth"), QStringLiteral("r@x.org")), QStringLiteral("Ruth"));
    EXPECT_EQ(Drawer::accountName(std::nullopt, QStringLiteral("  naomi@moab.org ")), QStringLiteral("naomi"));
    // An empty name counts as no name, and an address without an @ is used whole.
    EXPECT_EQ(Drawer::accountName(QString(), QStringLiteral("boaz")), QStringLiteral("boaz"));
    EXPECT_EQ(Drawer::accountName(std::nullopt, QString()), QString());

    EXPECT_EQ(Drawer::placeLabel(QStringLiteral("Genesis"), 3, std::nullopt), QStringLiteral("Genesis 3"));
    EXPECT_EQ(Drawer::placeLabel(QStringLiteral("Genesis"), 3, 15), QStringLiteral("Genesis 3:15"));
}

TEST(ReaderDrawerGeometryTest, TheSettingsRailTakesTheSideInsetWithinItsBoundsAndCentresOnTheAxis)
{
    struct Case
    {
        double inset;
        double width;
        double disc;
    };
    // The width is the inset less 12, held to 48 to 84, and the disc is 18 less than the width: 72
    // gives 60 and 42, while 120 would give 108 and is held to 84.
    for (const Case &c : {Case{40, 48, 30}, Case{0, 48, 30}, Case{72, 60, 42}, Case{96, 84, 66}, Case{120, 84, 66}}) {
        const double axis = c.inset / 2 + 6;
        const Drawer::SettingsRailPlacement rail = Drawer::settingsRailPlacement(c.inset, axis, 32, 0, 0);
        EXPECT_EQ(rail.width, c.width) << c.inset;
        EXPECT_EQ(rail.disc, c.disc) << c.inset;
        EXPECT_EQ(rail.edge + rail.width / 2, axis) << "the rail's centre line is the glyph axis";
        EXPECT_EQ(rail.top, 32);
    }
    // The bottom keeps clear of the dock inset by 12 and of the bottom band, whichever is more.
    EXPECT_EQ(Drawer::settingsRailPlacement(120, 66, 8, 0, 0).bottomLimit, 12);
    // 34 + 12 = 46 exceeds the band's 20; in the next check the band's 90 exceeds 46.
    EXPECT_EQ(Drawer::settingsRailPlacement(120, 66, 8, 34, 20).bottomLimit, 46);
    EXPECT_EQ(Drawer::settingsRailPlacement(120, 66, 8, 34, 90).bottomLimit, 90);
}
