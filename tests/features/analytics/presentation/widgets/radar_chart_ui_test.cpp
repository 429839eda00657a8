// The radar chart's legend: chips isolate a series, restore all, move the isolation, two
// series of one label go together, and new series without the label bring all back.

#include "features/analytics/presentation/widgets/radar_chart.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Clicks legend chips and swaps the data of a radar chart, then reads back which series it draws,
// which label is isolated and how the chips look. The isolation is held as a label, not as an
// index, and the tests lean on this: it survives new values, ends when the label is gone and
// covers several series that share it. The last test looks at the painting itself, without axes
// and in a very small area.
QStringList radarDrawnLabels(const RadarChart &chart)
{
    QStringList labels;
    for (const RadarSeries &series : chart.drawnSeries()) {
        labels << series.label;
    }
    return labels;
}

// Fetched anew for each use, so no chip pointer is kept across a click or a change of data. The
// index must be within the legend, as at() does not accept one outside it.
RadarLegendChip *radarChip(const RadarChart &chart, int index)
{
    return chart.legendChips().at(index);
}

TEST(RadarChartTest, ChipsIsolateRestoreAndMoveTheIsolation)
{
    RadarChart chart({"Parallel", "Echo", "Typology"},
        {{"Overall", Qt::gray, {1, 0.5, 0.2}}, {"Love", Qt::red, {0.4, 0.3, 1}}, {"Grace", Qt::blue, {0.1, 0.2}}});
    chart.resize(600, 320);
    chart.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(radarDrawnLabels(chart), (QStringList{"Overall", "Love", "Grace"}));
    // Grace has two values for three axes: its chip shows, its polygon does not.
    EXPECT_EQ(chart.legendChips().size(), 3);
    // drawnSeries() above still names Grace; it is the layout that leaves out a series whose
    // values do not match the axes.
    EXPECT_EQ(chart.drawnLayout().series.size(), 2);

    QTest::mouseClick(radarChip(chart, 1), Qt::LeftButton);
    EXPECT_EQ(chart.isolatedLabel(), QStringLiteral("Love"));
    EXPECT_EQ(radarDrawnLabels(chart), QStringList{"Love"});
    EXPECT_EQ(radarChip(chart, 1)->look(), RadarLegendChip::Look::isolated);
    EXPECT_EQ(radarChip(chart, 0)->look(), RadarLegendChip::Look::dimmed);

    // A click on a dimmed chip moves the isolation straight to it, without restoring all the
    // series in between.
    QTest::mouseClick(radarChip(chart, 0), Qt::LeftButton);
    EXPECT_EQ(radarDrawnLabels(chart), QStringList{"Overall"});

    // The second click on the isolated chip is the one that restores: the label becomes empty and
    // all three series return.
    QTest::mouseClick(radarChip(chart, 0), Qt::LeftButton);
    EXPECT_FALSE(chart.isolatedLabel());
    EXPECT_EQ(radarDrawnLabels(chart).size(), 3);
    EXPECT_EQ(radarChip(chart, 0)->look(), RadarLegendChip::Look::plain);
}

TEST(RadarChartTest, NewSeriesKeepTheIsolationOnlyWhileTheirLabelIsThere)
{
    RadarChart chart({"Parallel", "Echo"}, {{"Overall", Qt::gray, {1, 0.5}}, {"Love", Qt::red, {0.4, 0.3}}});
    chart.resize(600, 320);
    // Isolates by label without a click, so this chart need not be shown.
    chart.toggleIsolation(QStringLiteral("Love"));
    chart.setData({"Parallel", "Echo"}, {{"Overall", Qt::gray, {1, 0.5}}, {"Love", Qt::red, {0.2, 0.9}}});
    EXPECT_EQ(chart.isolatedLabel(), QStringLiteral("Love"));
    // Grace takes Love's place at index 1 and the number of series stays two, yet the isolation
    // ends, because the label decides and not the position.
    chart.setData({"Parallel", "Echo"}, {{"Overall", Qt::gray, {1, 0.5}}, {"Grace", Qt::blue, {0.2, 0.9}}});
    EXPECT_FALSE(chart.isolatedLabel());
    EXPECT_EQ(radarDrawnLabels(chart), (QStringList{"Overall", "Grace"}));
}

TEST(RadarChartTest, TwoSeriesOfOneLabelIsolateTogether)
{
    RadarChart chart({"Parallel", "Echo"}, {{"Overall", Qt::gray, {1, 0.5}}, {"Overall", Qt::red, {0.4, 0.3}}, {"Love", Qt::red, {1, 1}}});
    chart.resize(600, 320);
    chart.show();
    TestSupport::pumpFrame();
    // Only the second chip is clicked, but the first carries the same label, so both become
    // isolated and Love alone is dimmed.
    QTest::mouseClick(radarChip(chart, 1), Qt::LeftButton);
    EXPECT_EQ(radarDrawnLabels(chart), (QStringList{"Overall", "Overall"}));
    EXPECT_EQ(radarChip(chart, 0)->look(), RadarLegendChip::Look::isolated);
    EXPECT_EQ(radarChip(chart, 1)->look(), RadarLegendChip::Look::isolated);
    EXPECT_EQ(radarChip(chart, 2)->look(), RadarLegendChip::Look::dimmed);
}

TEST(RadarChartTest, PaintsNothingWithoutLabelsAndSurvivesATinyArea)
{
    RadarChart empty({}, {{"Overall", Qt::gray, {}}});
    empty.resize(600, 320);
    empty.show();
    TestSupport::pumpFrame();
    EXPECT_FALSE(empty.drawnLayout().painted);
    QImage blank(empty.drawingArea()->size(), QImage::Format_ARGB32_Premultiplied);
    // Starts fully transparent, so a pixel with any alpha afterwards must come from the chart.
    blank.fill(Qt::transparent);
    // Without the window background: only what the chart itself paints.
    empty.drawingArea()->render(&blank, QPoint(), QRegion(), QWidget::RenderFlags());
    bool painted = false;
    // Both loops stop at the first pixel that is not transparent.
    for (int y = 0; y < blank.height() && !painted; ++y) {
        for (int x = 0; x < blank.width() && !painted; ++x) {
            painted = qAlpha(blank.pixel(x, y)) != 0;
        }
    }
    EXPECT_FALSE(painted);

    RadarChart tiny({"Parallel", "Echo", "Typology"}, {{"Overall", Qt::gray, {1, 0.5, 0.2}}}, 40);
    // The drawing area gets 40 of the 80 pixels in height, so it is a square of 40.
    tiny.resize(40, 80);
    tiny.show();
    TestSupport::pumpFrame();
    EXPECT_EQ(tiny.drawingArea()->size(), QSize(40, 40));
    EXPECT_FALSE(TestSupport::renderWidget(tiny.drawingArea()).isNull());
    // The radius follows the area even at this size: 0.42 of 40 is 16.8, with no lower limit that
    // would push it past the edge.
    EXPECT_NEAR(tiny.drawnLayout().radius, 0.42 * 40, 1e-9);
}

} // namespace
