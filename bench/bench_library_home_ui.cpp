// The library's home over 20 items of each storage kind: the lexicon and illustrations
// statuses computed from the asset pack store, the shelves summary rebuilt and painted
// after a storage notification, and the Browse tab's seven cards built and painted at
// 1400 × 900 once the five catalogues have loaded.

#include "bench_library_rig.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/bible/application/translation/bible_download_store.h"

#include "features/library/application/library_catalog_futures.h"
#include "features/library/domain/offline_status.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "features/library/presentation/widgets/library_summary_from_storage.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace {

// Builds the packs once, outside the loop, so that a pass holds just the two status computations
// and the reading of their results. DoNotOptimize keeps the compiler from dropping values nobody
// else uses.
void BM_LibraryOfflineStatuses(benchmark::State &state)
{
    BenchLibraryPacks packs;
    for (auto _ : state) {
        const LexiconOfflineStatus lexicon = LexiconOfflineStatus::of(packs);
        const IllustrationsOfflineStatus illustrations = IllustrationsOfflineStatus::of(packs);
        benchmark::DoNotOptimize(lexicon.value());
        benchmark::DoNotOptimize(lexicon.subtitle());
        benchmark::DoNotOptimize(illustrations.value());
    }
}
BENCHMARK(BM_LibraryOfflineStatuses)->Unit(benchmark::kMicrosecond);

// The argument is the window width, 1400 or 420, at a fixed height of 900.
void BM_LibraryShelvesRebuildAfterStorageNotification(benchmark::State &state)
{
    setLogEcho(false);
    BenchLibraryRig rig;
    const LibraryScreenDeps deps = rig.deps();
    QWidget window;
    window.resize(int(state.range(0)), 900);
    auto *layout = new QVBoxLayout(&window);
    auto *summary = new LibrarySummaryFromStorage(LibrarySummaryDeps{deps.sources, deps.restore, deps.history});
    layout->addWidget(summary);
    layout->addStretch(1);
    window.show();
    // The first layout and paint happen here, before timing, so the loop measures updates to a
    // window that is already up.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.grab());
    BenchSupport::PassTimes passes;
    // Taken after the first frame, so rebuilds made while setting up are left out of the counter.
    // If this reads 1 and the count ends at 101 after 100 passes, the counter shows 1.0 rebuild a
    // pass.
    const int before = summary->rebuilds();
    for (auto _ : state) {
        passes.start();
        // The hymnal installed again: the storage notifies and the shelves count afresh.
        BenchSupport::runToEnd(rig.hymns.install(rig.lastHymnal));
        // The grab belongs to the pass, so the time runs from the install to the painted shelves.
        benchmark::DoNotOptimize(window.grab());
        passes.stop();
    }
    passes.report(state, "rebuild");
    state.counters["rebuilds"] = double(summary->rebuilds() - before) / double(state.iterations());
}
BENCHMARK(BM_LibraryShelvesRebuildAfterStorageNotification)->Arg(1400)->Arg(420)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ends without ever waiting and yields `count` copies of one entry. The entry is taken by value,
// so it lives in the coroutine's own frame and does not depend on the caller's variable.
template<typename T>
Task<QList<T>> benchLibraryCatalog(int count, T entry)
{
    co_return QList<T>(count, entry);
}

void BM_LibraryBrowseSectionsBuilt(benchmark::State &state)
{
    setLogEcho(false);
    BenchLibraryPacks packs;
    BibleDownloadStore translations;
    CatalogEntry commentary;
    commentary.author = QStringLiteral("Matthew Henry");
    ConfessionDocument confession;
    confession.meta.abbreviation = QStringLiteral("WCF");
    LetterCollectionCatalogEntry letters;
    letters.author = QStringLiteral("Ignatius of Antioch");
    HymnalCatalogEntry hymnal;
    hymnal.name = QStringLiteral("The Open Hymnal");
    BibleAudioCatalogEntry audio;
    audio.name = QStringLiteral("King James Version");
    LibraryCatalogLoads loads;
    loads.commentaries = [commentary] { return benchLibraryCatalog(3, commentary); };
    loads.confessions = [confession] { return benchLibraryCatalog(12, confession); };
    loads.letterCollections = [letters] { return benchLibraryCatalog(9, letters); };
    loads.hymnals = [hymnal] { return benchLibraryCatalog(1, hymnal); };
    loads.bibleAudio = [audio] { return benchLibraryCatalog(1, audio); };
    loads.backendConfigured = [] { return true; };
    // One futures object serves every pass, so the windows differ only in their widgets, not in
    // their catalogues.
    const LibraryCatalogFutures futures(loads);
    BenchSupport::PassTimes passes;
    int columns = 0;
    for (auto _ : state) {
        passes.start();
        auto *window = new QWidget;
        window->resize(1400, 900);
        auto *layout = new QVBoxLayout(window);
        // Built without a parent; adding it to the layout hands it to the window, whose deletion
        // then frees it.
        auto *sections = new LibraryBrowseSections(futures, &packs, &translations);
        layout->addWidget(sections);
        layout->addStretch(1);
        window->show();
        benchmark::DoNotOptimize(window->grab());
        passes.stop();
        // Read now, because the sections are gone once the window is deleted.
        columns = sections->columns();
        // Teardown stays out of both clocks: the pass has already stopped, and the benchmark's own
        // timer pauses here.
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        // A plain processEvents call does not deliver deferred deletions made at this level, so
        // they are flushed by hand; otherwise they would pile up from pass to pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    passes.report(state, "frame");
    state.counters["columns"] = columns;
}
BENCHMARK(BM_LibraryBrowseSectionsBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
