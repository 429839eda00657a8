// The painted cell grid: cells of a fixed shape follow the width, a chosen range, taps by
// position, and the colour change that runs over its duration unless animations are off.

#include "shared/widgets/cell_grid.h"

#include "shared/platform/motion_policy.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Labels count from 1 but cells from 0, so cell 7 shows "8".
QStringList cellGridNumbers(int count)
{
    QStringList labels;
    for (int i = 1; i <= count; ++i) {
        labels << QString::number(i);
    }
    return labels;
}

// The aspect ratio is width over height, so a cell 100 wide is about 90.9 high. The plain and
// chosen fills differ strongly in green, which is the channel the colour test reads.
CellGridStyle cellGridShaped()
{
    CellGridStyle style;
    style.columns = 6;
    style.spacing = 8;
    style.aspectRatio = 1.1;
    style.fill = Color::rgb(0x202020);
    style.ink = Color::rgb(0xFFFFFF);
    style.chosenFill = Color::rgb(0x00FF00);
    style.chosenInk = Color::rgb(0x000000);
    style.borderWidth = 1;
    style.border = Color::rgb(0x404040);
    style.chosenBorder = Color::rgb(0x00FF00);
    style.transitionMs = 200;
    return style;
}

} // namespace

TEST(CellGrid, ShapedCellsFollowTheWidthAndTapsFindTheCellUnderThePointer)
{
    QList<int> taps;
    CellGrid grid(cellGridNumbers(176), cellGridShaped(), [&taps](int index, QPointF) { taps << index; });
    // 30 rows of cells (640 - 5 × 8) / 6 = 100 wide and 100 / 1.1 high, 8 apart.
    EXPECT_EQ(grid.heightForWidth(640), int(std::ceil(30 * (100 / 1.1) + 29 * 8)));
    // (328 - 40) / 6 makes cells 48 wide; the number of rows stays at 30, as 176 cells in sixes
    // fill 29 rows and leave 2 over.
    EXPECT_EQ(grid.heightForWidth(328), int(std::ceil(30 * (48 / 1.1) + 29 * 8)));
    grid.resize(640, grid.heightForWidth(640));
    // Cell 7 is the second in the second row: one cell and one gap from the left, and one row and
    // one gap from the top.
    EXPECT_EQ(grid.cellRect(7), QRectF(108, 100 / 1.1 + 8, 100, 100 / 1.1));

    TestSupport::tapAt(&grid, grid.cellRect(7).center());
    TestSupport::tapAt(&grid, QPointF(104, 10)); // the gap between two cells
    TestSupport::tapAt(&grid, grid.cellRect(175).center());
    EXPECT_EQ(taps, QList<int>({7, 175}));
}

TEST(CellGrid, AChosenRangeChangesColourOverItsDurationOrAtOnce)
{
    ManualTickerProvider frames;
    QWidget window;
    auto *grid = new CellGrid(cellGridNumbers(12), cellGridShaped(), {}, &window, &frames);
    grid->resize(640, grid->heightForWidth(640));
    window.resize(640, 400);
    window.show();

    {
        ScopedMotionPolicy motion(true);
        grid->setChosenRange(std::pair{2, 4});
        // Both ends belong to the range, and a single chosen cell is reported as its first.
        EXPECT_TRUE(grid->isChosen(2) && grid->isChosen(4));
        EXPECT_FALSE(grid->isChosen(5));
        EXPECT_EQ(grid->chosen(), std::optional<int>(2));
        // A point inside the cell's fill, away from the border along its edge.
        const QPoint cell = grid->cellRect(3).topLeft().toPoint() + QPoint(20, 20);
        const QColor before = TestSupport::renderWidget(grid).pixelColor(cell);
        // Half of the 200 ms: the green is somewhere between 0x20 and 0xFF, and the wide bounds
        // below do not tie the test to one easing curve.
        frames.advance(100ms);
        const QColor middle = TestSupport::renderWidget(grid).pixelColor(cell);
        frames.advanceInFrames(200ms);
        const QColor after = TestSupport::renderWidget(grid).pixelColor(cell);
        EXPECT_EQ(before, QColor(0x20, 0x20, 0x20));
        EXPECT_GT(middle.green(), 0x40);
        EXPECT_LT(middle.green(), 0xF0);
        EXPECT_EQ(after, QColor(0x00, 0xFF, 0x00));
    }
    ScopedMotionPolicy still(false);
    // With animations off no frame is advanced, so the very next render must already show the
    // plain fill.
    grid->setChosen(std::nullopt);
    EXPECT_EQ(TestSupport::renderWidget(grid).pixelColor(grid->cellRect(3).topLeft().toPoint() + QPoint(20, 20)), QColor(0x20, 0x20, 0x20));
}
