// The century strip takes no space without a dated century and stands its bars on one
// line, as tall as their counts.

#include "features/insights/presentation/widgets/century_strip.h"

#include <gtest/gtest.h>

TEST(CenturyStripTest, BarsStandOnOneBaseAndAnUndatedOnlyStripIsNothing)
{
    CenturyStrip strip({{-1, 1}, {2, 4}, {0, 3}}, 16);
    strip.resize(200, strip.sizeHint().height());
    ASSERT_TRUE(strip.plan());
    EXPECT_FALSE(strip.isHidden());
    EXPECT_DOUBLE_EQ(strip.barRect(0).bottom(), strip.barRect(1).bottom());
    EXPECT_DOUBLE_EQ(strip.barRect(0).height(), 4);
    EXPECT_DOUBLE_EQ(strip.barRect(1).height(), 16);
    EXPECT_DOUBLE_EQ(strip.barRect(0).width(), strip.barRect(1).width());
    EXPECT_LT(strip.barRect(1).right(), 200);
    EXPECT_TRUE(strip.accessibleName().startsWith(QStringLiteral("Read across 2 centuries")));

    CenturyStrip undated({{0, 5}}, 16);
    EXPECT_TRUE(undated.isHidden());
    EXPECT_EQ(undated.sizeHint(), QSize(0, 0));
}
