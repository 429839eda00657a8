// The topic cloud's behaviour apart from drawing: focus and show-all with the controller,
// what reduced motion changes, the zoom limits, the fling, a new cloud, and how long
// the frame ticker runs.

#include "features/topic_orbit/application/topic_cloud_view_state.h"

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/domain/topic_cloud_camera.h"
#include "topic_cloud_fixture.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Only grace and faith are linked. The three positions lie well apart, so a camera target tells
// which node is in focus.
std::shared_ptr<const TopicCloud> viewStateCloud()
{
    return TopicCloudFixture::make({{"grace", {0, 0, 100}, 10, 10, {{"faith", 12, 12}}}, {"faith", {120, 0, 0}, 10, 10, {{"grace", 12, 12}}},
        {"hope", {-120, 40, 0}}});
}

// The callbacks capture this, so a harness must not be copied or moved. The state is built on
// frames, which therefore has to be declared before it.
struct ViewStateHarness
{
    ManualTickerProvider frames;
    TopicCloudViewState state{frames};
    std::vector<QString> selections;
    bool animations = true;

    // Passing false leaves the state without a size, so a test can act before the first layout or
    // switch animations off in time for it.
    explicit ViewStateHarness(bool laidOut = true)
    {
        state.setAnimationsEnabled([this] { return animations; });
        // A cleared selection arrives as a null node and is recorded as "-".
        state.setCallbacks({[this](const TopicCloudNode *node) { selections.push_back(node ? node->id : QStringLiteral("-")); }, {}, {}});
        state.setCloud(viewStateCloud());
        if (laidOut) {
            layOut();
        }
    }
    // layout() tells whether there is follow-up work, and afterLayout() runs only then.
    void layOut(QSizeF size = {1400, 900})
    {
        if (state.layout(size)) {
            state.afterLayout();
        }
    }
    // Three seconds of frames, enough for the camera flights in these tests to end.
    void settle() { frames.advanceInFrames(3000ms); }
};

// A focus request made before layout is consumed without selecting anything, so it is not replayed
// once there is a size. An unknown id is ignored too, and neither calls the selection callback.
TEST(TopicCloudViewStateTest, ControllerRequestsBeforeLayoutAndForUnknownIds)
{
    ViewStateHarness h(false);
    TopicCloudController controller;
    controller.focus(QStringLiteral("grace"));
    h.state.onController(controller);
    EXPECT_FALSE(controller.pendingFocus());
    EXPECT_EQ(h.state.selected(), nullptr);
    EXPECT_TRUE(h.selections.empty());

    h.layOut();
    controller.focus(QStringLiteral("nowhere"));
    h.state.onController(controller);
    EXPECT_TRUE(h.selections.empty());

    // The spotlight is asked for before the focus and must be gone after it.
    controller.spotlight(QStringLiteral("faith"));
    controller.focus(QStringLiteral("grace"));
    h.state.onController(controller);
    ASSERT_NE(h.state.selected(), nullptr);
    EXPECT_EQ(h.state.selected()->id, "grace");
    // Every focus clears the spotlight; only the controller sets it.
    EXPECT_FALSE(h.state.spotlight());
    controller.spotlight(QStringLiteral("hope"));
    h.state.onController(controller);
    EXPECT_EQ(h.state.spotlight(), QStringLiteral("hope"));

    controller.showAll();
    h.state.onController(controller);
    EXPECT_EQ(h.state.selected(), nullptr);
    EXPECT_EQ(h.state.spotlight(), QStringLiteral("hope"));
    // Just two callbacks: setting the spotlight reports nothing, and showAll reports the cleared
    // selection once.
    EXPECT_EQ(h.selections, (std::vector<QString>{"grace", "-"}));
}

TEST(TopicCloudViewStateTest, ReducedMotionJumpsAndKeepsStill)
{
    ViewStateHarness h(false);
    // Has to come before layOut(), because the first layout already decides between a jump and a
    // flight.
    h.animations = false;
    h.layOut();
    // The first layout jumps straight to the overview.
    EXPECT_FALSE(h.state.camera().flight());
    EXPECT_NEAR(h.state.camera().distance(), topicCloudOverview(*h.state.cloud(), {1400, 900}, topicCloudHomeDir()).distance, 1e-9);
    h.state.focus(QStringLiteral("faith"));
    EXPECT_FALSE(h.state.camera().flight());
    EXPECT_EQ(h.state.camera().target(), h.state.cloud()->byId("faith")->position);
    h.state.showAll();
    EXPECT_FALSE(h.state.camera().flight());
    const Vec3 dir = h.state.camera().dir();
    h.frames.advanceInFrames(5000ms);
    EXPECT_EQ(h.state.camera().dir(), dir); // no drift

    // The counterpart with motion on. The opening flight is settled first, so a later change of
    // direction can only be the drift.
    ViewStateHarness moving;
    EXPECT_TRUE(moving.state.camera().flight());
    moving.settle();
    const Vec3 before = moving.state.camera().dir();
    moving.frames.advanceInFrames(3000ms);
    EXPECT_NE(moving.state.camera().dir(), before); // the overview drifts
}

