// What a century strip draws for a verse's commentators by century.

#include "features/insights/domain/century_strip_plan.h"

#include <gtest/gtest.h>

TEST(CenturyStripPlanTest, HeadingBarsAndTheUndatedCount)
{
    const std::optional<CenturyStripPlan> one = centuryStripPlan({{0, 2}, {4, 1}}, 16);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->heading, QStringLiteral("Read in the 4th century"));
    EXPECT_EQ(one->bars, (QList<CenturyStripBar>{{4, 1, 16, 1.0, QStringLiteral("4c")}}));
    EXPECT_EQ(one->undated, 2);

    const std::optional<CenturyStripPlan> across = centuryStripPlan({{-1, 1}, {2, 4}}, 16);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->heading, QStringLiteral("Read across 2 centuries"));
    ASSERT_EQ(across->bars.size(), 2);
    EXPECT_EQ(across->bars[0].label, QStringLiteral("1 BC"));
    EXPECT_DOUBLE_EQ(across->bars[0].height, 4);
    EXPECT_DOUBLE_EQ(across->bars[0].opacity, 0.5125);
    EXPECT_EQ(across->bars[1].label, QStringLiteral("2c"));
    EXPECT_DOUBLE_EQ(across->bars[1].height, 16);
    EXPECT_DOUBLE_EQ(across->bars[1].opacity, 1.0);
    EXPECT_EQ(across->undated, 0);

    // 0.8 px by the formula is drawn 4 px tall.
    EXPECT_DOUBLE_EQ(centuryStripPlan({{3, 1}, {5, 20}}, 16)->bars[0].height, 4);
    // Only undated commentators, or none: nothing.
    EXPECT_FALSE(centuryStripPlan({{0, 5}}, 16));
    EXPECT_FALSE(centuryStripPlan({}, 16));
}
