// The confession reader screen over the generated documents: a rebuild of the page's rows
// without layout (budget: 30 ms for the WCF in cards), a cached document to its first
// painted frame at 1400 × 900 (WCF full text and cards: 80 ms each, WLC cards: 90 ms), a
// search keystroke over the WCF (16 ms), a change of wording (the controls row is kept,
// counted), a player position tick (no rebuild, counted), one place measurement over the
// WLC's 196 sections (0.3 ms), and what a drag and a held place cost (counted).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/confessions/application/confession_highlight_store.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/scheduler.h"

#include "bootstrap/feature_views.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QWheelEvent>

#include <memory>

using namespace std::chrono_literals;

namespace {

// One library, stores and player for every run, as the app has them.
struct ReaderBenchWorld
{
    ReaderBenchWorld()
        : catalog(ConfessionCatalogDeps{})
        , storage(ConfessionStorageDeps{&prefs})
        , library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs})
        , store(ConfessionReaderStoreDeps{.prefs = &prefs, .scheduler = &scheduler})
        , highlights(&prefs)
    {
        BenchSupport::runToEnd(store.initialize());
    }

    static ReaderBenchWorld &get()
    {
        static auto *world = new ReaderBenchWorld;
        return *world;
    }

    // The document loaded into the library's cache, or false when the build lacks it.
    bool cache(const QString &id)
    {
        try {
            BenchSupport::runToEnd(library.loadDocument(id));
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }

    std::unique_ptr<ConfessionReaderScreen> open(const QString &id, std::optional<QString> section = std::nullopt, bool pinned = false)
    {
        ConfessionReaderRequest request;
        request.documentId = id;
        request.sectionId = std::move(section);
        request.pinned = pinned;
        ConfessionReaderScreenDeps deps;
        deps.library = &library;
        deps.store = &store;
        deps.highlights = &highlights;
        deps.audio = &audio;
        deps.push = [](const QString &) {};
        deps.scheduler = &scheduler;
        return std::make_unique<ConfessionReaderScreen>(std::move(request), deps);
    }

    MemoryPreferenceStore prefs;
    FakeScheduler scheduler;
    ConfessionCatalogService catalog;
    ConfessionStorageService storage;
    ConfessionLibraryService library;
    ConfessionReaderStore store;
    ConfessionHighlightStore highlights;
    HymnAudioPlaybackStore audio;
};

const QString kWcf = QStringLiteral("westminster-confession");
const QString kWlc = QStringLiteral("westminster-larger-catechism");

void drain()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// The WCF opened at 7.1 shows its chapter in cards; choosing all chapters shows the whole
// document in cards. Each run flips between the whole document and one chapter, so every
// run rebuilds the rows of all 172 sections or of one chapter.
void BM_RowsOfTheWholeWcfInCards(benchmark::State &state)
{
    ReaderBenchWorld &world = ReaderBenchWorld::get();
    if (!world.cache(kWcf)) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    auto screen = world.open(kWcf, QStringLiteral("wcf-7.1"));
    screen->resize(1400, 900);
    screen->show();
    drain();
    ConfessionReaderState &reader = screen->state();
    for (auto _ : state) {
        reader.chooseChapter(0);
        state.PauseTiming();
        reader.chooseChapter(7);
        drain();
        state.ResumeTiming();
    }
    state.counters["sections"] = double(reader.document()->sections().size());
}
BENCHMARK(BM_RowsOfTheWholeWcfInCards)->Unit(benchmark::kMillisecond);

void firstFrame(benchmark::State &state, const QString &id, std::optional<QString> section, bool wholeInCards)
{
    ReaderBenchWorld &world = ReaderBenchWorld::get();
    if (!world.cache(id)) {
        state.SkipWithError("document not generated");
        return;
    }
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = world.open(id, section);
        if (wholeInCards)
            screen->state().chooseChapter(0);
        screen->resize(1400, 900);
        screen->state().scrollView()->ensureLayout();
        screen->render(&image);
        state.PauseTiming();
        screen.reset();
        drain();
        state.ResumeTiming();
    }
}

void BM_FirstFrameOfTheWcfInFullText(benchmark::State &state)
{
    firstFrame(state, kWcf, std::nullopt, false);
}
BENCHMARK(BM_FirstFrameOfTheWcfInFullText)->Unit(benchmark::kMillisecond);

void BM_FirstFrameOfTheWholeWcfInCards(benchmark::State &state)
{
    firstFrame(state, kWcf, QStringLiteral("wcf-1.1"), true);
}
BENCHMARK(BM_FirstFrameOfTheWholeWcfInCards)->Unit(benchmark::kMillisecond);

void BM_FirstFrameOfTheWlcInCards(benchmark::State &state)
{
    firstFrame(state, kWlc, QStringLiteral("wlc-1"), true);
}
BENCHMARK(BM_FirstFrameOfTheWlcInCards)->Unit(benchmark::kMillisecond);

