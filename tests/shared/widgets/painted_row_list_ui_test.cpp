// The painted row list on a scrolled page: heights measured once per width and only for
// rows added at the end, only the rows in view painted, presses and taps by row (in a
// grid too), the keyboard's current row with its ring and the page brought to it, a node
// per row for screen readers, and rows that fade in once.

#include "shared/widgets/painted_row_list.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/focus_ring_overlay.h"
#include "synthetic_rows.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A synthetic row that counts its layouts and names itself for screen readers.
class PaintedListTestRow : public SyntheticRow
{
public:
    // The counter belongs to the test and is only pointed at, so it must outlive any layout of
    // this row.
    PaintedListTestRow(int index, double height, std::function<void(int)> onTap, int *layouts)
        : SyntheticRow(index, height, {}, std::move(onTap))
        , m_name(QStringLiteral("Row %1").arg(index))
        , m_layouts(layouts)
    { }

    double layout(double width) override
    {
        ++*m_layouts;
        return SyntheticRow::layout(width);
    }
    // Two nodes are given so that a test can see their names joined into one; the second has no
    // rectangle of its own.
    QList<RowAccessibleNode> accessibleNodes() const override { return {{m_name, QRectF(0, 0, 10, 10)}, {QStringLiteral("more"), {}}}; }

private:
    QString m_name;
    int *m_layouts;
};

// Rows are numbered from `from`, so a batch meant for appending continues the list's numbering.
// Rows 3, 7, 11 and so on get an empty function; passing an empty `onTap` makes the whole batch
// deaf to taps.
PaintedRowList::Rows paintedListRows(int from, int count, double height, std::function<void(int)> onTap, int *layouts)
{
    PaintedRowList::Rows rows;
    for (int i = from; i < from + count; ++i) {
        // Every fourth row takes no taps.
        rows.push_back(std::make_unique<PaintedListTestRow>(i, height, i % 4 == 3 ? std::function<void(int)>() : onTap, layouts));
    }
    return rows;
}

// The page's layout settles over a few turns of the loop: the list, its column, the page.
void settlePaintedListPage()
{
    for (int turn = 0; turn < 3; ++turn) {
        TestSupport::pumpFrame();
    }
}

// A page that scrolls a list of `count` rows of 50 px under a 100 px header.
struct PaintedListPage
{
    // The tap callback holds `this`, so a page must not be copied or moved. With a resizable
    // widget the content follows the viewport's width, which is how resizing the scroll area gives
    // the list a new width.
    explicit PaintedListPage(int count)
    {
        scroll.setWidgetResizable(true);
        scroll.resize(300, 400);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *header = new QWidget;
        header->setFixedHeight(100);
        column->addWidget(header);
        list = new PaintedRowList;
        list->setRows(paintedListRows(
            0, count, 50, [this](int index) { taps << index; }, &layouts));
        column->addWidget(list);
        column->addStretch(1);
        scroll.setWidget(content);
        scroll.show();
        // An EXPECT because googletest's fatal ASSERT macros return from the function and cannot
        // be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&scroll));
        settlePaintedListPage();
    }

    QScrollArea scroll;
    PaintedRowList *list = nullptr;
    QList<int> taps;
    int layouts = 0;
};

} // namespace

// The shared layout counter is sampled before each step and the difference compared, so what
// matters is how many rows a step measured, not the total so far.
TEST(PaintedRowList, MeasuresOncePerWidthAndOnlyTheRowsAddedAtTheEnd)
{
    PaintedListPage page(40);
    EXPECT_EQ(page.list->height(), 40 * 50);
    const int settled = page.layouts;
    page.list->repaint();
    EXPECT_EQ(page.layouts, settled) << "painting measures nothing again";

    page.list->setSpacing(10);
    page.list->appendRows(paintedListRows(40, 15, 50, {}, &page.layouts));
    settlePaintedListPage();
    // 55 rows with 54 gaps between them: 2750 + 540 = 3290. No gap follows the last row.
    EXPECT_EQ(page.list->height(), 55 * 50 + 54 * 10);
    const int afterSpacing = page.layouts;
    page.list->appendRows(paintedListRows(55, 15, 50, {}, &page.layouts));
    settlePaintedListPage();
    EXPECT_EQ(page.layouts - afterSpacing, 15) << "growth measures the new rows alone";
    // Each row takes 50 + 10 px, so row 55 starts at 3300, just one gap below the previous end of
    // 3290.
    EXPECT_EQ(page.list->rowRect(55), QRectF(0, 55 * 60, page.list->width(), 50));

    page.list->truncate(20);
    settlePaintedListPage();
    EXPECT_EQ(page.list->height(), 20 * 50 + 19 * 10);
    const int truncated = page.layouts;
    // Asking for another width measures all 20 remaining rows, even though the widget itself has
    // not been resized.
    EXPECT_EQ(page.list->heightForWidth(200), 20 * 50 + 19 * 10);
    EXPECT_EQ(page.layouts - truncated, 20) << "another width lays every row out again";
    page.scroll.resize(260, 400);
    settlePaintedListPage();
    EXPECT_EQ(page.list->rowRect(19).width(), page.list->width());
}

