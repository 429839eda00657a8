/*
 * Follows a back swipe from the choice of its target to its effect. resolveBackSwipe looks at the
 * navigators of a shell and picks a target; BackSwipeDriver then carries that target through
 * begin, update, and letGo or cancel, on a manual clock. The remaining tests take the visible
 * parts: the slide that moves the page, the indicator for pulls, and the edge strip that turns
 * mouse drags into start, update and end calls.
 */
#include "shared/widgets/back_swipe.h"

#include "shared/platform/haptics.h"
#include "shared/widgets/back_swipe_driver.h"
#include "shared/widgets/back_swipe_transition.h"
#include "shared/widgets/back_swipe_views.h"
#include "shared/widgets/safe_area.h"
#include "shell_navigation_fixture.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Gives each test a shown shell of 400 × 600 on a manual ticker and records the haptics it sets
// off.
class BackSwipeTest : public ::testing::Test
{
protected:
    BackSwipeTest()
    {
        shell.root->resize(400, 600);
        shell.root->show();
        // The hook is shared by the whole process, so the one found here is kept and put back
        // afterwards.
        previousHook = Haptics::setHook([this](HapticKind kind) { haptics << kind; });
    }
    // The hook captures this fixture; left in place it would write to a destroyed list.
    ~BackSwipeTest() override { Haptics::setHook(previousHook); }

    // Pushes a page and runs its full 240 ms entry, because a page still entering resolves to an
    // inert target and could not be swiped.
    PageRoute *enteredDetail(bool rewinds = false)
    {
        PageRoute *detail = shell.pushDetail(ShellNavigation::page(QStringLiteral("detail"), 240ms, rewinds));
        frames.advance(240ms);
        return detail;
    }

    BackSwipeSurface *surfaceOf(PageRoute *route) { return BackSwipeRegistry::instance().surfaceOf(route); }

    // Declared before the shell, which takes a reference to it, so the ticker is built first and
    // destroyed last.
    ManualTickerProvider frames;
    ShellNavigation shell{frames};
    QList<HapticKind> haptics;
    std::function<void(HapticKind)> previousHook;
};

} // namespace

TEST_F(BackSwipeTest, ResolutionFollowsTheShownPagesFromTheRootInwards)
{
    // A tab root: the drawer, at depth 2.
    BackSwipeResolution tabRoot = resolveBackSwipe(shell);
    // The depth tells which navigator the swipe belongs to: 0 for the root, 1 for the outer one
    // with detail pages, 2 for the tab's inner one.
    EXPECT_EQ(tabRoot.depth, 2);
    EXPECT_TRUE(isTarget<DrawerSwipeTarget>(tabRoot.target));

    // A detail page over it: inert while it enters, then a slide target at depth 1.
    PageRoute *detail = shell.pushDetail(ShellNavigation::page(QStringLiteral("detail"), 240ms));
    BackSwipeResolution entering = resolveBackSwipe(shell);
    EXPECT_EQ(entering.depth, 1);
    EXPECT_TRUE(isTarget<InertSwipeTarget>(entering.target));
    frames.advance(240ms);
    BackSwipeResolution entered = resolveBackSwipe(shell);
    EXPECT_EQ(entered.depth, 1);
    auto *slide = dynamic_cast<SlideBackTarget *>(entered.target.get());
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->route, detail);
    EXPECT_EQ(slide->navigator, shell.outer);
    EXPECT_EQ(slide->surface, surfaceOf(detail));

    // While a gesture runs on that navigator: inert.
    shell.outer->didStartUserGesture();
    EXPECT_TRUE(isTarget<InertSwipeTarget>(resolveBackSwipe(shell).target));
    shell.outer->didStopUserGesture();

    // A veto keeps the page from being carried: the pull indicator instead.
    QObject veto;
    // A veto that answers true blocks the pop. It is registered under an object, and the same
    // object removes it.
    detail->addPopVeto(&veto, [] { return true; });
    EXPECT_TRUE(isTarget<PopBackTarget>(resolveBackSwipe(shell).target));
    detail->removePopVeto(&veto);

    // A page opened with the expand transition rewinds.
    PageRoute *expanded = enteredDetail(/*rewinds*/ true);
    EXPECT_TRUE(isTarget<RewindBackTarget>(resolveBackSwipe(shell).target));
    shell.outer->removeRoute(expanded);
    --shell.detailPages;

    // A dialog on top of everything: inert, on the root navigator.
    PopupRoute::Options options;
    auto *dialog = new PopupRoute([](PopupRoute &) { return new QLabel(QStringLiteral("dialog")); }, options);
    shell.root->push(dialog);
    BackSwipeResolution withDialog = resolveBackSwipe(shell);
    EXPECT_EQ(withDialog.depth, 0);
    EXPECT_TRUE(isTarget<InertSwipeTarget>(withDialog.target));
    shell.root->removeRoute(dialog);

    // The now-playing page on the root navigator: inert.
    PageRoute *nowPlaying = ShellNavigation::page(QStringLiteral("now playing"), 300ms);
    nowPlaying->setFullscreenDialog(true);
    shell.pushRootPage(nowPlaying);
    // Runs out the 300 ms entry, so the inert result below cannot come from a page that is still
    // entering.
    frames.advance(300ms);
    BackSwipeResolution full = resolveBackSwipe(shell);
    EXPECT_EQ(full.depth, 0);
    EXPECT_TRUE(isTarget<InertSwipeTarget>(full.target));
}

