// The chronology index the reader's rail, headings and era cards ask. No dated passage set
// ships, so this measures a synthetic one built here: 6 eras, 3,000 passages over 66 books
// (one of 150 passages), 200 of them before the record, 150 of those counted from creation.
// Budgets: the load 40 ms with 5 ms of it on the UI loop (the passages decode on a worker);
// the rail's stops 5 ms; a Meanwhile list of a passage with 200 candidates in reach 3 ms;
// the passages before the record beside one of them 1 ms; the harmony load of 300 entries
// 10 ms; a stop at a fraction 1 µs; a year's fraction 0.2 µs; a twelfth of
// the rail's passages 0.3 ms; the order in time on first use 10 ms; a verse's passage in the
// 150-passage book 20 µs; a chapter's headings 20 µs.

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/application/harmony_index.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"

#include "bench_chronology_data.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

using namespace BenchChronology;

// Times the lookups of the chronology index, and the Meanwhile and harmony work built on it,
// against JSON made in memory and served through fake asset sources. Two asset sets are built on
// first use and shared by the benchmarks: the plain synthetic one, and a crowded one that adds
// passages around one year and a harmony. The lookup benchmarks share one loaded index, while the
// load and first-use benchmarks make a new one per pass because a loaded index would hide the
// cost. Inputs are gathered and first calls made ahead of the timed loops, which step through
// varying arguments where a lookup takes one.
FakeAssetSource &syntheticAssets()
{
    static FakeAssetSource *assets = [] {
        auto *source = new FakeAssetSource;
        source->add(ChronologyIndex::kErasAsset, QByteArray::fromStdString(Json{{"eras", syntheticEras()}}.dump()));
        source->add(ChronologyIndex::kPericopesAsset, QByteArray::fromStdString(Json{{"pericopes", syntheticPassages()}}.dump()));
        return source;
    }();
    return *assets;
}

