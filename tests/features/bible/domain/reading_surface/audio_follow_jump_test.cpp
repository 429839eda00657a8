/*
 * Checks the scroll offset AudioFollowJump::next gives to bring an estimated position to 30 % of
 * the viewport's height, and when it gives none. One table varies attempt, estimate and current
 * offset under fixed extents; a second test takes a maximum extent below the minimum.
 */
#include "features/bible/domain/reading_surface/audio_follow_jump.h"

#include <gtest/gtest.h>

TEST(AudioFollowJumpTest, JumpsToThirtyPercentWithinTheExtentsAndNeverForLessThanEightPixelsOrAFifthTime)
{
    // Viewport 800: 30 % is 240 above the estimate. Extents −500 … 10,000.
    struct Case
    {
        const char *name;
        int attempt;
        std::optional<double> estimate;
        double pixels;
        std::optional<double> expected;
    } cases[] = {
        {"far below", 0, 5240.0, 0.0, 5000.0},
        {"far above, into the chapter before", 1, -100.0, 3000.0, -340.0},
        {"past the end is kept at the end", 0, 20000.0, 0.0, 10000.0},
        {"before the start is kept at the start", 0, -2000.0, 0.0, -500.0},
        {"7.9 px away: no jump", 0, 5247.9, 5000.0, std::nullopt},
        {"7.9 px the other way: no jump", 0, 5232.1, 5000.0, std::nullopt},
        {"8 px away: a jump", 0, 5248.0, 5000.0, 5008.0},
        {"clamped onto where the list stands: no jump", 0, 30000.0, 9995.0, std::nullopt},
        {"the fourth jump is still made", 3, 5240.0, 0.0, 5000.0},
        {"no fifth jump", 4, 5240.0, 0.0, std::nullopt},
        {"no estimate", 0, std::nullopt, 0.0, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<double> jump = AudioFollowJump::next(c.attempt, c.estimate, 800.0, -500.0, 10000.0, c.pixels);
        // A mismatch ends the test here, so the dereferences below run with both values present.
        ASSERT_EQ(jump.has_value(), c.expected.has_value()) << c.name;
        if (jump) {
            EXPECT_NEAR(*jump, *c.expected, 1e-9) << c.name;
        }
    }
}

TEST(AudioFollowJumpTest, AListShorterThanItsViewportStaysAtItsStart)
{
    // The target 400 − 240 = 160 lies outside the extents 0 … −20 and comes out as the minimum, 0:
    // no move from 0, a jump from 50.
    EXPECT_FALSE(AudioFollowJump::next(0, 400.0, 800.0, 0.0, -20.0, 0.0));
    EXPECT_EQ(AudioFollowJump::next(0, 400.0, 800.0, 0.0, -20.0, 50.0), 0.0);
}
