/*
 * Exercises the menu button, the swipe zone, the side panel that is swiped away, and the sheet
 * that comes down from the top. The button and the zone act on one DrawerAnimationStore shared by
 * the whole process, so the fixture gives it a fresh ticker before each test and puts it back to
 * closed afterwards. The side panel reports through a callback and the top sheet lives as a route
 * on a navigator. Time moves only as the manual ticker is advanced.
 */
#include "shared/widgets/drawer_openers.h"

#include "services/preferences/preference_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/navigator.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The store outlives each test, but the ticker does not. The destructor body therefore resets
// selection and drawer position while `frames` still exists; left out, the next test could start
// with an open drawer or a disabled button.
class DrawerOpenersTest : public ::testing::Test
{
protected:
    DrawerOpenersTest() { store().initializeController(frames); }
    ~DrawerOpenersTest() override
    {
        store().endTextSelection();
        store().controller()->setValue(0);
        QCoreApplication::processEvents();
    }
    static DrawerAnimationStore &store() { return DrawerAnimationStore::instance(); }

    ManualTickerProvider frames;
};

// Records the moves that reach it, as a scrolling view would use them.
struct MoveRecorder : QWidget
{
    QList<int> xs;
    // QWidget's own handler would ignore the press and pass it to the parent. This one leaves the
    // event accepted, so the moves that follow come here too. Releases are not recorded.
    void mousePressEvent(QMouseEvent *event) override { xs << int(event->position().x()); }
    void mouseMoveEvent(QMouseEvent *event) override { xs << int(event->position().x()); }
};

} // namespace

TEST_F(DrawerOpenersTest, TheToggleOpensTheDrawerAndSaysWhyItIsDisabledDuringSelection)
{
    QWidget window;
    window.resize(400, 300);
    auto *header = new DrawerToggleButton(false, &window);
    auto *floating = new DrawerToggleButton(true, &window);
    floating->move(100, 0);
    window.show();

    ASSERT_NE(header->button(), nullptr);
    EXPECT_EQ(header->button()->size(), QSize(44, 44));
    EXPECT_EQ(header->button()->toolTip(), QStringLiteral("Open menu"));
    // Both variants have a button, but only the one in the header sits inside a PageMenuMark.
    EXPECT_NE(qobject_cast<PageMenuMark *>(header->button()->parentWidget()), nullptr);
    EXPECT_EQ(qobject_cast<PageMenuMark *>(floating->button()->parentWidget()), nullptr);
    EXPECT_EQ(floating->objectName(), QStringLiteral("duo-floating-menu"));

    header->button()->click();
    // 200 ms is enough for the drawer to run its whole way, in either direction.
    frames.advance(200ms);
    EXPECT_TRUE(store().isDrawerOpen());
    header->button()->click();
    frames.advance(200ms);
    EXPECT_EQ(store().dragProgress(), 0.0);

    store().startTextSelection();
    // The button picks up the change of selection through the event loop, so its state is checked
    // only after the events ran.
    QCoreApplication::processEvents();
    EXPECT_FALSE(header->button()->isEnabled());
    EXPECT_EQ(header->button()->toolTip(), QStringLiteral("Menu disabled during text selection"));
    // click() does nothing on a disabled button, so the drawer must stay at exactly 0.
    header->button()->click();
    frames.advance(200ms);
    EXPECT_EQ(store().dragProgress(), 0.0);

    // On the desktop shell there is no button at all.
    window.resize(1200, 300);
    QCoreApplication::processEvents();
    // The widget remains but drops its button, so ask button() again after a resize instead of
    // keeping the pointer.
    EXPECT_EQ(header->button(), nullptr);
}

