// The devotional's catechism and quiz steps: a proof card's preview with its translation
// loaded, in the KJV and in the Vulgate with its psalms renumbered (budget: 2 ms per card);
// a confession round of three from the Westminster Confession's cards with their review
// states (budget: 1 ms); and the catechism step of Larger Catechism question 2 with its six
// proof cards shown, from its creation to its first frame with every card's verse in
// (budget: 20 ms).

#include "bench_confession_document.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/devotional/application/devotional_scripture_support.h"
#include "features/devotional/presentation/widgets/devotional_catechism_view.h"
#include "features/review/application/review_store.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QImage>
#include <QSet>

#include <benchmark/benchmark.h>

#include <exception>

namespace {

// The source is built on the first call and lives until the process ends, so the proof preview and
// catechism view benchmarks read through the same object. Each of them still loads its own
// translation before its timed loop.
BibleJsonTextSource &devotionalStepsText()
{
    static BibleJsonTextSource text(BenchSupport::generatedBibles());
    return text;
}

// Stands in for the view's loader with a document that is already built. The parameter is taken by
// value, so the coroutine frame owns its copy; a reference could dangle if the task ran after the
// caller's argument was gone.
Task<ConfessionDocument> devotionalStepsReady(ConfessionDocument document)
{
    co_return document;
}

// One iteration previews each distinct proof of the section in turn, so the time the library
// prints is for the whole set and `per_card` gives the share of one card. The translation is
// loaded before the loop and stays out of both.
void BM_ProofTextPreview(benchmark::State &state, const char *translation)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const ConfessionDocument larger = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-larger-catechism"));
    const std::optional<ConfessionSection> section = larger.sectionById(QStringLiteral("wlc-2"));
    if (!section) {
        state.SkipWithError("the Larger Catechism was not generated");
        return;
    }
    const QList<ConfessionProofText> proofs = section->uniqueProofTexts();
    const QString id = QString::fromLatin1(translation);
    BenchSupport::runToEnd(devotionalStepsText().loadBibleData(id));
    qsizetype quoted = 0;
    for (auto _ : state) {
        for (const ConfessionProofText &proof : proofs) {
            const ProofTextPreview preview = BenchSupport::runToEnd(loadProofTextPreview(proof, id, &devotionalStepsText()));
            quoted += preview.text ? 1 : 0;
        }
    }
    state.SetItemsProcessed(state.iterations() * proofs.size());
    state.counters["cards"] = double(proofs.size());
    // `quoted` grows over the whole run and is divided by the iterations here: six previews with
    // text in each of 100 iterations add up to 600 and are reported as 6. A figure below `cards`
    // means that some proofs came back without text.
    state.counters["quoted"] = benchmark::Counter(double(quoted), benchmark::Counter::kAvgIterations);
    // A rate turned upside down gives seconds per card: 600 cards in 0.6 s are 1000 cards a
    // second, reported as 0.001.
    state.counters["per_card"]
        = benchmark::Counter(double(state.iterations() * proofs.size()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_ProofTextPreview, kjv, "kjv")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ProofTextPreview, vulgate, "vulgate")->Unit(benchmark::kMicrosecond);

void BM_ConfessionQuizRound(benchmark::State &state)
{
    const ConfessionDocument confession = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-confession"));
    const QList<ReviewCard> cards = confessionQuizCards(confession);
    if (cards.isEmpty()) {
        state.SkipWithError("the Westminster Confession was not generated");
        return;
    }
    MemoryPreferenceStore prefs;
    FakeClock clock(QDateTime(QDate(2025, 3, 5), QTime(12, 0)));
    ReviewStore review(ReviewStoreDeps{&prefs, &clock});
    BenchSupport::runToEnd(review.initialize());
    // A reader who has met a third of the cards before.
    for (qsizetype index = 0; index < cards.size(); index += 3) {
        // Indexes 0, 3, 6 and 9 are graded true, false, true, false, because stepping by three
        // alternates even and odd. The store therefore holds both kinds of answer beside the cards
        // that were never graded.
        BenchSupport::runToEnd(review.grade(cards[index].id, index % 2 == 0));
    }
    // Starts at 753398 and goes up by one per iteration, so each round is picked for a different
    // day value. The clock is not moved along with it.
    std::uint64_t day = 2025 * 372 + 3 * 31 + 5;
    for (auto _ : state) {
        // The due set is asked for and built again inside the timed loop, so its cost is part of
        // the round. The picker's test is then a hash lookup per card instead of a search through
        // the due list.
        QSet<QString> due;
        for (const ReviewCard &card : review.dueCards(cards)) {
            due.insert(card.id);
        }
        const QList<ReviewCard> round = pickConfessionQuizRound(
            cards, [&due](const ReviewCard &card) { return due.contains(card.id); }, day++, 3);
        benchmark::DoNotOptimize(round);
    }
    state.counters["cards"] = double(cards.size());
}
BENCHMARK(BM_ConfessionQuizRound)->Unit(benchmark::kMicrosecond);

// A new view is built in each iteration. `passes` stops before the view and its image are
// destroyed, so `first_frame` leaves out the teardown that the library's own iteration time
// includes.
void BM_CatechismViewFirstFrame(benchmark::State &state, const char *translation)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const ConfessionDocument larger = BenchSupport::generatedConfessionDocument(QStringLiteral("westminster-larger-catechism"));
    if (!larger.sectionById(QStringLiteral("wlc-2"))) {
        state.SkipWithError("the Larger Catechism was not generated");
        return;
    }
    const QString id = QString::fromLatin1(translation);
    BenchSupport::runToEnd(devotionalStepsText().loadBibleData(id));
    DevotionalCatechismViewDeps deps;
    // The lambda keeps its own copy of the catechism and hands out another per call, whatever
    // source it is asked for, so no document is generated or parsed while the view is timed.
    deps.load = [larger](QString) { return devotionalStepsReady(larger); };
    deps.support.text = &devotionalStepsText();
    deps.support.openPreview = [](QWidget *, const ConfessionProofText &, const QString &) {};
    deps.translationId = [id] { return id; };
    BenchSupport::PassTimes passes;
    int cards = 0;
    for (auto _ : state) {
        passes.start();
        DevotionalCatechismView view(QStringLiteral("/confessions/westminster-larger-catechism?section=wlc-2"), deps);
        view.resize(430, 932);
        // The constructor may return with the load still pending, so the event loop is turned
        // until the view reports the end of loading. The scripture support is asked for only after
        // that.
        while (view.isLoading()) {
            QCoreApplication::processEvents();
        }
        DevotionalScriptureSupport *support = view.scriptureSupport();
        if (!support) {
            state.SkipWithError("no scripture support");
            return;
        }
        support->toggle();
        // The card list is read afresh on each check. An empty list counts as loaded, and the
        // `cards` counter then reads 0.
        const auto allLoaded = [support] {
            for (const DevotionalProofCard *card : support->cards()) {
                if (!card->isLoaded()) {
                    return false;
                }
            }
            return true;
        };
        while (!allLoaded()) {
            QCoreApplication::processEvents();
        }
        cards = int(support->cards().size());
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        // The view is never shown on screen; render() paints it straight into the image at the
        // size given above.
        view.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        passes.stop();
    }
    state.counters["cards"] = cards;
    passes.report(state, "first_frame");
}
BENCHMARK_CAPTURE(BM_CatechismViewFirstFrame, kjv, "kjv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CatechismViewFirstFrame, vulgate, "vulgate")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
