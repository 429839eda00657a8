/*
 * Checks number formatting against fixed tables: digit grouping, whole percentages and fixed
 * decimals, with ties going away from zero in both kinds of rounding.
 */
#include "utils/number_text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(NumberText, GroupedCountPutsACommaBetweenGroupsOfThreeAndKeepsTheSign)
{
    // 999 and 1000 sit on either side of the first comma, and -999 shows that the sign is not
    // counted as a digit. The smallest qint64 has no positive counterpart, so simply negating it
    // would overflow.
    const struct
    {
        qint64 value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-4321, "-4,321"},
        {-999, "-999"},
        {-1500, "-1,500"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(groupedCount(c.value), QString::fromLatin1(c.text)) << c.value;
    }
}

TEST(NumberText, WholePercentRoundsHalvesAwayFromZero)
{
    // 0.125 is 12.5 percent, a tie that goes to 13, and its negative goes to -13. 0.0049 is 0.49
    // percent and falls to 0.
    const struct
    {
        double fraction;
        int percent;
    } cases[] = {{0.0, 0}, {0.125, 13}, {-0.125, -13}, {0.124, 12}, {0.5, 50}, {1.0, 100}, {0.005, 1}, {0.0049, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(wholePercent(c.fraction), c.percent) << c.fraction;
    }
}

TEST(NumberText, FixedAwayRoundsTheExactValueWithTiesAwayFromZero)
{
    // The double's exact value decides, not the decimal written here: 1.45 is stored slightly
    // below the tie and gives 1.4. A carry may add a digit, as 99.96 becomes 100.0, and a negative
    // value that rounds to zero keeps its sign.
    const struct
    {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        {1.25, 1, "1.3"}, // exact tie: away from zero, where printf would round to even
        {0.125, 2, "0.13"}, {2.675, 2, "2.67"}, // really 2.67499999…
        {-0.25, 1, "-0.3"}, {2.5, 0, "3"}, {0.5, 4, "0.5000"}, {9.995, 2, "9.99"}, // really 9.99499…
        {1.005, 2, "1.00"}, {8.345, 2, "8.35"}, // really 8.34500000000000063…
        {1.45, 1, "1.4"}, {0.5, 0, "1"}, {-2.5, 0, "-3"}, {9.999, 2, "10.00"}, {99.96, 1, "100.0"},
        {12.345, 2, "12.35"}, // really 12.3450000000000006…
        {0.0, 2, "0.00"}, {-0.0001, 2, "-0.00"}, {1e21, 1, "1000000000000000000000.0"}, {5e-324, 3, "0.000"},
        {562949953421312.125, 2, "562949953421312.13"}, // 2^49 + 1/8, whose shortest form ends ".1"
        {562949953421312.125, 1, "562949953421312.1"}, {1125899906842624.125, 2, "1125899906842624.00"}, // no such double: 2^50 itself
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fixedAway(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value << " at " << c.decimals;
    }
    // Values that are not finite come out as words, whatever number of decimals is asked for.
    EXPECT_EQ(fixedAway(std::numeric_limits<double>::quiet_NaN(), 2), QStringLiteral("NaN"));
    EXPECT_EQ(fixedAway(-std::numeric_limits<double>::infinity(), 2), QStringLiteral("-Infinity"));
}
