// The interactive topic cloud as a widget: its chrome in both layouts, the drawer's pinch
// lock, the wheel (the page's on a page that scrolls), taps and hover, its accessible name, the label text, the faint layer's
// crossings, where spheres land and how many images of them are kept, and grabs of the
// generated cloud to look at.

#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"

#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/application/topic_cloud_view_state.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "support/ui_test_support.h"
#include "test_support.h"
#include "topic_cloud_fixture.h"
#include "utils/ticker.h"

#include <QPainter>
#include <QPointingDevice>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Puts the topic cloud view through mouse, wheel and touch input and checks its camera, chrome,
// cursor and reported selections, then runs the label measurer and the painter on hand-built plans
// and reads pixels back. CloudViewHarness owns a manual frame clock, a controller and the view;
// after a focus or a tap, settle() runs that clock on before resting state is read. Most view
// tests use the three topics made here, where grace and faith name each other and hope names
// nobody. The grab test loads the generated cloud instead and skips when it is absent.
std::shared_ptr<const TopicCloud> cloudViewFixture()
{
    return TopicCloudFixture::make({{"grace", {0, 0, 60}, 40, 40, {{"faith", 30, 30}}},
        {"faith", {160, 20, 0}, 30, 30, {{"grace", 30, 30}}}, {"hope", {-160, -30, 0}, 5, 1}});
}

// The generated cloud with every default topic kept; null when it was not generated.
std::shared_ptr<const TopicCloud> generatedCloud()
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // Checked before loading, so that an absent asset comes back as null, which the grab test
    // turns into a skip rather than a parse failure.
    if (!assets.exists(kTopicCloudAsset)) {
        return nullptr;
    }
    // Default topic names by id, handed to the parser along with the JSON. An id listed twice
    // would keep the later name, because insert overwrites.
    QHash<QString, QString> names;
    for (const Topic &topic : defaultTopics()) {
        names.insert(topic.id, topic.name);
    }
    return TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), names);
}

// A shown view with everything it borrows. The view gets pointers to frames and controller, and
// its callback captures this harness, so the harness must stay at one address while the view
// lives.
struct CloudViewHarness
{
    ManualTickerProvider frames;
    TopicCloudController controller;
    std::vector<QString> selected;
    // Declared last so that it is destroyed first: the view holds pointers to the clock and the
    // controller above and may call back into selected.
    std::unique_ptr<TopicCloudView> view;

    // Sizes the view before showing it, then settles, so that a test starts from a laid-out view
    // whose opening motion has had 2.5 seconds to run.
    CloudViewHarness(std::shared_ptr<const TopicCloud> cloud, TopicCloudChromeLayout layout, QSize size)
    {
        TopicCloudView::Options options;
        // A cleared selection arrives as a null node and is logged as "-", so the log tells
        // "cleared" from "not called". Selecting grace and then showing all topics reads {"grace",
        // "-"}.
        options.onSelected = [this](const TopicCloudNode *node) { selected.push_back(node ? node->id : QStringLiteral("-")); };
        options.controller = &controller;
        options.background = AppColors::background();
        options.layout = layout;
        options.ticker = &frames;
        view = std::make_unique<TopicCloudView>(std::move(cloud), options);
        view->resize(size);
        view->show();
        TestSupport::pumpFrame();
        settle();
    }
    // Runs 2.5 seconds of the manual clock and then pumps the event loop once. The clock moves by
    // hand, so no test depends on real time for its animations.
    void settle()
    {
        frames.advanceInFrames(2500ms);
        TestSupport::pumpFrame();
    }
    // Accessible names in the order the chrome returns its shown buttons. Tests compare whole
    // lists, so a change of order fails them as much as a missing button.
    QStringList buttons() const
    {
        QStringList out;
        for (TopicCloudButton *button : view->chrome().shownButtons()) {
            out.append(button->accessibleName());
        }
        return out;
    }
};

