/*
 * Exercises ReaderScrollView together with the FrameScheduler and TapTracker classes. The view is
 * filled from SyntheticSource rows of known height and moved by jumps, input events or animations,
 * and its offsets are compared with sums worked out from those heights. Offset 0 is the top of the
 * centre list, and the upper list lies at negative offsets. Timers run on a FakeScheduler and
 * animations on a ManualTickerProvider, while pumpFrame lets posted frame work happen. Tests that
 * make a new source per case detach it from the view before it is destroyed.
 */
#include "shared/widgets/reader_scroll_view.h"

#include "shared/platform/motion_policy.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/synthetic_rows.h"
#include "shared/widgets/tap_tracker.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;
using TestSupport::sendKey;
using TestSupport::sendMouse;

namespace {

const char *causeName(ScrollCause cause)
{
    switch (cause) {
    case ScrollCause::drag:
        return "drag";
    case ScrollCause::wheel:
        return "wheel";
    case ScrollCause::keyboard:
        return "keyboard";
    case ScrollCause::scrollbar:
        return "scrollbar";
    case ScrollCause::programmatic:
        return "programmatic";
    }
    return "?";
}

// Records the view's scroll notifications as short words.
struct ScrollLog
{
    // The connected lambdas keep this object's address, so it must stay where it was created while
    // the view scrolls. The view is the connection context, which ends the connections when the
    // view goes.
    explicit ScrollLog(ReaderScrollView &view)
    {
        QObject::connect(&view, &ReaderScrollView::scrollStarted, &view,
            [this](ScrollCause cause) { events << QStringLiteral("start:%1").arg(causeName(cause)); });
        QObject::connect(&view, &ReaderScrollView::userScrolled, &view, [this] { events << QStringLiteral("user"); });
        QObject::connect(&view, &ReaderScrollView::scrollEnded, &view, [this] { events << QStringLiteral("end"); });
    }
    QStringList events;
};

// Sends one mouse-wheel event without a pixel delta, so the view has only the angle to go by. An
// angle of 120 is one notch; negative values scroll down the list.
void sendWheel(QWidget *target, int angle)
{
    const QPointF pos(50, 50);
    QWheelEvent event(pos, target->mapToGlobal(pos), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

// Finds a row among those built at the moment, and returns nothing when the row is too far from
// the viewport to be built. The slot's top is measured from the top of the viewport, not of the
// list.
std::optional<RowSlot> slotOf(const ReaderScrollView &view, RowList list, int index)
{
    for (const RowSlot &slot : view.builtRows()) {
        if (slot.list == list && slot.index == index) {
            return slot;
        }
    }
    return std::nullopt;
}

class ReaderScrollViewTest : public ::testing::Test
{
protected:
    // Hides the scroll bar so that it takes no width from the rows; its range and value still
    // work, as the scroll bar test relies on. The pumped frame completes the first layout, so the
    // extents can be read on return.
    void show(ReaderRowSource *upper, ReaderRowSource *centre)
    {
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setSources(upper, centre);
        view.resize(400, 600);
        view.show();
        pumpFrame();
    }

    ScopedMotionPolicy motion{false};
    // Declared before the view, which cancels its timers on it when it goes.
    FakeScheduler scheduler;
    ReaderScrollView view;
};

} // namespace

TEST_F(ReaderScrollViewTest, RowsAddedAboveLeaveTheViewWhereItWas)
{
    SyntheticSource upper = SyntheticSource::uniform(20, 50);
    SyntheticSource centre(SyntheticSource::randomHeights(200, 7));
    show(&upper, &centre);
    // Twenty rows of 50 px lie above offset 0.
    EXPECT_DOUBLE_EQ(view.minScrollExtent(), -1000);

    // The half pixel makes sure the offset is kept as a double and not rounded to the scroll bar's
    // integers.
    view.jumpTo(-317.5);
    pumpFrame();
    const double before = view.pixels();
    const QImage picture = view.viewport()->grab().toImage();

    upper.heights.resize(70, 50);
    // Upper rows are numbered upwards from the centre list, so the new indices 20 to 69 land above
    // the old rows and move nothing on screen. The seventy rows then reach up to -3500.
    view.rowsChanged(RowList::upper, 20);
    pumpFrame();

    // Compared exactly, since even a tiny drift of the offset would count as a move.
    EXPECT_EQ(view.pixels(), before);
    EXPECT_EQ(view.viewport()->grab().toImage(), picture);
    // The new rows extend the range upwards.
    EXPECT_DOUBLE_EQ(view.minScrollExtent(), -3500);
}

TEST_F(ReaderScrollViewTest, EstimatedExtentNeverShrinksWhileRowsRemainUnbuilt)
{
    SyntheticSource centre(SyntheticSource::randomHeights(5000, 11));
    show(nullptr, &centre);
    const double exact = std::accumulate(centre.heights.begin(), centre.heights.end(), 0.0) - view.viewportHeight();

    double lastMax = view.maxScrollExtent();
    int steps = 0;
    // The step limit ends the loop if scrolling ever stops measuring new rows.
    while (view.measuredRows(RowList::centre) < 5000 && steps++ < 10000) {
        view.jumpTo(view.pixels() + 500);
        // The step that measures the last row is left out: the estimate then gives way to the
        // exact sum, which may be smaller.
        if (view.measuredRows(RowList::centre) < 5000) {
            ASSERT_GE(view.maxScrollExtent(), lastMax) << "at " << view.pixels();
            lastMax = view.maxScrollExtent();
        }
    }
    ASSERT_EQ(view.measuredRows(RowList::centre), 5000);
    EXPECT_NEAR(view.maxScrollExtent(), exact, 1e-6);
    // Only rows near the viewport stay built.
    EXPECT_LE(view.builtRows().size(), 40);
}

TEST_F(ReaderScrollViewTest, EstimateCountsTailRowsAtTheirExtentAndResetsWithTheLayoutKey)
{
    SyntheticSource tailed = SyntheticSource::uniform(100, 40);
    tailed.heights[98] = 100;
    tailed.heights[99] = 200;
    tailed.tail = 2;
    tailed.tailHeight = 300;
    show(nullptr, &tailed);
    // 22 rows reach past 600 + 250; 76 more at 40 and the tail at its given 300.
    ASSERT_EQ(view.measuredRows(RowList::centre), 22);
    // That is 880 + 3040 + 300 = 4220 px of content. The tail's given height equals its two rows,
    // 100 and 200, so the result is also the true length.
    EXPECT_DOUBLE_EQ(view.maxScrollExtent(), 22 * 40 + 76 * 40 + 300 - view.viewportHeight());

    // Tall rows first make a large estimate; it holds while shorter rows are measured...
    SyntheticSource centre = SyntheticSource::uniform(5000, 10);
    std::fill(centre.heights.begin(), centre.heights.begin() + 10, 500.0);
    view.setSources(nullptr, &centre);
    pumpFrame();
    // The mark is the largest content height estimated so far. The ten 500 px rows at the top push
    // it far above the true total of 54,900.
    const double tallMark = view.extentMark(RowList::centre);
    EXPECT_GT(tallMark, 100000);
    view.jumpTo(8000);
    view.jumpTo(0);
    EXPECT_DOUBLE_EQ(view.extentMark(RowList::centre), tallMark);

    // ...and a new layout key starts over from what the rows measure now.
    std::fill(centre.heights.begin(), centre.heights.end(), 10.0);
    // No rowsChanged is sent: the new key alone discards the old measurements and the mark. All
    // 5000 rows now measure 10 px, which gives 50,000.
    view.setLayoutKey(QStringLiteral("18|400|Cardo"));
    pumpFrame();
    EXPECT_DOUBLE_EQ(view.extentMark(RowList::centre), 50000);
    EXPECT_DOUBLE_EQ(view.maxScrollExtent(), 50000 - view.viewportHeight());
}

TEST_F(ReaderScrollViewTest, RevealPutsTheAnchorAtTheAlignmentWithinTheExtents)
{
    SyntheticSource centre = SyntheticSource::uniform(100, 50);
    // Each key stands for one anchor, placed 12 px below the top of its row by the entries that
    // follow.
    const AnchorKey middle;
    const AnchorKey last;
    const AnchorKey first;
    centre.anchors[40] = RowAnchor{middle, 12};
    centre.anchors[99] = RowAnchor{last, 12};
    centre.anchors[0] = RowAnchor{first, 12};
    show(nullptr, &centre);

    // Row 40 is not built at the top of the list.
    EXPECT_FALSE(middle.isMounted());
    // An anchor whose row is not built has no known position, so the result is empty and must be
    // checked before use.
    EXPECT_FALSE(view.revealOffset(middle, 0.3));

    // Row 40 starts at 2000, which is 200 px below the top of the viewport after this jump, so it
    // gets built.
    view.jumpTo(1800);
    ASSERT_TRUE(middle.isMounted());
    const double height = view.viewportHeight();
    // In a 600 px viewport this is 2012 - 180 = 1832.
    EXPECT_DOUBLE_EQ(*view.revealOffset(middle, 0.3), 40 * 50 + 12 - 0.3 * height);
    view.jumpTo(*view.revealOffset(middle, 0.3));
    const auto slot = slotOf(view, RowList::centre, 40);
    ASSERT_TRUE(slot);
    EXPECT_NEAR(slot->top + 12, 0.3 * height, 0.5);

    // Scrolled away, row 0 is released and its anchor unmounts.
    EXPECT_FALSE(first.isMounted());

    // Near the ends the offset is clamped to the extents.
    view.setCacheExtent(100000);
    // A cache extent this large builds all 100 rows, so the anchors at both ends are mounted at
    // once.
    pumpFrame();
    ASSERT_TRUE(first.isMounted() && last.isMounted());
    // With a 600 px viewport the last anchor would ask for 4782, past the maximum of 4400, and the
    // first for -168. Only revealOffset is clamped; anchorOffset still gives the anchor's own
    // position, 4962.
    EXPECT_DOUBLE_EQ(*view.revealOffset(last, 0.3), view.maxScrollExtent());
    EXPECT_DOUBLE_EQ(*view.revealOffset(first, 0.3), 0.0);
    EXPECT_DOUBLE_EQ(*view.anchorOffset(last), 99 * 50 + 12);
}

TEST_F(ReaderScrollViewTest, DragWheelAndAnimationReportTheirCauses)
{
    SyntheticSource centre = SyntheticSource::uniform(200, 50);
    // Set before any input is sent, so the timer that ends a wheel scroll runs on fake time.
    view.setScheduler(&scheduler);
    show(nullptr, &centre);
    ScrollLog log(view);
    QWidget *port = view.viewport();

    // A drag starts only past the slop and moves from where it left it.
    sendMouse(port, QEvent::MouseButtonPress, {100, 300}, Qt::LeftButton);
    sendMouse(port, QEvent::MouseMove, {100, 303}, Qt::LeftButton);
    EXPECT_TRUE(log.events.isEmpty());
    // This move passes the slop and only starts the drag. The next one, 50 px further, accounts
    // for the whole offset of 50, although the pointer has travelled 100 px in all.
    sendMouse(port, QEvent::MouseMove, {100, 250}, Qt::LeftButton);
    sendMouse(port, QEvent::MouseMove, {100, 200}, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(view.pixels(), 50);
    sendMouse(port, QEvent::MouseButtonRelease, {100, 200}, Qt::NoButton);
    EXPECT_EQ(log.events, (QStringList{"start:drag", "user", "end"}));

    // A wheel scroll ends 150 ms after its last notch.
    log.events.clear();
    sendWheel(port, -120);
    // The notch adds to the 50 px left by the drag. The number of lines per notch is a system
    // setting, so it is read and not assumed.
    EXPECT_DOUBLE_EQ(view.pixels(), 50 + QApplication::wheelScrollLines() * ReaderScrollView::kWheelLinePx);
    scheduler.advance(100ms);
    sendWheel(port, -120);
    // The second notch starts the 150 ms wait again, so 249 ms after the first one the scroll is
    // still open. It also belongs to the same scroll and logs no further words.
    scheduler.advance(149ms);
    EXPECT_EQ(log.events, (QStringList{"start:wheel", "user"}));
    scheduler.advance(1ms);
    EXPECT_EQ(log.events, (QStringList{"start:wheel", "user", "end"}));

    // An animation runs from start to end; a wheel notch interrupts the next one.
    ScopedMotionPolicy animated(true);
    ManualTickerProvider frames;
    view.setTickerProvider(&frames);
    log.events.clear();
    const auto done = view.animateTo(1000, 300, Curves::easeOut());
    EXPECT_EQ(log.events, (QStringList{"start:programmatic"}));
    // Easing out covers more than half the way in half the time, so the offset is already past 500
    // here.
    frames.advance(150ms);
    EXPECT_GT(view.pixels(), 500);
    EXPECT_LT(view.pixels(), 1000);
    frames.advance(200ms);
    EXPECT_DOUBLE_EQ(view.pixels(), 1000);
    ASSERT_TRUE(done.isReady());
    // The result is true when the animation reached its target and false when something cut it
    // short. No "user" is logged, as the user did not scroll.
    EXPECT_TRUE(TestSupport::resultOf(done));
    EXPECT_EQ(log.events, (QStringList{"start:programmatic", "end"}));

    log.events.clear();
    const auto interrupted = view.animateTo(0, 300, Curves::easeOut());
    frames.advance(100ms);
    // The animation's "end" comes before the wheel's "start", so two scrolls never overlap in the
    // log.
    sendWheel(port, 120);
    ASSERT_TRUE(interrupted.isReady());
    EXPECT_FALSE(TestSupport::resultOf(interrupted));
    EXPECT_EQ(log.events, (QStringList{"start:programmatic", "end", "start:wheel", "user"}));
}

TEST_F(ReaderScrollViewTest, KeysAndScrollBarMoveThroughBothLists)
{
    SyntheticSource upper = SyntheticSource::uniform(30, 40);
    SyntheticSource centre(SyntheticSource::randomHeights(400, 3));
    show(&upper, &centre);
    ScrollLog log(view);
    const double height = view.viewportHeight();

    sendKey(&view, Qt::Key_PageDown);
    // A page is one line shorter than the viewport, so the last line read stays in sight.
    EXPECT_DOUBLE_EQ(view.pixels(), height - ReaderScrollView::kLinePx);
    sendKey(&view, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(view.pixels(), 0);
    sendKey(&view, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(view.pixels(), ReaderScrollView::kLinePx);
    EXPECT_EQ(log.events.first(), QStringLiteral("start:keyboard"));

    // End reaches the exact end of the lazy list, Home the top of the upper list.
    sendKey(&view, Qt::Key_End);
    // The list's length is only an estimate until all its rows are measured, so reaching the exact
    // end means measuring all 400.
    EXPECT_EQ(view.measuredRows(RowList::centre), 400);
    EXPECT_NEAR(view.pixels(), std::accumulate(centre.heights.begin(), centre.heights.end(), 0.0) - height, 1e-6);
    sendKey(&view, Qt::Key_Home);
    // Thirty upper rows of 40 px put the top at -1200.
    EXPECT_DOUBLE_EQ(view.pixels(), -1200);

    // The scroll bar's integer range maps onto the double offset, below zero too.
    QScrollBar *bar = view.verticalScrollBar();
    EXPECT_EQ(bar->minimum(), -1200);
    EXPECT_EQ(bar->value(), -1200);
    log.events.clear();
    // Setting the bar's value counts as a scroll by the user with its own cause, not as a
    // programmatic one.
    bar->setValue(-400);
    EXPECT_DOUBLE_EQ(view.pixels(), -400);
    EXPECT_EQ(log.events.first(), QStringLiteral("start:scrollbar"));
}

TEST_F(ReaderScrollViewTest, TapsReachTheRowUnderThePointerUnlessTheyMoved)
{
    SyntheticSource centre = SyntheticSource::uniform(50, 50);
    QList<int> tapped;
    centre.onTap = [&](int index) { tapped << index; };
    SyntheticSource plain = SyntheticSource::uniform(50, 50);
    show(&plain, &centre);
    QWidget *port = view.viewport();

    // The list is at offset 0, so y = 75 falls in row 1, which spans 50 to 100.
    sendMouse(port, QEvent::MouseMove, {100, 75}, Qt::NoButton);
    EXPECT_EQ(port->cursor().shape(), Qt::PointingHandCursor);
    sendMouse(port, QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton);
    // One pixel of movement stays within the slop and still makes a tap.
    sendMouse(port, QEvent::MouseButtonRelease, {100, 76}, Qt::NoButton);
    EXPECT_EQ(tapped, (QList<int>{1}));

    sendMouse(port, QEvent::MouseButtonPress, {100, 175}, Qt::LeftButton);
    // A move of 55 px turns the press into a drag, so the release must not tap.
    sendMouse(port, QEvent::MouseMove, {100, 120}, Qt::LeftButton);
    sendMouse(port, QEvent::MouseButtonRelease, {100, 120}, Qt::NoButton);
    EXPECT_EQ(tapped, (QList<int>{1}));

    // Rows of the upper list have no action: no hand there.
    view.jumpTo(-300);
    // At offset -300 the point y = 75 is at -225, inside the upper list.
    sendMouse(port, QEvent::MouseMove, {100, 75}, Qt::NoButton);
    EXPECT_NE(port->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ReaderScrollViewTest, APressGoesOnWhenItsRowIsRebuiltUnderIt)
{
    SyntheticSource centre = SyntheticSource::uniform(50, 50);
    QStringList seen;
    centre.onTap = [&](int index) { seen << QStringLiteral("tap %1").arg(index); };
    centre.onLongPress = [&](int index) { seen << QStringLiteral("long %1").arg(index); };
    centre.onPressed = [&](int index, bool pressed) { seen << QStringLiteral("%1 %2").arg(pressed ? "down" : "up").arg(index); };
    SyntheticSource plain = SyntheticSource::uniform(50, 50);
    view.setScheduler(&scheduler);
    show(&plain, &centre);
    QWidget *port = view.viewport();

    // The reader rebuilds its rows while a long press is held (its state changed): the
    // row built in place of the pressed one takes the press, and the hold completes.
    sendMouse(port, QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton);
    scheduler.advance(200ms);
    // Remembered to prove below that the rows really were rebuilt during the hold.
    const int builds = centre.builds;
    view.rowsChanged(RowList::centre, 0);
    pumpFrame();
    EXPECT_GT(centre.builds, builds);
    // This brings the hold to 500 ms counted from the press, so the rebuild did not start the wait
    // again. The second "down 1" in the log is the new row being told that it is pressed.
    scheduler.advance(300ms);
    sendMouse(port, QEvent::MouseButtonRelease, {100, 75}, Qt::NoButton);
    EXPECT_EQ(seen, (QStringList{"down 1", "down 1", "long 1", "up 1"}));

    // A tap whose row is rebuilt before any frame laid it out again still lands.
    seen.clear();
    sendMouse(port, QEvent::MouseButtonPress, {100, 125}, Qt::LeftButton);
    view.rowsChanged(RowList::centre, 0);
    sendMouse(port, QEvent::MouseButtonRelease, {100, 125}, Qt::NoButton);
    EXPECT_EQ(seen, (QStringList{"down 2", "down 2", "tap 2", "up 2"}));

    // When the rebuilt rows put another row under the pointer, the press ends.
    seen.clear();
    sendMouse(port, QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton);
    // With 20 px rows the point y = 75 falls in row 3, so row 1 loses the press. Neither row gets
    // a long press or an "up", even after 600 ms.
    centre.heights.assign(50, 20);
    view.rowsChanged(RowList::centre, 0);
    pumpFrame();
    scheduler.advance(600ms);
    sendMouse(port, QEvent::MouseButtonRelease, {100, 75}, Qt::NoButton);
    EXPECT_EQ(seen, (QStringList{"down 1"}));
}

TEST_F(ReaderScrollViewTest, ALongPressLandsOnWhatItCameDownOnThoughTheTextMovedUnderIt)
{
    // Rows as tall as text wrapped to the width; the press comes down on row 3.
    const auto lines = [](int index, double width) { return 20.0 * std::ceil((200.0 + 31.0 * (index % 5)) / std::max(1.0, width)); };
    struct Case
    {
        const char *name;
        std::function<void(SyntheticSource &)> move;
    };
    // At 400 px wide each row is one line of 20 px, so row 3 spans 60 to 80 and the press lands at
    // 70. After the change that point lies in row 0 when rows are 90 px tall, in row 7 when they
    // are 10 px, and in row 1 when the column narrows.
    const Case cases[] = {
        {"the rows are built again taller",
            [this](SyntheticSource &rows) {
                rows.heightForWidth = [](int, double) { return 90.0; };
                view.rowsChanged(RowList::centre, 0);
            }},
        {"the rows are built again shorter",
            [this](SyntheticSource &rows) {
                rows.heightForWidth = [](int, double) { return 10.0; };
                view.rowsChanged(RowList::centre, 0);
            }},
        {"the column narrows", [this](SyntheticSource &) { view.resize(150, 600); }},
        {"the column narrows and the rows are built again",
            [this](SyntheticSource &) {
                view.resize(170, 600);
                view.rowsChanged(RowList::centre, 0);
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        view.resize(400, 600);
        SyntheticSource centre = SyntheticSource::uniform(60, 0);
        centre.heightForWidth = lines;
        // With this set the press follows the row it came down on, wherever that row moves. In the
        // test above, which leaves it unset, the press ended once another row was under the
        // pointer.
        centre.namesPresses = true;
        QStringList seen;
        centre.onLongPress = [&](int index) { seen << QStringLiteral("long %1").arg(index); };
        centre.onPressed = [&](int, bool) {};
        view.setScheduler(&scheduler);
        show(nullptr, &centre);
        view.ensureLayout();
        const RowSlot pressed = view.builtRows().at(3);
        ASSERT_EQ(pressed.index, 3);
        const QPointF at(100, pressed.top + pressed.height / 2);
        QWidget *port = view.viewport();
        sendMouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton);
        scheduler.advance(200ms);
        c.move(centre);
        pumpFrame();
        // Makes sure the case did move the text: if row 3 were still under the point, the test
        // would prove nothing.
        for (const RowSlot &slot : view.rowsInViewport()) {
            if (slot.top <= at.y() && at.y() < slot.top + slot.height) {
                ASSERT_NE(slot.index, 3) << "another row is under the finger now";
            }
        }
        // The hold reaches 600 ms in all, past the 500 ms of a long press.
        scheduler.advance(400ms);
        sendMouse(port, QEvent::MouseButtonRelease, at, Qt::NoButton);
        EXPECT_EQ(seen, (QStringList{"long 3"}));
        // The source dies with this turn of the loop while the view lives on to the next, so the
        // view has to let go of it first.
        view.setSources(nullptr, nullptr);
    }
}

TEST_F(ReaderScrollViewTest, ANewWidthLaysTheMeasuredRowsOutAgainWithoutBuildingThem)
{
    // Rows as tall as text wrapped to the width: fewer lines as the view widens.
    const auto lines = [](int index, double width) { return 20.0 * std::ceil((300.0 + 37.0 * (index % 9)) / std::max(1.0, width)); };
    struct Case
    {
        const char *name;
        double offset;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"at the top", 0, {380, 392, 420}},
        {"deep in the list", 4000, {380, 392, 404, 416}},
        {"narrower and back", 3000, {300, 420, 300}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SyntheticSource centre = SyntheticSource::uniform(800, 0);
        centre.heightForWidth = lines;
        show(nullptr, &centre);
        view.jumpTo(c.offset);
        view.ensureLayout();
        int measuredEver = view.measuredRows(RowList::centre);
        // Before any resize each measured row has been built exactly once.
        ASSERT_EQ(centre.builds, measuredEver);
        for (int width : c.widths) {
            view.resize(width, 600);
            view.ensureLayout();
            // Keeps the highest count seen. Wider rows are shorter, so the layout may reach
            // further down and build new rows; a narrower width may measure fewer, without undoing
            // earlier builds.
            measuredEver = std::max(measuredEver, view.measuredRows(RowList::centre));
            // Every row from the top to the viewport is measured at the new width...
            double expected = 0.0;
            for (int i = 0; i < view.measuredRows(RowList::centre); ++i) {
                expected += lines(i, view.viewport()->width());
            }
            // The slot's top is relative to the viewport, so adding the offset gives the row's
            // bottom within the list. That must equal the sum of all row heights down to it at the
            // present width.
            const RowSlot last = view.builtRows().last();
            EXPECT_NEAR(view.pixels() + last.top + last.height, expected, 1e-6) << "width " << width;
        }
        // ...by the rows built before, each row built once.
        EXPECT_EQ(centre.builds, measuredEver);

        // Rows scrolled away and back are laid out again, not built again.
        view.jumpTo(0);
        view.jumpTo(c.offset);
        view.ensureLayout();
        EXPECT_EQ(centre.builds, measuredEver);

        // Rows that changed are built again.
        const int from = view.measuredRows(RowList::centre) - 5;
        view.rowsChanged(RowList::centre, from);
        view.resize(c.widths.front() + 7, 600);
        view.ensureLayout();
        // Of the rows measured now, those from this index on were built anew, and the ones before
        // it were only laid out. If 60 were measured, the index is 55, and with 63 measured
        // afterwards 8 builds are added. The count is 0 when the new layout ends before the index.
        EXPECT_EQ(centre.builds, measuredEver + std::max(0, view.measuredRows(RowList::centre) - from));
        view.setSources(nullptr, nullptr);
    }
}

TEST_F(ReaderScrollViewTest, RowsReleasedOutsideTheKeptRangeAreBuiltAgainOnReturn)
{
    // 100-px rows: the viewport and the cache extent reach about nine of them.
    SyntheticSource centre = SyntheticSource::uniform(400, 100);
    std::map<int, int> builds;
    centre.onBuild = [&](int index) { ++builds[index]; };
    show(nullptr, &centre);
    // Steps of 500 px are shorter than the viewport, so no row is skipped on the way to offset
    // 30,000, about row 300.
    const auto visitAll = [&] {
        for (double offset = 0; offset <= 30000; offset += 500) {
            view.jumpTo(offset);
            view.ensureLayout();
        }
    };
    visitAll();
    // More rows than the limit have been scrolled past, so the store of kept rows is full.
    EXPECT_EQ(view.keptRowCount(RowList::centre), ReaderScrollView::kKeptRows);

    // Only rows 100..199 may stay aside: the rest go at once, and stay out when released again.
    view.setKeptRowRange(RowList::centre, 100, 200);
    // The upper bound is exclusive, which leaves room for at most 100 rows.
    EXPECT_LE(view.keptRowCount(RowList::centre), 100);
    builds.clear();
    visitAll();
    view.jumpTo(30000);
    view.ensureLayout();
    EXPECT_LE(view.keptRowCount(RowList::centre), 100);
    // A row enters the map only when it is built, so a kept row should not appear in it at all.
    // Rows from 290 on are not checked, as they may still be standing from the end of the first
    // visit.
    for (const auto &[index, count] : builds) {
        if (index >= 100 && index < 200) {
            EXPECT_EQ(count, 0) << "row " << index << " was kept";
        } else if (index < 290) {
            EXPECT_GE(count, 1) << "row " << index;
        }
    }
    // Rows 0 to 99 and 200 to 289 alone make 190 rebuilt rows. The check keeps the loop above from
    // passing on an almost empty map.
    EXPECT_GT(builds.size(), 150u);

    // A reset of the rows lifts the range.
    view.resetRows();
    visitAll();
    EXPECT_EQ(view.keptRowCount(RowList::centre), ReaderScrollView::kKeptRows);
    view.setSources(nullptr, nullptr);
}

TEST(FrameScheduler, RunsCallbacksInOrderFrameByFrame)
{
    FrameScheduler &frames = FrameScheduler::instance();
    // The scheduler is one shared instance, so callbacks left by earlier tests are run off first.
    pumpFrame();
    QStringList order;
    frames.postFrame([&] {
        order << "a";
        // A callback posted from inside a frame waits for the next one, so "c" comes after "b"
        // even though "a" posted it.
        frames.postFrame([&] { order << "c"; });
    });
    frames.postFrame([&] { order << "b"; });
    EXPECT_TRUE(order.isEmpty());
    pumpFrame();
    EXPECT_EQ(order, (QStringList{"a", "b"}));
    pumpFrame();
    EXPECT_EQ(order, (QStringList{"a", "b", "c"}));
}

TEST(FrameScheduler, ChangesAskedDuringLayoutWaitForItAndDieWithTheirOwner)
{
    ScopedMotionPolicy motion(false);
    FrameScheduler &frames = FrameScheduler::instance();
    SyntheticSource centre = SyntheticSource::uniform(100, 50);
    ReaderScrollView view;
    view.setSources(nullptr, &centre);
    view.resize(400, 600);
    view.show();
    pumpFrame();

    auto kept = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    QStringList applied;
    bool askedInLayout = false;
    // Row 30 starts at 1500 px, beyond what the first layout builds, so this first runs inside the
    // jump to 1200 below.
    centre.onBuild = [&](int index) {
        if (index != 30) {
            return;
        }
        askedInLayout = frames.inLayoutPhase();
        frames.runOrDefer(kept.get(), [&] { applied << "kept"; });
        frames.runOrDefer(gone.get(), [&] { applied << "gone"; });
        // A scroll asked by a row builder lands after the layout.
        view.jumpTo(900);
    };
    view.jumpTo(1200);
    EXPECT_TRUE(askedInLayout);
    EXPECT_TRUE(applied.isEmpty());
    // The jump made by the row builder is held back, so the layout in progress finishes at its own
    // offset.
    EXPECT_DOUBLE_EQ(view.pixels(), 1200);

    // The owner goes between the request and the frame that would apply it, and its change is
    // dropped with it.
    gone.reset();
    pumpFrame();
    EXPECT_EQ(applied, (QStringList{"kept"}));
    EXPECT_DOUBLE_EQ(view.pixels(), 900);

    // Outside a layout the change is applied at once.
    frames.runOrDefer(kept.get(), [&] { applied << "now"; });
    EXPECT_EQ(applied.last(), QStringLiteral("now"));
}

TEST(FrameScheduler, RetriesCountTheFramesOfARunningAnimation)
{
    FrameScheduler &frames = FrameScheduler::instance();
    pumpFrame();
    ManualTickerProvider ticker;
    QObject owner;
    // A retry of at most six attempts, each posted after the last.
    int attempts = 0;
    // Posts itself again by reference, so it must outlive the frames it is waiting for. The limit
    // makes the sixth attempt the last.
    std::function<void()> attempt = [&] {
        if (++attempts < 6) {
            frames.postAnimationFrame(&owner, ticker, attempt);
        }
    };

    // Without an animation, a retry frame is a frame.
    frames.postAnimationFrame(&owner, ticker, attempt);
    // Ten frames are more than the six attempts need, so the count also shows that the retry stops
    // by itself.
    for (int i = 0; i < 10; ++i) {
        pumpFrame();
    }
    EXPECT_EQ(attempts, 6);

    // While an animation runs, turns of the event loop do not count: its frames do.
    AnimationController animation(ticker, 400ms);
    animation.forward();
    attempts = 0;
    frames.postAnimationFrame(&owner, ticker, attempt);
    // The ticker is not advanced in this loop, so the animation draws no frame and no attempt is
    // used up.
    for (int i = 0; i < 20; ++i) {
        pumpFrame();
    }
    EXPECT_EQ(attempts, 0);
    // Three steps of 16 ms stay well inside the 400 ms animation, so it is still running at each
    // check.
    for (int frame = 1; frame <= 3; ++frame) {
        ticker.advance(16ms);
        pumpFrame();
        EXPECT_EQ(attempts, frame);
    }
    // Dropped with its owner.
    auto gone = std::make_unique<QObject>();
    int ran = 0;
    frames.postAnimationFrame(gone.get(), ticker, [&] { ++ran; });
    gone.reset();
    ticker.advance(16ms);
    pumpFrame();
    EXPECT_EQ(ran, 0);
    animation.stop();
}

TEST(TapTracker, TapsLongPressesAndCancels)
{
    FakeScheduler scheduler;
    TapTracker tracker(nullptr, &scheduler);
    tracker.setSlop(8);
    QStringList seen;
    QObject::connect(&tracker, &TapTracker::tapped, [&] { seen << "tap"; });
    QObject::connect(&tracker, &TapTracker::longPressed, [&] { seen << "long"; });
    QObject::connect(&tracker, &TapTracker::canceled, [&] { seen << "cancel"; });

    tracker.press({10, 10});
    // The pointer moved 5 px across and 4 px down, about 6.4 px in all and within the slop of 8.
    tracker.move({15, 14});
    tracker.release({15, 14});
    EXPECT_EQ(seen, (QStringList{"tap"}));

    seen.clear();
    tracker.press({10, 10});
    // Nine pixels exceed the slop. The press is cancelled, and the release adds nothing.
    tracker.move({10, 19});
    tracker.release({10, 19});
    EXPECT_EQ(seen, (QStringList{"cancel"}));

    seen.clear();
    tracker.setLongPressEnabled(true);
    tracker.press({10, 10});
    // A long press takes exactly 500 ms, so one millisecond less must report nothing.
    scheduler.advance(499ms);
    EXPECT_TRUE(seen.isEmpty());
    scheduler.advance(1ms);
    // The long press has used up the gesture, so letting go does not tap as well.
    tracker.release({10, 10});
    EXPECT_EQ(seen, (QStringList{"long"}));

    // Without long presses enabled, holding still taps on release.
    seen.clear();
    tracker.setLongPressEnabled(false);
    tracker.press({10, 10});
    scheduler.advance(900ms);
    tracker.release({10, 10});
    EXPECT_EQ(seen, (QStringList{"tap"}));
}
