// The small pieces of motion and guidance around the reading text: the selection handles,
// the press surface, the page-leave fold of a closed tab and the first-run coachmark.

#include "app/shell/drawer_host_shell.h"
#include "features/bible/presentation/widgets/reader_chrome/bible_word_verse_coachmark.h"
#include "features/bible/presentation/widgets/commentary/press_surface.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_page_leave.h"
#include "features/bible/presentation/widgets/reading_surface/selection_handles.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/ribbon_mark.h"
#include "shared/widgets/shell_navigation_fixture.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A handle whose callbacks count what they were asked.
struct CountingHandle
{
    // The callbacks capture this object's address, so it has to stay where it was built and must
    // not be copied.
    explicit CountingHandle(bool canExpand, bool canContract, bool barOnLeft = true)
    {
        SelectionHandle::Config config;
        config.isStart = true;
        config.barOnLeft = barOnLeft;
        config.canExpand = canExpand;
        config.canContract = canContract;
        config.onExpand = [this] { calls.append("expand"); };
        config.onContract = [this] { calls.append("contract"); };
        // Records only that a drag was reported; the position is checked in the drawer test
        // further down.
        config.onDragTo = [this](QPointF) { calls.append("drag"); };
        config.onTouchStart = [this] { calls.append("down"); };
        config.onTouchEnd = [this] { calls.append("up"); };
        handle.setConfig(config);
    }
    // Only x varies, since it decides which half is hit. The height of 24 is the middle of the
    // bar, which runs from 10 to 38.
    void tap(double x)
    {
        TestSupport::sendMouse(&handle, QEvent::MouseButtonPress, QPointF(x, 24));
        TestSupport::sendMouse(&handle, QEvent::MouseButtonRelease, QPointF(x, 24));
    }
    // Two moves with the button held, so a working handle reports two drags between its press and
    // its release.
    void drag()
    {
        TestSupport::sendMouse(&handle, QEvent::MouseButtonPress, QPointF(20, 24));
        TestSupport::sendMouse(&handle, QEvent::MouseMove, QPointF(40, 30), Qt::LeftButton);
        TestSupport::sendMouse(&handle, QEvent::MouseMove, QPointF(60, 40), Qt::LeftButton);
        TestSupport::sendMouse(&handle, QEvent::MouseButtonRelease, QPointF(60, 40));
    }

    // Declared before the handle, which takes its address, so that it also outlives the handle.
    ManualTickerProvider frames;
    SelectionHandle handle{nullptr, &frames};
    QStringList calls;
};

TEST(ReaderChromeTest, ASelectionHandleStepsByHalvesDragsAndIgnoresEverythingWhenStuck)
{
    ScopedMotionPolicy motion(false);
    // At x 10 the tap lands in the left half, at x 40 in the right. The half on the bar's side
    // expands and the other contracts, so moving the bar to the right swaps them. When only one
    // direction is possible, the half that would do the other takes it over. The step is reported
    // after the release, and a handle that can do neither reports nothing, not even the touch.
    const struct
    {
        bool canExpand;
        bool canContract;
        bool barOnLeft;
        double x;
        QStringList tap;
    } cases[] = {
        {true, true, true, 10, {"down", "up", "expand"}},
        {true, true, true, 40, {"down", "up", "contract"}},
        {true, true, false, 40, {"down", "up", "expand"}},
        // A one-word start handle cannot contract: its inner half expands.
        {true, false, true, 40, {"down", "up", "expand"}},
        {false, true, true, 10, {"down", "up", "contract"}},
        {false, false, true, 10, {}},
    };
    for (const auto &c : cases) {
        // A new handle for each case, so the recorded calls start empty.
        CountingHandle counting(c.canExpand, c.canContract, c.barOnLeft);
        counting.tap(c.x);
        EXPECT_EQ(counting.calls, c.tap) << c.canExpand << c.canContract << " at " << c.x;
        // Only a handle that can neither expand nor contract is dimmed; one possible direction is
        // enough for full opacity.
        EXPECT_DOUBLE_EQ(counting.handle.opacity(), c.canExpand || c.canContract ? 1.0 : 0.45);
    }

    CountingHandle dragging(true, true);
    dragging.drag();
    // A drag ends with the release alone: no expand or contract follows, although a tap at the
    // same place would have made a step.
    EXPECT_EQ(dragging.calls, (QStringList{"down", "drag", "drag", "up"}));
    EXPECT_FALSE(dragging.handle.dragging());
    CountingHandle stuck(false, false);
    stuck.drag();
    EXPECT_TRUE(stuck.calls.isEmpty());
}

