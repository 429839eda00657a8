// The lexicon's daily word groups over the generated assets: today's five theme sets
// resolved into chips with the lemma index, the lexeme copy and the lexicons warm, and the
// quiz's frequency window over the Hebrew corpus (8,632 lemmas), whose totals the index's
// parse works out.

#include "bench_support.h"

#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "services/asset_packs/asset_packs.h"
#include "services/word_study/lexicon_service.h"

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

bool requireLexiconAssets(benchmark::State &state)
{
    if (generatedAssets().exists(LexemeIndex::kAssetPath)) {
        return true;
    }
    state.SkipWithError("the generated lexicon assets are missing");
    return false;
}

const std::shared_ptr<const LexemeIndex> &themeLemmaIndex()
{
    static const auto index
        = std::make_shared<const LexemeIndex>(LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedAssets())));
    return index;
}

LexemeChipSources warmThemeSources()
{
    static AssetPackChanges changes;
    static LexiconService lexicons(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, &changes});
    static const auto copy
        = std::make_shared<const LexemeCopy>(parseLexemeCopy(AssetPacks::readBytes(LexemeCopy::kAssetPath, &generatedAssets())));
    return LexemeChipSources{themeLemmaIndex(), copy, &lexicons};
}

void BM_ThemeSetsResolveToday(benchmark::State &state)
{
    if (!requireLexiconAssets(state)) {
        return;
    }
    const QList<LexiconThemeSet> today = LexiconThemeCatalog::withAssetSets({}).forDay(QDate::currentDate());
    const LexemeChipSources sources = warmThemeSources();
    // Warm: the lexicons decoded and their answers for these ids remembered.
    runToEnd(resolveThemeSets(today, sources));
    qsizetype chips = 0;
    for (auto _ : state) {
        const QList<ResolvedThemeSet> resolved = runToEnd(resolveThemeSets(today, sources));
        chips = 0;
        for (const ResolvedThemeSet &set : resolved) {
            chips += set.chips().size();
        }
        benchmark::DoNotOptimize(chips);
    }
    state.counters["chips"] = double(chips);
}
BENCHMARK(BM_ThemeSetsResolveToday)->Unit(benchmark::kMillisecond);

void BM_LadderWindowHebrew(benchmark::State &state)
{
    if (!requireLexiconAssets(state)) {
        return;
    }
    const LexemeCorpus *hebrew = themeLemmaIndex()->hebrew();
    ladderWindow(hebrew, QDate::currentDate());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ladderWindow(hebrew, QDate::currentDate()));
    }
    state.counters["lemmas"] = double(hebrew->byFrequency().size());
}
BENCHMARK(BM_LadderWindowHebrew)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
