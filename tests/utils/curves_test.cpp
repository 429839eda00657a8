/*
 * Checks easing curves at known points, at and beyond their ends, and for steady growth. A cubic
 * bezier gives x and y through a parameter s, so transform has to find the s that belongs to t
 * before it can answer y.
 */
#include "utils/curves.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Curves, CubicBeziersHitTheirReferenceValues)
{
    // Reference values solved independently for x(s) = t by bisection.
    struct Case
    {
        const char *name;
        Curve curve;
        double t, expected;
    };
    // easeOutBack is already above 1 halfway through, so results inside the range must not be
    // clamped to 1.
    const Case cases[] = {
        {"easeOutCubic", Curves::easeOutCubic(), 0.25, 0.6003000532},
        {"easeOutCubic", Curves::easeOutCubic(), 0.5, 0.8750941163},
        {"easeInOutCubic", Curves::easeInOutCubic(), 0.25, 0.0872301367},
        {"easeInOutCubic", Curves::easeInOutCubic(), 0.75, 0.9312676059},
        {"easeOutBack", Curves::easeOutBack(), 0.5, 1.0675526851},
        {"linear", Curves::linear(), 0.3, 0.3},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(c.curve.transform(c.t), c.expected, 1e-7) << c.name << " at " << c.t;
    }
}

TEST(Curves, EndsAreExactAndOrderIsKept)
{
    // Compared for equality, not nearness: an animation has to land on its end value, and a t
    // outside 0 to 1 takes the value of the nearer end.
    for (const Curve &curve : {Curves::ease(), Curves::easeIn(), Curves::easeOut(), Curves::easeInOut(), Curves::easeInCubic(),
             Curves::easeOutCubic(), Curves::easeInOutCubic(), Curves::elasticOut()}) {
        EXPECT_EQ(curve.transform(0.0), 0.0);
        EXPECT_EQ(curve.transform(1.0), 1.0);
        EXPECT_EQ(curve.transform(-0.5), 0.0);
        EXPECT_EQ(curve.transform(1.5), 1.0);
    }
    // Only curves that never turn back belong here; elasticOut swings around 1 and would fail.
    for (const Curve &curve : {Curves::easeIn(), Curves::easeOut(), Curves::easeInOutCubic(), Curves::easeOutCubic()}) {
        double previous = 0;
        for (int i = 1; i <= 100; ++i) {
            const double value = curve.transform(i / 100.0);
            EXPECT_GE(value, previous);
            previous = value;
        }
    }
    // The elastic curve overshoots 1 and settles back.
    EXPECT_GT(Curves::elasticOut().transform(0.15), 1.0);
    EXPECT_NEAR(Curves::elasticOut().transform(0.95), 1.0, 0.01);
}