TEST_F(BackSwipeTest, PoppingTheTopPageClosesASheetOverTheShellBeforeThePageUnderIt)
{
    // A settings page over the tab scaffold, and a sheet it opened on the root navigator:
    // the first Escape closes the sheet, the second the page.
    PageRoute *detail = enteredDetail();
    auto *sheet = new PopupRoute([](PopupRoute &) { return new QLabel(QStringLiteral("sheet")); }, PopupRoute::Options{});
    shell.root->push(sheet);
    // Counted with the sheet already on, so one less means that the sheet has gone and nothing
    // else.
    const qsizetype rootRoutes = shell.root->routes().size();

    ASSERT_TRUE(popTopPage(shell));
    // A whole second lets the exit transition finish before the routes are counted.
    frames.advance(1s);
    EXPECT_EQ(shell.root->routes().size(), rootRoutes - 1);
    EXPECT_TRUE(shell.outer->routes().contains(detail));

    ASSERT_TRUE(popTopPage(shell));
    frames.advance(1s);
    EXPECT_FALSE(shell.outer->routes().contains(detail));
}

TEST_F(BackSwipeTest, MenuMarksAndActionsOverrideTheFallbacks)
{
    // A page with a menu button takes drawer swipes even though it could pop.
    PageMenuMark *mark = nullptr;
    // With a 0 ms transition the page has entered at once. Its builder runs during the push and
    // fills in mark, which the assertion below relies on.
    shell.pushDetail(ShellNavigation::page(QStringLiteral("menu page"), 0ms, false, [&mark] {
        auto *page = new QWidget;
        mark = new PageMenuMark(new QPushButton(QStringLiteral("menu")), page);
        return page;
    }));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(shell.outer->canPop());
    EXPECT_TRUE(isTarget<DrawerSwipeTarget>(resolveBackSwipe(shell).target));
    // Deleting the mark is enough to unregister it; the same page is then an ordinary slide target
    // again.
    delete mark;
    EXPECT_TRUE(isTarget<SlideBackTarget>(resolveBackSwipe(shell).target));

    // A root page that cannot pop but registered an action runs it.
    int ran = 0;
    // A second shell without detail pages is needed, as the action counts here only for a page
    // with nothing to pop.
    ShellNavigation lone(frames);
    lone.root->resize(400, 600);
    lone.root->show();
    PageRoute *tab = qobject_cast<PageRoute *>(lone.inner->topRoute());
    auto *action = new BackSwipeAction([&ran] { ++ran; }, new QLabel(QStringLiteral("creed")), tab->page());
    action->show();
    BackSwipeResolution resolution = resolveBackSwipe(lone);
    auto *target = dynamic_cast<ActionBackTarget *>(resolution.target.get());
    ASSERT_NE(target, nullptr);
    // Called directly, without a driver, to show that the target carries the registered callback
    // itself.
    target->action();
    EXPECT_EQ(ran, 1);
    // With the action gone the tab root falls back to the drawer.
    delete action;
    EXPECT_TRUE(isTarget<DrawerSwipeTarget>(resolveBackSwipe(lone).target));
}

