// The commentator page's pieces: the coverage strip of the 66 books painted (Matthew
// Henry's counts, every book covered).

#include "bench_widget_main.h"

#include "features/insights/presentation/widgets/canon_coverage_strip.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void BM_CanonCoverageStripPaint(benchmark::State &state)
{
    QList<CanonBook> books;
    QHash<QString, int> counts;
    for (int i = 0; i < 66; ++i) {
        const QString id = i == 39 ? QStringLiteral("matthew") : QStringLiteral("book%1").arg(i);
        books.append(CanonBook{id, QStringLiteral("Book %1").arg(i), 10});
        counts.insert(id, 40 + 37 * i % 900);
    }
    CanonCoverageStrip strip(books, counts, QStringLiteral("book44"), [](const CanonBook &) {});
    strip.resize(728, strip.heightForWidth(728));
    QImage frame(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        strip.render(&frame);
    }
}
BENCHMARK(BM_CanonCoverageStripPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
