#include "features/bible/domain/reader_chrome/passage_picker_geometry.h"

#include <gtest/gtest.h>

namespace Picker = PassagePickerGeometry;

TEST(PassagePickerGeometryTest, InlineGridsOpenAfterTheRowOfEightHoldingTheChosenBook)
{
    struct Case
    {
        std::optional<int> inlineIndex;
        int books;
        Picker::TestamentSplit split;
    };
    const Case cases[] = {
        {9, 39, {16, true}}, // the tenth book: after the sixteenth
        {0, 39, {8, true}}, // the first row
        {7, 39, {8, true}}, // the row's last book keeps the grids under its own row
        {8, 39, {16, true}}, // the next row begins
        {38, 39, {39, true}}, // Malachi: after the last book, fewer than eight in its row
        {9, 12, {12, true}}, // the tenth of twelve: after the last
        {26, 27, {27, true}}, // Revelation
        {std::nullopt, 39, {39, false}}, // a book of the other testament
        {39, 39, {39, false}}, // an index the testament lacks
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Picker::testamentSplit(c.inlineIndex, c.books), c.split) << c.inlineIndex.value_or(-1) << " of " << c.books;
    }
}

TEST(PassagePickerGeometryTest, GridsOfEightPlaceAndFindTheirCells)
{
    // 8 columns 6 apart over 762 px: cells of 90.
    EXPECT_EQ(Picker::cellRect(0, 762, 8, 38, 6), QRectF(0, 0, 90, 38));
    EXPECT_EQ(Picker::cellRect(9, 762, 8, 38, 6), QRectF(96, 44, 90, 38));
    struct Height
    {
        int cells;
        double height;
    };
    for (const Height &h : {Height{0, 0}, Height{1, 38}, Height{8, 38}, Height{9, 82}, Height{150, 19 * 38 + 18 * 6}}) {
        EXPECT_DOUBLE_EQ(Picker::gridHeight(h.cells, 8, 38, 6), h.height) << h.cells;
    }
    struct Hit
    {
        QPointF at;
        std::optional<int> cell;
    };
    const Hit hits[] = {
        {{45, 19}, 0},
        {{100, 50}, 9},
        {{93, 19}, std::nullopt}, // the gap between two cells
        {{45, 41}, std::nullopt}, // the gap between two rows
        {{700, 50}, std::nullopt}, // past the last of ten cells
        {{-1, 5}, std::nullopt},
    };
    for (const Hit &h : hits) {
        EXPECT_EQ(Picker::cellAt(h.at, 10, 762, 8, 38, 6), h.cell) << h.at.x() << "," << h.at.y();
    }
}

TEST(PassagePickerGeometryTest, VerseCountsAreReadOnlyForChaptersOfTheBook)
{
    const QList<int> counts = {31, 25, 24};
    EXPECT_EQ(Picker::verseCountOf(counts, 1), 31);
    EXPECT_EQ(Picker::verseCountOf(counts, 3), 24);
    EXPECT_EQ(Picker::verseCountOf(counts, 0), std::nullopt);
    EXPECT_EQ(Picker::verseCountOf(counts, 4), std::nullopt);
    EXPECT_EQ(Picker::verseCountOf({}, 1), std::nullopt);
}

TEST(PassagePickerGeometryTest, TheZoomGrowsOutOfTheTappedPointAndFadesEarly)
{
    EXPECT_EQ(Picker::zoomAlignment({700, 450}, {1400, 900}), QPointF(0, 0));
    EXPECT_EQ(Picker::zoomAlignment({0, 0}, {1400, 900}), QPointF(-1, -1));
    EXPECT_EQ(Picker::zoomAlignment({1400, 900}, {1400, 900}), QPointF(1, 1));
    EXPECT_EQ(Picker::zoomAlignment({350, 90}, {0, 0}), QPointF(1, 0));

    struct Case
    {
        double t;
        bool closing;
        double scale;
        double opacity;
    };
    const Case cases[] = {
        {0.0, false, 0.04, 0.0},
        {0.35, false, -1, 1.0}, // opaque after 35 % of the opening
        {1.0, false, 1.0, 1.0},
        {1.0, true, 1.0, 1.0},
        {0.4, true, -1, 0.0}, // transparent once 60 % of the closing has run
        {0.0, true, 0.04, 0.0},
    };
    for (const Case &c : cases) {
        const Picker::ZoomFrame frame = Picker::zoomFrame(c.t, c.closing);
        if (c.scale >= 0) {
            EXPECT_NEAR(frame.scale, c.scale, 1e-9) << c.t << (c.closing ? " closing" : " opening");
        }
        EXPECT_NEAR(frame.opacity, c.opacity, 1e-9) << c.t << (c.closing ? " closing" : " opening");
    }
    // Still shrinking when it has faded out.
    EXPECT_GT(Picker::zoomFrame(0.4, true).scale, 0.04);
    EXPECT_GT(Picker::zoomFrame(0.2, false).opacity, 0.0);
    EXPECT_LT(Picker::zoomFrame(0.2, false).opacity, 1.0);
}

TEST(PassagePickerGeometryTest, TheSearchStageIsNeverLowerThan240Pixels)
{
    struct Case
    {
        double window;
        double top;
        double keyboard;
        double height;
    };
    const Case cases[] = {
        {900, 0, 0, 828}, // 92 % of the window
        {900, 100, 0, 792}, // the window less the inset and 8
        {900, 0, 700, 240}, // a keyboard over most of it
        {200, 0, 0, 240}, // a tiny window
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Picker::searchStageHeight(c.window, c.top, c.keyboard), c.height) << c.window << " " << c.keyboard;
    }
}

TEST(PassagePickerGeometryTest, TheFlyingNumberMovesAndGrowsIntoTheTitleStyle)
{
    EXPECT_EQ(Picker::flightCentre({10, 100}, {210, 20}, 0.0), QPointF(10, 100));
    EXPECT_EQ(Picker::flightCentre({10, 100}, {210, 20}, 0.5), QPointF(110, 60));
    EXPECT_EQ(Picker::flightCentre({10, 100}, {210, 20}, 1.0), QPointF(210, 20));
    EXPECT_DOUBLE_EQ(Picker::flightFontSize(0.0), 16.0);
    EXPECT_DOUBLE_EQ(Picker::flightFontSize(1.0), 17.0);
}

TEST(PassagePickerGeometryTest, UnknownBookIdsReadAsNames)
{
    EXPECT_EQ(Picker::fallbackBookName(QStringLiteral("song-of-songs")), QStringLiteral("Song of Songs"));
    EXPECT_EQ(Picker::fallbackBookName(QStringLiteral("1-john")), QStringLiteral("1 John"));
    EXPECT_EQ(Picker::fallbackBookName(QStringLiteral("--bel--")), QStringLiteral("Bel"));
    EXPECT_EQ(Picker::fallbackBookName(QString()), QString());
}
