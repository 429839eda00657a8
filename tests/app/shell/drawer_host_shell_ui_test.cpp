/*
 * Checks how the drawer host turns pointer drags into either a moving drawer or a back swipe, and
 * when it must do neither. The fixture puts the host into a 400 x 600 window, sends mouse events
 * to that window and advances the animations by hand. Drawer progress is read from the shared
 * `DrawerAnimationStore`, back progress from the surface that `BackSwipeRegistry` holds for a
 * page. Since that store outlives each test, a test has to leave the drawer closed and its
 * gestures ended.
 */
#include "app/shell/drawer_host_shell.h"

#include "features/bible/presentation/widgets/drawer/bible_drawer.h"
#include "services/preferences/preference_store.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/root_back_swipe.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/shell_navigation_fixture.h"
#include "shared/widgets/shell_window.h"
#include "test_support.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

class DrawerHostTest : public ::testing::Test
{
protected:
    // With no value the preference stays untouched, so `DrawerHostTest` covers the default side,
    // the left. The choice is made in the constructor because `SetUp()` builds the host from these
    // preferences.
    explicit DrawerHostTest(std::optional<bool> onRight = std::nullopt)
        : preferences(prefs)
    {
        if (onRight) {
            preferences.setDrawerOnRight(*onRight);
        }
    }

    void SetUp() override
    {
        shell = std::make_unique<ShellNavigation>(frames, [this](Navigator *outer, NavigationState &state) {
            DrawerHostDeps deps;
            deps.ticker = &frames;
            deps.preferences = &preferences;
            host = new DrawerHostShell(outer, state, deps);
            return host;
        });
        shell->root->resize(400, 600);
        shell->root->show();
        // The window must be exposed and active before a test sends input to it, above all the
        // Escape and Alt+Left keys.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell->root));
        shell->root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shell->root));
    }

    void TearDown() override
    {
        // The store is a singleton. A test that fails halfway through a pinch or a selection would
        // otherwise leave the next test's drags blocked.
        store().endPinchGesture();
        store().endTextSelection();
        QCoreApplication::processEvents();
    }

    DrawerAnimationStore &store() { return DrawerAnimationStore::instance(); }
    // Mouse events go to the `QWindow`, so Qt itself finds the widget under the pointer and the
    // edge strips have to catch their own drags.
    QWindow *window() { return shell->root->windowHandle(); }

    // Presses, moves a quarter of the way and then to the end: from x 390 to 290 the stop is at (3
    // * 390 + 290) / 4 = 365. The button stays down so that the caller can check the drag in
    // progress, and the caller has to release it.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window(), (from * 3 + to) / 4);
        QTest::mouseMove(window(), to);
    }
    QPointF global(QPoint local) { return shell->root->mapToGlobal(QPointF(local)); }

    // Advances exactly the 240 ms of the page's transition, so the page has fully entered when it
    // is returned.
    PageRoute *enteredDetail()
    {
        PageRoute *detail = shell->pushDetail(ShellNavigation::page(QStringLiteral("detail"), 240ms));
        frames.advance(240ms);
        return detail;
    }

    MemoryPreferenceStore prefs;
    NavigationPreferencesStore preferences;
    ManualTickerProvider frames;
    std::unique_ptr<ShellNavigation> shell;
    DrawerHostShell *host = nullptr;
};

class RightDrawerHostTest : public DrawerHostTest
{
protected:
    RightDrawerHostTest()
        : DrawerHostTest(true)
    { }
};

} // namespace

TEST_F(RightDrawerHostTest, ALeftwardDragFromTheRightEdgeOpensTheDrawerWithTheFinger)
{
    ASSERT_TRUE(host->onRight());
    EXPECT_EQ(host->edgeStrip()->geometry(), QRect(380, 0, 20, 600));
    EXPECT_TRUE(host->backStrip()->isVisible());
    // Closed: the panel lies exactly its width beyond the right edge.
    EXPECT_EQ(host->panel()->geometry(), QRect(400, 0, 300, 600));

    drag(QPoint(390, 300), QPoint(290, 300));
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::Drawer);
    // The finger moved 100 px for half the progress, so full travel takes 200 px here, less than
    // the panel's width of 300.
    EXPECT_DOUBLE_EQ(store().dragProgress(), 0.5);
    EXPECT_GT(host->page()->tilt(), 0.0);
    EXPECT_FALSE(host->page()->child()->isVisible()); // the picture moves, the page is blocked
    // The last argument makes QTest wait 200 ms before the release, so the finger rests before it
    // lifts. From half open the drawer goes on to open.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(290, 300), 200);
    frames.advance(200ms);
    EXPECT_TRUE(store().isDrawerOpen());
    EXPECT_EQ(host->panel()->geometry(), QRect(100, 0, 300, 600));

    // A tap on the page closes a fully open drawer; Escape closes one too.
    QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(50, 300));
    frames.advance(200ms);
    EXPECT_EQ(store().dragProgress(), 0.0);
    EXPECT_TRUE(host->page()->child()->isVisible());
    store().openDrawer();
    frames.advance(200ms);
    QTest::keyClick(window(), Qt::Key_Escape);
    frames.advance(200ms);
    EXPECT_EQ(store().dragProgress(), 0.0);
}

