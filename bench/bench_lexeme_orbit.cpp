// A word's orbit map and a lexicon quiz round over the generated assets, everything loaded
// once first: the map of ἀγάπη (G0026) and of אֱלֹהִים (H0430, 2,598 uses) in the KJV —
// occurrences of all their books without English, collocations, rendered verses and the
// layout — and the exercises of a round of eight cards from the built-in theme sets, with
// the verses the quiz keeps aligned (and what they cost in memory) and without them.

#include "bench_support.h"

#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "features/lexicon/application/lexicon_quiz_alignments.h"
#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "services/word_study/word_study_service.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

const QString kKjv = QStringLiteral("kjv");

bool requireOrbitAssets(benchmark::State &state)
{
    if (generatedAssets().exists(LexemeIndex::kAssetPath) && generatedAssets().exists(LexiconFinderIndex::kAssetPath)
        && BenchSupport::hasGeneratedKjv()) {
        return true;
    }
    state.SkipWithError("the generated lexicon assets or the KJV are missing");
    return false;
}

void measureOrbit(benchmark::State &state, const QString &strong)
{
    if (!requireOrbitAssets(state)) {
        return;
    }
    // The first map reads the indexes, tagged books and chapters; the timed ones find them warm.
    const std::optional<OrbitGraph> first = runToEnd(loadLexemeOrbitGraph({}, strong, kKjv));
    if (!first) {
        state.SkipWithError("the word has no orbit map");
        return;
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        benchmark::DoNotOptimize(runToEnd(loadLexemeOrbitGraph({}, strong, kKjv)));
        passes.stop();
    }
    passes.report(state, "map");
    state.counters["nodes"] = double(first->nodes().size());
}

void BM_LexemeOrbitAgapeKjvWarm(benchmark::State &state)
{
    measureOrbit(state, QStringLiteral("G0026"));
}
BENCHMARK(BM_LexemeOrbitAgapeKjvWarm)->Unit(benchmark::kMillisecond);

void BM_LexemeOrbitElohimKjvWarm(benchmark::State &state)
{
    measureOrbit(state, QStringLiteral("H0430"));
}
BENCHMARK(BM_LexemeOrbitElohimKjvWarm)->Unit(benchmark::kMillisecond);

// The pool of the built-in theme sets: every chip with a quiz meaning, each id's first set.
LexiconQuizPool builtInQuizPool()
{
    LexiconQuizPool pool;
    pool.index = runToEnd(LexemeIndex::load());
    pool.finder = runToEnd(LexiconFinderIndex::load());
    const QList<ResolvedThemeSet> sets = runToEnd(resolveThemeSets(builtInLexiconThemeSets()));
    QSet<QString> seen;
    for (const ResolvedThemeSet &set : sets) {
        for (const LexemeChip &chip : set.chips()) {
            if (seen.contains(chip.strong) || lexemeQuizMeaning(chip).isEmpty()) {
                continue;
            }
            seen.insert(chip.strong);
            pool.chips.append(chip);
            pool.setsByStrong.insert(chip.strong, set);
        }
    }
    return pool;
}

// Rounds of eight cards spread over the pool, each with its seed of a fixed day. With
// `keptAlignments` false every verse is aligned by the word study afresh, as on a day
// whose cards take verses the quiz has not aligned yet.
void measureQuizRound(benchmark::State &state, bool keptAlignments)
{
    if (!requireOrbitAssets(state)) {
        return;
    }
    const LexiconQuizPool pool = builtInQuizPool();
    if (pool.chips.size() < LexiconQuizRound::kRoundCards) {
        state.SkipWithError("the built-in theme sets hold fewer than eight quiz words");
        return;
    }
    const QDate day(2026, 12, 19);
    QList<LexemeChip> round;
    for (int i = 0; i < LexiconQuizRound::kRoundCards; ++i) {
        round.append(pool.chips.at(i * pool.chips.size() / LexiconQuizRound::kRoundCards));
    }
    LexiconQuizExerciseDeps deps;
    if (!keptAlignments) {
        deps.alignVerseTokens = [](QString bookId, int chapter, QString translationId, int verse) {
            return WordStudyService::instance().alignVerseTokens(bookId, chapter, translationId, verse);
        };
    }
    LexiconQuizExercises exercises(deps);
    const auto buildRound = [&] {
        int built = 0;
        for (const LexemeChip &chip : std::as_const(round)) {
            const int seed = lexiconQuizSeed(QStringLiteral("lexicon:") + chip.strong, day);
            built += runToEnd(exercises.buildLexiconQuizExercise(chip, pool.finder, pool, seed, kKjv)) ? 1 : 0;
        }
        return built;
    };
    // The first round reads the tagged books, chapters and alignments.
    const int built = buildRound();
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        benchmark::DoNotOptimize(buildRound());
        passes.stop();
    }
    passes.report(state, "round");
    state.counters["exercises"] = built;
    state.counters["pool"] = double(pool.chips.size());
    if (keptAlignments) {
        // What the verses the quiz keeps aligned cost: the heap they give back when dropped.
        state.counters["kept_verses"] = double(LexiconQuizAlignments::instance().size());
        const size_t held = mallinfo2().uordblks;
        LexiconQuizAlignments::instance().clear();
        state.counters["kept_bytes"] = double(held - mallinfo2().uordblks);
    }
}

void BM_LexiconQuizRoundOfEightWarm(benchmark::State &state)
{
    measureQuizRound(state, true);
}
BENCHMARK(BM_LexiconQuizRoundOfEightWarm)->Unit(benchmark::kMillisecond);

void BM_LexiconQuizRoundOfEightNewVerses(benchmark::State &state)
{
    measureQuizRound(state, false);
}
BENCHMARK(BM_LexiconQuizRoundOfEightNewVerses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
