// The lexicon indexes over the generated assets: the finder index's parse (time and the
// memory the loaded index holds), the longest stall of the UI loop while the index loads
// and from a first lexicon use to the finder's first answer, the original-language search at its worst prefix and at an exact key, the
// English search, and the Strong's id normalisation.

#include "bench_support.h"

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "services/asset_packs/asset_packs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <ctime>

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

double finderBenchThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

Task<std::shared_ptr<const LexemeIndex>> finderBenchAwaited(SharedFuture<std::shared_ptr<const LexemeIndex>> loading)
{
    co_return co_await loading;
}

// The word finder's first answer as a lexicon page would ask for it, with a 4 ms timer on
// the UI loop: from the first use (neither the finder index nor the lemma index loaded; both
// load at once, as a page that lists words asks for both) to the answer, and for two seconds
// after it, while what the parses freed is handed back to the system. Each tick allocates a
// little, as a painted frame does, so that a wait for the allocator shows as a stall.
void BM_FinderFirstAnswerUiStall(benchmark::State &state)
{
    if (!requireFinder(state)) {
        return;
    }
    double worstMs = 0;
    double worstAfterMs = 0;
    double answerMs = 0;
    double worstBusyMs = 0;
    for (auto _ : state) {
        auto finderLoader = std::make_shared<LexiconFinderIndexLoader>(&generatedAssets());
        LexemeIndexLoader lemmaLoader(&generatedAssets());
        LexiconFinderServiceDeps deps;
        deps.finderIndex = [finderLoader] { return finderLoader->load(); };
        LexiconFinderService service(deps);
        QElapsedTimer clock;
        clock.start();
        qint64 last = clock.nsecsElapsed();
        qint64 toAnswer = 0;
        qint64 afterAnswer = 0;
        qint64 *longest = &toAnswer;
        // The UI thread's own CPU time between two ticks: a long gap with little of it is
        // the thread waiting for a core the workers hold, not work done on the loop.
        double lastCpu = finderBenchThreadCpuMs();
        double busiest = 0;
        QTimer probe;
        probe.setInterval(4);
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            *longest = std::max(*longest, now - last);
            last = now;
            const double cpu = finderBenchThreadCpuMs();
            busiest = std::max(busiest, cpu - lastCpu);
            lastCpu = cpu;
            QString frame(64, QLatin1Char('x'));
            benchmark::DoNotOptimize(frame);
        });
        probe.start();
        auto lemmas = share(lemmaLoader.load());
        const QList<FinderLemma> found = runToEnd(service.original(QStringLiteral("agape")));
        answerMs = double(clock.nsecsElapsed()) / 1e6;
        *longest = std::max(*longest, clock.nsecsElapsed() - last);
        longest = &afterAnswer;
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(runToEnd(finderBenchAwaited(lemmas)));
        QEventLoop settle;
        QTimer::singleShot(2000, &settle, &QEventLoop::quit);
        settle.exec();
        probe.stop();
        worstMs = std::max(worstMs, double(toAnswer) / 1e6);
        worstAfterMs = std::max(worstAfterMs, double(afterAnswer) / 1e6);
        worstBusyMs = std::max(worstBusyMs, busiest);
    }
    state.counters["answer_ms"] = answerMs;
    state.counters["longest_stall_to_answer_ms"] = worstMs;
    state.counters["longest_stall_after_answer_ms"] = worstAfterMs;
    state.counters["longest_busy_ui_ms"] = worstBusyMs;
}
BENCHMARK(BM_FinderFirstAnswerUiStall)->Unit(benchmark::kMillisecond)->Iterations(5);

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
