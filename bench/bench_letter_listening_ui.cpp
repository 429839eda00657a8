// A letter read aloud: the follow decision, what a position tick costs the reader, what
// the listen button's switch rebuilds, and the full player's rebuild on a player change.

#include "bench_support.h"
#include "bench_widget_main.h"
#include "features/letters/domain/letter_narration_follow.h"
#include "features/letters/presentation/screens/reader/letter_reader_screen.h"
#include "features/letters/presentation/widgets/letter_listen_button.h"
#include "features/letters/presentation/widgets/letter_now_playing_sheet.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/flag_store.h"
#include "shared/state/reading_preferences_store.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// Twelve chapters of eight paragraphs, as a long letter has.
LetterBody benchLetterBody()
{
    // 12 × 8 gives 96 paragraphs. The same 96 is written out in benchLetterTrack and in the follow
    // benchmark, so a change here has to be made there too.
    LetterBody body;
    body.id = QStringLiteral("clement-corinthians");
    body.title = QStringLiteral("The First Epistle of Clement to the Corinthians");
    body.author = QStringLiteral("Clement of Rome");
    for (int i = 0; i < 12; ++i) {
        LetterSection section;
        section.id = QStringLiteral("c%1").arg(i + 1);
        section.label = QStringLiteral("Chapter %1").arg(i + 1);
        for (int j = 0; j < 8; ++j) {
            section.paragraphs << QStringLiteral("The Church of God which sojourns at Rome, to the Church of God sojourning at Corinth, "
                                                 "to them that are called and sanctified by the will of God, through our Lord.");
        }
        body.sections << section;
    }
    return body;
}

HymnTrack benchLetterTrack(const LetterBody &body)
{
    // One clip for each of the 96 paragraphs, all with the same path, since these benchmarks need
    // the length of the queue and not its sound. The track id is derived from the body's id, which
    // is what ties the track to the letter.
    return HymnTrack::letter(
        letterTrackId(body.id), body.title, body.author, std::nullopt, QStringList(96, QStringLiteral("/clips/c.mp3")));
}

Task<LetterLibrary> benchCatalog()
{
    // The catalogue holds a single letter. Its id has to equal both the id of the body and the
    // `letterId` given to the reader.
    LetterLibrary library;
    Letter letter;
    letter.id = QStringLiteral("clement-corinthians");
    letter.title = QStringLiteral("The First Epistle of Clement to the Corinthians");
    letter.author = QStringLiteral("Clement of Rome");
    letter.tradition = QStringLiteral("Early Church");
    library.letters << letter;
    co_return library;
}

// Like the other load steps here, this coroutine ends without awaiting anything, so opening the
// reader depends on no disk or network.
Task<> benchNothing()
{
    co_return;
}

Task<> benchRecord(QString)
{
    co_return;
}

Task<std::optional<LetterBody>> benchBody(Letter)
{
    co_return std::optional<LetterBody>(benchLetterBody());
}

Task<std::optional<QHash<QString, QStringList>>> benchTopics()
{
    // No value, rather than an empty table: the reader is opened without topic associations.
    co_return std::nullopt;
}

