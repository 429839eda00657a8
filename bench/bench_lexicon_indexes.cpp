// The lexicon indexes over the generated assets: the finder index's parse (time and the
// memory the loaded index holds), the longest stall of the UI loop while the index loads,
// the original-language search at its worst prefix and at an exact key, the English
// search, and the Strong's id normalisation.

#include "bench_support.h"

#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/asset_packs/asset_packs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <malloc.h>
#include <unistd.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

bool requireFinder(benchmark::State &state)
{
    if (generatedAssets().exists(LexiconFinderIndex::kAssetPath)) {
        return true;
    }
    state.SkipWithError("the generated finder index is missing");
    return false;
}

// Resident memory of the process in bytes.
double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

const LexiconFinderIndex &finder()
{
    static const LexiconFinderIndex index = parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &generatedAssets()));
    return index;
}

void BM_FinderIndexParse(benchmark::State &state)
{
    if (!requireFinder(state)) {
        return;
    }
    const QByteArray bytes = AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &generatedAssets());
    double grown = 0;
    double held = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        const size_t heapBefore = mallinfo2().uordblks;
        auto index = std::make_unique<LexiconFinderIndex>(parseFinderIndex(bytes));
        // The heap the index itself keeps; the resident growth also counts the document
        // tree the parse freed (the first pass shows it, later ones reuse the freed heap).
        held = double(mallinfo2().uordblks - heapBefore);
        grown = std::max(grown, residentBytes() - before);
        benchmark::DoNotOptimize(index);
    }
    state.counters["asset_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
    state.counters["heap_held_MB"] = held / (1024.0 * 1024.0);
    state.counters["resident_growth_MB"] = grown / (1024.0 * 1024.0);
}
BENCHMARK(BM_FinderIndexParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole load as the app runs it, with a 1 ms timer on the UI loop: the longest gap
// between two of its ticks is the longest the loop was held.
void BM_FinderIndexLoadUiStall(benchmark::State &state)
{
    if (!requireFinder(state)) {
        return;
    }
    double worstMs = 0;
    for (auto _ : state) {
        LexiconFinderIndexLoader loader(&generatedAssets());
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        qint64 longest = 0;
        QTimer probe;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        probe.start();
        benchmark::DoNotOptimize(runToEnd(loader.load()));
        probe.stop();
        longest = std::max(longest, clock.nsecsElapsed() - last);
        worstMs = std::max(worstMs, double(longest) / 1e6);
    }
    state.counters["longest_stall_ms"] = worstMs;
}
BENCHMARK(BM_FinderIndexLoadUiStall)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LemmaIndexParse(benchmark::State &state)
{
    if (!generatedAssets().exists(LexemeIndex::kAssetPath)) {
        state.SkipWithError("the generated lemma index is missing");
        return;
    }
    const QByteArray bytes = AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedAssets());
    for (auto _ : state) {
        benchmark::DoNotOptimize(LexemeIndex::parse(bytes));
    }
    state.counters["asset_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LemmaIndexParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// One Latin letter: the prefix scan gathers the most keys.
void BM_SearchOriginalOneLetter(benchmark::State &state)
{
    if (!requireFinder(state)) {
        return;
    }
    const LexiconFinderIndex &index = finder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.searchOriginal(QStringLiteral("a")));
    }
}
BENCHMARK(BM_SearchOriginalOneLetter)->Unit(benchmark::kMicrosecond);

void BM_SearchOriginalExactKey(benchmark::State &state)
{
    if (!requireFinder(state)) {
        return;
    }
    const LexiconFinderIndex &index = finder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.searchOriginal(QStringLiteral("agape")));
    }
}
BENCHMARK(BM_SearchOriginalExactKey)->Unit(benchmark::kMicrosecond);

void BM_SearchEnglish(benchmark::State &state)
{
    if (!requireFinder(state)) {
        return;
    }
    const LexiconFinderIndex &index = finder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(index.searchEnglish(QStringLiteral("love"), QStringLiteral("kjv")));
    }
}
BENCHMARK(BM_SearchEnglish)->Unit(benchmark::kNanosecond);

void BM_NormalizeStrongId(benchmark::State &state)
{
    const QString raw = QStringLiteral(" h 7225 ");
    for (auto _ : state) {
        benchmark::DoNotOptimize(normalizeStrongId(raw, QLatin1Char('G')));
    }
}
BENCHMARK(BM_NormalizeStrongId)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