TEST(TopicCloudViewUiTest, ChromeInBothLayouts)
{
    CloudViewHarness mobile(cloudViewFixture(), TopicCloudChromeLayout::mobile, {420, 600});
    CloudViewHarness desktop(cloudViewFixture(), TopicCloudChromeLayout::desktop, {1400, 900});
    EXPECT_EQ(mobile.buttons(), (QStringList{"Zoom in", "Zoom out"}));
    EXPECT_EQ(desktop.buttons(), (QStringList{"Zoom in", "Zoom out"}));
    EXPECT_EQ(mobile.view->chrome().legend(), nullptr);
    ASSERT_NE(desktop.view->chrome().legend(), nullptr);
    EXPECT_TRUE(desktop.view->chrome().legend()->isVisible());

    // Focuses through the controller, not by a click. The view still reports it through
    // onSelected, which is why "grace" leads the mobile log below.
    mobile.controller.focus(QStringLiteral("grace"));
    desktop.controller.focus(QStringLiteral("grace"));
    mobile.settle();
    desktop.settle();
    // The extra button leads the row on mobile and ends it on desktop, so the two layouts need
    // separate expected lists.
    EXPECT_EQ(mobile.buttons(), (QStringList{"Show all topics", "Zoom in", "Zoom out"}));
    EXPECT_EQ(desktop.buttons(), (QStringList{"Zoom in", "Zoom out", "Show all topics"}));
    EXPECT_EQ(desktop.view->accessibleName(), "Map of 3 topics, Grace selected");

    // Clicks the real button, so the whole path is covered: the button clears the selection, the
    // callback gets null, the accessible name loses its suffix and the button goes away again.
    QTest::mouseClick(mobile.view->chrome().allTopics(), Qt::LeftButton);
    mobile.settle();
    EXPECT_EQ(mobile.selected, (std::vector<QString>{"grace", "-"}));
    EXPECT_EQ(mobile.view->accessibleName(), "Map of 3 topics");
    EXPECT_EQ(mobile.buttons(), (QStringList{"Zoom in", "Zoom out"}));
}

TEST(TopicCloudViewUiTest, TwoFingersLockTheDrawerAndFewerRelease)
{
    // The store is one shared instance for the whole process, so a pinch flag left set here would
    // carry over into later tests.
    DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
    // Held by pointer so that the test can destroy the view in the middle of a pinch, at its end.
    auto h = std::make_unique<CloudViewHarness>(cloudViewFixture(), TopicCloudChromeLayout::mobile, QSize(420, 600));
    QPointingDevice *touch = QTest::createTouchDevice();
    TopicCloudView *view = h->view.get();
    // The object touchEvent returns sends its event when it is destroyed, so each statement here
    // is one touch event carrying all the points named in it.
    QTest::touchEvent(view, touch).press(0, {100, 300}, view);
    EXPECT_FALSE(drawer.pinching());
    QTest::touchEvent(view, touch).move(0, {100, 300}, view).press(1, {300, 300}, view);
    EXPECT_TRUE(drawer.pinching());
    const double before = view->state().camera().distance();
    // The fingers spread from 200 pixels apart (100 to 300) to 300 apart (50 to 350), which must
    // bring the camera closer.
    QTest::touchEvent(view, touch).move(0, {50, 300}, view).move(1, {350, 300}, view);
    EXPECT_LT(view->state().camera().distance(), before);
    QTest::touchEvent(view, touch).move(0, {50, 300}, view).release(1, {350, 300}, view);
    EXPECT_FALSE(drawer.pinching());
    // Lifting one finger of the pinch did not fling.
    EXPECT_EQ(view->state().velocity(), QPointF());
    // Pinches again after the release, which shows that the lock can be taken more than once, and
    // leaves it held for the next step.
    QTest::touchEvent(view, touch).move(0, {50, 300}, view).press(1, {300, 300}, view);
    EXPECT_TRUE(drawer.pinching());
    // Destroying the view with both fingers still down must give the drawer back, since no release
    // event will ever reach it.
    h.reset();
    EXPECT_FALSE(drawer.pinching());
}