// Typing one more letter: the filter, the rebuild and the layout of the hits.
void BM_SearchKeystrokeOverTheWcf(benchmark::State &state)
{
    ReaderBenchWorld &world = ReaderBenchWorld::get();
    if (!world.cache(kWcf)) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    auto screen = world.open(kWcf);
    screen->resize(1400, 900);
    screen->show();
    drain();
    ConfessionReaderState &reader = screen->state();
    bool longer = false;
    for (auto _ : state) {
        reader.setQuery(longer ? QStringLiteral("grace") : QStringLiteral("grac"));
        reader.scrollView()->ensureLayout();
        longer = !longer;
        state.PauseTiming();
        drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchKeystrokeOverTheWcf)->Unit(benchmark::kMillisecond);

// A change of wording rebuilds the page but keeps the controls row; a player position
// tick rebuilds nothing (both counted per run).
void BM_WordingToggleAndPositionTicks(benchmark::State &state)
{
    ReaderBenchWorld &world = ReaderBenchWorld::get();
    if (!world.cache(kWcf)) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    auto screen = world.open(kWcf);
    screen->resize(1400, 900);
    screen->show();
    drain();
    ConfessionReaderState &reader = screen->state();
    const int controlsBefore = reader.controlsBuilds();
    int pageBuildsOnTicks = 0;
    bool modern = false;
    for (auto _ : state) {
        modern = !modern;
        reader.setModern(modern);
        reader.scrollView()->ensureLayout();
        state.PauseTiming();
        const int builds = reader.pageBuilds();
        for (int tick = 0; tick < 10; ++tick)
            Q_EMIT world.audio.changed();
        pageBuildsOnTicks += reader.pageBuilds() - builds;
        state.ResumeTiming();
    }
    state.counters["controls_rebuilt"] = double(reader.controlsBuilds() - controlsBefore);
    state.counters["builds_on_ticks"] = double(pageBuildsOnTicks);
}
BENCHMARK(BM_WordingToggleAndPositionTicks)->Unit(benchmark::kMillisecond);

void BM_MeasurePlaceOverTheWlc(benchmark::State &state)
{
    ReaderBenchWorld &world = ReaderBenchWorld::get();
    if (!world.cache(kWlc)) {
        state.SkipWithError("no generated Westminster Larger Catechism");
        return;
    }
    auto screen = world.open(kWlc, std::nullopt, true);
    screen->resize(1400, 900);
    screen->show();
    drain();
    ConfessionReaderState &reader = screen->state();
    reader.scrollView()->jumpTo(reader.scrollView()->maxScrollExtent() * 0.6);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader._measurePlace());
    state.counters["sections"] = double(reader.document()->sections().size());
}
BENCHMARK(BM_MeasurePlaceOverTheWlc)->Unit(benchmark::kMicrosecond);

// A wheel drag across the WCF, one notch every 16 ms for two seconds: the measurements it
// costs (at most one per 120 ms and one at its end), and the re-seats of a held place over
// a scripted run of width changes (only when the extent changes).
void BM_DragAndHoldCounts(benchmark::State &state)
{
    ReaderBenchWorld &world = ReaderBenchWorld::get();
    if (!world.cache(kWcf)) {
        state.SkipWithError("no generated Westminster Confession");
        return;
    }
    int measures = 0;
    int reseats = 0;
    int extents = 0;
    bool stillHeld = false;
    for (auto _ : state) {
        auto screen = world.open(kWcf, std::nullopt, true);
        screen->resize(900, 800);
        screen->show();
        drain();
        ConfessionReaderState &reader = screen->state();
        world.scheduler.advance(5000ms);
        const int before = reader.placeMeasures();
        ReaderScrollView *view = reader.scrollView();
        const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
        for (int notch = 0; notch < 125; ++notch) {
            QWheelEvent wheel(
                at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->viewport(), &wheel);
            world.scheduler.advance(16ms);
        }
        world.scheduler.advance(1000ms);
        measures = reader.placeMeasures() - before;
        screen.reset();

        // Reopened on the saved place, held while the width changes three times and once
        // to the same width.
        auto held = world.open(kWcf, std::nullopt, true);
        held->resize(900, 800);
        held->show();
        drain();
        const int seated = held->state().placeReseats();
        int extentChanges = 0;
        QObject::connect(held->state().scrollView(), &ReaderScrollView::extentsChanged, [&extentChanges] { ++extentChanges; });
        for (const int width : {820, 760, 760, 700}) {
            held->resize(width, 800);
            held->state().scrollView()->ensureLayout();
            drain();
        }
        reseats = held->state().placeReseats() - seated;
        extents = extentChanges;
        stillHeld = held->state().placeState().holdTimer.has_value();
        held.reset();
        world.scheduler.advance(5000ms);
    }
    state.counters["drag_measures"] = double(measures);
    state.counters["hold_reseats"] = double(reseats);
    state.counters["hold_extent_changes"] = double(extents);
    state.counters["held_to_the_end"] = stillHeld ? 1 : 0;
}
BENCHMARK(BM_DragAndHoldCounts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { installFeatureViews(); });
}
