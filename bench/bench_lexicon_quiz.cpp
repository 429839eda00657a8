// The lexicon quiz over the generated assets: the day's pool and a round of eight
// exercises ready (the pool, the verse alignments and the exercises apart), an answer to
// the next question's first frame with its grade, and the landing card's build.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/application/lexicon_quiz_session.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/screens/lexicon_quiz_screen.h"
#include "features/lexicon/presentation/widgets/lexicon_quiz_card.h"
#include "features/review/application/review_store.h"
#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;

namespace {

// Times the quiz at four points: loading the pool, building a round's exercises, going from a
// grade to the next painted question, and building the landing card. The first two read the
// generated assets and are skipped with an error when the index is absent. The other two run on
// invented data held in memory, so they need no assets and measure no asset reading. Asynchronous
// work is driven to completion with runToEnd, which keeps each step inside or outside the timed
// loop as placed.
bool requireLexiconAssets(benchmark::State &state)
{
    if (generatedAssets().exists(LexemeIndex::kAssetPath)) {
        return true;
    }
    state.SkipWithError("the generated lexicon assets are missing");
    return false;
}

// The predicate accepts every card and the last argument is a constant, so neither varies the
// round from one run to the next.
QList<ReviewCard> roundOf(const LexiconQuizPool &pool)
{
    QList<ReviewCard> cards;
    for (const LexemeChip &chip : pool.chips) {
        cards.append(lexiconQuizCard(chip));
    }
    return pickLexiconQuizRound(
        cards, [](const ReviewCard &) { return true; }, 12345);
}

// The result points into pool.chips, so it is valid only while that pool lives unchanged. It is
// null when no chip matches; the card id "lexicon:G1000" matches the chip whose strong is "G1000".
const LexemeChip *chipOf(const LexiconQuizPool &pool, const QString &cardId)
{
    for (const LexemeChip &chip : pool.chips) {
        if (QStringLiteral("lexicon:") + chip.strong == cardId) {
            return &chip;
        }
    }
    return nullptr;
}

// The day's pool, its sources warm.
void BM_LexiconQuizPoolWarm(benchmark::State &state)
{
    if (!requireLexiconAssets(state)) {
        return;
    }
    // This result is dropped: the call is here so that the first load of the sources falls outside
    // the timed loop.
    runToEnd(loadLexiconQuizPool());
    qsizetype words = 0;
    for (auto _ : state) {
        // The pool is local to the pass, so releasing it is timed along with loading it.
        const LexiconQuizPool pool = runToEnd(loadLexiconQuizPool());
        words = pool.chips.size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = double(words);
}
BENCHMARK(BM_LexiconQuizPoolWarm)->Unit(benchmark::kMillisecond);

// The verses of a round's eight words found and aligned, then (arg 1) the exercises built
// from them once the alignments are kept.
void BM_LexiconQuizRoundExercises(benchmark::State &state)
{
    if (!requireLexiconAssets(state)) {
        return;
    }
    const LexiconQuizPool pool = runToEnd(loadLexiconQuizPool());
    const QList<ReviewCard> round = roundOf(pool);
    // One object serves all the passes because it keeps the alignments; created inside the loop,
    // it would make every pass a first round.
    LexiconQuizExercises exercises;
    // Read once, so a card's seed stays the same in every pass, even when the run crosses
    // midnight.
    const QDate today = QDate::currentDate();
    QElapsedTimer first;
    first.start();
    int built = 0;
    int withVerse = 0;
    auto buildAll = [&] {
        // Reset on each call so that the counters describe one round, not the sum of all passes.
        built = 0;
        withVerse = 0;
        for (const ReviewCard &card : round) {
            if (const LexemeChip *chip = chipOf(pool, card.id)) {
                // A failure in one exercise must not end the benchmark. That card still counts in
                // "cards" but not in "built".
                try {
                    const std::optional<SentenceExercise> exercise = runToEnd(exercises.buildLexiconQuizExercise(
                        *chip, pool.finder, pool, lexiconQuizSeed(card.id, today), QStringLiteral("bsb")));
                    built += exercise ? 1 : 0;
                    // An exercise without verses counts as built only: with 8 cards, 7 exercises
                    // and 5 of those holding verses, the counters read 8, 7 and 5.
                    withVerse += exercise && !exercise->verses.isEmpty() ? 1 : 0;
                } catch (const std::exception &) { }
            }
        }
    };
    // The first round aligns its verses; later ones find them kept.
    buildAll();
    // Read before the loop, so it covers the first round alone, in whole milliseconds.
    state.counters["first_round_ms"] = double(first.elapsed());
    for (auto _ : state) {
        buildAll();
        benchmark::DoNotOptimize(built);
    }
    state.counters["cards"] = double(round.size());
    state.counters["built"] = double(built);
    // Of those, the questions set in a verse (which the alignment served).
    state.counters["in_a_verse"] = double(withVerse);
}
BENCHMARK(BM_LexiconQuizRoundExercises)->Unit(benchmark::kMillisecond);

// The chip is taken by value so that the coroutine holds its own copy; the caller's chip, a lambda
// parameter, is gone once the lambda returns.
Task<std::optional<SentenceExercise>> benchExercise(LexemeChip chip)
{
    SentenceExercise exercise;
    exercise.before = chip.strong + QStringLiteral(" means");
    exercise.after = QStringLiteral(".");
    exercise.answer = QStringLiteral("a");
    exercise.options = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    co_return exercise;
}

// Yields 40 distinct words, G1000 "meaning 0" to G1039 "meaning 39".
Task<LexiconQuizPool> benchPool()
{
    LexiconQuizPool pool;
    for (int n = 0; n < 40; ++n) {
        LexemeChip chip;
        chip.strong = QStringLiteral("G%1").arg(1000 + n);
        chip.gloss = QStringLiteral("meaning %1").arg(n);
        pool.chips.append(chip);
    }
    co_return pool;
}

// From a grade to the next question laid out and painted, the grade included.
void BM_LexiconQuizAnswerToNextQuestion(benchmark::State &state)
{
    // The preferences, store and ticker are declared before the screen because it works through
    // pointers to them; destruction in reverse order removes the screen first.
    MemoryPreferenceStore prefs;
    ReviewStore review{ReviewStoreDeps{&prefs, nullptr}};
    ManualTickerProvider frames;
    LexiconQuizScreenDeps deps;
    deps.session.loadPool = [](std::optional<QString>) { return benchPool(); };
    deps.session.review = &review;
    deps.session.buildExercise = [](LexemeChip chip, LexiconQuizPool, int, QString) { return benchExercise(chip); };
    deps.session.translationId = [] { return QStringLiteral("bsb"); };
    deps.ticker = &frames;
    deps.recordEvent = [](const QString &) {};
    LexiconQuizScreen screen(std::nullopt, deps);
    screen.resize(1400, 900);
    screen.show();
    // The pool arrives through the event loop, so events are pumped until the session has stopped
    // loading.
    while (screen.session().loading()) {
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        // With no current card a new round is started while the clock is paused, so the figure
        // holds only grading and painting.
        if (!screen.session().currentCard()) {
            state.PauseTiming();
            runToEnd(screen.session().startRound());
            state.ResumeTiming();
        }
        runToEnd(screen.session().grade(*screen.session().currentCard(), true));
        QCoreApplication::processEvents();
        // Grabbing the body forces its layout and painting now, without waiting for a paint event.
        if (QWidget *body = screen.body()) {
            benchmark::DoNotOptimize(body->grab());
        }
    }
}
BENCHMARK(BM_LexiconQuizAnswerToNextQuestion)->Unit(benchmark::kMillisecond);

Task<std::optional<QuizTeaser>> noTeaser()
{
    co_return std::nullopt;
}

// The landing card made, laid out and painted once.
void BM_LexiconQuizCardBuild(benchmark::State &state)
{
    MemoryPreferenceStore prefs;
    ReviewStore review{ReviewStoreDeps{&prefs, nullptr}};
    for (int n = 0; n < 150; ++n) {
        // Fills the store once, before timing, with G1000 to G1149; every third n passes true,
        // giving 50 true and 100 false.
        runToEnd(review.grade(QStringLiteral("lexicon:G%1").arg(1000 + n), n % 3 == 0));
    }
    ManualTickerProvider frames;
    for (auto _ : state) {
        LexiconQuizCardDeps deps;
        deps.review = &review;
        deps.loadTeaser = [] { return noTeaser(); };
        deps.ticker = &frames;
        LexiconQuizCard card(deps);
        // The card is never shown: it gets a fixed width and its own hinted height, and grab()
        // lays it out and paints it.
        card.resize(420, card.sizeHint().height());
        benchmark::DoNotOptimize(card.grab());
    }
}
BENCHMARK(BM_LexiconQuizCardBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
