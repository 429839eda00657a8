/*
 * Samples the flourish animation at fixed points of its 0 to 1 run and checks the frame each
 * gives. The phase and rounding helpers come first, then the card and overlay frames, with and
 * without reduced motion, then the streak and tally texts.
 */
#include "features/devotional/application/devotional_flourish_motion.h"

#include <gtest/gtest.h>

using namespace DevotionalFlourishMotion;

TEST(DevotionalFlourishMotion, PhaseAndRounding)
{
    EXPECT_EQ(_phase(0.1, 0.2, 0.6), 0);
    EXPECT_EQ(_phase(0.6, 0.2, 0.6), 1);
    // (0.4 - 0.2) / (0.6 - 0.2) is 0.5, which the linear curve leaves alone; the next line shows
    // that ease is the default.
    EXPECT_DOUBLE_EQ(_phase(0.4, 0.2, 0.6, Curves::linear()), 0.5);
    EXPECT_DOUBLE_EQ(_phase(0.4, 0.2, 0.6), Curves::ease().transform(0.5));
    EXPECT_EQ(_lerpInt(0, 1, 0.49), 0);
    EXPECT_EQ(_lerpInt(0, 1, 0.5), 1);
    EXPECT_EQ(_lerpInt(4, 5, 1), 5);
}

TEST(DevotionalFlourishMotion, CardAndOverlayFrames)
{
    const Frame cardStart = cardFrame(0, false);
    EXPECT_DOUBLE_EQ(cardStart.scale, 0.8);
    EXPECT_EQ(cardStart.t, 0);
    EXPECT_EQ(cardFrame(0.3, false).t, 0) << "the count waits for the pop";
    EXPECT_DOUBLE_EQ(cardFrame(1, false).scale, 1);
    EXPECT_EQ(cardFrame(0.78, false).t, 1);
    // Reduced motion starts the card at its final scale and count.
    const Frame calm = cardFrame(0, true);
    EXPECT_EQ(calm.scale, 1);
    EXPECT_EQ(calm.t, 1);

    const Frame overlayStart = overlayFrame(0, false);
    EXPECT_EQ(overlayStart.opacity, 0);
    EXPECT_DOUBLE_EQ(overlayStart.scale, 0.72);
    const Frame shown = overlayFrame(0.6, false);
    EXPECT_EQ(shown.opacity, 1);
    EXPECT_DOUBLE_EQ(shown.backdropAlpha, 0.42);
    EXPECT_EQ(shown.t, 1);
    const Frame end = overlayFrame(1, false);
    EXPECT_EQ(end.opacity, 0);
    EXPECT_DOUBLE_EQ(end.scale, 0.96);
    const Frame reducedStart = overlayFrame(0.07, true);
    EXPECT_EQ(reducedStart.t, 1);
    EXPECT_EQ(reducedStart.scale, 1);
    EXPECT_GT(reducedStart.opacity, 0);
    EXPECT_LT(reducedStart.opacity, 1) << "the fade still runs";
}

TEST(DevotionalFlourishMotion, Texts)
{
    EXPECT_EQ(streakLine(1, false), QStringLiteral("1 day streak"));
    EXPECT_EQ(streakLine(3, false), QStringLiteral("3 day streak"));
    EXPECT_EQ(streakLine(1, true), QStringLiteral("Racha de 1 día"));
    // Zero takes the Spanish plural; only 1 is singular.
    EXPECT_EQ(streakLine(0, true), QStringLiteral("Racha de 0 días"));
    EXPECT_EQ(tallyText(2, 3, false), QStringLiteral("2/3 today"));
    EXPECT_EQ(tallyText(0, 3, true), QStringLiteral("0/3 hoy"));
}