// Loads on the first call and hands every later caller the same index, so what one benchmark makes
// it compute stays computed for the next. The index is never deleted, so references to it hold
// until the process ends.
ChronologyIndex &loadedIndex()
{
    static ChronologyIndex *index = [] {
        auto *loaded = new ChronologyIndex(&syntheticAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    return *index;
}

// Reads the CPU time of the calling thread alone: work on other threads and time spent blocked do
// not count. One reading means nothing by itself; the difference of two taken on the same thread
// does.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Wall time is the whole load; the CPU column and "ui_ms" the UI thread's share of it.
void BM_ChronologyLoad(benchmark::State &state)
{
    double uiMs = 0;
    for (auto _ : state) {
        ChronologyIndex index(&syntheticAssets());
        // Taken after the constructor, so ui_ms covers the load alone, while the wall time also
        // holds the making and destruction of the index.
        const double before = threadCpuMs();
        BenchSupport::runToEnd(index.ensureLoaded());
        uiMs += threadCpuMs() - before;
        if (!index.isLoaded()) {
            state.SkipWithError("the synthetic set did not load");
        }
    }
    // The sum over all passes becomes a mean per load: 30 ms over 10 passes reports 3.
    state.counters["ui_ms"] = uiMs / double(state.iterations());
    state.counters["bytes"] = double(syntheticAssets().read(ChronologyIndex::kPericopesAsset)->size());
}
BENCHMARK(BM_ChronologyLoad)->Unit(benchmark::kMillisecond);

void BM_ChronologyRailStopsBuild(benchmark::State &state)
{
    const ChronologyIndex &index = loadedIndex();
    // The passages are copied out of the index before the loop, so the timed part is the placing
    // of stops and not the gathering.
    QList<Pericope> all;
    for (const QString &book : index.books()) {
        all.append(index.forBook(book));
    }
    const ChronologyRailScale &scale = index.scale();
    qsizetype placed = 0;
    for (auto _ : state) {
        // The scale is captured by reference, which holds because it belongs to the shared index
        // that outlives the loop.
        const ChronologyRailStops stops = ChronologyRailStops::build(
            all, [&scale](double year) { return scale.fractionForYear(year); },
            [&scale](double count) { return scale.fractionForCount(count); });
        placed = stops.pericopes().size();
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = double(placed);
}
BENCHMARK(BM_ChronologyRailStopsBuild)->Unit(benchmark::kMillisecond);

void BM_ChronologyStopAtFraction(benchmark::State &state)
{
    const ChronologyIndex &index = loadedIndex();
    // Asked once ahead of the loop, so the work of a first call stays out of the lookups.
    index.railStops();
    double x = 0;
    for (auto _ : state) {
        // The step walks the whole rail in 1,403 lookups. The last of them asks for 1.000339, just
        // past the end, and the next starts again at 0.
        x = x >= 1 ? 0 : x + 0.000713;
        benchmark::DoNotOptimize(index.pericopeAtRailFraction(x));
    }
}
BENCHMARK(BM_ChronologyStopAtFraction)->Unit(benchmark::kNanosecond);

void BM_ChronologyFractionForYear(benchmark::State &state)
{
    const ChronologyIndex &index = loadedIndex();
    int year = 2199;
    for (auto _ : state) {
        // Years count down towards AD, with BC positive and AD negative: 2192, 2185 and so on to
        // -97 and -104, then back to 2199.
        year = year < -99 ? 2199 : year - 7;
        benchmark::DoNotOptimize(index.railFractionForYear(year));
    }
}
BENCHMARK(BM_ChronologyFractionForYear)->Unit(benchmark::kNanosecond);

void BM_ChronologyTwelfthOfTheRail(benchmark::State &state)
{
    const ChronologyIndex &index = loadedIndex();
    // The full range is asked once here for the same reason as the stops above: a first call may
    // cost more than the later ones.
    index.pericopesInRailRange(0, 1);
    qsizetype entries = 0;
    double from = 0;
    for (auto _ : state) {
        // The window's start wraps soon after 0.9, so its end stays below 1 (at most about 0.91 +
        // 0.083) and no window is cut short by the end of the rail.
        from = from > 0.9 ? 0 : from + 0.01;
        const QList<ChronologyRailEntry> window = index.pericopesInRailRange(from, from + 1.0 / 12);
        entries = window.size();
        benchmark::DoNotOptimize(entries);
    }
    // The size of the last window, not a mean; it varies with where the loop stopped.
    state.counters["entries"] = double(entries);
}
BENCHMARK(BM_ChronologyTwelfthOfTheRail)->Unit(benchmark::kMicrosecond);

// A fresh index per run: the order is kept once computed.
void BM_ChronologySequenceFirstUse(benchmark::State &state)
{
    qsizetype length = 0;
    for (auto _ : state) {
        // Making and loading the index is kept off the clock, which leaves the first sequence()
        // call as the timed part.
        state.PauseTiming();
        auto index = std::make_unique<ChronologyIndex>(&syntheticAssets());
        BenchSupport::runToEnd(index->ensureLoaded());
        state.ResumeTiming();
        length = index->sequence().size();
        benchmark::DoNotOptimize(length);
        // The clock stops again before the reset, or freeing 3,000 passages would count as part of
        // the ordering.
        state.PauseTiming();
        index.reset();
        state.ResumeTiming();
    }
    state.counters["passages"] = double(length);
}
// The count is fixed because the library otherwise picks it from the timed part alone, and each
// pass also pays for a whole untimed load.
BENCHMARK(BM_ChronologySequenceFirstUse)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ChronologyForVerseInALongBook(benchmark::State &state)
{
    const ChronologyIndex &index = loadedIndex();
    int chapter = 1;
    for (auto _ : state) {
        // Runs over chapters 1 to 37 (150 / 4), the ones with four passages; chapter 38 holds the
        // last two and is left out.
        chapter = chapter >= kLongBookPassages / 4 ? 1 : chapter + 1;
        // Verse 30 lies in the fourth passage of its chapter, verses 25 to 32, so each lookup has
        // a passage to find.
        benchmark::DoNotOptimize(index.forVerse(QStringLiteral("psalms"), chapter, 30));
    }
    state.counters["book_passages"] = double(index.forBook(QStringLiteral("psalms")).size());
}
BENCHMARK(BM_ChronologyForVerseInALongBook)->Unit(benchmark::kMicrosecond);

void BM_ChronologyHeadingsOfAChapter(benchmark::State &state)
{
    const ChronologyIndex &index = loadedIndex();
    int chapter = 1;
    qsizetype headings = 0;
    for (auto _ : state) {
        chapter = chapter >= kLongBookPassages / 4 ? 1 : chapter + 1;
        // The data starts four passages in each of these chapters, at verses 1, 9, 17 and 25.
        headings = index.pericopeStartsIn(QStringLiteral("psalms"), chapter).size();
        benchmark::DoNotOptimize(headings);
    }
    state.counters["headings"] = double(headings);
}
BENCHMARK(BM_ChronologyHeadingsOfAChapter)->Unit(benchmark::kMicrosecond);

// Kept apart from the plain set so that the crowd does not change the passage counts the other
// benchmarks measure. The harmony names spans of the plain passages, which this set contains too.
FakeAssetSource &crowdedAssets()
{
    static FakeAssetSource *assets = [] {
        auto *source = new FakeAssetSource;
        source->add(ChronologyIndex::kErasAsset, QByteArray::fromStdString(Json{{"eras", syntheticEras()}}.dump()));
        source->add(ChronologyIndex::kPericopesAsset, QByteArray::fromStdString(Json{{"pericopes", crowdedPassages()}}.dump()));
        source->add(HarmonyIndex::kAsset, QByteArray::fromStdString(syntheticHarmony().dump()));
        return source;
    }();
    return *assets;
}

void BM_MeanwhileEntries(benchmark::State &state)
{
    static ChronologyIndex *index = [] {
        auto *loaded = new ChronologyIndex(&crowdedAssets());
        BenchSupport::runToEnd(loaded->ensureLoaded());
        return loaded;
    }();
    HarmonyIndex harmony(&crowdedAssets());
    BenchSupport::runToEnd(harmony.ensureLoaded());
    // A passage made by hand under a book name the data does not use, so it is no entry of the
    // index it is compared with.
    Pericope reference;
    reference.book = QStringLiteral("reference");
    reference.startChapter = reference.endChapter = 1;
    reference.startVerse = 1;
    reference.endVerse = 10;
    reference.low = kCrowdYear;
    // The same formula the data uses: 1 + (2199 - 1007) / 400 = 3. The crowd's years, 1000 to
    // 1014, also give 3.
    reference.era = 1 + (2199 - kCrowdYear) / 400;
    int candidates = 0;
    for (const QString &book : index->books()) {
        for (const Pericope &p : index->forBook(book)) {
            const std::optional<int> d = reference.yearsFrom(p);
            // Counted outside the timed loop, to show how many passages the list had to weigh. A
            // passage with no distance in years counts as 0, and the distance is read only once it
            // is known to exist. Plain passages within reach count along with the crowd.
            candidates += d && std::abs(*d) <= index->reachFor(reference) ? 1 : 0;
        }
    }
    qsizetype items = 0;
    for (auto _ : state) {
        items = meanwhileEntries(reference, *index, harmony).size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["candidates"] = candidates;
    state.counters["items"] = double(items);
}
BENCHMARK(BM_MeanwhileEntries)->Unit(benchmark::kMillisecond);

void BM_MeanwhileBeforeRecord(benchmark::State &state)
{
    const ChronologyIndex &index = loadedIndex();
    std::optional<Pericope> reference;
    for (const QString &book : index.books()) {
        for (const Pericope &p : index.forBook(book)) {
            // The first match is kept and the loops run on without replacing it.
            if (!reference && p.isPrehistory() && p.amStart) {
                reference = p;
            }
        }
    }
    if (!reference) {
        state.SkipWithError("no counted passage before the record");
        // Leaving here matters: the loop below dereferences the reference, which is empty in this
        // case.
        return;
    }
    qsizetype matches = 0;
    for (auto _ : state) {
        matches = index.beforeRecordWith(*reference).size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
}
BENCHMARK(BM_MeanwhileBeforeRecord)->Unit(benchmark::kMillisecond);

// A new index per pass, since a second load of the same one need not decode again. The time is the
// whole load, waiting included.
void BM_HarmonyLoad(benchmark::State &state)
{
    for (auto _ : state) {
        HarmonyIndex harmony(&crowdedAssets());
        BenchSupport::runToEnd(harmony.ensureLoaded());
        if (!harmony.isLoaded()) {
            state.SkipWithError("the synthetic harmony did not load");
        }
    }
    state.counters["bytes"] = double(crowdedAssets().read(HarmonyIndex::kAsset)->size());
}
BENCHMARK(BM_HarmonyLoad)->Unit(benchmark::kMillisecond);

} // namespace

// The benchmarks register themselves through the BENCHMARK lines before main starts, so the
// arguments are all there is to pass on.
int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