TEST(TopicCloudViewUiTest, WheelDollyTapAndHover)
{
    CloudViewHarness h(cloudViewFixture(), TopicCloudChromeLayout::desktop, {1400, 900});
    TopicCloudView *view = h.view.get();
    const double before = view->state().camera().distance();
    // One wheel notch towards the user: an angle delta of -120 with no pixel delta, at the middle
    // of the 1400 by 900 view.
    QWheelEvent down(QPointF(700, 450), view->mapToGlobal(QPointF(700, 450)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    EXPECT_TRUE(down.isAccepted());
    // The zoom is multiplicative: this notch scales the distance by exp(0.12), about 1.127. Equal
    // notches therefore feel alike near and far.
    EXPECT_NEAR(view->state().camera().distance(), before * std::exp(0.12), 1e-6);

    std::vector<QString> hovered;
    const TopicCloudHit *faith = nullptr;
    for (const TopicCloudHit &hit : view->state().hits()) {
        if (hit.node->id == "faith") {
            faith = &hit;
        }
    }
    ASSERT_NE(faith, nullptr);
    // Copied out at once, because faith points into the view's hit list and the events sent below
    // may refill that list.
    const QPoint at = faith->center.toPoint();
    QTest::mouseMove(view, at);
    EXPECT_EQ(view->state().hovered()->id, "faith");
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(h.selected, std::vector<QString>{"faith"});
    // A drag past the slop turns, never taps.
    h.settle();
    // Read only after settling: selecting faith can itself move the camera, and the drag check
    // below would then pass without the drag doing anything.
    const Vec3 dir = view->state().camera().dir();
    // A 60 pixel horizontal drag. The direction must change while the log still holds just the
    // earlier tap on faith.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, {200, 200});
    QTest::mouseMove(view, {260, 200});
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, {260, 200});
    EXPECT_NE(view->state().camera().dir(), dir);
    EXPECT_EQ(h.selected.size(), 1u);
}

// On the Topics page the map stands in a column that scrolls: the wheel over it scrolls the
// page, unless the map has been clicked (until the pointer leaves it) or Ctrl is held.
TEST(TopicCloudViewUiTest, OnAScrollingPageTheWheelScrollsThePageUntilTheMapIsClickedOrCtrlHeld)
{
    // Built without the harness because the view needs a parent inside the scroll area. The clock
    // and controller come before the page, so they outlive the view, which the page destroys
    // through the column it owns.
    ManualTickerProvider frames;
    TopicCloudController controller;
    QScrollArea page;
    page.resize(900, 600);
    auto *column = new QWidget;
    // Taller than the 600 pixel page, so that there is something to scroll.
    column->resize(900, 2400);
    TopicCloudView::Options options;
    options.controller = &controller;
    options.background = AppColors::background();
    options.layout = TopicCloudChromeLayout::desktop;
    options.ticker = &frames;
    auto *view = new TopicCloudView(cloudViewFixture(), options, column);
    view->setGeometry(0, 100, 900, 400);
    page.setWidget(column);
    page.show();
    TestSupport::pumpFrame();
    frames.advanceInFrames(2500ms);
    TestSupport::pumpFrame();
    QScrollBar *bar = page.verticalScrollBar();
    // With no scroll range the bar would stay at 0 whatever the wheel did, and the checks for 0
    // below would prove nothing.
    ASSERT_GT(bar->maximum(), 0);

    // As the window system's wheel would go: to the map, then, when the map leaves it, on up
    // to the page (an event sent by hand stops at its receiver).
    const auto wheel = [&](Qt::KeyboardModifiers modifiers) {
        const QPointF at(450, 200);
        QWheelEvent down(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &down);
        // The accepted flag is the view's answer: accepted means the map used the wheel, ignored
        // means the page should have it.
        if (!down.isAccepted()) {
            // The page needs the point in its viewport's coordinates. With the bar at 0, (450,
            // 200) on the map is (450, 300) there, as the map starts 100 pixels down the column.
            const QPointF onPage = page.viewport()->mapFromGlobal(view->mapToGlobal(at));
            QWheelEvent up(onPage, view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(page.viewport(), &up);
        }
    };
    const double start = view->state().camera().distance();
    wheel(Qt::NoModifier);
    EXPECT_GT(bar->value(), 0) << "the page scrolled";
    EXPECT_EQ(view->state().camera().distance(), start) << "the map did not zoom";

    // Back to the top, so that a value of 0 after the next wheel means that the page did not move.
    bar->setValue(0);
    wheel(Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    const double ctrl = view->state().camera().distance();
    EXPECT_GT(ctrl, start) << "Ctrl and the wheel zoom the map";

    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    wheel(Qt::NoModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GT(view->state().camera().distance(), ctrl) << "once clicked, the wheel zooms the map";

    // Sent by hand, since no real pointer crosses the edge of the map here. It ends the hold on
    // the wheel that the click began.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    const double left = view->state().camera().distance();
    wheel(Qt::NoModifier);
    EXPECT_GT(bar->value(), 0) << "the pointer left: the wheel is the page's again";
    EXPECT_EQ(view->state().camera().distance(), left);
}

TEST(TopicCloudViewUiTest, LabelsAreUpperCaseAndElidedAt180Pixels)
{
    TopicCloudLabels labels;
    TopicCloudNode node;
    node.id = QStringLiteral("long");
    node.name = QStringLiteral("The perseverance of the saints through every trial and temptation");
    // 0x2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(labels.shownText(node, 11, 600).endsWith(QChar(0x2026)));
    EXPECT_LE(labels.measure(node, 11, 600).width(), TopicCloudLabels::kMaxWidth);
    // The id stays "long" while the name changes, so a text remembered by id alone would give the
    // wrong answer here.
    node.name = QStringLiteral("Grace");
    EXPECT_EQ(labels.shownText(node, 11, 600), "GRACE");
    // Asking for a label's text or size must not add to the cache.
    EXPECT_EQ(labels.cacheSize(), 0);
}

TEST(TopicCloudViewUiTest, CrossingFaintBowsNeverDarken)
{
    TopicCloudFramePlan plan;
    plan.faintColor = Color::rgb(0xFFFFFF);
    // Band 0 is the nearer of the two bands used, at half opacity; band 2 is the farther, at a
    // fifth.
    plan.bandOpacity[0] = 0.5;
    plan.bandOpacity[2] = 0.2;
    plan.projections.insert(QStringLiteral("x"), {});
    // Bows by band, painted at a pixel ratio.
    auto paintBows = [&](std::vector<TopicCloudArc> nearBows, std::vector<TopicCloudArc> farBows, double ratio = 1.0) {
        // Both bands are replaced on each call, so nothing painted earlier carries over through
        // the shared plan.
        plan.bands[0] = std::move(nearBows);
        plan.bands[2] = std::move(farBows);
        // Allocated in physical pixels: at ratio 2 the image is 400 by 400, while the painter
        // still works in 200 by 200 logical units.
        QImage image(QSize(200, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        TopicCloudPainter painterPass;
        TopicCloudLabels labels;
        painterPass.paint(painter, QSizeF(200, 200), plan, labels);
        return image;
    };
    auto alphaAt = [&](std::vector<TopicCloudArc> nearBows, std::vector<TopicCloudArc> farBows, QPoint probe) {
        return qAlpha(paintBows(std::move(nearBows), std::move(farBows)).pixel(probe));
    };
    // The half pixel puts the line on the centre of row 100, so a one pixel stroke fills that row
    // instead of spreading over two. No control point means a straight line.
    const TopicCloudArc horizontal{{0, 100.5}, std::nullopt, {200, 100.5}};
    const TopicCloudArc vertical{{100.5, 0}, std::nullopt, {100.5, 200}};
    const int one = alphaAt({horizontal}, {}, {100, 100});
    EXPECT_NEAR(one, 0.5 * 255, 1);
    // Two strokes blended over each other at 0.5 would reach 0.75, an alpha of about 191. Matching
    // the single line's 127 or so shows that the crossing is painted once.
    EXPECT_EQ(alphaAt({horizontal, vertical}, {}, {100, 100}), one);
    // Two bands crossing: the nearer one shows, once.
    EXPECT_EQ(alphaAt({vertical}, {horizontal}, {100, 100}), one);
    // The far band alone gives 51, so the crossing above did take the near band's value. Blending
    // the two would have given 0.6, about 153.
    EXPECT_NEAR(alphaAt({}, {horizontal}, {100, 100}), 0.2 * 255, 1);

    // A bow is unbroken, one pixel in every column it spans, and bends through the
    // midpoint of its control polygon's midpoints (x 100, y 100), at both pixel ratios.
    const TopicCloudArc bow{{0, 150}, QPointF(100, 50), {200, 150}};
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = paintBows({bow}, {}, ratio);
        for (int x = 0; x < image.width(); ++x) {
            int lit = 0;
            for (int y = 0; y < image.height(); ++y) {
                lit += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
            ASSERT_GE(lit, 1) << "column " << x;
        }
        // The curve's middle lies on the border between two pixel rows (99 and 100 at ratio 1), so
        // paint in either one counts.
        const int middle = int(100 * ratio);
        EXPECT_GT(qAlpha(image.pixel(middle, middle)) + qAlpha(image.pixel(middle, middle - 1)), 0);
    }
}

TEST(TopicCloudViewUiTest, SpheresLandWhereTheyAreAndTheirImagesStayBounded)
{
    TopicCloudFramePlan plan;
    plan.projections.insert(QStringLiteral("x"), {});
    plan.haloColor = Color::rgb(0x0000FF);
    // One painter serves every paintAt call, so its cache of sphere images persists from one
    // painting to the next and can be measured.
    TopicCloudPainter painterPass;
    TopicCloudLabels labels;
    auto paintAt = [&](double ratio) {
        QImage image(QSize(200, 200) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painterPass.paint(painter, QSizeF(200, 200), plan, labels);
        return image;
    };
    // The first sphere has a fractional centre and no halo, so clear pixels can be expected just
    // beyond its edge. The second has the halo.
    plan.spheres = {{nullptr, {60.3, 80.7}, 12, Color::rgb(0xFF0000), false}, {nullptr, {140, 80}, 12, Color::rgb(0x00FF00), true}};
    for (double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = paintAt(ratio);
        // Takes logical coordinates and rounds to the nearest physical pixel: at ratio 2, (60.3,
        // 80.7) reads pixel (121, 161).
        auto at = [&](double x, double y) { return image.pixel(QPointF(x * ratio, y * ratio).toPoint()); };
        EXPECT_EQ(at(60.3, 80.7), qRgb(255, 0, 0));
        // The radius is 12, so 10 out is still solid colour and 14 out is past the smoothed edge.
        EXPECT_EQ(at(60.3 + 10, 80.7), qRgb(255, 0, 0));
        EXPECT_EQ(at(60.3 - 10, 80.7), qRgb(255, 0, 0));
        EXPECT_EQ(qAlpha(at(60.3 + 14, 80.7)), 0);
        EXPECT_EQ(qAlpha(at(60.3, 80.7 - 14)), 0);
        // The halo's ring sits on the sphere's edge.
        EXPECT_GT(qBlue(at(140 + 12, 80)), 100);
        EXPECT_EQ(at(140, 80), qRgb(0, 255, 0));
    }
    // Two spheres were painted at two pixel ratios, yet two images remain: those of one ratio do
    // not pile up beside those of the other.
    EXPECT_EQ(painterPass.sphereCacheSize(), 2);
    paintAt(1.0);
    EXPECT_EQ(painterPass.sphereCacheSize(), 2);
    // A new background (a theme change) redraws the halos in its colour.
    plan.haloColor = Color::rgb(0xFFFFFF);
    const QImage light = paintAt(1.0);
    // Neither the green sphere nor the old blue halo has any red, so red on the edge can come only
    // from the new halo colour.
    EXPECT_GT(qRed(light.pixel(140 + 12, 80)), 100);
    painterPass.clear();
    EXPECT_EQ(painterPass.sphereCacheSize(), 0);

    // Zooming through every size: the images kept stay within their budget.
    for (double radius = 1; radius <= 150; radius += 0.5) {
        // Radii 1 to 150 in steps of a half make 299 sizes. The budget is checked after each one,
        // not just at the end, so a passing excess is caught too.
        plan.spheres = {{nullptr, {100, 100}, radius, Color::rgb(0xFF0000), false}};
        paintAt(1.0);
        ASSERT_LE(painterPass.sphereCacheBytes(), TopicCloudPainter::kSphereCacheBytes);
    }
    // Guards against meeting the budget by keeping nothing at all.
    EXPECT_GT(painterPass.sphereCacheSize(), 0);
}

TEST(TopicCloudViewUiTest, GrabsOfTheGeneratedCloud)
{
    const auto cloud = generatedCloud();
    if (!cloud) {
        GTEST_SKIP() << "the topic cloud was not generated";
    }
    CloudViewHarness desktop(cloud, TopicCloudChromeLayout::desktop, {1400, 900});
    desktop.frames.advanceInFrames(1000ms);
    TestSupport::pumpFrame();
    TestSupport::saveGrab(desktop.view->grab().toImage(), QStringLiteral("topic_cloud_overview"));
    desktop.controller.focus(QStringLiteral("faith"));
    desktop.settle();
    // Stops here if the generated cloud did not take the focus, before a picture of the wrong
    // state is saved.
    ASSERT_NE(desktop.view->state().selected(), nullptr);
    TestSupport::saveGrab(desktop.view->grab().toImage(), QStringLiteral("topic_cloud_faith"));
    // The count comes from the cloud itself, since the generated asset decides how many topics
    // there are.
    EXPECT_EQ(desktop.view->accessibleName(), QStringLiteral("Map of %1 topics, Faith selected").arg(cloud->nodes().size()));

    CloudViewHarness mobile(cloud, TopicCloudChromeLayout::mobile, {420, 600});
    mobile.controller.focus(QStringLiteral("hope"));
    mobile.settle();
    TestSupport::saveGrab(mobile.view->grab().toImage(), QStringLiteral("topic_cloud_mobile"));
    EXPECT_EQ(mobile.buttons().first(), "Show all topics");
}

} // namespace