TEST_F(BackSwipeTest, ReleasedSlidesSettleByVelocityOrProgressOverTheirDistance)
{
    // One release: how far the page was pulled as a share of its width, the speed in widths (none
    // stands for a cancel), whether it pops, and how long it settles.
    struct Case
    {
        double progress;
        std::optional<double> velocityWidths;
        bool pops;
        std::chrono::milliseconds settle;
    };
    // Without speed the half-way point decides: 0.4 goes back, 0.6 pops. A speed overrides it both
    // ways. The times fit 110 ms plus 190 ms per width still to travel: 0.4 gives 186, and popping
    // from 0.2 leaves 0.8 and gives 262.
    const Case cases[] = {
        {0.4, 0.0, false, 186ms}, {0.6, 0.0, true, 186ms}, {0.2, 1.2, true, 262ms}, {0.9, -1.5, false, 281ms},
        {0.9, std::nullopt, false, 281ms}, // cancel always settles back
    };
    const double width = 400;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.progress);
        PageRoute *detail = enteredDetail();
        BackSwipeDriver driver(frames);
        ASSERT_TRUE(driver.begin(resolveBackSwipe(shell).target, QPointF(0, 100), width));
        EXPECT_TRUE(shell.outer->userGestureInProgress());
        EXPECT_FALSE(detail->overlayOpaque()); // the page beneath shows
        driver.update(QPointF(c.progress * width, 120));
        EXPECT_DOUBLE_EQ(surfaceOf(detail)->value(), c.progress);

        if (c.velocityWidths) {
            // letGo takes pixels, so 1.2 widths become 480.
            driver.letGo(*c.velocityWidths * width);
        } else {
            driver.cancel();
        }
        EXPECT_TRUE(driver.settling());
        // Stops 1 ms short of the end, so the next step pins the settle time to the millisecond.
        frames.advance(c.settle - 1ms);
        EXPECT_TRUE(driver.settling());
        EXPECT_EQ(shell.outer->topRoute(), detail);
        frames.advance(1ms);
        EXPECT_FALSE(driver.active());
        EXPECT_FALSE(shell.outer->userGestureInProgress());
        // Compares two truths: the page is still on top exactly when the case does not pop.
        EXPECT_EQ(shell.outer->topRoute() == detail, !c.pops);
        if (!c.pops) {
            EXPECT_EQ(surfaceOf(detail)->value(), 0.0);
            EXPECT_TRUE(detail->overlayOpaque());
            // A page that settled back is taken off by hand, so the next case starts from the same
            // stack.
            shell.outer->removeRoute(detail);
        }
        frames.advance(240ms);
    }
}

TEST_F(BackSwipeTest, ARewindRunsThePagesTransitionBackwardsAndASecondBeginIsRefused)
{
    PageRoute *detail = enteredDetail(/*rewinds*/ true);
    BackSwipeDriver driver(frames);
    const auto target = resolveBackSwipe(shell).target;
    ASSERT_TRUE(driver.begin(target, QPointF(10, 100), 400));
    // The swipe began at x = 10, so 110 means 100 of 400 px; a quarter rewound leaves the
    // transition at 0.75.
    driver.update(QPointF(110, 100));
    EXPECT_DOUBLE_EQ(detail->animation()->value(), 0.75);

    BackSwipeDriver other(frames);
    // The first driver is busy and refuses. The second holds no gesture of its own, yet refuses
    // the drawer, the inert target and a width of zero. None of these may disturb the running
    // rewind, which the value after them confirms.
    EXPECT_FALSE(driver.begin(target, QPointF(0, 0), 400));
    EXPECT_FALSE(other.begin(DrawerSwipeTarget::instance(), QPointF(0, 0), 400));
    EXPECT_FALSE(other.begin(InertSwipeTarget::instance(), QPointF(0, 0), 400));
    EXPECT_FALSE(other.begin(std::make_shared<PopBackTarget>(shell.outer), QPointF(0, 0), 0));
    EXPECT_DOUBLE_EQ(detail->animation()->value(), 0.75);

    // A quarter of the way without speed is not enough, so the transition runs forward to 1.0
    // again and the page stays.
    driver.letGo(0.0);
    frames.advance(300ms);
    EXPECT_EQ(detail->animation()->value(), 1.0);
    EXPECT_EQ(shell.outer->topRoute(), detail);

    // A page that goes by other means mid-swipe is abandoned quietly.
    ASSERT_TRUE(driver.begin(resolveBackSwipe(shell).target, QPointF(0, 100), 400));
    shell.outer->pop();
    // The next update finds the route gone; the driver must then also end the navigator's gesture,
    // or later swipes would resolve as inert.
    driver.update(QPointF(200, 100));
    EXPECT_FALSE(driver.active());
    EXPECT_FALSE(shell.outer->userGestureInProgress());
}

