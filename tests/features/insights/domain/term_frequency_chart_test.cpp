// The frequency chart's geometry: its scale steps, where points and labels go, which
// point a tap means, the smoothing, the peak and its label, and the palette.

#include "features/insights/domain/term_frequency_chart.h"

#include <gtest/gtest.h>

using namespace TermFrequencyChart;

TEST(TermFrequencyChart, ChoosesTheScaleStep)
{
    // The results fit a scale of at most five steps. A maximum of 125 is covered by 5 × 25, but
    // 130 is not and moves up to 50. Past 2500 the step is a fifth of the maximum rounded up: 3001
    // / 5 = 600.2 gives 601. Zero and negative maxima give 1, so the scale never collapses.
    const struct
    {
        double max;
        double step;
    } cases[]
        = {{0, 1}, {-2, 1}, {3, 1}, {2.5, 0.5}, {12, 5}, {26, 10}, {100, 20}, {125, 25}, {130, 50}, {2500, 500}, {3000, 600}, {3001, 601}};
    for (const auto &c : cases) {
        EXPECT_EQ(niceStep(c.max), c.step) << c.max;
    }
}

TEST(TermFrequencyChart, MapsATapToTheNearestPoint)
{
    // The plot of a 400 wide chart runs from 30 to 392. Three points lie 181 apart, so a quarter
    // of the width is exactly half way to the second, and the tap goes to it. At a width of 38 the
    // margins use up everything, and the answer is still the first point.
    const struct
    {
        const char *name;
        qsizetype count;
        double x;
        double width;
        std::optional<qsizetype> index;
    } cases[] = {
        {"no points", 0, 100, 400, std::nullopt},
        {"one point, left", 1, -50, 400, 0},
        {"one point, right", 1, 900, 400, 0},
        {"first point", 10, 30, 400, 0},
        {"last point", 10, 392, 400, 9},
        {"left of the plot", 10, 2, 400, 0},
        {"right of the plot", 10, 399, 400, 9},
        {"half way rounds up", 3, 30 + 362 * 0.25, 400, 1},
        {"a chart 38 wide", 10, 20, 38, 0},
        {"narrower still", 10, 20, 12, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(indexAt(c.count, c.x, c.width), c.index) << c.name;
    }
}

TEST(TermFrequencyChart, PlacesPointsLabelsAndThePeak)
{
    const QSizeF size(400, 150);
    // The margins are 30 left, 14 top, 8 right and 20 below, which puts the baseline at 150 - 20 =
    // 130.
    EXPECT_EQ(plotRect(size), QRectF(30, 14, 362, 116));
    EXPECT_EQ(baseline(size), 130);
    // A lone point has no spacing to share out and sits in the middle of the plot.
    EXPECT_EQ(pointX(0, 1, size), 30 + 362 / 2.0);
    EXPECT_EQ(pointX(0, 5, size), 30);
    EXPECT_EQ(pointX(4, 5, size), 392);

    QList<int> chapters;
    for (int i = 1; i <= 21; ++i) {
        chapters.append(i);
    }
    QList<int> labelled;
    for (qsizetype k : labelledPoints(chapters)) {
        labelled.append(chapters.at(k));
    }
    EXPECT_EQ(labelled, (QList<int>{1, 5, 10, 15, 20}));
    // Twenty chapters are the most that are all labelled; the 21 above were thinned to the first
    // and the multiples of five.
    chapters.removeLast();
    EXPECT_EQ(labelledPoints(chapters).size(), 20);

    // The first of equal maxima; none when every value is 0.
    EXPECT_EQ(peakIndex(FrequencySeries{{1, 2, 3, 4, 5, 6, 7}, {1, 0, 4, 2, 0, 1, 4}}), 2);
    EXPECT_EQ(peakIndex(FrequencySeries{{1, 2}, {0, 0}}), std::nullopt);
    // The step for a maximum of 0 is 1, so the axis top is 5 rather than 0 and the points rest on
    // the baseline without a division by zero.
    const QList<QPointF> flat = points(FrequencySeries{{1, 2}, {0, 0}}, 5 * niceStep(0), size);
    EXPECT_EQ(flat, (QList<QPointF>{{30, 130}, {392, 130}}));
    const QList<QPointF> rising = points(FrequencySeries{{1, 2}, {0, 5}}, 5, size);
    EXPECT_EQ(rising.at(1), QPointF(392, 14));

    // The last argument chooses between a whole count and a rate with two decimals.
    EXPECT_EQ(peakLabel("ch.", 4, 12, false), "ch. 4 · 12×");
    EXPECT_EQ(peakLabel("ch.", 4, 3.2714, true), "ch. 4 · 3.27‰");
    EXPECT_EQ(peakLabel("v.", 16, 1, false), "v. 16 · 1×");
    EXPECT_EQ(gridLabel(2.5, true), "2.5");
    EXPECT_EQ(gridLabel(0, true), "0.0");
    EXPECT_EQ(gridLabel(10, true), "10");
    EXPECT_EQ(gridLabel(25, false), "25");
    // Right of the point, or left of it within 70 pixels of the right edge.
    EXPECT_EQ(peakLabelOrigin(QPointF(100, 60), 50, 400), QPointF(107, 47));
    // This point is 60 from the right edge, under the 70 limit, so the label ends 7 before it: 340
    // - 50 - 7 = 283.
    EXPECT_EQ(peakLabelOrigin(QPointF(340, 60), 50, 400), QPointF(283, 47));

    EXPECT_TRUE(fillsAreas(2));
    EXPECT_FALSE(fillsAreas(3));
    EXPECT_TRUE(marksPeaks(3));
    EXPECT_FALSE(marksPeaks(4));
}

TEST(TermFrequencyChart, SmoothsThroughThePoints)
{
    EXPECT_TRUE(smooth({QPointF(1, 1)}).isEmpty());
    // Two points give one straight segment whose control points are its own ends.
    EXPECT_EQ(smooth({QPointF(0, 0), QPointF(10, 5)}), (QList<ChartSegment>{{QPointF(0, 0), QPointF(10, 5), QPointF(10, 5), true}}));
    // A control point lies 0.22 of the way along the line between the neighbours on either side.
    // For the middle point these are 20 apart across and level, giving 4.4 and no rise; at an end
    // the missing neighbour is the end itself, giving 0.22 × 10 = 2.2.
    const QList<ChartSegment> curve = smooth({QPointF(0, 0), QPointF(10, 10), QPointF(20, 0)});
    ASSERT_EQ(curve.size(), 2);
    // Indexes beyond the ends are the ends.
    EXPECT_EQ(curve.at(0).control1, QPointF(2.2, 2.2));
    EXPECT_EQ(curve.at(0).control2, QPointF(10 - 4.4, 10));
    EXPECT_EQ(curve.at(0).end, QPointF(10, 10));
    EXPECT_EQ(curve.at(1).control1, QPointF(10 + 4.4, 10));
    EXPECT_EQ(curve.at(1).control2, QPointF(20 - 2.2, 2.2));
    EXPECT_FALSE(curve.at(1).straight);
}

TEST(SeriesPalette, CyclesSevenColoursAndPatterns)
{
    EXPECT_EQ(SeriesPalette::colors().size(), 7);
    EXPECT_EQ(SeriesPalette::colorAt(0).toArgb(), 0xFFA33716u);
    EXPECT_EQ(SeriesPalette::colorAt(6).toArgb(), 0xFF7A4BB0u);
    // Index 7 starts again at 0, and so do the dashes: index 8 below has the pattern of index 1.
    EXPECT_EQ(SeriesPalette::colorAt(7), SeriesPalette::colorAt(0));
    EXPECT_TRUE(SeriesPalette::dashesAt(0).isEmpty());
    EXPECT_EQ(SeriesPalette::dashesAt(4), (QList<double>{7, 3, 2, 3}));
    EXPECT_EQ(SeriesPalette::dashesAt(8), (QList<double>{7, 4}));
}
