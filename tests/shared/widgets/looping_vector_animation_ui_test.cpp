/*
 * Checks the looping vector animation in three steps: reading the shipped file into keyframed
 * values and a path, refusing files it does not support, and running the loop. The widget takes
 * its time from a ticker provider advanced by hand, and the motion policy in force decides whether
 * it runs, so progress can be compared with exact times.
 */
#include "shared/widgets/looping_vector_animation.h"

#include "shared/platform/motion_policy.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(LoopingVectorAnimationTest, ReadsTheShippedCross)
{
    const auto cross = LoopingVectorAnimation::load(QStringLiteral("assets/animations/easter_cross.lottie.json"));
    ASSERT_TRUE(cross.has_value());
    EXPECT_DOUBLE_EQ(cross->durationMs(), 4000.0);
    EXPECT_FALSE(cross->path.isEmpty());
    ASSERT_TRUE(cross->fill && cross->stroke);
    // Opacity glows from 55 to 100 and back, eased.
    EXPECT_DOUBLE_EQ(cross->opacity.at(0).front(), 55.0);
    EXPECT_DOUBLE_EQ(cross->opacity.at(60).front(), 100.0);
    EXPECT_DOUBLE_EQ(cross->opacity.at(120).front(), 55.0);
    const double quarter = cross->opacity.at(15).front();
    EXPECT_GT(quarter, 55.0);
    // Frame 15 is a quarter of the way from frame 0 to frame 60. Linear interpolation would give
    // 55 + 45 * 0.25 = 66.25, so a value below that shows the easing starts slowly.
    EXPECT_LT(quarter, 55.0 + 45.0 * 0.25);
    EXPECT_DOUBLE_EQ(cross->scale.at(60)[1], 104.0);

    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    cross->paint(painter, QRectF(0, 0, 96, 96), 0.5);
    painter.end();
    // The upright's middle is filled, the corner is not.
    EXPECT_GT(image.pixelColor(48, 60).alpha(), 0);
    EXPECT_EQ(image.pixelColor(4, 4).alpha(), 0);
}

TEST(LoopingVectorAnimationTest, FilesOutsideTheSubsetGiveNothing)
{
    // Text that is not JSON, a layer of type 2 and a type 4 layer with no shapes each give an
    // empty optional, not a partly filled animation.
    EXPECT_FALSE(VectorAnimation::fromJson("not json").has_value());
    EXPECT_FALSE(VectorAnimation::fromJson(R"({"fr":30,"ip":0,"op":10,"layers":[{"ty":2}]})").has_value());
    EXPECT_FALSE(VectorAnimation::fromJson(R"({"fr":30,"ip":0,"op":10,"layers":[{"ty":4,"shapes":[]}]})").has_value());
}

TEST(LoopingVectorAnimationTest, LoopsOnlyWhileShownWithAnimationsOn)
{
    const auto cross = LoopingVectorAnimation::load(QStringLiteral("assets/animations/easter_cross.lottie.json"));
    ManualTickerProvider frames;
    {
        ScopedMotionPolicy still(false);
        LoopingVectorAnimation view(cross, nullptr, &frames);
        view.resize(96, 96);
        view.show();
        frames.advance(500ms);
        EXPECT_FALSE(view.isRunning());
        EXPECT_DOUBLE_EQ(view.progress(), 0.0);
    }
    ScopedMotionPolicy moving(true);
    LoopingVectorAnimation view(cross, nullptr, &frames);
    view.resize(96, 96);
    view.show();
    // A short first frame gets the ticker going before the measured second. Then 1000 of 4000 ms
    // is 0.25, and the tolerance of 0.02, or 80 ms, covers those 16 ms whether or not they count.
    frames.advance(16ms);
    frames.advance(1000ms);
    EXPECT_TRUE(view.isRunning());
    EXPECT_NEAR(view.progress(), 0.25, 0.02);
    view.hide();
    EXPECT_FALSE(view.isRunning());
}
