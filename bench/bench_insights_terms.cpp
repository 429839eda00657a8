// The book term scan, a term's series and the top terms over the generated tagged text:
// the scan of Jeremiah (the largest Hebrew book) and of Revelation once their verses are
// loaded, the series of a lexeme over the chapters of Jeremiah, and both ranks of Psalms
// without the lexicon look-ups of the eight terms kept.

#include "bench_support.h"

#include "features/insights/application/term_frequency_service.h"
#include "features/insights/application/top_terms_service.h"
#include "features/lexicon/data/lexeme_index.h"

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

LexemeBookVerses termsBenchVerses(const QString &bookId)
{
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
    return runToEnd(books.book(bookId, BookTermScan::sourceFor(bookId)));
}

const LexemeIndex &termsBenchLemmas()
{
    static const std::shared_ptr<const LexemeIndex> index = runToEnd(LexemeIndexLoader(&generatedAssets()).load());
    return *index;
}

void termsBenchScan(benchmark::State &state, const QString &bookId)
{
    const LexemeBookVerses verses = termsBenchVerses(bookId);
    if (!verses || verses->isEmpty()) {
        state.SkipWithError("the tagged text was not generated");
        return;
    }
    const QString source = BookTermScan::sourceFor(bookId);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        // The scan is kept for the run: its freeing is timed by the loop but not by "scan".
        passes.start();
        const BookTermScan scan = BookTermScan::fromVerses(source, *verses);
        passes.stop();
        benchmark::DoNotOptimize(scan.totalWords());
    }
    passes.report(state, "scan");
    state.counters["verses"] = double(verses->size());
}

void BM_TermScanJeremiah(benchmark::State &state)
{
    termsBenchScan(state, QStringLiteral("jeremiah"));
}
BENCHMARK(BM_TermScanJeremiah)->Unit(benchmark::kMillisecond);

void BM_TermScanRevelation(benchmark::State &state)
{
    termsBenchScan(state, QStringLiteral("revelation"));
}
BENCHMARK(BM_TermScanRevelation)->Unit(benchmark::kMillisecond);

// The series of "LORD" (H3068) over Jeremiah's 52 chapters, per 1,000 words.
void BM_TermSeriesWholeBook(benchmark::State &state)
{
    const LexemeBookVerses verses = termsBenchVerses(QStringLiteral("jeremiah"));
    if (!verses || verses->isEmpty()) {
        state.SkipWithError("the tagged text was not generated");
        return;
    }
    const BookTermScan scan = BookTermScan::fromVerses(LexemeTaggedBook::kHebrew, *verses);
    const InsightsScope scope{QStringLiteral("jeremiah"), std::nullopt};
    for (auto _ : state) {
        const QList<int> keys = scan.chapters();
        const QList<int> counts = TermFrequencyService::lemmaCounts(scope, scan, QStringLiteral("H3068"), keys);
        benchmark::DoNotOptimize(TermFrequencyService::seriesOf(InsightsMeasure::rate, scope, scan, keys, counts));
    }
}
BENCHMARK(BM_TermSeriesWholeBook)->Unit(benchmark::kMicrosecond);

void BM_TopTermsPsalms(benchmark::State &state)
{
    const LexemeBookVerses verses = termsBenchVerses(QStringLiteral("psalms"));
    if (!verses || verses->isEmpty()) {
        state.SkipWithError("the tagged text was not generated");
        return;
    }
    const BookTermScan scan = BookTermScan::fromVerses(LexemeTaggedBook::kHebrew, *verses);
    const LexemeCorpus *corpus = termsBenchLemmas().hebrew();
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        benchmark::DoNotOptimize(TopTermsService::candidates(InsightsRank::distinctive, scope, scan, corpus));
        benchmark::DoNotOptimize(TopTermsService::candidates(InsightsRank::frequent, scope, scan, corpus));
        passes.stop();
    }
    passes.report(state, "both_ranks");
    state.counters["terms"] = double(scan.terms().size());
}
BENCHMARK(BM_TopTermsPsalms)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
