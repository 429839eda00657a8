// The word statistics of the lexeme page over the generated lemma index and tagged books:
// a word's statistics with every derived figure, the author shares of θεός, a three-word
// comparison, the parsing matrix of θεός's 1,307 uses and the collocation of ἀγαπάω over
// its verses (rows loaded beforehand, as the page hands them over).

#include "bench_support.h"

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/application/lexeme_collocation.h"
#include "features/lexicon/application/lexeme_comparison.h"
#include "features/lexicon/application/lexicon_concordance.h"
#include "features/lexicon/application/parsing_matrix.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexeme_stats.h"
#include "services/asset_packs/asset_packs.h"

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// The lemma index is read and parsed on the first call and kept for the rest of the process.
// Callers hold corpus pointers obtained from it while their loops run, so it has to outlive them.
const LexemeIndex &statsLemmaIndex()
{
    static const LexemeIndex index = LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedAssets()));
    return index;
}

const LexiconFinderIndex &statsFinder()
{
    static const LexiconFinderIndex finder = [] {
        const QByteArray bytes = AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &generatedAssets());
        // A missing or empty asset becomes a default finder index and never reaches the parser,
        // which only gets real bytes.
        return bytes.isEmpty() ? LexiconFinderIndex() : parseFinderIndex(bytes);
    }();
    return finder;
}

// The word's rows over every book of its corpus, without English.
QList<LexemeOccurrence> statsRows(const QString &strong)
{
    // One reader of the tagged books serves every call. The concordance is given just its address,
    // so it has to stay alive for as long as any load runs.
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&generatedAssets(), {}});
    LexiconConcordanceDeps deps;
    deps.books = &books;
    LexiconConcordance concordance(std::move(deps));
    const LexemeCorpus *corpus = statsLemmaIndex().corpusFor(strong);
    // A word without a corpus, which is also what a missing index leads to, gives an empty list.
    // Callers test for that and skip their benchmark.
    if (!corpus) {
        return {};
    }
    // No limit is set, so every occurrence is loaded. The closing false asks for no verse text,
    // which is why no scripture callback is set above. The load is driven to its end here, while
    // the local concordance still exists.
    return runToEnd(concordance.load({corpus->id, strong, corpus->order, QStringLiteral("kjv"), 0, std::nullopt, false}));
}

// Looks the word up and derives its statistics, or marks the benchmark as skipped and returns
// nothing. A caller that gets an empty result only has to return, because the error is already
// recorded in the state.
std::optional<LexemeStats> statsOf(benchmark::State &state, const QString &strong)
{
    const LexemeCorpus *corpus = statsLemmaIndex().corpusFor(strong);
    // The corpus is tested before it is used, so an unknown corpus and an unknown word both end in
    // the same empty record.
    const std::optional<LexemeRecord> record = corpus ? corpus->record(strong) : std::nullopt;
    if (!record) {
        state.SkipWithError("the generated lemma index is missing");
        return std::nullopt;
    }
    return LexemeStats::from(*corpus, *record);
}

void BM_LexemeStatsWithEveryFigure(benchmark::State &state)
{
    const LexemeCorpus *corpus = statsLemmaIndex().greek();
    const std::optional<LexemeRecord> record = corpus ? corpus->record(QStringLiteral("G2316")) : std::nullopt;
    // Returning here also keeps the loop from dereferencing a null corpus or an empty record.
    if (!record) {
        state.SkipWithError("the generated lemma index is missing");
        return;
    }
    for (auto _ : state) {
        // The statistics are built anew in each pass, so no figure can be carried over from the
        // pass before, and the cost of deriving them is part of the time.
        const LexemeStats stats = LexemeStats::from(*corpus, *record);
        // The results are otherwise unused. DoNotOptimize makes each one count as needed, so the
        // compiler cannot drop the call that produced it.
        benchmark::DoNotOptimize(stats.overallRate());
        benchmark::DoNotOptimize(stats.attestedBookCount());
        benchmark::DoNotOptimize(stats.absentBooks());
        benchmark::DoNotOptimize(stats.dispersion());
        benchmark::DoNotOptimize(stats.dispersionNote());
        benchmark::DoNotOptimize(stats.dispersionInWords());
        benchmark::DoNotOptimize(stats.mostConcentrated());
        benchmark::DoNotOptimize(stats.concentrationFactor());
        benchmark::DoNotOptimize(stats.maxValueFor(LexemeMeasure::raw));
        benchmark::DoNotOptimize(stats.maxValueFor(LexemeMeasure::ratePerThousand));
        benchmark::DoNotOptimize(stats.ranked(LexemeMeasure::ratePerThousand, 8));
        benchmark::DoNotOptimize(stats.ranked(LexemeMeasure::raw, 8));
    }
}
BENCHMARK(BM_LexemeStatsWithEveryFigure)->Unit(benchmark::kMicrosecond);