TEST(ReaderChromeTest, TheHandleBarAndKnobGrowWhileDragging)
{
    ScopedMotionPolicy motion(false);
    CountingHandle start(true, true);
    // The bar is 2.2 wide and starts at 16, so its middle, and with it the knob's, is at 16 + 1.1
    // = 17.1. On a start handle the knob sits on the bar's top edge, at 10.
    EXPECT_EQ(start.handle.barRect(), QRectF(16, 10, 2.2, 28));
    EXPECT_NEAR(start.handle.knobRect().center().y(), 10, 1e-9);
    EXPECT_NEAR(start.handle.knobRect().center().x(), 17.1, 1e-9);
    EXPECT_DOUBLE_EQ(start.handle.knobRect().width(), 15);
    TestSupport::sendMouse(&start.handle, QEvent::MouseButtonPress, QPointF(20, 24));
    // No release follows, so the sizes below are those of a drag in progress. With animations off
    // they apply at once, without advancing the frames.
    TestSupport::sendMouse(&start.handle, QEvent::MouseMove, QPointF(40, 30), Qt::LeftButton);
    EXPECT_TRUE(start.handle.dragging());
    EXPECT_DOUBLE_EQ(start.handle.barRect().width(), 3);
    EXPECT_DOUBLE_EQ(start.handle.knobRect().width(), 19);

    // The end handle's bar on the right, its knob on the bar's foot.
    SelectionHandle end;
    SelectionHandle::Config config;
    config.isStart = false;
    config.barOnLeft = false;
    config.canExpand = true;
    end.setConfig(config);
    EXPECT_NEAR(end.barRect().right(), 34, 1e-9);
    EXPECT_NEAR(end.knobRect().center().y(), 38, 1e-9);
    QImage grab(QSize(110, 48), QImage::Format_ARGB32_Premultiplied);
    grab.fill(Qt::white);
    // The start handle is still being dragged, so the picture shows the grown form next to an end
    // handle at rest, drawn 60 px further right.
    start.handle.render(&grab);
    end.render(&grab, QPoint(60, 0));
    TestSupport::saveGrab(grab, "selection_handles");
}

