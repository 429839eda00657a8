// Bible search on the device over the generated KJV, WEB and BSB: building a translation's
// index (its books read and the index made on a worker), the memory it keeps, and searches
// of new and repeated queries with the first page of hits made from them.

#include "bench_support.h"

#include "features/bible/application/bible_search/bible_search_index.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>

using BenchSupport::generatedAssets;
using BenchSupport::generatedBibles;
using BenchSupport::runToEnd;

namespace {

constexpr int kPageSize = 15;

bool skipWithout(benchmark::State &state, const QString &translationId)
{
    if (generatedAssets().exists(QStringLiteral("assets/bible/translations/%1/index.json").arg(translationId))) {
        return false;
    }
    state.SkipWithError("the translation was not generated");
    return true;
}

BibleSearchIndexPtr buildIndex(const QString &translationId)
{
    return runToEnd(buildTranslationSearchIndex(translationId, BibleSearchIndexSources{&generatedBibles(), &generatedAssets()}));
}

// One index per translation for the search benchmarks, built on first use.
BibleSearchIndexPtr sharedIndex(const QString &translationId)
{
    static QHash<QString, BibleSearchIndexPtr> indexes;
    if (!indexes.contains(translationId)) {
        indexes.insert(translationId, buildIndex(translationId));
    }
    return indexes.value(translationId);
}

// Bytes allocated on the heap, small blocks and mapped large ones, over all arenas.
size_t searchHeapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Resident bytes of the process.
size_t searchResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

// The books of a translation as the worker receives them.
BibleSearchIndexInput searchReadInput(const QString &id)
{
    runToEnd(generatedBibles().loadBibleData(id));
    BibleSearchIndexInput input;
    input.translationId = id;
    for (const BibleBookMeta &book : generatedBibles().getBibleIndex(id).books) {
        input.books.append(BibleSearchBook{book.id, book.name, book.testament});
        input.rawBooks.append(BibleSearchRawBook(std::in_place_type<QByteArray>,
            *generatedAssets().read(QStringLiteral("assets/bible/translations/%1/books/%2.json").arg(id, book.id))));
    }
    return input;
}

// Reading every book and building the index, as the first search of a translation waits
// for it. Counter: the verses indexed.
void BM_BuildIndex(benchmark::State &state, const char *translation)
{
    const QString id = QString::fromLatin1(translation);
    if (skipWithout(state, id)) {
        return;
    }
    runToEnd(generatedBibles().loadBibleData(id));
    int verses = 0;
    for (auto _ : state) {
        BibleSearchIndexPtr index = buildIndex(id);
        verses = index->verseCount();
    }
    state.counters["verses"] = verses;
}

// What one finished index keeps: the heap and the resident memory it adds, built here on
// one thread from books already read (which stay alive around it), so that neither the
// worker's arena nor the books freed after the build blur the figure.
void BM_IndexMemory(benchmark::State &state, const char *translation)
{
    const QString id = QString::fromLatin1(translation);
    if (skipWithout(state, id)) {
        return;
    }
    const BibleSearchIndexInput input = searchReadInput(id);
    double heapMb = 0;
    double residentMb = 0;
    for (auto _ : state) {
        const size_t heapBefore = searchHeapInUse();
        const size_t residentBefore = searchResidentBytes();
        const auto index = std::make_shared<const BibleSearchIndex>(buildBibleSearchIndex(input));
        heapMb = double(searchHeapInUse() - heapBefore) / (1024.0 * 1024.0);
        residentMb = double(searchResidentBytes() - residentBefore) / (1024.0 * 1024.0);
        benchmark::DoNotOptimize(index->verseCount());
    }
    state.counters["heap_MB"] = heapMb;
    state.counters["resident_MB"] = residentMb;
}

// Only the building on the worker, from books already read.
void BM_BuildFromReadBooks(benchmark::State &state, const char *translation)
{
    const QString id = QString::fromLatin1(translation);
    if (skipWithout(state, id)) {
        return;
    }
    const BibleSearchIndexInput input = searchReadInput(id);
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildBibleSearchIndex(input).verseCount());
    }
}

// Reading the books alone, which runs on the UI loop.
void BM_ReadBooks(benchmark::State &state, const char *translation)
{
    const QString id = QString::fromLatin1(translation);
    if (skipWithout(state, id)) {
        return;
    }
    runToEnd(generatedBibles().loadBibleData(id));
    const QList<BibleBookMeta> books = generatedBibles().getBibleIndex(id).books;
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (const BibleBookMeta &book : books) {
            bytes += generatedAssets().read(QStringLiteral("assets/bible/translations/%1/books/%2.json").arg(id, book.id))->size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// A query the index has not seen, and its first page of hits. Between iterations the
// query is pushed out of the result cache by searches that are not timed.
void BM_NewQuery(benchmark::State &state, const char *translation, const char *typed)
{
    const QString id = QString::fromLatin1(translation);
    if (skipWithout(state, id)) {
        return;
    }
    const BibleSearchIndexPtr index = sharedIndex(id);
    const BibleSearchQuery query = BibleSearchQuery::parse(QString::fromUtf8(typed));
    size_t hits = 0;
    for (auto _ : state) {
        const auto result = index->search(query);
        for (size_t i = 0; i < result->hits.size() && i < size_t(kPageSize); ++i) {
            benchmark::DoNotOptimize(index->hitAt(result->hits[i], result->isPhraseHit(result->hits[i])));
        }
        hits = result->hits.size();
        state.PauseTiming();
        for (int i = 0; i < BibleSearchIndex::kCachedQueries; ++i) {
            index->search(BibleSearchQuery::parse(QStringLiteral("zqx%1").arg(i)));
        }
        state.ResumeTiming();
    }
    state.counters["hits"] = double(hits);
}

void BM_RepeatedQuery(benchmark::State &state, const char *typed)
{
    if (skipWithout(state, QStringLiteral("kjv"))) {
        return;
    }
    const BibleSearchIndexPtr index = sharedIndex(QStringLiteral("kjv"));
    const BibleSearchQuery query = BibleSearchQuery::parse(QString::fromUtf8(typed));
    index->search(query);
    for (auto _ : state) {
        benchmark::DoNotOptimize(index->search(query).get());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_BuildIndex, kjv, "kjv")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_BuildIndex, web, "web")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_BuildIndex, bsb, "bsb")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_IndexMemory, kjv, "kjv")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IndexMemory, web, "web")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IndexMemory, bsb, "bsb")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_BuildFromReadBooks, kjv, "kjv")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ReadBooks, kjv, "kjv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewQuery, kjv_grace, "kjv", "grace")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewQuery, kjv_the, "kjv", "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewQuery, kjv_in_the_beginning, "kjv", "in the beginning")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewQuery, kjv_the_lord_said, "kjv", "the LORD said")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewQuery, web_the, "web", "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewQuery, bsb_the, "bsb", "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RepeatedQuery, grace, "grace")->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
