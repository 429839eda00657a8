// The interactive topic cloud as a widget: its chrome in both layouts, the drawer's pinch
// lock, the wheel, taps and hover, its accessible name, the label text, the faint layer's
// crossing, and grabs of the generated cloud to look at.

#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"

#include "data/default_topics.h"
#include "features/topic_orbit/application/topic_cloud_view_state.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"
#include "features/topics/application/topic_cloud_controller.h"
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
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

std::shared_ptr<const TopicCloud> cloudViewFixture()
{
    return TopicCloudFixture::make({{"grace", {0, 0, 60}, 40, 40, {{"faith", 30, 30}}}, {"faith", {160, 20, 0}, 30, 30, {{"grace", 30, 30}}},
        {"hope", {-160, -30, 0}, 5, 1}});
}

// The generated cloud with every default topic kept; null when it was not generated.
std::shared_ptr<const TopicCloud> generatedCloud()
{
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    if (!assets.exists(kTopicCloudAsset)) {
        return nullptr;
    }
    QHash<QString, QString> names;
    for (const Topic &topic : defaultTopics()) {
        names.insert(topic.id, topic.name);
    }
    return TopicCloud::fromJson(parseJsonObject(assets.loadBytesSync(kTopicCloudAsset)), names);
}

struct CloudViewHarness
{
    ManualTickerProvider frames;
    TopicCloudController controller;
    std::vector<QString> selected;
    std::unique_ptr<TopicCloudView> view;

    CloudViewHarness(std::shared_ptr<const TopicCloud> cloud, TopicCloudChromeLayout layout, QSize size)
    {
        TopicCloudView::Options options;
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
    void settle()
    {
        frames.advanceInFrames(2500ms);
        TestSupport::pumpFrame();
    }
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

    mobile.controller.focus(QStringLiteral("grace"));
    desktop.controller.focus(QStringLiteral("grace"));
    mobile.settle();
    desktop.settle();
    EXPECT_EQ(mobile.buttons(), (QStringList{"Show all topics", "Zoom in", "Zoom out"}));
    EXPECT_EQ(desktop.buttons(), (QStringList{"Zoom in", "Zoom out", "Show all topics"}));
    EXPECT_EQ(desktop.view->accessibleName(), "Map of 3 topics, Grace selected");

    QTest::mouseClick(mobile.view->chrome().allTopics(), Qt::LeftButton);
    mobile.settle();
    EXPECT_EQ(mobile.selected, (std::vector<QString>{"grace", "-"}));
    EXPECT_EQ(mobile.view->accessibleName(), "Map of 3 topics");
    EXPECT_EQ(mobile.buttons(), (QStringList{"Zoom in", "Zoom out"}));
}

TEST(TopicCloudViewUiTest, TwoFingersLockTheDrawerAndFewerRelease)
{
    DrawerAnimationStore &drawer = DrawerAnimationStore::instance();
    auto h = std::make_unique<CloudViewHarness>(cloudViewFixture(), TopicCloudChromeLayout::mobile, QSize(420, 600));
    QPointingDevice *touch = QTest::createTouchDevice();
    TopicCloudView *view = h->view.get();
    QTest::touchEvent(view, touch).press(0, {100, 300}, view);
    EXPECT_FALSE(drawer.pinching());
    QTest::touchEvent(view, touch).move(0, {100, 300}, view).press(1, {300, 300}, view);
    EXPECT_TRUE(drawer.pinching());
    const double before = view->state().camera().distance();
    QTest::touchEvent(view, touch).move(0, {50, 300}, view).move(1, {350, 300}, view);
    EXPECT_LT(view->state().camera().distance(), before);
    QTest::touchEvent(view, touch).move(0, {50, 300}, view).release(1, {350, 300}, view);
    EXPECT_FALSE(drawer.pinching());
    // Lifting one finger of the pinch did not fling.
    EXPECT_EQ(view->state().velocity(), QPointF());
    QTest::touchEvent(view, touch).move(0, {50, 300}, view).press(1, {300, 300}, view);
    EXPECT_TRUE(drawer.pinching());
    h.reset();
    EXPECT_FALSE(drawer.pinching());
}

TEST(TopicCloudViewUiTest, WheelDollyTapAndHover)
{
    CloudViewHarness h(cloudViewFixture(), TopicCloudChromeLayout::desktop, {1400, 900});
    TopicCloudView *view = h.view.get();
    const double before = view->state().camera().distance();
    QWheelEvent down(QPointF(700, 450), view->mapToGlobal(QPointF(700, 450)), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &down);
    EXPECT_TRUE(down.isAccepted());
    EXPECT_NEAR(view->state().camera().distance(), before * std::exp(0.12), 1e-6);

    std::vector<QString> hovered;
    const TopicCloudHit *faith = nullptr;
    for (const TopicCloudHit &hit : view->state().hits()) {
        if (hit.node->id == "faith") {
            faith = &hit;
        }
    }
    ASSERT_NE(faith, nullptr);
    const QPoint at = faith->center.toPoint();
    QTest::mouseMove(view, at);
    EXPECT_EQ(view->state().hovered()->id, "faith");
    EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(h.selected, std::vector<QString>{"faith"});
    // A drag past the slop turns, never taps.
    h.settle();
    const Vec3 dir = view->state().camera().dir();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, {200, 200});
    QTest::mouseMove(view, {260, 200});
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, {260, 200});
    EXPECT_NE(view->state().camera().dir(), dir);
    EXPECT_EQ(h.selected.size(), 1u);
}

