/*
 * Pins the small formatting helpers behind the usage cards: average times, whole percentages,
 * readable keys and counted nouns. Each table sits on the rounding or fallback edges, where a
 * change of arithmetic would first show.
 */
#include "features/admin/application/admin_usage_card_model.h"

#include <gtest/gtest.h>

TEST(AdminUsageCardModel, AverageTimesReadInSecondsUpTo89AndInRoundedMinutesAbove)
{
    const struct
    {
        // Minutes are rounded to the nearest one: 149 seconds are 2.48 minutes and give 2m, 150
        // are 2.5 and give 3m. There is no step to hours, so 3629 seconds read 60m. Zero and
        // negative times give an empty text.
        qint64 seconds;
        const char *text;
    } cases[] = {{-5, ""}, {0, ""}, {1, "1s"}, {45, "45s"}, {89, "89s"}, {90, "2m"}, {120, "2m"}, {149, "2m"}, {150, "3m"}, {3629, "60m"}};
    for (const auto &c : cases) {
        EXPECT_EQ(adminSecondsPart(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    }
}

TEST(AdminUsageCardModel, SharesAreWholePercentsWithHalvesAwayFromZeroAndNoneOfNothing)
{
    EXPECT_FALSE(adminWholeShare(5, 0));
    const struct
    {
        // The share is not held within 0 and 100: 12 of 5 gives 240, and -1 of 8 is -12.5, which
        // rounds away from zero to -13.
        qint64 part;
        qint64 whole;
        qint64 percent;
    } cases[] = {
        {2, 10, 20},
        {1, 8, 13}, // 12.5 rounds up
        {29, 200, 15}, // exactly 14.5, which 0.145 × 100 as a double would round down
        {1, 3, 33},
        {2, 3, 67},
        {-1, 8, -13},
        {12, 5, 240},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(adminWholeShare(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
    }
}

TEST(AdminUsageCardModel, KeysReadWithBlanksAndACapitalAndAKeyOfUnderscoresStaysAsItIs)
{
    EXPECT_EQ(adminKeyLabel("devotional_session"), "Devotional session");
    EXPECT_EQ(adminKeyLabel("_chapter_jump_"), "Chapter jump");
    // Nothing would be left once the underscores are turned into blanks and trimmed, so the key
    // itself is returned.
    EXPECT_EQ(adminKeyLabel("__"), "__");
    EXPECT_EQ(adminKeyLabel("_ _"), "_ _");
    EXPECT_EQ(adminKeyLabel(""), "");
    EXPECT_EQ(adminCounted(1, "tap"), "1 tap");
    EXPECT_EQ(adminCounted(0, "tap"), "0 taps");
}
