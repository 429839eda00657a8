// The analyze hub's built-in assets as the home repository reads them when the hub opens:
// the starter clusters and the classic verses, read and decoded.

#include "bench_support.h"

#include "features/analyze/data/analyze_asset_loaders.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StarterClustersLoad(benchmark::State &state)
{
    if (!BenchSupport::generatedAssets().exists(StarterClustersLoader::kAssetPath)) {
        state.SkipWithError("the analyze assets were not generated");
        return;
    }
    const StarterClustersLoader loader(StarterClustersLoader::kAssetPath, &BenchSupport::generatedAssets());
    for (auto _ : state) {
        const QList<StarterCluster> clusters = BenchSupport::runToEnd(loader.load());
        state.counters["clusters"] = double(clusters.size());
    }
}
BENCHMARK(BM_StarterClustersLoad)->Unit(benchmark::kMillisecond);

void BM_ClassicVersesLoad(benchmark::State &state)
{
    if (!BenchSupport::generatedAssets().exists(ClassicVersesLoader::kAssetPath)) {
        state.SkipWithError("the analyze assets were not generated");
        return;
    }
    const ClassicVersesLoader loader(ClassicVersesLoader::kAssetPath, &BenchSupport::generatedAssets());
    for (auto _ : state) {
        const QList<FeaturedVerse> verses = BenchSupport::runToEnd(loader.load());
        state.counters["verses"] = double(verses.size());
    }
}
BENCHMARK(BM_ClassicVersesLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