// A whole reader over in-memory stores and canned load steps. The benchmarks change `audio` and
// then read the screen's own counters to see what the change reached.
struct BenchReader
{
    explicit BenchReader(QSize size)
        : reading(prefs)
    {
        LetterReaderLoadSteps steps;
        steps.loadCatalog = benchCatalog;
        steps.loadCatalogFull = benchCatalog;
        steps.recordRecent = benchRecord;
        steps.initializeLinks = benchNothing;
        steps.initializeTags = benchNothing;
        steps.loadBody = benchBody;
        steps.topicAssociations = benchTopics;
        LetterReaderScreen::Deps deps;
        deps.letterId = QStringLiteral("clement-corinthians");
        deps.steps = steps;
        deps.reading = &reading;
        deps.navStore = &nav;
        deps.audio = &audio;
        deps.clock = &clock;
        deps.review = &review;
        deps.ticker = &frames;
        screen = std::make_unique<LetterReaderScreen>(deps);
        screen->resize(size);
        screen->show();
        // The load runs as tasks that may post further events, so several turns of the loop are
        // given to the steps and the layout that follows. The number is fixed and nothing is
        // checked, so a load step that really waited would need a different way of waiting here.
        for (int i = 0; i < 6; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // `prefs` comes before `reading`, which is constructed from it, and `screen` comes last, so
    // that it is destroyed before the stores, clock and ticker it points to.
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading;
    BottomNavVisibilityStore nav;
    HymnAudioPlaybackStore audio;
    FakeClock clock;
    AppReviewService review;
    // Frames come only when a benchmark advances this provider. None here does, so no animation
    // frame falls into a measurement.
    ManualTickerProvider frames;
    std::unique_ptr<LetterReaderScreen> screen;
};

void BM_LetterFollowDecision(benchmark::State &state)
{
    const LetterBody body = benchLetterBody();
    const std::optional<QString> track = letterTrackId(body.id);
    FakeClock clock;
    LetterNarrationFollow follow(clock);
    int index = 0;
    for (auto _ : state) {
        // A new clip each time, so that every decision scrolls.
        index = (index + 1) % 96;
        // The time covers both steps: finding the position for the clip and deciding whether to
        // follow it. The index runs 1, 2, up to 95, then 0, so it never repeats the one before.
        benchmark::DoNotOptimize(follow.follow(letterNarratedPosition(track, index, body)));
    }
}
BENCHMARK(BM_LetterFollowDecision)->Unit(benchmark::kMicrosecond);

void BM_LetterPositionTicksReachNothing(benchmark::State &state)
{
    // Made before the rig, so the page is already built with motion turned off.
    ScopedMotionPolicy still(false);
    BenchReader rig(QSize(420, 860));
    const LetterBody body = benchLetterBody();
    rig.audio.setCurrentTrack(benchLetterTrack(body));
    rig.audio.setQueueIndex(3);
    // The starting counts are taken after the track and queue index are set, so rebuilds made by
    // those calls are not blamed on the ticks.
    const int builds = rig.screen->rowBuilds();
    const int follows = rig.screen->narrationFollowCalls();
    for (auto _ : state) {
        // One pass is a thousand ticks, so the milliseconds reported per pass read directly as
        // microseconds per tick: 2 ms means 2 µs each. No events are processed in the loop, so the
        // time is what setPosition does before it returns.
        for (int ms = 0; ms < 1000; ++ms) {
            rig.audio.setPosition(std::chrono::milliseconds(ms));
        }
    }
    // Both are totals over all passes, not means, so even a single rebuild or follow call in the
    // whole run shows up.
    state.counters["reader_rebuilds"] = double(rig.screen->rowBuilds() - builds);
    state.counters["follow_calls"] = double(rig.screen->narrationFollowCalls() - follows);
}
BENCHMARK(BM_LetterPositionTicksReachNothing)->Unit(benchmark::kMillisecond);

void BM_LetterListenSwitchRebuildsOnlyTheButton(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    BenchReader rig(QSize(420, 860));
    // The cast gives null when the reader has no such button or one of another type. SkipWithError
    // only marks the run as failed, so the return is needed to keep the code below from using a
    // null pointer.
    auto *button = qobject_cast<LetterListenButton *>(rig.screen->listenButton());
    if (!button) {
        state.SkipWithError("no listen button");
        return;
    }
    const LetterBody body = benchLetterBody();
    const int builds = rig.screen->rowBuilds();
    const int switches = button->switches();
    for (auto _ : state) {
        // Each pass sets the track and clears it again, so the next starts from the same state and
        // the button sees two changes per pass. Building the track, with its list of 96 clips, is
        // inside the timing.
        rig.audio.setCurrentTrack(benchLetterTrack(body));
        rig.audio.stopAndClear();
    }
    state.counters["reader_rebuilds"] = double(rig.screen->rowBuilds() - builds);
    // Given per pass, unlike reader_rebuilds next to it, which is the total for the run.
    state.counters["button_switches_per_iteration"] = double(button->switches() - switches) / double(state.iterations());
}
BENCHMARK(BM_LetterListenSwitchRebuildsOnlyTheButton)->Unit(benchmark::kMicrosecond);

void BM_LetterNowPlayingSheetRebuild(benchmark::State &state)
{
    ScopedMotionPolicy still(false);
    HymnAudioPlaybackStore audio;
    audio.setCurrentTrack(benchLetterTrack(benchLetterBody()));
    // The track and the duration are set before the sheet is made, so they are part of its first
    // build and not a change it has to answer.
    audio.setDuration(90s);
    _LetterNowPlayingSheet sheet(audio);
    sheet.setOnClose([] {});
    sheet.resize(420, 280);
    sheet.show();
    bool playing = false;
    for (auto _ : state) {
        // Play and pause change the controls: the sheet makes them again.
        playing = !playing;
        // The value flips in each pass, so a call never repeats the state set by the one before
        // it, and the sheet has a real change to answer.
        audio.setPlaying(playing);
    }
    // No starting count is subtracted here, so this is the sheet's own total since it was made,
    // and it grows with the number of iterations.
    state.counters["rebuilds"] = double(sheet.rebuilds());
}
BENCHMARK(BM_LetterNowPlayingSheetRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