TEST_F(DrawerOpenersTest, TheOpenZoneTakesRightwardDragsAndLeavesLeftwardOnesToTheViewBelow)
{
    MemoryPreferenceStore prefs;
    NavigationPreferencesStore preferences(prefs);
    auto *below = new MoveRecorder;
    DrawerSwipeOpenZone zone(below, &preferences);
    zone.resize(400, 200);
    zone.show();
    // The mouse events below go to the native window, which must exist and be exposed first. This
    // way Qt itself picks the receiver, and the zone has to step in as it would in use.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zone));
    QWindow *window = zone.windowHandle();

    // Leftward: 18 px decide, and every move still reaches the view below.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(200, 100));
    // 9 px from the press, still undecided; the next move, at 182, makes the 18.
    QTest::mouseMove(window, QPoint(191, 100));
    QTest::mouseMove(window, QPoint(182, 100));
    QTest::mouseMove(window, QPoint(150, 100));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(below->xs, (QList<int>{200, 191, 182, 150}));
    EXPECT_FALSE(store().dragging());

    // Rightward: from the 18th pixel on the drawer store has the drag.
    below->xs.clear();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(window, QPoint(110, 100));
    QTest::mouseMove(window, QPoint(118, 100));
    EXPECT_TRUE(store().dragging());
    QTest::mouseMove(window, QPoint(160, 100));
    EXPECT_GT(store().dragProgress(), 0.0);
    // 110 is only 10 px from the press and still reached the view. 118 completes the 18, so that
    // move and the one to 160 went to the drawer alone.
    EXPECT_EQ(below->xs, (QList<int>{100, 110}));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(160, 100));
    EXPECT_FALSE(store().dragging());
    // The drag left the drawer partly open; the next part needs it closed.
    store().controller()->setValue(0);

    // With the drawer on the right and no host above, nothing is recognised.
    preferences.setDrawerOnRight(true);
    EXPECT_FALSE(zone.recognizes());
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(window, QPoint(160, 100));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(160, 100));
    EXPECT_FALSE(store().dragging());
}

TEST_F(DrawerOpenersTest, TheSidePanelIsDismissedByDistanceOrSpeedAndOtherwiseReturns)
{
    struct Case
    {
        double dragged;
        // Empty means that no speed is known and distance alone decides, which is not the same as
        // a speed of 0.
        std::optional<double> velocity;
        bool dismissed;
    };
    // The panel is 300 px wide, so a third is 100: at 100 it returns, at 101 it goes. A rightward
    // speed must exceed 700, so 701 dismisses after only 10 px while 700 does not.
    const Case cases[] = {
        {100, std::nullopt, false},
        {101, std::nullopt, true},
        {150, -800, false}, // a leftward fling returns even past a third
        {10, 701, true},
        {10, 700, false},
        {-50, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dragged);
        int dismissals = 0;
        SwipeDismissSidePanel panel([&] { ++dismissals; }, new QLabel(QStringLiteral("panel")), nullptr, &frames);
        panel.resize(300, 400);
        panel.dragUpdate(c.dragged);
        // A leftward drag cannot pull the panel past its resting place: -50 gives 0.
        EXPECT_EQ(panel.offset(), std::max(0.0, c.dragged));
        panel.dragEnd(c.velocity);
        EXPECT_EQ(dismissals, c.dismissed ? 1 : 0);
        if (c.dismissed) {
            // Once dismissed, the panel ignores further drags. A speed of 2000 would otherwise
            // call back a second time.
            panel.dragUpdate(40);
            panel.dragEnd(2000);
            EXPECT_EQ(dismissals, 1);
        } else {
            frames.advance(200ms);
            EXPECT_EQ(panel.offset(), 0.0);
        }
    }
}

TEST_F(DrawerOpenersTest, TheTopSheetSlidesDownOverABarrierThatDoesNotCloseIt)
{
    Navigator navigator(frames);
    navigator.resize(400, 600);
    navigator.push(new PageRoute([](PageRoute &) { return new QLabel(QStringLiteral("page")); }));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));

    showTopSheet(
        navigator.topRoute()->view(),
        [] {
            auto *tall = new QLabel(QStringLiteral("sheet"));
            // Taller than the 600 px navigator on purpose, so that the height limit takes effect:
            // 70 % of 600 is 420.
            tall->setMinimumHeight(900);
            return tall;
        },
        QStringLiteral("Filters"));
    auto *route = qobject_cast<PopupRoute *>(navigator.topRoute());
    ASSERT_NE(route, nullptr);
    // QColor stores alpha in 16 bits, so 0.45 comes back slightly off. The tolerance allows that
    // but not an alpha rounded to 8 bits, 115 / 255 = 0.451.
    EXPECT_NEAR(route->options().barrierColor.alphaF(), 0.45, 1e-4);
    EXPECT_EQ(route->transitionDuration(), 240ms);
    EXPECT_EQ(route->view()->accessibleName(), QStringLiteral("Filters"));
    QWidget *sheet = route->content();
    EXPECT_EQ(sheet->geometry(), QRect(0, -420, 400, 420)); // at most 70 % high, above its place
    frames.advance(240ms);
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 400, 420));

    // y = 500 is below the sheet's 420 px, so the click lands on the barrier; only Escape takes
    // the sheet away.
    QTest::mouseClick(navigator.windowHandle(), Qt::LeftButton, {}, QPoint(200, 500));
    EXPECT_EQ(navigator.topRoute(), route);
    QTest::keyClick(route->view(), Qt::Key_Escape);
    EXPECT_NE(navigator.topRoute(), route);
}
