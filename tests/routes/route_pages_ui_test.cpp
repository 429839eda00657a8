/*
 * Checks how nested pages move and what surrounds them: the geometry of the growing clip, the
 * transition lengths, the back-swipe carrier, the scaffold a page gains with the window's width,
 * and the mark left by opening from the menu. The geometry test calls expandFrameAt with plain
 * numbers. The others build an AppShell, push locations on its router and inspect the route on top
 * of a navigator. Animations follow the frame clock held in the fixture's stores, so a test
 * advances it by hand to stop midway, or calls settle to reach the end.
 */
#include "app_shell_fixture.h"

#include "app/shell/desktop_navigation_rail.h"
#include "app/shell/desktop_shell.h"
#include "shared/navigation/opened_from_menu.h"
#include "shared/widgets/back_swipe_transition.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Gives null when the top route is of another kind than PageRoute.
PageRoute *topPage(Navigator *navigator)
{
    return qobject_cast<PageRoute *>(navigator->topRoute());
}

} // namespace

TEST(ExpandFrame, GrowsFromTheOriginWithAShrinkingRadiusFadingInEarly)
{
    const QSizeF area(400, 800);
    // No origin: a 44-pixel circle centred 92 px above the bottom edge.
    ExpandFrame start = expandFrameAt(area, std::nullopt, 0.0, false);
    // The centre is (400 / 2, 800 - 92) = (200, 708); taking off the 22 px radius gives the corner
    // (178, 686).
    EXPECT_EQ(start.origin, QRectF(178, 686, 44, 44));
    EXPECT_EQ(start.clip, start.origin);
    EXPECT_DOUBLE_EQ(start.radius, 22);
    EXPECT_DOUBLE_EQ(start.opacity, 0);
    EXPECT_DOUBLE_EQ(start.scale, 0.92);
    // The page scales about the centre of its origin, so it seems to come out of that circle.
    EXPECT_EQ(start.scaleCentre, QPointF(200, 708));

    const ExpandFrame end = expandFrameAt(area, std::nullopt, 1.0, false);
    EXPECT_EQ(end.clip, QRectF(0, 0, 400, 800));
    EXPECT_DOUBLE_EQ(end.radius, 0);
    EXPECT_DOUBLE_EQ(end.scale, 1);

    // Fully opaque from 45 % on; the radius is half the origin's short side.
    const QRectF origin(20, 30, 96, 60);
    EXPECT_DOUBLE_EQ(expandFrameAt(area, origin, 0.45, false).opacity, 1);
    EXPECT_LT(expandFrameAt(area, origin, 0.2, false).opacity, 1);
    // The short side is the height here, 60, so the radius starts at 30.
    EXPECT_DOUBLE_EQ(expandFrameAt(area, origin, 0.0, false).radius, 30);

    // Under a back swipe growth and scale follow the value linearly; otherwise eased.
    const ExpandFrame linear = expandFrameAt(area, origin, 0.5, true);
    // Halfway on a straight line: 0.92 + 0.08 × 0.5 = 0.96, and the radius is 30 × (1 - 0.5) = 15.
    // The eased curve is already ahead of that at the same value.
    EXPECT_DOUBLE_EQ(linear.scale, 0.96);
    EXPECT_DOUBLE_EQ(linear.radius, 15);
    EXPECT_GT(expandFrameAt(area, origin, 0.5, false).scale, 0.96);
}

// A test builds its AppShell as a local over these stores, so the app is gone before the stores it
// was built on.
class RoutePagesTest : public ::testing::Test
{
protected:
    TestShellStores shell;
};

TEST_F(RoutePagesTest, ADefaultNestedPageShowsAtOnceAndABackSwipeStillCarriesIt)
{
    AppShell app(shell);
    app.router->go(QStringLiteral("/bible"));
    app.router->push(QStringLiteral("/sign-in"));
    Navigator *outer = app.router->outerShellNavigator();
    PageRoute *page = topPage(outer);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->transitionDuration(), 0ms);
    EXPECT_EQ(page->reverseTransitionDuration(), 0ms);
    // A zero duration leaves the animation finished right after the push: no frame has been
    // advanced and nothing settled.
    EXPECT_TRUE(page->animation()->isCompleted());

    auto *carrier = qobject_cast<BackSwipeTransition *>(page->view());
    ASSERT_NE(carrier, nullptr);
    // Drives the swipe by its value instead of by pointer events: at 0.5 the page stands half the
    // navigator's width to the right.
    carrier->surface()->setValue(0.5);
    EXPECT_DOUBLE_EQ(carrier->slide()->dx(), outer->width() * 0.5);

    // It leaves at once too.
    app.router->pop();
    // Processing the pending events is all the closing gets. No frames are advanced, so a page
    // waiting for a leaving animation would still be counted in routes().
    QCoreApplication::processEvents();
    EXPECT_EQ(app.router->location(), QStringLiteral("/bible"));
    EXPECT_EQ(outer->routes().size(), 1);
}

