// The highlight finder of analysed passages: 40 overlapping phrases carved out of 2,000
// characters of the generated KJV's Psalm 119, against 1 ms.

#include "features/study/application/highlight_ranges.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

// 40 phrases of 2 to 9 words, overlapping, over 2,000 characters of Psalm 119.
void BM_HighlightRangesCarve(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    QString passage;
    for (const BibleVerseData &verse : BenchSupport::kjvChapter(QStringLiteral("psalms"), 119)) {
        passage += verse.text + QLatin1Char(' ');
        if (passage.size() >= 2000) {
            break;
        }
    }
    passage.truncate(2000);
    const QStringList words = passage.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<ReferenceHighlight> highlights;
    for (int i = 0; i < 40; ++i) {
        const int from = (i * 7) % std::max(1, int(words.size()) - 10);
        highlights.append({words.mid(from, 2 + i % 8).join(QLatin1Char(' ')), QStringLiteral("dim%1").arg(i % 5)});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(rwHighlightRanges(passage, highlights, RwOverlap::carve));
    }
    state.counters["characters"] = double(passage.size());
}
BENCHMARK(BM_HighlightRangesCarve)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
