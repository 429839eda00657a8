// The stops of the devotional walk and the by-step report: each stop's first frame at 430
// wide (budget: 8 ms each), the by-step report with the Scripture row (budget: 3 ms), and
// `devotionalExcerpt` of a 5,000-character detail (budget: 50 µs).

#include "bench_first_frame.h"
#include "bench_widget_main.h"

#include "features/devotional/domain/devotional_walk_text.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_walk_stops.h"
#include "services/audio/hymn_audio_playback_store.h"

#include <benchmark/benchmark.h>

namespace {

// One frame size for all five stops, so their times can be compared with each other. The by-step
// report sets its own, lower frame.
const QSize kStopFrame(430, 600);

// Repeats a 64-character sentence once more than the whole division gives, then cuts to the exact
// length. For 600 that is 600 / 64 = 9, plus 1, so 640 characters cut to 600. The extra copy
// covers the remainder, and the text may end in the middle of a word.
QString benchDetail(int length)
{
    const QString sentence = QStringLiteral("For God so loved the world, that he gave his only begotten Son. ");
    return sentence.repeated(length / int(sentence.size()) + 1).left(length);
}

void BM_ScriptureHeroFirstFrame(benchmark::State &state)
{
    DevotionalStep step;
    step.id = QStringLiteral("scripture");
    step.title = QStringLiteral("Read John 3");
    step.subtitle = QStringLiteral("JOHN 3 · KJV");
    step.detail = benchDetail(600);
    step.minutes = 4;
    step.icon = QStringLiteral("menu_book");
    // The argument is the done flag, so the benchmark runs twice over the same step: 0 for one
    // still to do and 1 for one already done.
    const bool done = state.range(0) == 1;
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            return new DevotionalScriptureHero(
                step, done, [] {}, parent);
        },
        kStopFrame);
}
BENCHMARK(BM_ScriptureHeroFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CommentaryStopFirstFrame(benchmark::State &state)
{
    CommentaryEntry entry;
    entry.category = CommentaryCategory::puritans;
    entry.author = QStringLiteral("Matthew Henry");
    entry.text = benchDetail(1200);
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            // The entry goes in with its reference as text, and the place itself follows as book,
            // chapter and verse. The callback does nothing, since no one taps the stop in a
            // benchmark.
            return new DevotionalCommentaryStop(
                {QStringLiteral("Psalm 23:1"), entry}, {QStringLiteral("psalms"), 23, 1}, parent, [](DevotionalWalkAnchor) {});
        },
        kStopFrame);
}
BENCHMARK(BM_CommentaryStopFirstFrame)->Unit(benchmark::kMillisecond);

void BM_QuoteStopFirstFrame(benchmark::State &state)
{
    Letter letter;
    letter.id = QStringLiteral("ignatius-ephesians");
    letter.title = QStringLiteral("Epistle to the Ephesians");
    letter.author = QStringLiteral("Ignatius of Antioch");
    letter.tradition = QStringLiteral("Apostolic Fathers");
    letter.yearWritten = 110;
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            // The quote is passed in ready made, 220 characters long, so this measures the stop's
            // view and not the search for a quote in a letter.
            return new DevotionalQuoteStop({letter, std::nullopt, benchDetail(220)}, parent, [](QString) {});
        },
        kStopFrame);
}
BENCHMARK(BM_QuoteStopFirstFrame)->Unit(benchmark::kMillisecond);

void BM_HymnStopFirstFrame(benchmark::State &state)
{
    Hymn hymn;
    hymn.id = QStringLiteral("amazing-grace");
    hymn.title = QStringLiteral("Amazing Grace");
    // Made once and shared by the stops, which get a pointer to it. It is declared before the
    // views are built and so outlives them.
    HymnAudioPlaybackStore store;
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            return new DevotionalHymnStop({hymn, {QStringLiteral("Baptist")}}, parent, &store);
        },
        kStopFrame);
}
BENCHMARK(BM_HymnStopFirstFrame)->Unit(benchmark::kMillisecond);

void BM_CollectStopFirstFrame(benchmark::State &state)
{
    // The collect is built by hand from fixed text of 480 characters, so no asset is read and the
    // result does not depend on what has been generated.
    Collect collect{QStringLiteral("advent-1"), QStringLiteral("The First Sunday in Advent"), benchDetail(480), std::nullopt};
    BenchSupport::benchViewFirstFrame(
        state,
        [&](QWidget *parent) {
            return new DevotionalCollectStop(
                collect, QStringLiteral("The Book of Common Prayer (1662)"), QString(), parent, [](QString) {});
        },
        kStopFrame);
}
BENCHMARK(BM_CollectStopFirstFrame)->Unit(benchmark::kMillisecond);

void BM_ByStepSectionFirstFrame(benchmark::State &state)
{
    // One row is enough to measure the section's frame and a single line of the report; the time
    // for a longer list would have to be measured separately.
    const QList<DevotionalKindStat> stats{{QStringLiteral("scripture"), QStringLiteral("Scripture"), QStringLiteral("menu_book"), 9, 12}};
    BenchSupport::benchViewFirstFrame(
        state, [&](QWidget *parent) { return new DevotionalByStepSection(stats, 1, 3, parent); }, QSize(430, 200));
}
BENCHMARK(BM_ByStepSectionFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DevotionalExcerpt(benchmark::State &state)
{
    // Built outside the loop, so only the excerpt is timed. The input is 79 copies of the
    // sentence, 5,056 characters, cut to 5,000, against an excerpt limit of 180. Work that grew
    // with the whole detail and not with the limit would show here.
    const QString detail = benchDetail(5000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(devotionalExcerpt(detail, 180));
    }
}
BENCHMARK(BM_DevotionalExcerpt)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