TEST_F(DrawerHostTest, OnTheLeftARightwardEdgeDragOverAPageThatCanGoBackIsABackSwipe)
{
    // With the drawer on the left, one edge serves both gestures and the separate back strip is
    // not shown.
    EXPECT_FALSE(host->backStrip()->isVisible());
    EXPECT_EQ(host->panel()->geometry(), QRect(-300, 0, 300, 600));
    PageRoute *detail = enteredDetail();

    drag(QPoint(10, 300), QPoint(110, 300));
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::Back);
    EXPECT_EQ(store().dragProgress(), 0.0);
    // A back swipe is measured against the whole page width: 100 of 400 px is 0.25, while the same
    // drag would move the drawer by 0.5.
    EXPECT_DOUBLE_EQ(BackSwipeRegistry::instance().surfaceOf(detail)->value(), 0.25);

    // A pinch takes over: the back swipe is cancelled and the page settles back.
    store().startPinchGesture();
    // The host reacts to the pinch on the next move. The button is still down, so the drag turns
    // inert rather than ending, and the later release must neither pop the page nor move the
    // drawer.
    QTest::mouseMove(window(), QPoint(150, 300));
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::Inert);
    frames.advance(300ms);
    EXPECT_FALSE(host->driver().active());
    EXPECT_EQ(BackSwipeRegistry::instance().surfaceOf(detail)->value(), 0.0);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(150, 300));
    EXPECT_EQ(store().dragProgress(), 0.0);
    EXPECT_EQ(shell->outer->topRoute(), detail);
    store().endPinchGesture();

    // On a page with a menu button the same drag opens the drawer.
    auto *mark = new PageMenuMark(nullptr, detail->page());
    // A child added to a parent that is already visible stays hidden until it is shown.
    mark->show();
    drag(QPoint(10, 300), QPoint(70, 300));
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::Drawer);
    // 60 px of the 200 px travel.
    EXPECT_DOUBLE_EQ(store().dragProgress(), 0.3);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(70, 300), 300);
    frames.advance(200ms);
    store().closeDrawer();
    frames.advance(200ms);

    // While text is selected drags do not move the drawer.
    store().startTextSelection();
    drag(QPoint(10, 300), QPoint(110, 300));
    EXPECT_EQ(store().dragProgress(), 0.0);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(110, 300));
}

TEST_F(DrawerHostTest, ThePageTiltsAboutItsDrawerSideEdgeInPerspective)
{
    store().controller()->setValue(1.0);
    DrawerTiltedPage *page = host->page();
    const QTransform transform = page->pageTransform();
    // The pivot (the left edge's centre) ends up the drawer's width to the right.
    EXPECT_NEAR(transform.map(QPointF(0, 300)).x(), 300.0, 1e-3);
    EXPECT_NEAR(transform.map(QPointF(0, 300)).y(), 300.0, 1e-3);
    // The right edge's centre: turned by 0.8 rad, scaled by 0.82, moved, then seen in
    // perspective (w = 1 + 0.001 z).
    const double x = 400 * std::cos(0.8) * 0.82 + 300;
    // `z` is about -235, so w is about 0.765 and the edge, at x of about 528.5 before the
    // perspective, is drawn near 691. The edge away from the drawer thus swings towards the
    // viewer.
    const double z = -400 * std::sin(0.8) * 0.82;
    EXPECT_NEAR(transform.map(QPointF(400, 300)).x(), x / (1 + 0.001 * z), 1e-2);
    store().controller()->setValue(0.0);
    EXPECT_TRUE(page->pageTransform().isIdentity());
}

TEST_F(DrawerHostTest, OnTheDesktopShellThePageStandsAloneWithoutStripsOrPanel)
{
    shell->root->resize(1200, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(host->edgeStrip()->isVisible());
    EXPECT_FALSE(host->backStrip()->isVisible());
    EXPECT_FALSE(host->panel()->isVisible());
    EXPECT_FALSE(host->indicator()->isVisible());
    // Sets the progress directly to show that the page ignores the store at this width. It goes
    // back to 0 before the drag, which must find a closed drawer.
    store().controller()->setValue(0.5);
    EXPECT_EQ(host->page()->tilt(), 0.0);
    EXPECT_TRUE(host->page()->child()->isVisible());
    store().controller()->setValue(0.0);
    drag(QPoint(5, 300), QPoint(200, 300));
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::None);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(200, 300));
}