TEST(PaintedRowList, PaintsOnlyTheRowsInViewAndTapsTheRowUnderThePress)
{
    PaintedListPage page(200);
    page.list->repaint();
    // 400 px of viewport under a 100 px header: rows 0 to 5 show.
    EXPECT_EQ(page.list->lastPaintedRows(), QList<int>({0, 1, 2, 3, 4, 5}));
    // The header takes 100 px, so the view's top lies at 6025 in the list, half way down row 120.
    // The view reaches 6425, inside row 128, which makes nine rows at most.
    page.scroll.verticalScrollBar()->setValue(100 + 50 * 120 + 25);
    page.list->repaint();
    EXPECT_EQ(page.list->lastPaintedRows().first(), 120);
    EXPECT_LE(page.list->lastPaintedRows().size(), 9);

    // A row owns its top edge but not its bottom one: 49.5 is still row 0 and 50 is row 1. Points
    // left of the list or past the last row belong to none.
    const struct
    {
        QPointF point;
        std::optional<int> row;
    } cases[] = {{{10, 0}, 0}, {{10, 49.5}, 0}, {{10, 50}, 1}, {{page.list->width() - 1.0, 125 * 50 + 1}, 125},
        {{10, 200 * 50}, std::nullopt}, {{-1, 10}, std::nullopt}};
    for (const auto &c : cases) {
        EXPECT_EQ(page.list->rowAt(c.point), c.row) << c.point.x() << ", " << c.point.y();
    }
    TestSupport::tapAt(page.list, QPointF(20, 121 * 50 + 10));
    TestSupport::tapAt(page.list, QPointF(20, 123 * 50 + 10)); // takes no taps
    // A press that moves off its row is no tap.
    TestSupport::sendMouse(page.list, QEvent::MouseButtonPress, QPointF(20, 122 * 50 + 10));
    TestSupport::sendMouse(page.list, QEvent::MouseMove, QPointF(20, 124 * 50 + 10), Qt::LeftButton);
    TestSupport::sendMouse(page.list, QEvent::MouseButtonRelease, QPointF(20, 124 * 50 + 10));
    EXPECT_EQ(page.taps, QList<int>({121}));
}

// At 320 wide, three columns and two gaps of 10 leave (320 - 20) / 3 = 100 per cell, so columns
// start at 0, 110 and 220. Seven rows make lines of three, three and one.
TEST(PaintedRowList, AGridDealsRowsIntoLinesAsTallAsTheirTallestCell)
{
    int layouts = 0;
    QList<int> taps;
    PaintedRowList list;
    list.setColumns([](double width) { return width >= 300 ? 3 : 1; }, 10);
    list.setSpacing(4);
    PaintedRowList::Rows rows = paintedListRows(
        0, 7, 40, [&taps](int index) { taps << index; }, &layouts);
    // Done before the rows are moved into the list, which measures them afterwards. The cast holds
    // because paintedListRows makes only rows derived from SyntheticRow.
    static_cast<SyntheticRow *>(rows[4].get())->setHeightForWidth([](double) { return 70.0; });
    list.setRows(std::move(rows));
    list.resize(320, list.heightForWidth(320));
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.height(), 40 + 4 + 70 + 4 + 40);
    // Row 5 is the third cell of the second line. It is 40 tall by its own measure but its
    // rectangle gets the line's 70, set by row 4.
    EXPECT_EQ(list.rowRect(5), QRectF(2 * 110, 44, 100, 70));
    EXPECT_EQ(list.rowAt(QPointF(105, 50)), std::nullopt) << "the gap between two cells";
    TestSupport::tapAt(&list, QPointF(215, 150)); // no cell there on the last line
    // The last line begins at 40 + 4 + 70 + 4 = 118, so y = 150 falls in it, and its first cell is
    // row 6.
    TestSupport::tapAt(&list, QPointF(50, 150));
    EXPECT_EQ(taps, QList<int>({6}));
    EXPECT_EQ(list.heightForWidth(200), 6 * 40 + 70 + 6 * 4) << "one column when narrow";
}

