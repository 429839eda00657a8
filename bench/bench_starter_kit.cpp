// The starter library's own work: choosing the affordable entries of a large catalogue,
// and folding the progress of many tasks into one value.

#include "bench_figures.h"
#include "services/library/library_starter_kit.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

Task<> reportSteps(KitProgress onProgress)
{
    for (int step = 1; step <= 100; ++step) {
        onProgress(step / 100.0);
    }
    co_return;
}

// 1,000 hymnals of mixed sizes, some without one, against the "Everything" tier.
void BM_StarterKitAffordable(benchmark::State &state)
{
    QList<HymnalCatalogEntry> catalog;
    for (int i = 0; i < 1000; ++i) {
        HymnalCatalogEntry entry;
        entry.id = QStringLiteral("hymnal-%1").arg(i);
        if (i % 7 != 0) {
            entry.fileSizeBytes = qint64(1 + (i * 7919) % 400) * 1048576;
        }
        catalog.append(entry);
    }
    const LibraryKitTier tier = libraryKitTiers().last();
    for (auto _ : state) {
        LibraryStarterBudget budget(tier);
        auto picked = LibraryStarterKit::affordable(
            catalog, budget, tier.hymnals, [](const HymnalCatalogEntry &entry) { return entry.fileSizeBytes; });
        benchmark::DoNotOptimize(picked);
    }
}
BENCHMARK(BM_StarterKitAffordable)->Unit(benchmark::kMicrosecond);

// 200 tasks reporting 100 steps each, finishing at once: the pool and the fold only.
void BM_RunKitTasksFold(benchmark::State &state)
{
    QList<KitTask> tasks;
    for (int i = 0; i < 200; ++i) {
        tasks.append(KitTask{qint64(i) * 40000, [](KitProgress p) { return reportSteps(std::move(p)); }});
    }
    for (auto _ : state) {
        int reports = 0;
        auto running = runKitTasks(tasks, [&reports](double) { ++reports; });
        benchmark::DoNotOptimize(reports);
    }
}
BENCHMARK(BM_RunKitTasksFold)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchSupport::runSpecifiedWithFigures();
    benchmark::Shutdown();
    return 0;
}