TEST(TopicCloudViewStateTest, ZoomLimitsOfButtonsAndPinch)
{
    ViewStateHarness h;
    h.settle();
    const double start = h.state.camera().distance();
    // One step in and one step out do not cancel exactly: 0.78 * 1.28 = 0.9984.
    h.state.dolly(0.78);
    h.state.dolly(1.28);
    EXPECT_NEAR(h.state.camera().distance(), start * 0.9984, 1e-9);
    // Forty steps shrink the distance by a factor of about 20000, so the lower limit is certain to
    // be reached.
    for (int i = 0; i < 40; ++i) {
        h.state.dolly(0.78);
    }
    EXPECT_DOUBLE_EQ(h.state.camera().distance(), 40);
    // The pinch has its own limits, 50 to 2000. It starts from 40, where the buttons stopped, so
    // even a strong zoom in ends farther out, at 50.
    h.state.scaleStart();
    h.state.scaleUpdate({}, 2, 10.0);
    EXPECT_DOUBLE_EQ(h.state.camera().distance(), 50);
    h.state.scaleUpdate({}, 2, 0.001);
    EXPECT_DOUBLE_EQ(h.state.camera().distance(), 2000);
}

TEST(TopicCloudViewStateTest, OnlyTheLastPointerFlingsAndTheFlingIsClamped)
{
    ViewStateHarness h;
    h.settle();
    h.state.scaleStart();
    // One pointer is still down, so the gesture is not over and no fling starts.
    h.state.scaleEnd({5000, -5000}, 1);
    EXPECT_EQ(h.state.velocity(), QPointF());
    h.state.scaleEnd({5000, -100}, 0);
    // Unclamped this would be 5000 * 0.0065 * 0.35 = 11.375. Each axis is clamped by itself, so y
    // keeps its own -0.2275.
    EXPECT_DOUBLE_EQ(h.state.velocity().x(), 2.4);
    EXPECT_NEAR(h.state.velocity().y(), -100 * 0.0065 * 0.35, 1e-12);
    h.frames.advance(50ms);
    // The fling decays exponentially with a time constant of 0.55 s: after 50 ms, 2.4 becomes
    // about 2.19.
    EXPECT_NEAR(h.state.velocity().x(), 2.4 * std::exp(-0.05 / 0.55), 1e-9);
}

TEST(TopicCloudViewStateTest, ANewCloudKeepsTheSelectionByIdAndRetargets)
{
    ViewStateHarness h;
    h.state.focus(QStringLiteral("faith"));
    h.settle();
    auto moved = TopicCloudFixture::make({{"faith", {0, 300, 0}}, {"hope", {-120, 40, 0}}});
    h.state.setCloud(moved);
    ASSERT_NE(h.state.selected(), nullptr);
    // The selection must point into the new cloud, not at the node of the same id in the old one.
    EXPECT_EQ(h.state.selected(), moved->byId("faith"));
    h.settle();
    EXPECT_EQ(h.state.camera().target(), Vec3(0, 300, 0));
    // The selected id no longer exists here, so the selection is dropped.
    h.state.setCloud(TopicCloudFixture::make({{"hope", {}}}));
    EXPECT_EQ(h.state.selected(), nullptr);
}

// Each limit is probed half a second before and after, which leaves room for the frame steps.
// After the first layout the ticker runs for 30 seconds, after a focus for 10, and the focus also
// has to start a ticker that had stopped.
TEST(TopicCloudViewStateTest, TheTickerSleepsThirtyOrTenSecondsAfterTheLastWake)
{
    ViewStateHarness h(false);
    h.animations = false;
    h.layOut();
    EXPECT_TRUE(h.state.isTicking());
    h.frames.advanceInFrames(29500ms);
    EXPECT_TRUE(h.state.isTicking());
    h.frames.advanceInFrames(1000ms);
    EXPECT_FALSE(h.state.isTicking());

    h.state.focus(QStringLiteral("grace"));
    h.frames.advanceInFrames(9500ms);
    EXPECT_TRUE(h.state.isTicking());
    h.frames.advanceInFrames(1000ms);
    EXPECT_FALSE(h.state.isTicking());
}

} // namespace