TEST(ReaderChromeTest, OnANarrowPageAHandleKeepsASidewaysMouseDragFromTheDrawerPan)
{
    ScopedMotionPolicy motion(false);
    ManualTickerProvider frames;
    MemoryPreferenceStore prefs;
    NavigationPreferencesStore preferences(prefs);
    DrawerHostShell *host = nullptr;
    ShellNavigation shell(frames, [&](Navigator *outer, NavigationState &state) {
        DrawerHostDeps deps;
        deps.ticker = &frames;
        deps.preferences = &preferences;
        // Kept so that the test can ask the host which drag it has taken on.
        host = new DrawerHostShell(outer, state, deps);
        return host;
    });
    // A guarded pointer: it is null until the page is built and again if the page is destroyed, so
    // the assertion below covers both.
    QPointer<QWidget> page;
    QList<QPointF> draggedTo;
    shell.pushDetail(ShellNavigation::page(QStringLiteral("reader"), 0ms, false, [&] {
        page = new QWidget;
        auto *handle = new SelectionHandle(page, &frames);
        handle->setObjectName(QStringLiteral("end"));
        SelectionHandle::Config config;
        config.isStart = false;
        config.barOnLeft = false;
        config.canExpand = true;
        config.canContract = true;
        config.onDragTo = [&draggedTo](QPointF global) { draggedTo.append(global); };
        handle->setConfig(config);
        // Far enough from the left edge that the movements to the left stay within the 400 px
        // window.
        handle->move(250, 200);
        return page;
    }));
    shell.root->resize(400, 600);
    shell.root->show();
    // The mouse events below are sent to the native window, so it has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.root));
    frames.advance(100ms);
    ASSERT_TRUE(page);
    auto *handle = page->findChild<SelectionHandle *>(QStringLiteral("end"));
    ASSERT_TRUE(handle && handle->isVisible());
    // Going through the window lets Qt find the receiving widget as it does for a real mouse.
    // Events sent straight to the handle would skip the contest with the drawer's pan that this
    // test is about.
    QWindow *window = shell.root->windowHandle();

    // Down and to the left, mostly sideways, as a selection end is pulled onto the next
    // lines: pressed on the knob, every move reaches the handle; pressed beside it, the
    // same movement is the page's pan.
    const QPoint knob = handle->mapTo(shell.root, handle->knobRect().center().toPoint());
    const QPoint beside = knob + QPoint(-120, 150);
    for (const QPoint from : {knob, beside}) {
        SCOPED_TRACE(from == knob ? "on the knob" : "beside it");
        draggedTo.clear();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QPoint at = from;
        for (int step = 1; step <= 5; ++step) {
            // After five steps the pointer is 80 px to the left and 20 px down, four times as far
            // sideways as down, which is the direction the drawer's pan looks for.
            at = from + QPoint(-16 * step, 4 * step);
            QTest::mouseMove(window, at);
        }
        if (from == knob) {
            EXPECT_TRUE(handle->dragging());
            EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::None);
            ASSERT_FALSE(draggedTo.isEmpty());
            // The handle reports global positions, so the last point is mapped from the shell
            // before it is compared.
            EXPECT_EQ(draggedTo.last(), QPointF(shell.root->mapToGlobal(at)));
        } else {
            EXPECT_NE(host->dragKind(), DrawerHostShell::Drag::None);
            EXPECT_TRUE(draggedTo.isEmpty());
        }
        // The release and the 300 ms let a pan end and settle, so the second round does not start
        // in the middle of the first one's movement.
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        frames.advance(300ms);
        EXPECT_FALSE(handle->dragging());
    }
}

TEST(ReaderChromeTest, APressSurfaceShowsAQuickTapAndScalesAtOnceWithoutAnimations)
{
    FakeScheduler scheduler;
    ManualTickerProvider frames;
    int taps = 0;
    QList<bool> built;
    // The builder runs again whenever the pressed state changes, so the list of flags shows both
    // that it ran and for which state.
    PressSurface surface(
        [&built](bool pressed, bool) {
            built.append(pressed);
            return new QLabel(QStringLiteral("Commentary"));
        },
        [&taps] { ++taps; }, true, nullptr, &frames, &scheduler);
    surface.resize(200, 80);
    {
        ScopedMotionPolicy motion(false);
        TestSupport::sendMouse(&surface, QEvent::MouseButtonPress, QPointF(20, 20));
        // Released after only 60 ms, the tap counts at once, yet the surface still shows as
        // pressed. It stays so until another 110 ms have passed, so that even a quick tap can be
        // seen.
        scheduler.advance(60ms);
        TestSupport::sendMouse(&surface, QEvent::MouseButtonRelease, QPointF(20, 20));
        EXPECT_EQ(taps, 1);
        EXPECT_TRUE(surface.pressed());
        EXPECT_DOUBLE_EQ(surface.scale(), 0.98);
        // The content is built again for the press, after the event.
        TestSupport::pumpFrame();
        EXPECT_EQ(built.last(), true);
        scheduler.advance(110ms);
        EXPECT_FALSE(surface.pressed());
        EXPECT_DOUBLE_EQ(surface.scale(), 1.0);
        TestSupport::pumpFrame();
        EXPECT_EQ(built.last(), false);
        // With animations off any duration asked for becomes zero, which is why the scale above
        // jumped straight to 0.98.
        EXPECT_EQ(PressSurface::motion(110ms), 0ms);
    }

    // With animations on the scale eases over 110 ms.
    ScopedMotionPolicy motion(true);
    EXPECT_EQ(PressSurface::motion(110ms), 110ms);
    TestSupport::sendMouse(&surface, QEvent::MouseButtonPress, QPointF(20, 20));
    scheduler.advance(100ms);
    // Halfway through the 110 ms the scale lies strictly between 1 and 0.98. The next 60 ms bring
    // the total to 115, past the end, so it rests at exactly 0.98.
    frames.advance(55ms);
    EXPECT_GT(surface.scale(), 0.98);
    EXPECT_LT(surface.scale(), 1.0);
    frames.advance(60ms);
    EXPECT_DOUBLE_EQ(surface.scale(), 0.98);
    TestSupport::sendMouse(&surface, QEvent::MouseButtonRelease, QPointF(20, 20));
    // This press had been showing for a while, so it ends with the release and does not linger as
    // the quick tap did.
    EXPECT_FALSE(surface.pressed());
}

