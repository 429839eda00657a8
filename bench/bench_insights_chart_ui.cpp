// The term frequency chart: one painted frame of seven series of 150 points (the chapters
// of Psalms) at 700 × 150, its labels laid out once for the series and size, and the
// dashed form of one smoothed 150-point line.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/insights/domain/term_frequency_chart.h"
#include "features/insights/presentation/widgets/term_frequency_painter.h"
#include "theme/color_conversion.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Seven series of 150 values shaped like chapter counts: waves of differing phase.
std::shared_ptr<const QList<FrequencySeries>> chartBenchSeries()
{
    auto all = std::make_shared<QList<FrequencySeries>>();
    for (int j = 0; j < 7; ++j) {
        FrequencySeries series;
        for (int k = 1; k <= 150; ++k) {
            series.keys.append(k);
            series.values.append(std::round(6 + 5 * std::sin(k * 0.21 + j) + 3 * std::cos(k * 0.05 * (j + 1))));
        }
        all->append(series);
    }
    return all;
}

TermFrequencyPainter chartBenchPainter()
{
    QList<QColor> colors;
    QList<QList<double>> dashes;
    for (int j = 0; j < 7; ++j) {
        colors.append(toQColor(SeriesPalette::colorAt(j)));
        dashes.append(SeriesPalette::dashesAt(j));
    }
    return TermFrequencyPainter(TermFrequencyPainter::Inputs{chartBenchSeries(), colors, dashes, QStringLiteral("ch."), false});
}

// Frames after the first: the layout is kept, only the drawing runs.
void BM_FrequencyChartFrame(benchmark::State &state)
{
    const TermFrequencyPainter painter = chartBenchPainter();
    QImage canvas(700, 150, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter first(&canvas);
        painter.paint(first, QSizeF(700, 150));
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        passes.start();
        QPainter frame(&canvas);
        painter.paint(frame, QSizeF(700, 150));
        frame.end();
        passes.stop();
    }
    passes.report(state, "frame");
}
BENCHMARK(BM_FrequencyChartFrame)->Unit(benchmark::kMillisecond);

// The first frame of a new series set or width: layout and drawing.
void BM_FrequencyChartFirstFrame(benchmark::State &state)
{
    const std::shared_ptr<const QList<FrequencySeries>> series = chartBenchSeries();
    QImage canvas(700, 150, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TermFrequencyPainter painter = chartBenchPainter();
        QPainter frame(&canvas);
        painter.paint(frame, QSizeF(700, 150));
    }
}
BENCHMARK(BM_FrequencyChartFirstFrame)->Unit(benchmark::kMillisecond);

void BM_FrequencyDashedPath(benchmark::State &state)
{
    const FrequencySeries series = chartBenchSeries()->first();
    const QSizeF size(700, 150);
    const QList<QPointF> points = TermFrequencyChart::points(series, 5 * TermFrequencyChart::niceStep(series.max()), size);
    QPainterPath line(points.first());
    for (const ChartSegment &segment : TermFrequencyChart::smooth(points)) {
        line.cubicTo(segment.control1, segment.control2, segment.end);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SeriesPalette::dashedPath(line, {7, 4}));
    }
}
BENCHMARK(BM_FrequencyDashedPath)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
