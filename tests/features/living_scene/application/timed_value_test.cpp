#include "features/living_scene/application/timed_value.h"

#include <gtest/gtest.h>

TEST(TimedValue, AnswersItsTargetWithoutDuration)
{
    TimedValue value = TimedValue::resting(0.25);
    EXPECT_EQ(value.at(-1e12), 0.25);
    EXPECT_EQ(value.at(0), 0.25);

    value.from = 0;
    value.to = 1;
    value.start = 100;
    for (double time : {-1e9, 0.0, 99.0, 100.0, 1e9}) {
        EXPECT_EQ(value.at(time), 1.0) << time;
    }
}

TEST(TimedValue, WaitsForItsDelayAndFollowsItsCurve)
{
    TimedValue value;
    value.from = 2;
    value.to = 4;
    value.start = 10;
    value.delay = 0.5;
    value.duration = 2;
    value.curve = Curves::easeInOut();
    EXPECT_EQ(value.at(9), 2.0);
    EXPECT_EQ(value.at(10.4), 2.0);
    EXPECT_EQ(value.at(10.5), 2.0);
    // The ease-in-out curve is symmetric: halfway through is halfway there.
    EXPECT_NEAR(value.at(11.5), 3.0, 1e-9);
    EXPECT_LT(value.at(11.0), 2.5);
    EXPECT_EQ(value.at(12.5), 4.0);
    EXPECT_EQ(value.at(1e9), 4.0);
}

TEST(TimedValue, RetargetingContinuesFromTheValueOnScreen)
{
    const TimedValue moving = TimedValue::resting(0).retarget(1, 10, 2, Curves::linear(), 0.0);
    EXPECT_EQ(moving.start, 10);
    EXPECT_NEAR(moving.at(11), 0.5, 1e-12);

    // The same target later on is the very same transition, not a restart.
    const TimedValue same = moving.retarget(1, 11.5, 5, Curves::ease(), 3.0);
    EXPECT_EQ(same.from, moving.from);
    EXPECT_EQ(same.start, 10);
    EXPECT_EQ(same.duration, 2);
    EXPECT_EQ(same.delay, 0);
    EXPECT_EQ(same.at(11), moving.at(11));

    // A new target mid-way starts from what is shown now and keeps the old delay.
    TimedValue delayed = moving;
    delayed.delay = 0.25;
    const double shown = delayed.at(11);
    const TimedValue turned = delayed.retarget(-1, 11, 4, Curves::linear());
    EXPECT_EQ(turned.from, shown);
    EXPECT_EQ(turned.to, -1);
    EXPECT_EQ(turned.start, 11);
    EXPECT_EQ(turned.duration, 4);
    EXPECT_EQ(turned.delay, 0.25);
    EXPECT_EQ(turned.at(11), shown);

    // Settling: a transition set at the settled time is long over by any real time.
    const TimedValue settled = TimedValue::resting(0).retarget(1, -1e9, 0.8, Curves::easeInOut());
    EXPECT_EQ(settled.at(0), 1.0);
}