TEST(ReaderChromeTest, APressOnANestedPartIsClaimedAndTheNextOneShowsAgain)
{
    FakeScheduler scheduler;
    ManualTickerProvider frames;
    ScopedMotionPolicy motion(false);
    int taps = 0;
    // Each build makes a new label, so this always refers to the one from the latest build and
    // becomes null if that one is deleted.
    QPointer<QLabel> link;
    PressSurface surface(
        [&link](bool, bool) {
            auto *box = new QWidget;
            link = new QLabel(QStringLiteral("source"), box);
            link->setGeometry(0, 0, 60, 20);
            // Attached to the label, it claims presses there, so that the card around it does not
            // show them as its own.
            new CommentaryCardTapOwner(link);
            return box;
        },
        [&taps] { ++taps; }, true, nullptr, &frames, &scheduler);
    surface.resize(200, 80);
    surface.show();
    // The content has to be built and laid out before the label can be used.
    TestSupport::pumpFrame();
    // The label keeps its press (it accepts it) after claiming it.
    link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    TestSupport::sendMouse(link, QEvent::MouseButtonPress, QPointF(5, 5));
    TestSupport::pumpFrame();
    // 150 ms is longer than the 100 ms after which the press further down is showing, so a press
    // that was merely late would have appeared by now.
    scheduler.advance(150ms);
    EXPECT_FALSE(surface.pressed());
    // The claim holds for one press only. If it stayed, the next press on the card itself would be
    // ignored.
    EXPECT_FALSE(surface.tracker().claimed());

    // Well outside the label's 60 by 20 px, so this press belongs to the card.
    TestSupport::sendMouse(&surface, QEvent::MouseButtonPress, QPointF(150, 60));
    scheduler.advance(100ms);
    EXPECT_TRUE(surface.pressed());
    TestSupport::sendMouse(&surface, QEvent::MouseButtonRelease, QPointF(150, 60));
    EXPECT_EQ(taps, 1);
}

// A page of two colours under its leave layer: red above, blue below, until repainted.
class TwoTonePage : public QWidget
{
public:
    using QWidget::QWidget;
    // Only schedules the repaint; a test has to pump a frame or render the widget before the new
    // colours can be seen.
    void setColours(QColor top, QColor bottom)
    {
        m_top = top;
        m_bottom = bottom;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), height() / 2), m_top);
        // The lower part takes what the halving leaves over, so an odd height has no bare row: 601
        // gives 300 and 301.
        painter.fillRect(QRect(0, height() / 2, width(), height() - height() / 2), m_bottom);
    }

private:
    QColor m_top{0xc0, 0x39, 0x2b};
    QColor m_bottom{0x2c, 0x3e, 0x50};
};