TEST(TopicCloudViewUiTest, LabelsAreUpperCaseAndElidedAt180Pixels)
{
    TopicCloudLabels labels;
    TopicCloudNode node;
    node.id = QStringLiteral("long");
    node.name = QStringLiteral("The perseverance of the saints through every trial and temptation");
    EXPECT_TRUE(labels.shownText(node, 11, 600).endsWith(QChar(0x2026)));
    EXPECT_LE(labels.measure(node, 11, 600).width(), TopicCloudLabels::kMaxWidth);
    node.name = QStringLiteral("Grace");
    EXPECT_EQ(labels.shownText(node, 11, 600), "GRACE");
    EXPECT_EQ(labels.cacheSize(), 0);
}

TEST(TopicCloudViewUiTest, CrossingFaintBowsNeverDarken)
{
    TopicCloudFramePlan plan;
    plan.faintColor = Color::rgb(0xFFFFFF);
    plan.bandOpacity[0] = 0.5;
    plan.projections.insert(QStringLiteral("x"), {});
    auto alphaAt = [&](std::vector<TopicCloudArc> arcs, QPoint probe) {
        plan.bands[0] = std::move(arcs);
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        TopicCloudPainter painterPass;
        TopicCloudLabels labels;
        painterPass.paint(painter, QSizeF(200, 200), plan, labels);
        painter.end();
        return qAlpha(image.pixel(probe));
    };
    const TopicCloudArc horizontal{{0, 100.5}, std::nullopt, {200, 100.5}};
    const TopicCloudArc vertical{{100.5, 0}, std::nullopt, {100.5, 200}};
    const int one = alphaAt({horizontal}, {100, 100});
    const int both = alphaAt({horizontal, vertical}, {100, 100});
    EXPECT_GT(one, 0);
    EXPECT_EQ(both, one);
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
    ASSERT_NE(desktop.view->state().selected(), nullptr);
    TestSupport::saveGrab(desktop.view->grab().toImage(), QStringLiteral("topic_cloud_faith"));
    EXPECT_EQ(desktop.view->accessibleName(), QStringLiteral("Map of %1 topics, Faith selected").arg(cloud->nodes().size()));

    CloudViewHarness mobile(cloud, TopicCloudChromeLayout::mobile, {420, 600});
    mobile.controller.focus(QStringLiteral("hope"));
    mobile.settle();
    TestSupport::saveGrab(mobile.view->grab().toImage(), QStringLiteral("topic_cloud_mobile"));
    EXPECT_EQ(mobile.buttons().first(), "Show all topics");
}

} // namespace
