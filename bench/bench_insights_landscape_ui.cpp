// The verses to study of Psalms as a whole book from its generated insights asset (skipped
// when the build has none): the ranking over the loaded index, the service with the index
// awaited once, and the card's first 18 rows built with their KJV verse texts already read.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/verse_landscape_service.h"
#include "features/insights/presentation/widgets/verse_landscape_card.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible/bible_text_source.h"
#include "services/bible_canon.h"
#include "services/commentary/commentator_directory_provider.h"

#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

const std::optional<BookInsightsIndex::Ptr> &landscapeBenchPsalms()
{
    // Read and parsed once per process, at the first call. Any std::exception from the read or the
    // parse becomes nullopt, and that result is kept too, so a missing asset isn't tried again.
    // Callers must test the optional before they dereference it.
    static const std::optional<BookInsightsIndex::Ptr> index = []() -> std::optional<BookInsightsIndex::Ptr> {
        try {
            BookInsightsIndex::Parsed parsed = BookInsightsIndex::parse(
                QString::fromUtf8(AssetPacks::readBytes(QStringLiteral("assets/insights/psalms.json"), &BenchSupport::generatedAssets())));
            return std::make_shared<const BookInsightsIndex>(std::move(parsed.topics), std::move(parsed.commentary));
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }();
    return index;
}

void BM_LandscapeRankPsalms(benchmark::State &state)
{
    if (!landscapeBenchPsalms()) {
        state.SkipWithError("no generated assets/insights/psalms.json");
        return;
    }
    // The first star opens the optional and the second the shared pointer. The reference stays
    // valid because the static holds the index until the program ends.
    const BookInsightsIndex &index = **landscapeBenchPsalms();
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    // Gives 0 for every pair of numbers, so the lookup passed to the ranking adds next to nothing
    // to its time.
    const auto none = [](int, int) { return 0; };
    for (auto _ : state) {
        benchmark::DoNotOptimize(VerseLandscapeRanking::rank(index, scope, none, {}));
    }
}
BENCHMARK(BM_LandscapeRankPsalms)->Unit(benchmark::kMillisecond);

void BM_LandscapeServicePsalms(benchmark::State &state)
{
    if (!landscapeBenchPsalms()) {
        state.SkipWithError("no generated assets/insights/psalms.json");
        return;
    }
    const BookInsightsIndex::Ptr index = *landscapeBenchPsalms();
    // The loader finishes at once with the index it captured, so no file read or decode is timed.
    // The capture lives in the lambda and not in the coroutine's frame, so the service has to
    // outlive each build; runToEnd completes one before the next starts.
    const VerseLandscapeService service([index](QString) -> Task<BookInsightsIndex::Ptr> { co_return index; });
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    for (auto _ : state) {
        benchmark::DoNotOptimize(BenchSupport::runToEnd(service.build([](int, int) { return 0; }, scope)));
    }
}
BENCHMARK(BM_LandscapeServicePsalms)->Unit(benchmark::kMillisecond);

// Wraps a shared future in a task that runToEnd can drive. The future is taken by value so that
// the coroutine's frame holds its own copy while it is suspended.
Task<VerseLandscape> landscapeBenchAwait(SharedFuture<VerseLandscape> future)
{
    co_return co_await future;
}

Task<QString> landscapeBenchSnippet(SharedFuture<QString> future)
{
    co_return co_await future;
}

void BM_LandscapeFirstRowsPsalms(benchmark::State &state)
{
    // The || stops at a missing index before the KJV check runs. The inner test therefore sets its
    // message for that case alone.
    if (!landscapeBenchPsalms() || BenchSupport::skipWithoutKjv(state)) {
        if (!landscapeBenchPsalms()) {
            state.SkipWithError("no generated assets/insights/psalms.json");
        }
        return;
    }
    // Static because the library may call this function several times while it settles on an
    // iteration count; the objects are then made once. They also outlive the providers, which are
    // given their addresses.
    static BibleJsonTextSource text(BenchSupport::generatedBibles());
    static BibleCanon canon{BibleCanon::Deps{&BenchSupport::generatedAssets()}};
    static CommentatorDirectoryProvider directory;
    directory.setValue(std::make_shared<const CommentatorDirectory>());
    const BookInsightsIndex::Ptr index = *landscapeBenchPsalms();
    InsightsProvidersDeps deps;
    deps.loadIndex = [index](QString) -> Task<BookInsightsIndex::Ptr> { co_return index; };
    deps.text = &text;
    deps.canon = &canon;
    deps.commentators = &directory;
    InsightsProviders providers(deps);
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    const QString kjv = QStringLiteral("kjv");
    const VerseLandscape landscape = BenchSupport::runToEnd(landscapeBenchAwait(providers.verseLandscapeProvider(scope, kjv)));
    // mid() returns fewer than 18 entries when the landscape has fewer, so no length check is
    // needed.
    const QList<VerseHighlight> first = landscape.highlights.mid(0, 18);
    // Warm: every text read before the rows are timed.
    for (const VerseHighlight &h : first) {
        // The key carries book, chapter, verse and translation. It has to name the same
        // translation as the rows below, or the texts read here would not be the ones they show.
        BenchSupport::runToEnd(
            landscapeBenchSnippet(providers.verseSnippet(InsightsProviders::verseSnippetKey(scope.bookId, h.chapter, h.verse, kjv))));
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QWidget list;
        for (const VerseHighlight &h : first) {
            // The list owns the rows and frees them when it goes out of scope. That happens after
            // passes.stop(), so the freeing counts in the loop's time but not in "rows". Nothing
            // is shown, so painting isn't part of either figure.
            new VerseLandscapeRow(&providers, h, scope.bookId, kjv, false, {}, {}, nullptr, &list);
        }
        passes.stop();
    }
    passes.report(state, "rows");
}
BENCHMARK(BM_LandscapeFirstRowsPsalms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