// A page that fills its parent, with the leave layer created after it over the same parent, shown
// and painted once so that there is something to hold.
struct LeavingPage
{
    LeavingPage()
    {
        parent.resize(400, 600);
        page = new TwoTonePage(&parent);
        page->setGeometry(parent.rect());
        leave = new ReaderPageLeave(page, &parent, &frames);
        parent.show();
        TestSupport::pumpFrame();
    }
    // Renders the parent and not the page, so the result is what a reader would see: the page with
    // the leave layer on top of it.
    QColor pixel(QPointF at)
    {
        const QImage image = TestSupport::renderWidget(&parent);
        return image.pixelColor(at.toPoint());
    }

    // Declared before the parent, so the widgets are destroyed while the ticker they use still
    // exists.
    ManualTickerProvider frames;
    QWidget parent;
    TwoTonePage *page = nullptr;
    ReaderPageLeave *leave = nullptr;
};

TEST(ReaderChromeTest, ThePageLeaveHoldsOnlyWithAnimationsAndADropWithoutAHoldDoesNothing)
{
    LeavingPage page;
    {
        ScopedMotionPolicy motion(false);
        // Without animations there will be no fold, so the hold is refused and no snapshot is left
        // covering the page.
        EXPECT_FALSE(page.leave->hold());
        EXPECT_FALSE(page.leave->holding());
    }
    ScopedMotionPolicy motion(true);
    // A fold without a hold is the same as a drop: nothing shows.
    page.leave->fold(QRectF(page.parent.mapToGlobal(QPoint(360, 40)), QSizeF(30, 60)));
    EXPECT_FALSE(page.leave->holding());
    EXPECT_FALSE(page.leave->isVisible());

    ASSERT_TRUE(page.leave->hold());
    EXPECT_TRUE(page.leave->isVisible());
    // The layer can be found from the page alone, so code inside the page does not need a pointer
    // to it.
    EXPECT_EQ(ReaderPageLeave::maybeOf(page.page), page.leave);
    // The page beneath changes; the snapshot keeps showing the old one.
    page.page->setColours(QColor(0x27, 0xae, 0x60), QColor(0x27, 0xae, 0x60));
    TestSupport::pumpFrame();
    EXPECT_EQ(page.pixel(QPointF(200, 100)), QColor(0xc0, 0x39, 0x2b));
    // A second hold replaces the snapshot with the page as it is now.
    ASSERT_TRUE(page.leave->hold());
    EXPECT_EQ(page.pixel(QPointF(200, 100)), QColor(0x27, 0xae, 0x60));
    page.leave->drop();
    EXPECT_FALSE(page.leave->holding());
    EXPECT_FALSE(page.leave->isVisible());
}

TEST(ReaderChromeTest, HalfWayThroughTheFoldThePageShrinksTowardTheTabUnderALightDim)
{
    ScopedMotionPolicy motion(true);
    LeavingPage page;
    ASSERT_TRUE(page.leave->hold());
    // The page beneath turns white: what shows around the folding snapshot is it, dimmed.
    page.page->setColours(Qt::white, Qt::white);
    const QRect tab(360, 40, 30, 60);
    // The fold takes its target in global coordinates, so the tab's corner is mapped from the
    // parent first; its size stays as it is.
    page.leave->fold(QRectF(page.parent.mapToGlobal(tab.topLeft()), QSizeF(tab.size())));
    ASSERT_TRUE(page.leave->folding());
    page.frames.advance(1ms);
    // 1 + 209 = 210 ms brings the animation to its middle, within 0.01 of 0.5. The pixel checks
    // below hold only around this point.
    page.frames.advance(209ms);
    const double v = page.leave->animation().value();
    ASSERT_NEAR(v, 0.5, 0.01);
    const QImage grab = TestSupport::renderWidget(&page.parent);
    TestSupport::saveGrab(grab, "reader_page_leave_half_way");
    // Dimmed page beneath at the far corner: white under black at about 0.04.
    const QColor beneath = grab.pixelColor(10, 590);
    // 255 × 0.96 = 244.8, and the tolerance of 3 accepts red values from 242 to 247.
    EXPECT_NEAR(beneath.red(), 255 * (1 - 0.04), 3);
    // The snapshot's red top half is now inside the shrunk page, right of the middle.
    EXPECT_EQ(grab.pixelColor(290, 60), QColor(0xc0, 0x39, 0x2b));
    // Where the page stood before, left of the shrunk page, the page beneath shows.
    EXPECT_NEAR(grab.pixelColor(100, 300).red(), 255 * (1 - 0.04), 3);
    // Enough frames for the rest of the fold. The layer then lets go of its snapshot and hides by
    // itself, without a call to drop.
    page.frames.advanceInFrames(300ms);
    EXPECT_FALSE(page.leave->holding());
    EXPECT_FALSE(page.leave->isVisible());
}

