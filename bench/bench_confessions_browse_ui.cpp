// The confessions browse views and quiz start: the six facet pills and a featured row of
// the three built-in creeds built, laid out and painted (budget: 8 ms), and the quiz page's
// start over every document once they are loaded: the cards of the eleven documents and
// the round picked (budget: 15 ms), and the compare screen's first frame over the eleven
// documents once they are loaded: made, its two columns laid out and painted at 1400 × 900
// (budget: 40 ms); the browse screen itself at 1400 × 900: its first frame with every
// block of the discovery page (budget: 50 ms), one keystroke of a search over all
// documents, derived, rebuilt and painted (budget: 16 ms), and the rebuild a review-store
// change causes (budget: 8 ms).

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/confessions/application/confession_quiz_session.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/screens/confession_compare_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_featured_card.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "features/confessions/presentation/widgets/confessions_filter_pills.h"
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/review/application/review_store.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "shared/navigation/app_router.h"
#include "utils/clock.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// A library over the generated assets with preferences kept in memory. The library is given the
// addresses of the members declared above it, so their order must stay: they are constructed
// before it and destroyed after it.
struct BrowseBenchLibrary
{
    BrowseBenchLibrary()
        : storage(ConfessionStorageDeps{&prefs})
        , library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs})
    { }

    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage;
    ConfessionLibraryService library;
};

// Wraps documents that are already in memory as a finished load, so the code under test keeps its
// asynchronous path without the cost of reading files. The list is taken by value on purpose: the
// coroutine frame then owns its copy, where a reference could outlive the caller's list.
Task<QList<ConfessionDocument>> browseBenchLoaded(QList<ConfessionDocument> documents)
{
    co_return documents;
}

// The asset source is global to the process, so it is installed before any widget is made and set
// back to null on both ways out, the skipped one included. A new return here has to do the same.
void BM_FacetPillsAndFeaturedCreedsBuiltAndPainted(benchmark::State &state)
{
    AssetSource::setInstance(&BenchSupport::generatedAssets());
    BrowseBenchLibrary offline;
    QList<ConfessionDocument> creeds;
    try {
        // One creed that fails to load skips the whole benchmark, because a row of two cards would
        // be cheaper and not comparable.
        for (const char *id : {"nicene-creed", "athanasian-creed", "chalcedonian-definition"}) {
            creeds.append(BenchSupport::runToEnd(offline.library.loadDocument(QString::fromLatin1(id))));
        }
    } catch (const std::exception &) {
        state.SkipWithError("the built-in creeds were not generated");
        AssetSource::setInstance(nullptr);
        return;
    }
    const QStringList traditions{QStringLiteral("Ecumenical"), QStringLiteral("Lutheran"), QStringLiteral("Reformed")};
    const QList<int> centuries{4, 5, 6, 16, 17};
    QImage canvas(QSize(390, 340), QImage::Format_ARGB32_Premultiplied);
    // Times just the part between start() and stop(). The page is destroyed at the end of the loop
    // body, after stop(), so tearing down its widgets is not in the "build_paint" figure.
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 8, 20, 8);
        column->addWidget(new ConfessionsFilterPills({{QStringLiteral("creed"), std::nullopt, 16, false}, traditions, centuries, {}}));
        // Made without a parent. Adding it to the column below hands it to the page's layout and
        // makes the cards children of the page, which deletes them when it goes out of scope.
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        for (const ConfessionDocument &creed : creeds) {
            row->addWidget(new ConfessionFeaturedCard(creed, {}));
        }
        column->addLayout(row);
        page.resize(canvas.size());
        // The page is never shown. render() brings the layout of a hidden widget up to date before
        // it paints, so layout is part of the measured pass.
        page.render(&canvas);
        passes.stop();
        benchmark::ClobberMemory();
    }
    passes.report(state, "build_paint");
    AssetSource::setInstance(nullptr);
}
BENCHMARK(BM_FacetPillsAndFeaturedCreedsBuiltAndPainted)->Unit(benchmark::kMillisecond);

