// An entry's page: the tab grid's frame while the pages are dragged, the first frame of a
// tabbed recording with a 90-minute transcript (the KJV Gospel of John, one paragraph a
// verse) and 60 references at 1400 × 900, a switch between two tabs to its settled frame,
// and the processing view's repaint per progress event.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/journal/application/journal_ingest_service.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_tab_travel.h"
#include "features/journal/presentation/screens/journal_entry_detail_screen.h"
#include "features/journal/presentation/widgets/journal_entry_page_views.h"
#include "features/journal/presentation/widgets/journal_recording_tabs.h"
#include "features/journal/presentation/widgets/journal_tab_grid.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/preferences/preference_store.h"
#include "utils/json.h"
#include "utils/ticker.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using BenchSupport::PassTimes;

// Line breaks and runs of spaces inside a verse are reduced to single spaces, so the blank line
// put between verses is the only paragraph break.
QString entryPageBenchTranscript()
{
    QStringList verses;
    for (int chapter = 1; chapter <= 21; ++chapter) {
        for (const BibleVerseData &verse : BenchSupport::kjvChapter(QStringLiteral("john"), chapter)) {
            verses.append(verse.text.simplified());
        }
    }
    return verses.join(QStringLiteral("\n\n"));
}

// Chapter and verse cycle through 21 and 20 values, so no reference repeats among the 60. The
// first is John 1:1 at timestamp 0, the last John 18:20 at 5310.
QString entryPageBenchReferences()
{
    Json items = Json::array();
    for (int i = 0; i < 60; ++i) {
        items.push_back(
            Json{{"ref", ss(QStringLiteral("John %1:%2").arg(i % 21 + 1).arg(i % 20 + 1))}, {"kind", "quoted"}, {"timestamp", i * 90}});
    }
    return toJsonString(Json{{"items", items}});
}

