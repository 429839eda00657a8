// Where the camera looks in the topic cloud: the overview's fit and the far-side focus
// with its clutter score.

#include "features/topic_orbit/domain/topic_cloud_camera.h"

#include "topic_cloud_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kTan25 = std::tan(0.4363323129985824);

TEST(TopicCloudCameraTest, HalfFitTakesTheTighterAngle)
{
    // Wide: the vertical 25°.
    EXPECT_NEAR(topicCloudHalfFit(QSizeF(1400, 900)), kTan25 * 0.8, 1e-12);
    // Tall and narrow: the horizontal half angle, tan = tan 25° × aspect.
    EXPECT_NEAR(topicCloudHalfFit(QSizeF(300, 900)), kTan25 * (300.0 / 900) * 0.8, 1e-12);
    // A height below 1 counts as 1.
    EXPECT_NEAR(topicCloudHalfFit(QSizeF(0.5, 0.2)), kTan25 * 0.5 * 0.8, 1e-12);

    const auto cloud = TopicCloudFixture::make({{"a", {100, 0, 0}}});
    const OrbitView wide = topicCloudOverview(*cloud, QSizeF(1400, 900), topicCloudHomeDir());
    const OrbitView tall = topicCloudOverview(*cloud, QSizeF(300, 900), topicCloudHomeDir());
    EXPECT_NEAR(wide.distance, 100 * 1.15 / std::sin(0.4363323129985824), 1e-9);
    EXPECT_GT(tall.distance, wide.distance);
    EXPECT_EQ(wide.target, Vec3());
    EXPECT_NEAR((topicCloudHomeDir() - Vec3(130, 100, 540) * (1.0 / Vec3(130, 100, 540).length())).length(), 0, 1e-12);
}

TEST(TopicCloudCameraTest, FocusFromTheFarSideFramingItsNeighbours)
{
    // Near the origin: approached along (0.3, 0.4, 1) when nothing stands in the way.
    const auto centre = TopicCloudFixture::make({{"a", {0.5, 0, 0}}});
    const TopicCloudNode &a = *centre->byId("a");
    const OrbitView view = topicCloudFocus(*centre, a, QSizeF(1400, 900));
    EXPECT_EQ(view.target, a.position);
    // Without neighbours the distance is radius × 8 + 190.
    EXPECT_DOUBLE_EQ(view.distance, a.radius * 8 + 190);
    const Vec3 outward = Vec3(0.3, 0.4, 1.0).normalized();
    EXPECT_GE(view.dir.dot(outward), 0.15);
    // No other direction of the candidates faces outward better (nothing blocks).
    for (const Vec3 &d : OrbitCamera::candidates()) {
        EXPECT_LE(d.dot(outward), view.dir.dot(outward) + 1e-12);
    }

    // Far neighbours: the distance stops at 1500.
    const auto far = TopicCloudFixture::make({{"a", {0, 0, 200}, 10, 10, {{"b", 5, 5}}}, {"b", {5000, 0, 0}}});
    EXPECT_DOUBLE_EQ(topicCloudFocus(*far, *far->byId("a"), QSizeF(1400, 900)).distance, 1500);
}

TEST(TopicCloudCameraTest, ASphereOnTheLineOfSightBlocksAndOneBehindDoesNot)
{
    // a looks out along +z; b sits on that line in front of it, c behind it.
    const auto blocked = TopicCloudFixture::make({{"a", {0, 0, 100}}, {"b", {0, 0, 150}}});
    const auto behind = TopicCloudFixture::make({{"a", {0, 0, 100}}, {"c", {0, 0, 50}}});
    const auto alone = TopicCloudFixture::make({{"a", {0, 0, 100}}});
    const QSizeF size(1400, 900);
    const OrbitView free = topicCloudFocus(*alone, *alone->byId("a"), size);
    EXPECT_EQ(topicCloudFocus(*behind, *behind->byId("a"), size).dir, free.dir);
    const OrbitView dodged = topicCloudFocus(*blocked, *blocked->byId("a"), size);
    // The blocker turns the view off the straight line out.
    EXPECT_NE(dodged.dir, free.dir);
    const Vec3 toB = Vec3(0, 0, 50);
    const double along = toB.dot(dodged.dir);
    const double w = (toB - dodged.dir * along).length() / (dodged.distance - along);
    EXPECT_FALSE(along > 0 && along < dodged.distance - 12 && w < 0.32 * topicCloudHalfFit(size));
}

} // namespace
