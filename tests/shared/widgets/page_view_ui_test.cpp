/*
 * Drives a five-page view through its controller with synthetic mouse events and hand-advanced
 * frames. A rig owns the window, view and controller, counts how often each page is built and
 * records page changes. The tests show the rig first, since the controller has no position before
 * that, then drag, animate or jump and compare positions, changes and builds.
 */
#include "shared/widgets/page_view.h"

#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The page builders and the change handler capture `this`, so a rig must stay where it was made
// and not be copied or moved. The window is declared after the frames and the controller, so it is
// destroyed before them.
struct PagerRig
{
    PagerRig()
        : controller(1, nullptr)
    {
        QList<PageView::PageBuilder> builders;
        for (int i = 0; i < 5; ++i) {
            builders << [this, i] {
                ++built[i];
                return new QWidget;
            };
        }
        pages = new PageView(builders, 1, &window, &frames);
        controller.attach(pages);
        QObject::connect(&controller, &PageController::pageChanged, [this](int page) { changes << page; });
    }
    void show()
    {
        // At a width of 400, a drag of `dx` is worth dx / 400 of a page.
        window.resize(400, 300);
        pages->setGeometry(window.rect());
        window.show();
        TestSupport::pumpFrame();
    }
    // A drag of the pointer by `dx`, not let go.
    void dragBy(double dx)
    {
        TestSupport::sendMouse(pages, QEvent::MouseButtonPress, QPointF(200, 150));
        for (int i = 1; i <= 8; ++i) {
            // Eight equal steps make a gradual drag: for -240 the pointer goes 170, 140 and so on
            // to -40. Leaving the view is fine, as the events are sent straight to it.
            TestSupport::sendMouse(pages, QEvent::MouseMove, QPointF(200 + dx * i / 8, 150), Qt::LeftButton);
        }
    }
    void letGo()
    {
        // The release is at x = 0 whatever the drag was, so the expected pages hold only if
        // settling goes by the last move and not by the release point.
        TestSupport::sendMouse(pages, QEvent::MouseButtonRelease, QPointF(0, 150));
        frames.advanceInFrames(400ms);
    }

    ManualTickerProvider frames;
    PageController controller;
    QWidget window;
    PageView *pages;
    int built[5] = {};
    QList<int> changes;
};

} // namespace

TEST(PageView, TheControllerHasNoPageUntilItsViewIsShown)
{
    PagerRig rig;
    EXPECT_FALSE(rig.controller.hasClients());
    // The position is an optional: empty until the view is shown, though the initial page is
    // already known.
    EXPECT_FALSE(rig.controller.position());
    EXPECT_EQ(rig.controller.state().initialPage, 1);
    EXPECT_FALSE(rig.controller.state().hasPage());
    rig.show();
    EXPECT_TRUE(rig.controller.state().hasPage());
    EXPECT_EQ(*rig.controller.position(), 1);
}

TEST(PageView, ADragFollowsThePointerChangesPageHalfWayAndSnapsWhenLetGo)
{
    ScopedMotionPolicy motion(true);
    struct Case
    {
        double dx;
        // While held, and where it settles.
        QList<int> heldChanges;
        double settled;
    };
    const Case cases[] = {
        // A little way: back where it was.
        {-40, {}, 1},
        // A fifth of the width carries on to the next page, though short of half way.
        {-100, {}, 2},
        // Past half way the page has changed before the pointer is let go.
        {-240, {2}, 2}, {260, {0}, 0},
    };
    for (const Case &c : cases) {
        PagerRig rig;
        rig.show();
        rig.dragBy(c.dx);
        // Dragging left moves forward: -100 gives 1 + 100 / 400 = 1.25, and 260 gives 0.35.
        EXPECT_NEAR(*rig.controller.position(), 1 - c.dx / 400, 0.01) << c.dx;
        EXPECT_EQ(rig.changes, c.heldChanges) << c.dx;
        rig.letGo();
        EXPECT_DOUBLE_EQ(*rig.controller.position(), c.settled) << c.dx;
        EXPECT_EQ(rig.pages->currentPage(), int(c.settled));
    }

    PagerRig upright;
    upright.show();
    TestSupport::sendMouse(upright.pages, QEvent::MouseButtonPress, QPointF(200, 100));
    // A pull of 5 px across and 100 px down is mostly vertical, so the pager must leave it alone.
    TestSupport::sendMouse(upright.pages, QEvent::MouseMove, QPointF(205, 200), Qt::LeftButton);
    EXPECT_EQ(*upright.controller.position(), 1);
    EXPECT_FALSE(upright.pages->isDragging());
}

// With motion off, animateToPage arrives without a frame being advanced, and reports page 4 alone,
// not the pages passed on the way.
TEST(PageView, PagesAreBuiltNextToTheOneInViewAndKept)
{
    ScopedMotionPolicy motion(false);
    PagerRig rig;
    rig.show();
    EXPECT_EQ(rig.built[0] + rig.built[1] + rig.built[2], 3);
    EXPECT_EQ(rig.built[4], 0);
    rig.controller.animateToPage(4, 300, Curve());
    EXPECT_EQ(rig.changes, QList<int>{4});
    rig.controller.jumpToPage(0);
    // Every page came once and stayed.
    for (int count : rig.built) {
        // At most one, not exactly one, since a page that never came near the view may stay
        // unbuilt.
        EXPECT_LE(count, 1);
    }
    EXPECT_TRUE(rig.pages->isBuilt(1));
    EXPECT_FALSE(rig.pages->page(4)->isVisible());
}