TEST(PaintedRowList, TheKeyboardMovesBetweenRowsThatTakeTapsAndBringsThePageToThem)
{
    PaintedListPage page(60);
    page.list->repaint();
    EXPECT_EQ(page.list->focusPolicy(), Qt::TabFocus);
    // A widget has focus only while its window is the active one, so the page is activated before
    // the list asks for focus.
    QApplication::setActiveWindow(&page.scroll);
    page.list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(page.list->hasFocus());
    EXPECT_EQ(page.list->currentRow(), std::optional<int>(0));
    EXPECT_EQ(page.list->property(FocusRingOverlay::kFocusRectProperty).toRect(), page.list->rowRect(0).toAlignedRect());

    TestSupport::sendKey(page.list, Qt::Key_Down);
    TestSupport::sendKey(page.list, Qt::Key_Down);
    TestSupport::sendKey(page.list, Qt::Key_Down);
    // From row 0 the three presses go to 1, 2 and then 4.
    EXPECT_EQ(page.list->currentRow(), std::optional<int>(4)) << "row 3 takes no taps";
    TestSupport::sendKey(page.list, Qt::Key_Return);
    TestSupport::sendKey(page.list, Qt::Key_End);
    // The last row is 59, and 59 % 4 is 3, so End stops at 58, the last one that takes taps.
    EXPECT_EQ(page.list->currentRow(), std::optional<int>(58));
    const int top = page.scroll.verticalScrollBar()->value();
    EXPECT_GE(100 + 59 * 50 + 8, top + page.scroll.viewport()->height() - 1) << "the page scrolled to the row";
    EXPECT_EQ(page.list->property(FocusRingOverlay::kFocusRectProperty).toRect(), page.list->rowRect(58).toAlignedRect());
    TestSupport::sendKey(page.list, Qt::Key_Space);
    EXPECT_EQ(page.taps, QList<int>({4, 58}));

    page.list->clearFocus();
    // Losing focus must clear the property altogether, not leave an old rectangle for the ring to
    // be drawn at.
    EXPECT_FALSE(page.list->property(FocusRingOverlay::kFocusRectProperty).isValid());
}

// A row's role follows from whether it takes taps: row 2 is a button, row 3 plain text. Pressing a
// node must run the same callback as a tap.
TEST(PaintedRowList, EachRowIsANodeThatAScreenReaderCanPress)
{
    PaintedListPage page(8);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(page.list);
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->childCount(), 8);
    EXPECT_EQ(node->child(2)->text(QAccessible::Name), QStringLiteral("Row 2, more"));
    EXPECT_EQ(node->child(2)->role(), QAccessible::Button);
    EXPECT_EQ(node->child(3)->role(), QAccessible::StaticText);
    // Sizes alone are compared, because accessible rectangles are in screen coordinates and the
    // row's are in the list's.
    EXPECT_EQ(node->child(5)->rect().size(), page.list->rowRect(5).toAlignedRect().size());
    node->child(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(page.taps, QList<int>({5}));
}

// Each batch of rows fades on its own clock. After 100 of 200 ms the first batch is part way when
// the second arrives at 0, so two tickers run; 300 ms later both are done and none may be left
// running.
TEST(PaintedRowList, RowsThatArriveFadeInTogetherOnceAndAtOnceWithoutAnimations)
{
    ManualTickerProvider frames;
    int layouts = 0;
    PaintedRowList list(nullptr, &frames);
    list.setReveal({200ms, 10});
    list.resize(200, 400);
    {
        ScopedMotionPolicy motion(true);
        list.setRows(paintedListRows(0, 3, 40, {}, &layouts));
        EXPECT_EQ(list.revealProgress(2), 0.0);
        frames.advance(100ms);
        EXPECT_GT(list.revealProgress(0), 0.0);
        EXPECT_LT(list.revealProgress(0), 1.0);
        list.appendRows(paintedListRows(3, 2, 40, {}, &layouts));
        EXPECT_EQ(list.revealProgress(3), 0.0) << "the new rows start their own fade";
        EXPECT_EQ(frames.activeTickerCount(), 2);
        frames.advanceInFrames(300ms);
        EXPECT_EQ(list.revealProgress(4), 1.0);
        EXPECT_FALSE(list.isRevealing());
        EXPECT_EQ(frames.activeTickerCount(), 0);
    }
    {
        ScopedMotionPolicy motion(false);
        list.appendRows(paintedListRows(5, 2, 40, {}, &layouts));
        // No frame is advanced here, so the rows must be fully shown as soon as they are added.
        EXPECT_EQ(list.revealProgress(6), 1.0);
        EXPECT_FALSE(list.isRevealing());
    }
}

// The tapped row's callback replaces the list's rows while it is still running. The list has to
// keep the old row, and the function inside it, alive until the tap returns, or the callback would
// go on with its captures destroyed.
TEST(PaintedRowList, RowsReplacedByARowsOwnTapOutliveTheTap)
{
    int layouts = 0;
    PaintedRowList list;
    int replaced = 0;
    PaintedRowList::Rows rows = paintedListRows(
        0, 2, 40,
        [&](int) {
            ++replaced;
            list.setRows(paintedListRows(0, 1, 40, {}, &layouts));
        },
        &layouts);
    list.setRows(std::move(rows));
    list.resize(200, list.heightForWidth(200));
    // With rows of 40 px, y = 60 hits row 1, which is gone after the tap.
    TestSupport::tapAt(&list, QPointF(20, 60));
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.heightForWidth(200), 40);
}