// The sync refresh state is reached through static calls and outlives a single benchmark, so it is
// cleared before the review store is made and again at the end.
void BM_QuizStartOverEveryDocument(benchmark::State &state)
{
    UserRowSyncRefresh::clearForTesting();
    BrowseBenchLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    if (documents.isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return;
    }
    // The clock and the preferences are declared before the review store, which holds their
    // addresses, so they outlive it. These preferences are separate from those inside the library.
    FakeClock clock;
    MemoryPreferenceStore prefs;
    ReviewStore review(ReviewStoreDeps{&prefs, &clock});
    BenchSupport::runToEnd(review.initialize());
    qsizetype cards = 0;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        ConfessionQuizSessionDeps deps;
        // The loader hands out the documents loaded above, so the pass covers making the cards and
        // picking the round, not disk access. Capturing by reference works because the list
        // outlives the session.
        deps.loadCatalog = [&documents] { return browseBenchLoaded(documents); };
        deps.review = &review;
        ConfessionQuizSession session(std::nullopt, deps);
        BenchSupport::runToEnd(session.load());
        passes.stop();
        // Read after stop(), so that the bookkeeping is not part of the measured start.
        cards = session.cards().size();
        benchmark::DoNotOptimize(session.round().size());
    }
    passes.report(state, "start");
    state.counters["documents"] = double(documents.size());
    state.counters["cards"] = double(cards);
    UserRowSyncRefresh::clearForTesting();
}
BENCHMARK(BM_QuizStartOverEveryDocument)->Unit(benchmark::kMillisecond);

void BM_CompareFirstFrameOverEveryDocument(benchmark::State &state)
{
    AssetSource::setInstance(&BenchSupport::generatedAssets());
    BrowseBenchLibrary offline;
    const QList<ConfessionDocument> documents = BenchSupport::runToEnd(offline.library.loadCatalog());
    // The screen shows two columns, so fewer than two documents cannot fill it.
    if (documents.size() < 2) {
        state.SkipWithError("no generated confession documents");
        AssetSource::setInstance(nullptr);
        return;
    }
    QImage canvas(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ConfessionCompareScreen screen(std::nullopt, std::nullopt, &offline.library);
        screen.resize(1400, 900);
        screen.show();
        // The load completes through the event loop, so events are processed until it has ended.
        // Rendering before that would measure the loading state instead of the columns.
        while (screen.isLoading()) {
            QCoreApplication::processEvents();
        }
        screen.render(&canvas);
        // Leaves the loop with break and not return, so that the asset source below is still reset
        // after a failed load.
        if (screen.failed()) {
            state.SkipWithError("the compare screen did not load");
            break;
        }
    }
    state.counters["documents"] = double(documents.size());
    AssetSource::setInstance(nullptr);
}
BENCHMARK(BM_CompareFirstFrameOverEveryDocument)->Unit(benchmark::kMillisecond);

// Loaded on the first call and kept for the rest of the process, so the browse benchmarks share
// one load and the returned reference stays valid. An empty result is kept as well, and then each
// of them skips.
const QList<ConfessionDocument> &browseBenchDocuments()
{
    static const QList<ConfessionDocument> documents = [] {
        BrowseBenchLibrary offline;
        return BenchSupport::runToEnd(offline.library.loadCatalog());
    }();
    return documents;
}

// The screen in a 1400 × 900 window with a saved document and two saved sections, so
// that every block of the discovery page shows.
struct BrowseBench
{
    BrowseBench()
    {
        AssetSource::setInstance(&BenchSupport::generatedAssets());
        const QList<ConfessionDocument> &documents = browseBenchDocuments();
        BenchSupport::runToEnd(reader.initialize());
        // The store starts with empty preferences, so each toggle adds a bookmark. It is
        // initialized first, before anything is changed in it.
        if (!documents.isEmpty()) {
            BenchSupport::runToEnd(reader.toggleDocumentBookmark(documents.at(0).meta.id));
            const QList<ConfessionSection> sections = documents.last().sections();
            // Takes two sections at most: a document with one section gives one bookmark, and one
            // without sections gives none.
            for (int i = 0; i < std::min<int>(2, sections.size()); ++i) {
                BenchSupport::runToEnd(reader.toggleBookmark(documents.last().meta.id, sections.at(i).id));
            }
        }
        host.resize(1400, 900);
        // A layout made with a widget as its parent installs itself there and is owned by it, so
        // the pointer need not be kept.
        new QVBoxLayout(&host);
        host.layout()->setContentsMargins(0, 0, 0, 0);
    }

    // Undoes the global asset source set by the constructor. Two of these must not overlap,
    // because the first to be destroyed would take the assets from the other.
    ~BrowseBench() { AssetSource::setInstance(nullptr); }

    // Makes the screen, shows the window and paints a complete first frame before returning. The
    // screen is a child of the host: a caller may delete it early, and otherwise it goes with the
    // host.
    ConfessionsScreen *open()
    {
        ConfessionsScreenDeps deps;
        // Both loaders serve the shared documents, so opening the screen does not touch the disk.
        deps.loadPreview = [] { return browseBenchLoaded(browseBenchDocuments()); };
        deps.loadCatalog = [] { return browseBenchLoaded(browseBenchDocuments()); };
        deps.reader = &reader;
        deps.review = &review;
        deps.router = &router;
        auto *screen = new ConfessionsScreen(deps, &host);
        host.layout()->addWidget(screen);
        host.show();
        frame();
        return screen;
    }

