#include "utils/number_text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(NumberText, GroupedCountPutsACommaBetweenGroupsOfThreeAndKeepsTheSign)
{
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
    const struct
    {
        double fraction;
        int percent;
    } cases[] = {{0.0, 0}, {0.125, 13}, {-0.125, -13}, {0.124, 12}, {0.5, 50}, {1.0, 100}, {0.005, 1}, {0.0049, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(wholePercent(c.fraction), c.percent) << c.fraction;
    }
}
