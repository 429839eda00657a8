// The search controller over the generated KJV (with WEB and BSB beside it): from the end
// of the debounce to the first page shown, filtering many hits again, and the matches of
// other editions.

#include "bench_support.h"

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::generatedBibles;
using BenchSupport::runToEnd;

namespace {

BibleSearchIndexPtr controllerBenchIndex(const QString &translationId)
{
    static QHash<QString, BibleSearchIndexPtr> indexes;
    if (!indexes.contains(translationId)) {
        if (!generatedAssets().exists(QStringLiteral("assets/bible/translations/%1/index.json").arg(translationId))) {
            indexes.insert(translationId, nullptr);
        } else {
            indexes.insert(translationId,
                runToEnd(buildTranslationSearchIndex(translationId, BibleSearchIndexSources{&generatedBibles(), &generatedAssets()})));
        }
    }
    return indexes.value(translationId);
}

bool controllerBenchSkip(benchmark::State &state, const QStringList &translations)
{
    for (const QString &id : translations) {
        if (!controllerBenchIndex(id)) {
            state.SkipWithError("the translation was not generated");
            return true;
        }
    }
    return false;
}

// Built indexes of the three translations; nothing online.
BibleSearchEnvironment controllerBenchEnvironment()
{
    BibleSearchEnvironment environment;
    environment.isOnline = [] { return false; };
    environment.isDownloaded = [](const QString &) { return false; };
    environment.loadIndex = [](const QString &id) {
        Promise<BibleSearchIndexPtr> done;
        done.setValue(controllerBenchIndex(id.toLower()));
        return done.future();
    };
    environment.peekIndex = [](const QString &id) { return controllerBenchIndex(id.toLower()); };
    environment.parseReference = [](const QString &text, const QString &translationId) {
        return parseBibleSearchReference(text, translationId, generatedBibles());
    };
    environment.bookName = [](const QString &bookId, const QString &) { return bookId; };
    return environment;
}

// The run the debounce starts, to the first page: the reference test, the index's scan
// of a query it has not seen, the filters and 15 hits, the own count and the editions
// counted on the device. The query is pushed out of the indexes' result caches between
// iterations, untimed.
void BM_FirstPageOfANewQuery(benchmark::State &state, const char *typed)
{
    if (controllerBenchSkip(state, {"kjv", "web", "bsb"})) {
        return;
    }
    runToEnd(generatedBibles().loadBibleData(QStringLiteral("kjv")));
    BibleSearchController controller(controllerBenchEnvironment(), QStringLiteral("kjv"));
    for (auto _ : state) {
        controller.submit(QString::fromUtf8(typed));
        benchmark::DoNotOptimize(controller.hits().size());
        state.PauseTiming();
        if (controller.status() != BibleSearchStatus::ready) {
            state.SkipWithError("the search did not finish at once");
            break;
        }
        for (const char *id : {"kjv", "web", "bsb"}) {
            for (int i = 0; i < BibleSearchIndex::kCachedQueries; ++i) {
                controllerBenchIndex(QString::fromLatin1(id))->search(BibleSearchQuery::parse(QStringLiteral("zqx%1").arg(i)));
            }
        }
        state.ResumeTiming();
    }
    state.counters["hits"] = double(controller.countOf(QStringLiteral("kjv"))->count);
}

// Switching between the testaments over a search with many hits: the filters again, the
// first page, and the also-match rule (which stops at this many hits).
void BM_RefilterManyHits(benchmark::State &state, const char *typed)
{
    if (controllerBenchSkip(state, {"kjv"})) {
        return;
    }
    BibleSearchController controller(controllerBenchEnvironment(), QStringLiteral("kjv"));
    controller.submit(QString::fromUtf8(typed));
    bool newTestament = false;
    for (auto _ : state) {
        newTestament = !newTestament;
        controller.setScope(newTestament ? BibleSearchScope::newTestament : BibleSearchScope::all);
        benchmark::DoNotOptimize(controller.hits().size());
    }
    state.counters["hits"] = double(controller.scopeCounts()->all);
}

// The matches of WEB and BSB for 500 KJV hits shown.
void BM_AlsoMatches(benchmark::State &state, const char *typed)
{
    if (controllerBenchSkip(state, {"kjv", "web", "bsb"})) {
        return;
    }
    const BibleSearchIndexPtr kjv = controllerBenchIndex(QStringLiteral("kjv"));
    BibleSearchAlsoMatchInput input;
    input.translationId = QStringLiteral("kjv");
    input.query = BibleSearchQuery::parse(QString::fromUtf8(typed));
    input.ownIndex = kjv;
    input.peekIndex = [](const QString &id) { return controllerBenchIndex(id); };
    const auto hits = kjv->search(input.query);
    for (size_t i = 0; i < hits->hits.size() && i < size_t(BibleSearchEditions::kAlsoMatchHitLimit); ++i) {
        const BibleSearchHit hit = *kjv->hitAt(hits->hits[i]);
        input.shown.insert(BibleSearchEditions::verseTag(hit.bookId, hit.chapter, hit.verse));
    }
    size_t matches = 0;
    for (auto _ : state) {
        matches = size_t(computeBibleSearchAlsoMatches(input).size());
    }
    state.counters["shown"] = double(input.shown.size());
    state.counters["matches"] = double(matches);
}

} // namespace

BENCHMARK_CAPTURE(BM_FirstPageOfANewQuery, grace, "grace")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstPageOfANewQuery, the, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefilterManyHits, that, "that")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RefilterManyHits, the, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AlsoMatches, heart, "heart")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
