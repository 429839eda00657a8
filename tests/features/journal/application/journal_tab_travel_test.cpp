// The entry page's two-by-two tab grid: the travel of its thumb for jumps and drags, the
// frame it draws from the travel, the thumb's fill and the tiles' content width.

#include "features/journal/application/journal_tab_travel.h"

#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

// Pins the tab thumb's motion as a chain of pure functions fed by a controller. A position value
// with the current and previous index becomes a travel, meaning two tabs and the fraction between
// them, and the travel with a grid geometry becomes a frame of thumb rectangle, scale, hue and
// emphasis per tab. The first tests feed hand-made values to each stage. The controller test runs
// the whole chain, and its expectations build on each other: the jump must end before the drag
// back starts.
TEST(JournalTabTravel, RestDragAndJumpTable)
{
    struct Row
    {
        const char *name;
        double value;
        int index;
        int previous;
        bool changing;
        JournalTabTravel travel;
    };
    const Row rows[] = {
        {"at rest on 2", 2, 2, 0, false, {2, 0, 2}},
        {"dragged half-way 0 to 1", 0.5, 0, 0, false, {0, 0.5, 1}},
        {"dragged past the last tab", 3.7, 3, 3, false, {3, 0, 3}},
        {"dragged before the first", -0.4, 0, 0, false, {0, 0, 0}},
        {"jump 0 to 3 a third of the way", 1, 3, 0, true, {0, 1.0 / 3.0, 3}},
        {"jump 3 to 0 half-way", 1.5, 0, 3, true, {3, 0.5, 0}},
        {"jump not yet started", 0, 3, 0, true, {0, 0, 3}},
        {"jump onto its own tab", 2, 2, 2, true, {2, 1, 2}},
    };
    // A drag takes its two tabs from the value itself, so 0.5 lies between 0 and 1, and values
    // beyond the ends are clamped. A jump measures from the previous index: value 1 on the way
    // from 0 to 3 gives 1/3. A jump onto its own tab has no distance to divide by and counts as
    // finished, with t at 1.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const JournalTabTravel travel = journalTabTravel(row.value, row.index, row.previous, row.changing);
        EXPECT_EQ(travel.from, row.travel.from);
        EXPECT_EQ(travel.to, row.travel.to);
        EXPECT_NEAR(travel.t, row.travel.t, 1e-9);
    }
}

TEST(JournalTabTravel, FrameAtRestAndHalfWayAcrossTheTopRow)
{
    // Two cells of 200 and a gap of 6 fill the 406. Rows are 44 high and 50 apart, so cell 3
    // starts at (206, 50).
    const JournalTabGridGeometry geometry{406};
    EXPECT_DOUBLE_EQ(geometry.cellWidth(), 200);
    EXPECT_EQ(geometry.cell(3), QRectF(206, 50, 200, 44));

    const JournalTabFrame rest = journalTabFrame({2, 0, 2}, geometry);
    EXPECT_EQ(rest.thumb, geometry.cell(2));
    EXPECT_DOUBLE_EQ(rest.thumbScale, 1);
    EXPECT_EQ(rest.hue, journalTabTable()[2].hue);
    EXPECT_EQ(rest.emphasis, (std::array<double, 4>{0, 0, 1, 0}));
    EXPECT_TRUE(journalTabLabelIsBold(rest.emphasis[2]));

    // Half of the 206 between the two columns is 103. The thumb is at 0.95 of its size here, and
    // an emphasis of 0.5 is not enough for a bold label, so neither tab is bold.
    const JournalTabFrame half = journalTabFrame({0, 0.5, 1}, geometry);
    EXPECT_EQ(half.thumb.topLeft(), QPointF(103, 0));
    EXPECT_DOUBLE_EQ(half.thumbScale, 0.95);
    EXPECT_EQ(half.emphasis, (std::array<double, 4>{0.5, 0.5, 0, 0}));
    EXPECT_FALSE(journalTabLabelIsBold(half.emphasis[0]));
    EXPECT_FALSE(journalTabLabelIsBold(half.emphasis[1]));
}

TEST(JournalTabTravel, ATapFromSummaryToQuizCrossesDiagonallyAndDragsWalkTheNeighbours)
{
    ManualTickerProvider ticker;
    JournalTabController controller(ticker);
    const JournalTabGridGeometry geometry{406};
    int indexChanges = 0;
    QObject::connect(&controller, &JournalTabController::indexChanged, [&] { ++indexChanges; });

    controller.animateTo(3);
    EXPECT_EQ(controller.index(), 3);
    EXPECT_TRUE(controller.indexIsChanging());
    // The index changes and signals once at the start of the jump, before any frame has been
    // advanced.
    EXPECT_EQ(indexChanges, 1);
    int frames = 0;
    // The bound of 60 ends the loop should the animation never settle; the check after it then
    // fails instead of the test hanging.
    while (controller.indexIsChanging() && frames < 60) {
        ++frames;
        const JournalTabTravel travel = journalTabTravel(controller);
        EXPECT_EQ(travel.from, 0);
        EXPECT_EQ(travel.to, 3);
        const JournalTabFrame drawn = journalTabFrame(travel, geometry);
        // Straight across: the thumb's corner stays on the diagonal, the other tiles dark.
        EXPECT_NEAR(drawn.thumb.top() / 50, drawn.thumb.left() / 206, 1e-9);
        EXPECT_EQ(drawn.emphasis[1], 0);
        EXPECT_EQ(drawn.emphasis[2], 0);
        ticker.advance(16ms);
    }
    EXPECT_GT(frames, 10);
    EXPECT_FALSE(controller.indexIsChanging());
    EXPECT_EQ(journalTabTravel(controller), (JournalTabTravel{3, 0, 3}));

    // The pages dragged back from Quiz go through References, and resting on it selects it.
    controller.setOffsetValue(2.5);
    // The value 2.5 splits into tab 2 and a fraction of 0.5, while the index stays 3 until the
    // value lands on a whole tab.
    EXPECT_EQ(journalTabTravel(controller), (JournalTabTravel{2, 0.5, 3}));
    EXPECT_EQ(controller.index(), 3);
    controller.setOffsetValue(2);
    EXPECT_EQ(controller.index(), 2);
    EXPECT_EQ(controller.previousIndex(), 3);
    EXPECT_EQ(indexChanges, 2);
}

TEST(JournalTabTravel, ThumbFillAndContentWidth)
{
    const Color hue = Color::rgb(0x8E72E8);
    const Color surface = Color::rgb(0xFFFFFF);
    const Color light = journalTabThumbFill(hue, false, surface);
    EXPECT_EQ(light, compositeOver(hue.withOpacity(0.16), surface));
    EXPECT_TRUE(light.isOpaque());
    const Color dark = journalTabThumbFill(hue, true, Color::rgb(0x202020));
    EXPECT_EQ(dark, compositeOver(hue.withOpacity(0.22), Color::rgb(0x202020)));
    EXPECT_EQ(journalTabThumbGradientTop(dark), lerpColor(dark, Color::rgb(0xFFFFFF), 0.1));

    // The text width is rounded up to a whole pixel before the fixed 37 is added, so 74.2 gives
    // 112 and the whole 80 gives 117.
    EXPECT_DOUBLE_EQ(journalTabContentWidth(74.2), 75 + 37);
    EXPECT_DOUBLE_EQ(journalTabContentWidth(80), 117);
}