void BM_AuthorShareOfTheos(benchmark::State &state)
{
    // The statistics are made once, ahead of the loop, so a pass covers the split by author and
    // its two readings but not the lookup of the word.
    const std::optional<LexemeStats> stats = statsOf(state, QStringLiteral("G2316"));
    if (!stats) {
        return;
    }
    for (auto _ : state) {
        const AuthorShare share = AuthorShare::from(*stats);
        benchmark::DoNotOptimize(share.byShare());
        benchmark::DoNotOptimize(share.caption());
    }
}
BENCHMARK(BM_AuthorShareOfTheos)->Unit(benchmark::kMicrosecond);

void BM_ComparisonOfThreeWords(benchmark::State &state)
{
    // Only tells whether the index was generated. The statistics are thrown away, since the
    // comparison below starts from the ids and finds its own records.
    if (!statsOf(state, QStringLiteral("G0026"))) {
        return;
    }
    const QStringList ids{QStringLiteral("G0026"), QStringLiteral("G0025"), QStringLiteral("G5368")};
    for (auto _ : state) {
        const LexemeComparison comparison = LexemeComparison::build(statsFinder(), statsLemmaIndex(), ids);
        benchmark::DoNotOptimize(comparison.sharedMax());
        // Captions are read row by row, so their cost grows with the number of words compared.
        for (const ComparisonRow &row : comparison.rows) {
            benchmark::DoNotOptimize(row.authorShare.caption());
        }
    }
}
BENCHMARK(BM_ComparisonOfThreeWords)->Unit(benchmark::kMicrosecond);

void BM_ParsingMatrixOfTheos(benchmark::State &state)
{
    QList<LexemeToken> tokens;
    // The rows are flattened before the clock starts: a row can hold several matches of the word,
    // and the matrix is built from the single uses, not from the verses.
    for (const LexemeOccurrence &row : statsRows(QStringLiteral("G2316"))) {
        tokens += row.matches();
    }
    // Empty for a missing index as well as for missing tagged books, since both give no rows.
    if (tokens.isEmpty()) {
        state.SkipWithError("the generated tagged text is missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParsingMatrix::build(false, std::nullopt, tokens));
    }
    // Shows the size of the input beside the time, so a change in the generated text is not
    // mistaken for a change in speed.
    state.counters["tokens"] = double(tokens.size());
}
BENCHMARK(BM_ParsingMatrixOfTheos)->Unit(benchmark::kMillisecond);

void BM_CollocationOfAgapao(benchmark::State &state)
{
    const QList<LexemeOccurrence> rows = statsRows(QStringLiteral("G0025"));
    if (rows.isEmpty()) {
        state.SkipWithError("the generated tagged text is missing");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(LexemeCollocation::build(statsFinder(), rows, QStringLiteral("G0025")));
    }
    // Counts rows, not uses: a verse with two matches of the word adds one here, where the parsing
    // matrix counter would add two.
    state.counters["verses"] = double(rows.size());
}
BENCHMARK(BM_CollocationOfAgapao)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