TEST(ReaderChromeTest, TheCoachmarkTakesPressesAroundTheSpotAndLetsThemThroughInside)
{
    QWidget window;
    window.resize(420, 800);
    int pressesBelow = 0;
    // Stands in for the reading page. It handles the press itself and does not pass it on to the
    // base class, so a press is counted once.
    struct Below : QWidget
    {
        int *count;
        Below(QWidget *parent, int *count)
            : QWidget(parent)
            , count(count)
        { }
        void mousePressEvent(QMouseEvent *) override { ++*count; }
    };
    auto *below = new Below(&window, &pressesBelow);
    below->setGeometry(window.rect());
    ManualTickerProvider frames;
    // Created after the page below it and therefore stacked above it; without its opening it would
    // take every press in the window.
    auto *coachmark = new BibleWordVerseCoachmark(&window, &frames);
    coachmark->setSpot(QRectF(24, 160, 372, 70));
    window.show();
    TestSupport::pumpFrame();
    // The spot covers x 24 to 396 and y 160 to 230. The first point lies inside it, the second
    // above it and the third to its left, so only the first finds the page.
    EXPECT_EQ(window.childAt(QPoint(200, 190)), below);
    EXPECT_EQ(window.childAt(QPoint(200, 100)), coachmark);
    EXPECT_EQ(window.childAt(QPoint(10, 190)), coachmark);
    TestSupport::click(&window, QPointF(200, 190));
    TestSupport::click(&window, QPointF(200, 500));
    // Of the two clicks only the one at 190 reaches the page; the one at 500 is below the spot and
    // stops at the coachmark.
    EXPECT_EQ(pressesBelow, 1);
    // The card sits below the arrow, 22 + 56 + 12 under the spot.
    EXPECT_DOUBLE_EQ(coachmark->cardBox().top(), 230 + 22 + 56 + 12);
    EXPECT_DOUBLE_EQ(coachmark->cardBox().left(), 24);
    EXPECT_DOUBLE_EQ(coachmark->arrowBox().top(), 230 + 22);
    TestSupport::saveGrab(TestSupport::renderWidget(&window), "coachmark_overlay");
}

TEST(ReaderChromeTest, TheRibbonPainterFillsTheSwallowTail)
{
    QImage image(QSize(20, 30), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        SwallowTailPainter{QColor(0xA3202C), 0.25, 4.5, 2.0}.paint(painter, QRectF(2, 2, 16, 20));
    }
    // Inside the sides, below the foot (the points), and the notch left white.
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0xA3202C));
    // The rectangle ends at y 22, so row 24 is filled only because the two points reach below it,
    // while the middle of the tail stays open.
    EXPECT_EQ(image.pixelColor(3, 24), QColor(0xA3202C));
    EXPECT_EQ(image.pixelColor(10, 25), QColor(Qt::white));
    // A ribbon repaints when its colour, tail or radius change, not for the notch.
    const SwallowTailPainter flag{QColor(0xA3202C), 0.25, 4.5, 2.0};
    // Only the second value differs here, 0.3 against 0.25, and that alone asks for no repaint; in
    // the next line the third goes from 4.5 to 0 and does.
    EXPECT_FALSE(flag.shouldRepaint(SwallowTailPainter{QColor(0xA3202C), 0.3, 4.5, 2.0}));
    EXPECT_TRUE(flag.shouldRepaint(SwallowTailPainter{QColor(0xA3202C), 0.25, 0.0, 2.0}));
}

} // namespace