    // Lays out what changed and paints `changed` (the whole window when none), as the
    // next frame repaints only the views that changed.
    void frame(QWidget *changed = nullptr)
    {
        // The order matters: pending events run first and may change widgets, then the layout
        // requests still queued are delivered to all of them, and only then is anything painted.
        // Painting earlier would catch stale geometry.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QPainter painter(&image);
        QWidget *painted = changed ? changed : &host;
        // Only the visible region is painted. A single view is drawn at the top left of the image
        // and not at its place in the window, which makes no difference to the time.
        painted->render(&painter, QPoint(), painted->visibleRegion());
    }

    // The stores and the router are declared before the host because the screen inside it gets
    // pointers to them. Members are destroyed in reverse, so the screen is gone before what it
    // points to.
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ConfessionReaderStore reader{&prefs};
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    StackRouter router{QStringLiteral("/confessions")};
    QWidget host;
    QImage image{1400, 900, QImage::Format_ARGB32_Premultiplied};
};

// Returns true when the benchmark has been marked as skipped, and the caller must then return at
// once. Calling it first also gets the shared documents loaded outside the timed loop.
bool skipWithoutDocuments(benchmark::State &state)
{
    if (browseBenchDocuments().isEmpty()) {
        state.SkipWithError("no generated confession documents");
        return true;
    }
    return false;
}

void BM_BrowseFirstFrameAt1400(benchmark::State &state)
{
    if (skipWithoutDocuments(state)) {
        return;
    }
    BrowseBench bench;
    for (auto _ : state) {
        // Each pass opens a new screen in the same window, so construction, layout and the first
        // paint are all timed.
        ConfessionsScreen *screen = bench.open();
        benchmark::DoNotOptimize(screen->discoverView());
        // Deleting the screen is needed to make room for the next one but is no part of a first
        // frame, so the clock stops for it. The flush then carries out deletions that were posted
        // with deleteLater().
        state.PauseTiming();
        delete screen;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["documents"] = double(browseBenchDocuments().size());
}
BENCHMARK(BM_BrowseFirstFrameAt1400)->Unit(benchmark::kMillisecond);

void BM_SearchKeystrokeOverAllDocuments(benchmark::State &state)
{
    BenchSupport::target(state, "time", 16);
    if (skipWithoutDocuments(state)) {
        return;
    }
    BrowseBench bench;
    ConfessionsScreen *screen = bench.open();
    // Two queries take turns, "grac" on even passes and "grace" on odd ones, so the query differs
    // from the one before in each pass, as it does when typing.
    const QStringList queries{QStringLiteral("grac"), QStringLiteral("grace")};
    int i = 0;
    for (auto _ : state) {
        screen->changeQuery(queries.at(i++ % 2));
        // Requests the rebuild directly, so that it happens inside this pass before the frame is
        // painted.
        screen->rebuildNow();
        // The hero and its pill stay; the results below them are new.
        bench.frame(screen->body());
        benchmark::DoNotOptimize(screen->searchView());
        // The event loop deletes the replaced results between frames.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The search view may be null, which reports 0 cards.
    state.counters["cards"] = double(screen->searchView() ? screen->searchView()->cards().size() : 0);
}
BENCHMARK(BM_SearchKeystrokeOverAllDocuments)->Unit(benchmark::kMillisecond);

void BM_RebuildOnAReviewStoreChange(benchmark::State &state)
{
    if (skipWithoutDocuments(state)) {
        return;
    }
    BrowseBench bench;
    ConfessionsScreen *screen = bench.open();
    for (auto _ : state) {
        // The signal is emitted without changing any review data, so the time is that of the
        // screen's reaction and the repaint, not of a write to the store.
        Q_EMIT bench.review.changed();
        // The card is looked up again after the signal, so a card replaced by the rebuild is not
        // painted through an old pointer. This relies on the discovery page being up, which holds
        // because no query was entered.
        bench.frame(screen->discoverView()->quizCard());
        benchmark::DoNotOptimize(screen->discoverView());
    }
}
BENCHMARK(BM_RebuildOnAReviewStoreChange)->Unit(benchmark::kMillisecond);

} // namespace

// These benchmarks make real widgets, which Qt allows only once a QApplication exists, so they go
// through the widget runner.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