TEST_F(RoutePagesTest, AnExpandWithoutOriginSlidesOver240MsAndWithOneGrowsOver420)
{
    AppShell app(shell);
    app.router->go(QStringLiteral("/bible"));
    app.router->push(QStringLiteral("/settings/bottom-links"));
    PageRoute *slide = topPage(app.router->outerShellNavigator());
    EXPECT_EQ(slide->transitionDuration(), 240ms);
    EXPECT_EQ(slide->reverseTransitionDuration(), 240ms);
    auto *carrier = qobject_cast<BackSwipeTransition *>(slide->view());
    ASSERT_NE(carrier, nullptr);
    EXPECT_NE(carrier->findChild<SlideTransition *>(), nullptr);
    EXPECT_EQ(carrier->findChild<ExpandFromOrigin *>(), nullptr);
    // Half of the 240 ms. The checks ask for a place strictly between the edges, so they do not
    // depend on the exact easing.
    shell.frames.advance(120ms);
    const QPoint halfway = carrier->findChild<SlideTransition *>()->offset();
    EXPECT_GT(halfway.x(), 0);
    EXPECT_LT(halfway.x(), app.router->outerShellNavigator()->width());
    app.settle();

    app.router->pop();
    app.settle();
    // The rectangle passed as the extra becomes the origin, and it alone turns the same location
    // from a slide into a growing page.
    app.router->push(QStringLiteral("/settings/bottom-links"), QVariant(QRectF(40, 700, 96, 96)));
    PageRoute *expand = topPage(app.router->outerShellNavigator());
    EXPECT_EQ(expand->transitionDuration(), 420ms);
    EXPECT_EQ(expand->reverseTransitionDuration(), 300ms);
    auto *grow = expand->view()->findChild<ExpandFromOrigin *>();
    ASSERT_NE(grow, nullptr);
    EXPECT_EQ(grow->frame().origin, QRectF(40, 700, 96, 96));
    // The effect exists while the page grows and is dropped once it has settled, so a page at rest
    // is painted without it.
    EXPECT_NE(grow->effect(), nullptr);
    app.settle();
    EXPECT_EQ(grow->effect(), nullptr);
}

TEST_F(RoutePagesTest, SlideUpPagesAreFullScreenDialogsWithoutABackSwipeCarrier)
{
    AppShell app(shell);
    app.router->push(QStringLiteral("/tour/bible"));
    // The tour sits on the root navigator, not on the outer shell's as the pages in the other
    // tests do.
    PageRoute *tour = topPage(app.router->rootNavigator());
    EXPECT_EQ(tour->transitionDuration(), 300ms);
    EXPECT_TRUE(tour->fullscreenDialog());
    EXPECT_EQ(qobject_cast<BackSwipeTransition *>(tour->view()), nullptr);
    EXPECT_NE(qobject_cast<SlideTransition *>(tour->view()), nullptr);
}

TEST_F(RoutePagesTest, ADesktopNestedPageBringsItsScaffoldFromTheDesktopWidthOrWithTheBar)
{
    // One pixel below 1180, the width at which the page gains its desktop scaffold.
    AppShell app(shell, QSize(1179, 800));
    app.router->go(QStringLiteral("/bible"));
    app.router->push(QStringLiteral("/hymns/read/h1"));
    app.settle();
    auto *wrapper = topPage(app.router->outerShellNavigator())->view()->findChild<DesktopShellPage *>();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->scaffold(), nullptr);

    // Across the desktop width the page gains its scaffold live, the tab it names lit.
    app.resize(QSize(1180, 800));
    EXPECT_EQ(app.router->location(), QStringLiteral("/hymns/read/h1"));
    auto *scaffold = qobject_cast<TabScaffold *>(wrapper->scaffold());
    ASSERT_NE(scaffold, nullptr);
    ASSERT_TRUE(scaffold->usesDesktopShell());
    EXPECT_EQ(scaffold->selectedIndex(), 1);
    QStringList selected;
    for (DesktopRailItem *item : scaffold->desktopShell()->rail()->items()) {
        if (item->isSelected()) {
            selected << item->option().label;
        }
    }
    EXPECT_EQ(selected, QStringList{QStringLiteral("Hymns")});

    // A page that keeps the bar has it below the desktop width as well.
    app.resize(QSize(900, 800));
    // The same wrapper loses its scaffold again, so it follows the width in both directions.
    EXPECT_EQ(wrapper->scaffold(), nullptr);
    app.router->push(QStringLiteral("/hymns/catalog"));
    app.settle();
    auto *withBar = topPage(app.router->outerShellNavigator())->view()->findChild<DesktopShellPage *>();
    ASSERT_NE(withBar->scaffold(), nullptr);
    EXPECT_NE(qobject_cast<TabScaffold *>(withBar->scaffold())->bottomBar(), nullptr);
}

TEST_F(RoutePagesTest, APageOpenedFromTheMenuKnowsIt)
{
    AppShell app(shell);
    app.router->go(QStringLiteral("/bible"));
    app.router->push(QStringLiteral("/export"), openedFromMenuExtra());
    app.settle();
    // A page covered by another can still be in the widget tree, so a search by object name alone
    // might return a hidden one.
    const auto shown = [&app](const QString &name) -> QWidget * {
        for (QWidget *page : app.window.findChildren<QWidget *>(name)) {
            if (page->isVisible()) {
                return page;
            }
        }
        return nullptr;
    };
    ASSERT_NE(shown(QStringLiteral("ExportScreen")), nullptr);
    EXPECT_TRUE(isMenuDestination(shown(QStringLiteral("ExportScreen"))));
    // Pushed without the menu extra: the mark belongs to a single push and does not pass on from
    // the page below.
    app.router->push(QStringLiteral("/account"));
    app.settle();
    ASSERT_NE(shown(QStringLiteral("AccountScreen")), nullptr);
    EXPECT_FALSE(isMenuDestination(shown(QStringLiteral("AccountScreen"))));

    // On the desktop shell no page counts as a menu destination.
    app.router->pop();
    app.resize(QSize(1300, 800));
    EXPECT_FALSE(isMenuDestination(shown(QStringLiteral("ExportScreen"))));
}
