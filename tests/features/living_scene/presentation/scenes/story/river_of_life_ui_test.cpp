/*
 * Reads the river's outline back from its path string and checks its shape as numbers, without
 * painting. The points are parsed in path order, split into a left bank going down and a right
 * bank coming up, and tested for direction, step size and the surveyed points they must contain.
 */
#include "features/living_scene/presentation/scenes/story/river_of_life.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QRegularExpression>

#include <vector>

namespace {

std::vector<QPointF> riverPoints()
{
    std::vector<QPointF> points;
    // Matches absolute M and L commands; the closing Z has no coordinates and adds no point.
    static const QRegularExpression pair(QStringLiteral("[ML](-?[0-9.]+),(-?[0-9.]+)"));
    for (auto it = pair.globalMatch(kRiverOfLifeOutline); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        points.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return points;
}

} // namespace

TEST(RiverOfLife, OutlineRunsDownTheLeftBankAndUpTheRightThroughItsSurveyedPoints)
{
    ASSERT_TRUE(kRiverOfLifeOutline.startsWith(QStringLiteral("M211.0,653.9 L210.9,656.5 L210.6,659.9 ")));
    ASSERT_TRUE(kRiverOfLifeOutline.endsWith(QStringLiteral("L219.0,654.1 Z")));
    const std::vector<QPointF> points = riverPoints();
    // Must hold before the split, since begin() + 41 is invalid on a shorter list.
    ASSERT_EQ(points.size(), 82u);
    const std::vector<QPointF> left(points.begin(), points.begin() + 41);
    const std::vector<QPointF> right(points.begin() + 41, points.end());
    EXPECT_EQ(left.back(), QPointF(150.1, 946.7));
    EXPECT_EQ(right.front(), QPointF(281.9, 941.3));
    for (std::size_t i = 1; i < 41; ++i) {
        EXPECT_GT(left[i].y(), left[i - 1].y()) << "left bank at " << i;
        EXPECT_LT(right[i].y(), right[i - 1].y()) << "right bank at " << i;
        // With coordinates to one decimal, 14.05 lets a step of 14.0 through despite
        // floating-point error and stops one of 14.1.
        EXPECT_LE(left[i].y() - left[i - 1].y(), 14.05) << "left bank at " << i;
        EXPECT_LE(right[i - 1].y() - right[i].y(), 14.05) << "right bank at " << i;
    }
    const std::vector<QPointF> surveyed{{211.0, 653.9}, {206.1, 700.3}, {200.3, 759.7}, {190.9, 788.6}, {181.1, 819.9}, {173.3, 852.7},
        {167.0, 879.7}, {160.5, 906.9}, {150.1, 946.7}, {178.7, 829.6}, {163.7, 893.5}, {219.0, 654.1}, {221.9, 699.7}, {235.7, 760.3},
        {238.5, 788.1}, {243.4, 822.5}, {251.2, 850.9}, {259.1, 876.1}, {272.2, 914.1}, {281.9, 941.3}, {239.1, 794.7}, {245.3, 830.4},
        {263.5, 889.2}};
    for (const QPointF &point : surveyed) {
        EXPECT_NE(std::find(points.begin(), points.end(), point), points.end()) << point.x() << ", " << point.y();
    }
}
