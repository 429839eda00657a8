/*
 * Pins the geometry of a radar chart: the area and the measured labels give a centre and a radius,
 * and spokes, rings, series and label boxes all follow from these two. Labels are measured through
 * a callback, so fixed sizes stand in for a font and the expected coordinates can be worked out by
 * hand. The radius is the smallest of S (0.42 of the shorter side) and the room left beside and
 * above the labels, with a lower bound of 28 that itself gives way to S.
 */
#include "features/analytics/application/radar_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every label measures 40 × 14, whatever the room.
QSizeF radarFixedLabel(const QString &, double)
{
    return QSizeF(40, 14);
}

// Points come out of sines and cosines, where a right angle gives about 6e-17 instead of 0, so an
// exact comparison would fail.
void expectAnalyticsRadarPoint(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST(RadarLayoutTest, RadiusFollowsTheAreaAndTheWidestLabel)
{
    // 600 × 252: S = 105.84; W/2 − 12 − 40 = 248, H/2 − 12 − 14 = 100, so R = 100.
    double askedWidth = -1;
    const RadarLayout layout = radarLayout(QSizeF(600, 252), {"A", "B", "C"}, {{0.5, 0.5, 0.5}}, 4, [&](const QString &, double width) {
        askedWidth = width;
        return QSizeF(40, 14);
    });
    ASSERT_TRUE(layout.painted);
    // 156 px: a label may take up to 0.26 of the area's width, and the callback is told so.
    EXPECT_DOUBLE_EQ(askedWidth, 0.26 * 600);
    EXPECT_DOUBLE_EQ(layout.radius, 100);
    expectAnalyticsRadarPoint(layout.centre, QPointF(300, 126));
    // Axis 0 straight up, then clockwise on screen.
    expectAnalyticsRadarPoint(layout.spokeEnds.at(0), QPointF(300, 26));
    // The second of three axes points 30° below the horizontal, to about (386.6, 176).
    EXPECT_GT(layout.spokeEnds.at(1).x(), 300);
    EXPECT_GT(layout.spokeEnds.at(1).y(), 126);
    ASSERT_EQ(layout.rings.size(), 4);
    // Rings run from the inside out: the first of four lies at R/4 = 25 above the centre, 126 − 25
    // = 101, and the last on the spoke ends.
    expectAnalyticsRadarPoint(layout.rings.at(0).at(0), QPointF(300, 101));
    expectAnalyticsRadarPoint(layout.rings.at(3).at(0), QPointF(300, 26));

    // Wide labels shrink R, but never below 28.
    EXPECT_DOUBLE_EQ(radarLayout(QSizeF(600, 252), {"A"}, {{1}}, 4, [](const QString &, double) { return QSizeF(290, 14); }).radius, 28);
    // A generous area keeps to S.
    EXPECT_DOUBLE_EQ(radarLayout(QSizeF(1000, 1000), {"A"}, {{1}}, 4, radarFixedLabel).radius, 420);
}

TEST(RadarLayoutTest, OneAndTwoLabelsCollapseRingsAndSeries)
{
    const RadarLayout one = radarLayout(QSizeF(600, 252), {"Parallel"}, {{0.5}}, 4, radarFixedLabel);
    ASSERT_EQ(one.spokeEnds.size(), 1);
    expectAnalyticsRadarPoint(one.spokeEnds.at(0), QPointF(300, 26));
    for (const QList<QPointF> &ring : one.rings) {
        // No polygon is made up for a single axis; each ring keeps one point per label.
        EXPECT_EQ(ring.size(), 1);
    }
    ASSERT_EQ(one.series.size(), 1);
    EXPECT_EQ(one.series.at(0).points.size(), 1);

    const RadarLayout two = radarLayout(QSizeF(600, 252), {"A", "B"}, {{1, 1}}, 4, radarFixedLabel);
    // Axis 1 points straight down: every ring and series is a vertical segment.
    for (const QList<QPointF> &ring : two.rings) {
        EXPECT_NEAR(ring.at(0).x(), 300, 1e-9);
        EXPECT_NEAR(ring.at(1).x(), 300, 1e-9);
    }
    // 126 + 100 = 226, the full radius below the centre.
    expectAnalyticsRadarPoint(two.series.at(0).points.at(1), QPointF(300, 226));
}

TEST(RadarLayoutTest, LabelsSitByTheSideTheyFaceAtRPlusTwelve)
{
    // Twelve axes: 30° apart from straight up, so every threshold is met.
    QStringList labels;
    for (int i = 0; i < 12; ++i) {
        labels << QString::number(i);
    }
    // Here S = 252, the width leaves 300 − 12 − 40 = 248 and the height 274, so R = 248 and the
    // anchors lie 260 from the centre.
    const RadarLayout layout = radarLayout(QSizeF(600, 600), labels, {QList<double>(12, 0.5)}, 4, radarFixedLabel);
    const double r = layout.radius + 12;
    const QPointF c = layout.centre;
    const auto anchor = [&](int j) {
        // Worked out apart from the layout; the quarter turn taken off puts axis 0 straight up.
        const double angle = j * 2 * M_PI / 12 - M_PI / 2;
        return c + QPointF(r * std::cos(angle), r * std::sin(angle));
    };
    // Each shift is none, half or all of the 40 × 14 box, so the label grows away from the chart.
    // Axes 0 and 6 need some tolerance in the layout: their computed cosine is a tiny positive
    // number, and a bare sign test would align them left.
    const struct
    {
        int axis;
        RadarLabelAlign align;
        double dx; // box left − anchor x
        double dy; // box top − anchor y
    } cases[] = {
        {0, RadarLabelAlign::centre, -20, -14}, // up: cos 0, sin −1
        {1, RadarLabelAlign::left, 0, -14}, // cos 0.5, sin −0.87
        {2, RadarLabelAlign::left, 0, -14}, // cos 0.87, sin −0.5
        {3, RadarLabelAlign::left, 0, -7}, // right: sin 0 → centred vertically
        {5, RadarLabelAlign::left, 0, 0}, // cos 0.5, sin 0.87 → top at the anchor
        {6, RadarLabelAlign::centre, -20, 0}, // down
        {9, RadarLabelAlign::right, -40, -7}, // left
        {11, RadarLabelAlign::right, -40, -14},
    };
    for (const auto &expected : cases) {
        SCOPED_TRACE(expected.axis);
        const RadarLabelPlacement &label = layout.labels.at(expected.axis);
        EXPECT_EQ(label.align, expected.align);
        EXPECT_NEAR(label.box.left() - anchor(expected.axis).x(), expected.dx, 1e-9);
        EXPECT_NEAR(label.box.top() - anchor(expected.axis).y(), expected.dy, 1e-9);
        EXPECT_EQ(label.box.size(), QSizeF(40, 14));
    }
}

TEST(RadarLayoutTest, SeriesAreClampedAndSkippedWhenTheirLengthDiffers)
{
    // 1.5 is clamped to 1 and −0.2 to 0. The second series has two values for three labels and is
    // left out.
    const RadarLayout layout
        = radarLayout(QSizeF(600, 252), {"A", "B", "C"}, {{1.5, -0.2, 0.5}, {1, 1}, {0.25, 0.25, 0.25}}, 4, radarFixedLabel);
    ASSERT_EQ(layout.series.size(), 2);
    EXPECT_EQ(layout.series.at(0).series, 0);
    // The index is that of the input, so the third series is still 2 after the second has been
    // dropped.
    EXPECT_EQ(layout.series.at(1).series, 2);
    expectAnalyticsRadarPoint(layout.series.at(0).points.at(0), layout.spokeEnds.at(0));
    expectAnalyticsRadarPoint(layout.series.at(0).points.at(1), layout.centre);

    // Labels present but every series skipped: grid and labels only.
    const RadarLayout skipped = radarLayout(QSizeF(600, 252), {"A", "B", "C"}, {{1}}, 4, radarFixedLabel);
    // One series was given, even though none fits; that is enough for the grid. An empty list of
    // series, below, is not.
    EXPECT_TRUE(skipped.painted);
    EXPECT_TRUE(skipped.series.isEmpty());
    EXPECT_EQ(skipped.rings.size(), 4);
    EXPECT_EQ(skipped.labels.size(), 3);

    // No label, or nothing to draw: nothing at all.
    EXPECT_FALSE(radarLayout(QSizeF(600, 252), {}, {{1}}, 4, radarFixedLabel).painted);
    EXPECT_FALSE(radarLayout(QSizeF(600, 252), {"A"}, {}, 4, radarFixedLabel).painted);
}

TEST(RadarLayoutTest, AreasTooSmallForTheLowerBoundKeepToS)
{
    // S is 16.8, 27.72 and 0 here, each under the lower bound of 28. At 40 × 40 the room beside
    // the labels is even negative: 20 − 12 − 40 = −32.
    for (const QSizeF area : {QSizeF(40, 40), QSizeF(66, 300), QSizeF(0, 0)}) {
        SCOPED_TRACE(area.width());
        const RadarLayout layout = radarLayout(area, {"A", "B", "C"}, {{1, 1, 1}}, 4, radarFixedLabel);
        // S wins over the lower bound, since a radius of 28 would reach outside areas this small.
        EXPECT_DOUBLE_EQ(layout.radius, 0.42 * std::min(area.width(), area.height()));
        // Even an area of zero must give numbers that can be drawn with, not NaN or infinity.
        EXPECT_TRUE(std::isfinite(layout.labels.at(0).box.left()));
    }
}

} // namespace
