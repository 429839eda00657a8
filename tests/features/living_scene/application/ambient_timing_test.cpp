/*
 * Checks periodic timing functions against worked values, then sweeps them over negative and
 * positive times to confirm their output ranges. cyclePhase turns a time into a fraction of a
 * period, while bounce, alternate and wingScaleY swing out and come back. Table rows compute their
 * actual value while the table is built, so the loop after it just compares.
 */
#include "features/living_scene/application/ambient_timing.h"

#include <gtest/gtest.h>

TEST(AmbientTiming, AnswersTheTableOfPhasesAndSwings)
{
    struct Case
    {
        const char *what;
        double actual;
        double expected;
    };
    // Argument order differs: cyclePhase and alternate take the period first, bounce takes the
    // time first. The delay is subtracted from the time, so (3 - 5) / 10 = -0.2 wraps to 0.8. The
    // period of alternate covers one direction, which makes 6.4 the full trip there and back.
    const Case cases[] = {
        {"cyclePhase (10, 25)", cyclePhase(10, 25), 0.5},
        {"cyclePhase (10, 3, delay 5): a negative quotient wraps", cyclePhase(10, 3, 5), 0.8},
        {"cyclePhase (38, 0, delay -4)", cyclePhase(38, 0, -4), 4.0 / 38},
        {"bounce (0, 7)", bounce(0, 7), 0},
        {"bounce (3.5, 7): the top", bounce(3.5, 7), 1},
        {"bounce (7, 7): back down", bounce(7, 7), 0},
        {"alternate (3.2, 0)", alternate(3.2, 0), 0},
        {"alternate (3.2, 1.6)", alternate(3.2, 1.6), 0.5},
        {"alternate (3.2, 3.2): top of the swing", alternate(3.2, 3.2), 1},
        {"alternate (3.2, 4.8): on its way back down", alternate(3.2, 4.8), 0.5},
        {"alternate (3.2, 6.4): down again", alternate(3.2, 6.4), 0},
        {"alternate (3.2, -1.6): before its first period", alternate(3.2, -1.6), 0.5},
        {"alternate (3.2, 0, reverse)", alternate(3.2, 0, 0, true), 1},
        {"alternate (3.2, 3.2, reverse)", alternate(3.2, 3.2, 0, true), 0},
        {"alternate (3.2, 4.8, reverse)", alternate(3.2, 4.8, 0, true), 0.5},
        {"alternate (3.2, 4.8, delay 1.6)", alternate(3.2, 4.8, 1.6), 1},
        {"wingScaleY (0)", wingScaleY(0), 1},
        {"wingScaleY (0.45): wings folded", wingScaleY(0.45), 0.35},
        {"wingScaleY (0.9): open again", wingScaleY(0.9), 1},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.actual, c.expected, 1e-9) << c.what;
    }
}

TEST(AmbientTiming, PhaseStaysBelowOneAndSwingsStayInRange)
{
    // A step of 0.37 lands the samples at many different points of the periods 7 and 3.2, on both
    // sides of zero.
    for (double t = -200; t <= 200; t += 0.37) {
        const double phase = cyclePhase(7, t, -3);
        ASSERT_GE(phase, 0) << t;
        ASSERT_LT(phase, 1) << t;
        ASSERT_GE(bounce(t, 7), 0) << t;
        ASSERT_LE(bounce(t, 7), 1) << t;
        ASSERT_GE(alternate(3.2, t), 0) << t;
        ASSERT_LE(alternate(3.2, t), 1) << t;
        // The slack of 1e-12 allows for floating-point rounding at the folded and open ends.
        ASSERT_GE(wingScaleY(t), 0.35 - 1e-12) << t;
        ASSERT_LE(wingScaleY(t), 1 + 1e-12) << t;
    }
    // A quotient a hair below zero must not round its phase up to 1.
    EXPECT_LT(cyclePhase(10, -1e-17), 1);
}