TEST_F(DrawerHostTest, APagerPulledPastItsFirstPageHandsOverToTheBackSwipe)
{
    PageRoute *detail = enteredDetail();
    // A bare widget is enough, as it only tells the host which pager the notifications come from.
    QWidget pager;
    pager.show();
    PagerScrollNotification pull;
    pull.kind = PagerScrollNotification::Kind::Overscroll;
    pull.pager = &pager;
    pull.dragGlobal = global(QPoint(150, 300));
    pull.dragDeltaX = 4;
    host->onPagerScroll(pull);
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::Back);

    PagerScrollNotification move = pull;
    move.kind = PagerScrollNotification::Kind::Update;
    move.dragGlobal = global(QPoint(350, 300));
    host->onPagerScroll(move);
    // The finger is at 350 after starting at 150: 200 of 400 px.
    EXPECT_DOUBLE_EQ(BackSwipeRegistry::instance().surfaceOf(detail)->value(), 0.5);

    PagerScrollNotification end;
    end.kind = PagerScrollNotification::Kind::End;
    end.pager = &pager;
    end.endVelocityX = 800; // 2 widths/s: pops
    host->onPagerScroll(end);
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::None);
    frames.advance(300ms);
    EXPECT_NE(shell->outer->topRoute(), detail);

    // A leftward pull, or one outside a tab bar view, starts nothing.
    enteredDetail();
    // A new detail page was pushed first, so there is something to go back to and only the
    // direction can stop the swipe.
    pull.dragDeltaX = -4;
    host->onPagerScroll(pull);
    // The direction is valid again, which leaves the tab bar flag as the only reason to refuse.
    pull.dragDeltaX = 4;
    pull.insideTabBarView = false;
    host->onPagerScroll(pull);
    EXPECT_EQ(host->dragKind(), DrawerHostShell::Drag::None);
}

TEST_F(DrawerHostTest, TheRootBackSwipeOffersOnlyRootPagesThatGoBackBelowTheDesktopWidth)
{
    RootBackSwipe root(*shell, frames, shell->root);
    root.resize(shell->root->size());
    root.show();
    EXPECT_EQ(root.edge()->width(), 20);
    setSafeAreaInsets(shell->root, QMarginsF(32, 0, 0, 0));
    // The one-pixel change makes the swipe lay itself out again with the new inset. The edge
    // becomes 32 px wide, not 20 + 32.
    root.resize(400, 599);
    EXPECT_EQ(root.edge()->width(), 32);
    setSafeAreaInsets(shell->root, QMarginsF());

    EXPECT_EQ(root.offered(), nullptr); // a tab root: the drawer
    PageRoute *detail = enteredDetail();
    EXPECT_EQ(root.offered(), nullptr); // depth 1 belongs to the drawer host
    PageRoute *legal = shell->pushRootPage(ShellNavigation::page(QStringLiteral("legal"), 240ms));
    frames.advance(240ms);
    EXPECT_TRUE(isTarget<SlideBackTarget>(root.offered()));
    shell->root->resize(1180, 800);
    EXPECT_EQ(root.offered(), nullptr);
    shell->root->resize(400, 600);

    // Alt+Left goes back as a completed swipe would: the root page, then the detail page.
    QTest::keyClick(window(), Qt::Key_Left, Qt::AltModifier);
    // The route is off the stack as soon as the key is handled; the frames advanced next only
    // finish its animation.
    EXPECT_NE(shell->root->topRoute(), legal);
    frames.advance(240ms);
    --shell->rootPages;
    // The mouse's back button takes the same step back as Alt+Left, now on the detail page.
    QTest::mouseClick(window(), Qt::BackButton, {}, QPoint(200, 300));
    EXPECT_NE(shell->outer->topRoute(), detail);
}

// The closed drawer's book list is not part of a start: the drawer is made as it first
// starts to open, below the desktop width and in a window narrowed from the desktop shell.
TEST_F(DrawerHostTest, TheDrawerIsMadeWhenItFirstOpens)
{
    // A real wait, not ticker time, so a drawer built by a short timer after the start would be
    // caught here.
    QTest::qWait(50);
    EXPECT_EQ(host->panel()->drawer(), nullptr);
    drag(QPoint(5, 300), QPoint(105, 300));
    ASSERT_NE(host->panel()->drawer(), nullptr);
    EXPECT_EQ(host->panel()->drawer()->geometry(), host->panel()->rect());
    EXPECT_TRUE(host->panel()->drawer()->isVisible());
    // The release is back at the x where the drag began, so the drawer closes again before the
    // second shell is built.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(5, 300), 200);
    frames.advance(200ms);

    DrawerHostShell *wide = nullptr;
    ShellNavigation desktop(frames, [this, &wide](Navigator *outer, NavigationState &state) {
        DrawerHostDeps deps;
        deps.ticker = &frames;
        deps.preferences = &preferences;
        wide = new DrawerHostShell(outer, state, deps);
        return wide;
    });
    desktop.root->resize(1300, 800);
    desktop.root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.root));
    EXPECT_EQ(wide->panel()->drawer(), nullptr);

    desktop.root->resize(400, 800);
    ASSERT_FALSE(useDesktopShell(wide));
    // Narrowing the window does not build the drawer by itself; opening it does.
    EXPECT_EQ(wide->panel()->drawer(), nullptr);
    store().openDrawer();
    frames.advance(200ms);
    ASSERT_NE(wide->panel()->drawer(), nullptr);
    EXPECT_TRUE(wide->panel()->drawer()->isVisible());
    store().closeDrawer();
    frames.advance(200ms);
}