void BM_EntryPageGridDragFrame(benchmark::State &state)
{
    ManualTickerProvider ticker;
    JournalTabController controller(ticker);
    JournalSegmentedGrid grid(controller);
    grid.resize(1368, grid.sizeHint().height());
    grid.show();
    QCoreApplication::processEvents();
    // Taken after the first paint, so the difference reported at the end counts only labels
    // measured during the drag. Zero means that dragging measured none again.
    const int measured = grid.measureCount();
    double v = 0;
    PassTimes frames;
    for (auto _ : state) {
        // Sweeps the offset in steps of 0.013 and returns to 0.01 once it has reached 2.95. It
        // therefore stays below 3, the index of the last tab, and mostly lies between two tabs.
        v = v >= 2.95 ? 0.01 : v + 0.013;
        frames.start();
        controller.setOffsetValue(v);
        // The window paints what the frame left dirty: the thumb's old and new place and
        // the tiles whose emphasis changed.
        QCoreApplication::processEvents();
        frames.stop();
    }
    frames.report(state, "frame");
    state.counters["labels_measured"] = grid.measureCount() - measured;
}
BENCHMARK(BM_EntryPageGridDragFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

struct EntryPageBench
{
    // The members are built before this body runs, so the journal is ready to take the entry
    // although it is declared further down. The add is run to its end so that a screen opened
    // later finds the entry by its id.
    EntryPageBench()
    {
        JournalEntry entry;
        entry.id = QStringLiteral("journal-bench");
        entry.kind = JournalEntryKind::recordAudio;
        entry.title = QStringLiteral("John");
        entry.sourceUrl = QStringLiteral("user/journal-bench.m4a");
        // Ninety minutes are 5,400,000 ms.
        entry.durationMs = qint64(90) * 60'000;
        entry.transcript = entryPageBenchTranscript();
        entry.references = entryPageBenchReferences();
        BenchSupport::runToEnd(journal.addEntry(entry));
    }

    // The deps point into this struct, so it must outlive the screen. The page and its transcript
    // share one ticker, and a single advance moves both.
    JournalEntryDetailDeps deps()
    {
        JournalEntryDetailDeps deps;
        deps.journal = &journal;
        deps.progress = &progress;
        deps.ticker = &ticker;
        deps.summary.audio = &audio;
        deps.transcript.audio = &audio;
        deps.transcript.ticker = &ticker;
        // Does nothing, so opening the page starts no transcription; the entry already has its
        // text.
        deps.ensureTranscript = [](JournalStore &, QString) {};
        return deps;
    }

    MemoryPreferenceStore prefs;
    // Takes the address of prefs, which has to stay declared above it so that it is built first
    // and destroyed last.
    JournalStore journal{&prefs};
    JournalIngestProgressStore progress;
    HymnAudioPlaybackStore audio;
    ManualTickerProvider ticker;
};

void BM_EntryPageTabbedFirstFrame(benchmark::State &state)
{
    // The transcript is made from the KJV text, so this check comes before the struct that reads
    // it.
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    EntryPageBench bench;
    for (auto _ : state) {
        // The clock covers building the screen, sizing and showing it, and the grab, which renders
        // it without waiting for the event loop. It is read before the screen is destroyed, so
        // teardown stays out of the figure.
        QElapsedTimer timer;
        timer.start();
        JournalEntryDetailScreen screen(QStringLiteral("journal-bench"), bench.deps());
        screen.resize(1400, 900);
        screen.show();
        benchmark::DoNotOptimize(screen.grab());
        // The library takes manual times in seconds, hence the division of the nanoseconds.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_EntryPageTabbedFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EntryPageSwitchTab(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    EntryPageBench bench;
    JournalEntryDetailScreen screen(QStringLiteral("journal-bench"), bench.deps());
    screen.resize(1400, 900);
    screen.show();
    QCoreApplication::processEvents();
    // Every page once, so that the figure is a switch and not a first build.
    for (int tab : {1, 2, 3, 0}) {
        // The warm-up ends on tab 0, where the counter below starts, so the first timed pass is a
        // real switch to tab 1.
        screen.tabs()->controller().animateTo(tab);
        bench.ticker.advance(std::chrono::milliseconds(400));
        QCoreApplication::processEvents();
    }
    int tab = 0;
    PassTimes switches;
    for (auto _ : state) {
        // Goes 1, 2, 3, 0, so three switches in four move to the neighbouring tab and the fourth
        // travels back from the last to the first.
        tab = (tab + 1) % 4;
        switches.start();
        screen.tabs()->controller().animateTo(tab);
        // One advance of 400 ms takes the place of the animation's frames, so the time holds the
        // settled page and not the frames between.
        bench.ticker.advance(std::chrono::milliseconds(400));
        // Paints at once instead of leaving it to the event loop, so the painting falls inside the
        // timed pass.
        screen.repaint();
        switches.stop();
    }
    switches.report(state, "switch");
}
BENCHMARK(BM_EntryPageSwitchTab)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_EntryPageProgressRepaint(benchmark::State &state)
{
    JournalIngestProgressStore progress;
    JournalProcessingStreamView view(QStringLiteral("journal-bench"), &progress);
    view.resize(1400, 800);
    view.show();
    // Filled once with the preview, title, overview and key points, so every event repaints a full
    // view while only the word count changes.
    JournalIngestProgress value = JournalIngestProgress::initial().copyWith({.phase = JournalIngestPhase::summary,
        .transcriptPreview = QStringLiteral("For God so loved the world, that he gave his only begotten Son. ").repeated(8),
        .title = QStringLiteral("Born again"),
        .overview = QStringLiteral("Jesus tells Nicodemus that a man must be born of water and of the Spirit."),
        .keyPoints = QStringList{QStringLiteral("Born of water"), QStringLiteral("Born of the Spirit"), QStringLiteral("Lifted up")}});
    QCoreApplication::processEvents();
    int words = 0;
    PassTimes events;
    for (auto _ : state) {
        words += 25;
        // The count grows by 25 with each event, reaching 5000 after the 200 passes, so no two
        // updates carry the same value.
        value = value.copyWith({.transcriptWords = words});
        events.start();
        // The id must be the one the view was built with, or the update would concern another
        // entry. The event turn after it does the repaint within the timed pass.
        progress.update(QStringLiteral("journal-bench"), value);
        QCoreApplication::processEvents();
        events.stop();
    }
    events.report(state, "event");
}
BENCHMARK(BM_EntryPageProgressRepaint)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