TEST_F(BackSwipeTest, PullsArmAt72PixelsClickOncePerArmingAndFireOnlyWhenReleased)
{
    Navigator *navigator = shell.outer;
    auto pop = std::make_shared<PopBackTarget>(navigator);
    BackSwipeDriver driver(frames);

    // 71 px does nothing; 72 px pops.
    for (double distance : {71.0, 72.0}) {
        shell.pushDetail(ShellNavigation::page(QStringLiteral("detail")));
        const int before = navigator->routes().size();
        ASSERT_TRUE(driver.begin(pop, QPointF(0, 300), 400));
        driver.update(QPointF(distance, 280));
        driver.letGo(0.0);
        // A pull has no settling phase: its state is cleared on release, whether it fired or not.
        EXPECT_FALSE(driver.pull().has_value());
        EXPECT_EQ(navigator->routes().size(), distance >= 72 ? before - 1 : before) << distance;
    }

    // The 72 px pull above has armed and clicked already, so the count starts afresh.
    haptics.clear();
    ASSERT_TRUE(driver.begin(pop, QPointF(0, 300), 400));
    driver.update(QPointF(200, 10));
    // The progress is the distance over 72 px, capped at 1.4: 200 / 72 would be 2.78. The finger's
    // move up to y = 10 has no part in it.
    EXPECT_DOUBLE_EQ(driver.pull()->progress, 1.4);
    EXPECT_EQ(driver.pull()->anchorY, 300); // kept from the start
    // Going from 200 to 150 px stays above 72, so there is no second click.
    driver.update(QPointF(150, 10));
    EXPECT_EQ(haptics.size(), 1);
    // 50 px disarms the pull and 100 px arms it again, which gives the second click.
    driver.update(QPointF(50, 10));
    driver.update(QPointF(100, 10));
    EXPECT_EQ(haptics, (QList<HapticKind>{HapticKind::SelectionClick, HapticKind::SelectionClick}));

    // A cancel never fires, armed or not.
    const int before = navigator->routes().size();
    driver.cancel();
    EXPECT_EQ(navigator->routes().size(), before);
    EXPECT_FALSE(driver.active());

    int ran = 0;
    ASSERT_TRUE(driver.begin(std::make_shared<ActionBackTarget>([&ran] { ++ran; }), QPointF(0, 300), 400));
    driver.update(QPointF(80, 300));
    driver.letGo(-3000.0); // the speed does not matter
    EXPECT_EQ(ran, 1);
}

TEST_F(BackSwipeTest, TheSlidePaintsScrimAndShadowAndMovesThePageAndItsClicks)
{
    BackSwipeSurface surface;
    QPoint clicked(-1, -1);
    struct Page : QWidget
    {
        QPoint *clicked;
        void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::blue); }
        void mousePressEvent(QMouseEvent *event) override { *clicked = event->position().toPoint(); }
    };
    auto *page = new Page;
    page->clicked = &clicked;
    BackSwipeSlide slide(&surface, page);
    slide.resize(200, 100);
    slide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slide));

    auto render = [&slide] {
        // Only the children are drawn, on a white image, so left of the page the white is darkened
        // by scrim and shadow alone and can be measured.
        QImage image(slide.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        slide.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    };

    surface.setValue(0.5);
    QImage half = render();
    // At 0.5 the 200 px wide page starts at x = 100. Pixel 40 is beyond the shadow's reach and
    // shows only the 6 % scrim: 255 × 0.94 = 239.7.
    EXPECT_NEAR(qRed(half.pixel(40, 50)), 255 * (1 - 0.06), 1.0); // the scrim
    EXPECT_EQ(half.pixel(100, 50), QColor(Qt::blue).rgb()); // the page, moved by half
    // The shadow is equally strong all along the page's edge.
    EXPECT_EQ(half.pixel(99, 50) & 0xffffff, half.pixel(99, 10) & 0xffffff);
    const double fullShadow = qRed(half.pixel(40, 50)) - qRed(half.pixel(99, 50));
    // Pixel 99 has its centre half a pixel from the edge of a 14 px shadow, hence 13.5 / 14. With
    // 0x26 = 38 of 255 the drop is about 34.5.
    EXPECT_NEAR(fullShadow, 240 * 0x26 / 255.0 * 13.5 / 14, 3.0);

    // Sent to the window and not to the page, so Qt's own hit test has to find the moved page: 150
    // - 100 = 50.
    QTest::mouseClick(slide.windowHandle(), Qt::LeftButton, {}, QPoint(150, 30));
    EXPECT_EQ(clicked, QPoint(50, 30));

    surface.setValue(0.95);
    QImage late = render();
    const double lateShadow = qRed(late.pixel(150, 50)) - qRed(late.pixel(189, 50));
    // At 0.95 the page starts at x = 190 and pixel 189 is next to it. The ratio to a full shadow
    // is about 0.4, so the shadow fades out as the page leaves.
    EXPECT_NEAR(lateShadow / (qRed(late.pixel(150, 50)) * 0x26 / 255.0 * 13.5 / 14), 0.4, 0.06);

    surface.setValue(0.0);
    // Back at 0 the page must fill the slide again, with no offset left over.
    EXPECT_EQ(page->geometry(), slide.rect());
}

TEST_F(BackSwipeTest, TheIndicatorSlidesInAtItsAnchorWithinTheSafeArea)
{
    QWidget window;
    window.resize(400, 600);
    setSafeAreaInsets(&window, QMarginsF(0, 24, 0, 0));
    BackSwipeDriver driver(frames);
    auto *indicator = new BackSwipeIndicator(&driver, &window);
    indicator->resize(window.size());
    window.show();

    EXPECT_TRUE(indicator->circleRect().isEmpty());
    // The driver gets global positions, so the window's origin is added to each point.
    const QPointF origin = window.mapToGlobal(QPointF(0, 0));
    ASSERT_TRUE(driver.begin(std::make_shared<PopBackTarget>(shell.outer), origin + QPointF(0, 5), 400));
    driver.update(origin + QPointF(36, 5));
    // 36 of 72 px is half way. The 38 px circle starts just outside at -38 and travels 48 px, so
    // half puts it at -14. Centred on y = 5 it would stick out at the top; it is held 8 px below
    // the 24 px inset.
    EXPECT_EQ(indicator->circleRect(), QRectF(-38 + 24, 24 + 8, 38, 38));
    EXPECT_DOUBLE_EQ(indicator->opacityNow(), 0.5);
    driver.update(origin + QPointF(100, 5));
    // 100 px is past the arming point, but the circle stops at -38 + 48 = 10.
    EXPECT_EQ(indicator->circleRect().left(), 10);
    driver.cancel();
    ASSERT_TRUE(driver.begin(std::make_shared<PopBackTarget>(shell.outer), origin + QPointF(0, 590), 400));
    driver.update(origin + QPointF(72, 590));
    // Near the bottom the same 8 px margin applies, with no inset there: 600 - 38 - 8 = 554.
    EXPECT_EQ(indicator->circleRect().top(), 600 - 38 - 8);
}

TEST_F(BackSwipeTest, TheEdgeTakesADragOnlyWhereABackSwipeIsOfferedAtThePress)
{
    QWidget window;
    window.resize(400, 300);
    auto *below = new QPushButton(QStringLiteral("below"), &window);
    below->setGeometry(0, 0, 400, 300);
    bool offered = false;
    QList<QString> calls;
    BackSwipeEdge::Callbacks callbacks;
    callbacks.offered = [&] { return offered; };
    // The points arrive in global coordinates and are mapped back, so the log does not depend on
    // where the window opens.
    callbacks.start = [&](QPointF p) { calls << QStringLiteral("start %1").arg(window.mapFromGlobal(p).x()); };
    callbacks.update = [&](QPointF p) { calls << QStringLiteral("update %1").arg(window.mapFromGlobal(p).x()); };
    callbacks.end = [&](std::optional<double> v) { calls << QStringLiteral("end %1").arg(v.has_value()); };
    // Created after the button, so it lies above it and gets the presses in its 20 px first.
    auto *edge = new BackSwipeEdge(callbacks, &window);
    edge->setGeometry(0, 0, 20, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++clicks; });

    QWindow *handle = window.windowHandle();
    // Not offered: the press reaches the button below, and a later offer starts nothing.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 100));
    // Changed between press and move: the offer is asked for at the press, so this drag stays with
    // the button, which counts a click on release.
    offered = true;
    QTest::mouseMove(handle, QPoint(60, 100));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(60, 100));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(clicks, 1);

    // Offered: the strip takes the drag; the button never sees it.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(10, 100));
    QTest::mouseMove(handle, QPoint(40, 100));
    QTest::mouseMove(handle, QPoint(90, 100));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(90, 100));
    // The start reports the press at 10 and not the first move. The 1 after end means that the
    // release came with a speed; a cancel would have none.
    EXPECT_EQ(calls,
        (QList<QString>{QStringLiteral("start 10"), QStringLiteral("update 40"), QStringLiteral("update 90"), QStringLiteral("end 1")}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(below->isDown());
}
