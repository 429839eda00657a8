// The catechism mode's path list: the Heidelberg Catechism's 33 paths (the longest built-in
// set) under the heading and the continue card to their first frame at 1400 × 900
// (budget: 40 ms), one tile's paint (budget: 0.3 ms) and a frame of a tile lifting under
// the pointer (budget: 2 ms). The quiz chrome and the completion views: each completion
// view's first frame (budget: 10 ms), the quiz top row's (budget: 3 ms) and one colour step
// of the side column's progress track (budget: 1 ms). The catechism and document pickers'
// first frame with every built-in option and its progress line (budget: 16 ms). The path
// session of the Shorter Catechism's first path: to its first question painted (budget:
// 60 ms) and from an answer to the next question painted (budget: 10 ms). The Paths page's
// first frame in both modes and the hub's rebuild after a finished chapter.

#include "bench_first_frame.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/paths_home.h"
#include "features/paths/application/paths_mode.h"
#include "features/paths/application/paths_plan.h"
#include "features/paths/application/paths_settings.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_library.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/presentation/screens/path_session_screen.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/widgets/path_complete_view.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/paths_home_cards.h"
#include "features/paths/presentation/widgets/paths_pickers.h"
#include "features/paths/presentation/widgets/quiz_session_chrome.h"
#include "features/paths/presentation/widgets/trivia_complete_view.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "features/paths/presentation/widgets/trivia_hub_views.h"
#include "features/review/application/review_store.h"
#include "services/assets/asset_source.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/press_bounce.h"
#include "utils/async.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <atomic>

namespace {

// Loads the catechism through a library service built for this one call over an in-memory store,
// then turns the document into paths with buildPaths. A load that throws gives an empty list,
// which the benchmarks below test for and report as skipped.
QList<StudyPath> benchHeidelbergPaths()
{
    // A static local, so the load and buildPaths run on the first call and later callers get the
    // same list back. An empty list from a failed load is kept in the same way and is not tried
    // again.
    static const QList<StudyPath> paths = [] {
        MemoryPreferenceStore prefs;
        ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
        ConfessionStorageService storage(ConfessionStorageDeps{&prefs});
        // The library holds pointers to the catalog, the storage and the preferences, so these are
        // declared before it. runToEnd finishes the load inside the lambda, while all four are
        // still alive.
        ConfessionLibraryService library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs});
        try {
            return buildPaths(BenchSupport::runToEnd(library.loadDocument(QStringLiteral("heidelberg-catechism"))));
        } catch (const std::exception &) {
            return QList<StudyPath>();
        }
    }();
    return paths;
}

// Ten paths done, the eleventh begun, the rest locked.
PathListTileInputs benchTile(const QList<StudyPath> &paths, qsizetype i)
{
    PathListTileInputs tile;
    tile.path = paths.at(i);
    // The tile's state follows the path's own index, while isFirst and isLast follow its position
    // in the list. The benchmarks that ask for position 10 count on finding index 11 there, the
    // path that is begun.
    const int n = tile.path.index;
    tile.state = n <= 10 ? PathTileState::done : (n == 11 ? PathTileState::active : PathTileState::locked);
    if (n <= 10) {
        tile.progress = PathProgress{true, 0, 4, 5, 1, 1, 1};
    } else if (n == 11) {
        tile.progress = PathProgress{false, 2, 2, 5, 0, 0, 1};
    }
    tile.isFirst = i == 0;
    tile.isLast = i == paths.size() - 1;
    // The lower bound keeps the first path from claiming a done neighbour. For n = 1 the test sees
    // 0 and gives false; for n = 11 it sees 10 and gives true. On the other side n = 10 looks at
    // 11, so nextDone is false there.
    tile.previousDone = n - 1 >= 1 && n - 1 <= 10;
    tile.nextDone = n + 1 <= 10;
    tile.onTap = [] {};
    return tile;
}

// Builds the whole widget tree anew in each iteration, so construction, layout and the first paint
// are all timed together.
void BM_PathListFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    const QList<StudyPath> paths = benchHeidelbergPaths();
    // An empty list means the load threw. Returning here keeps paths.at(10) below from reading
    // past the end.
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    // Allocated once outside the loop, so the timing holds the painting and not the image's
    // allocation.
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        auto *column = new QVBoxLayout(window.get());
        column->setContentsMargins(24, 16, 24, 16);
        column->setSpacing(16);
        column->addWidget(new PathsIntro(window.get()));
        // The card gets the path at position 10 with the same progress values that benchTile gives
        // its begun tile, so card and list agree on where the reader stands.
        column->addWidget(new PathsContinueCard(PathsContinueInputs{paths.at(10), PathProgress{false, 2, 2, 5, 0, 0, 1},
                                                    PathsContinueMode::resume, "Heidelberg Catechism", [] {}},
            window.get()));
        auto *tiles = new QVBoxLayout;
        tiles->setSpacing(0);
        for (qsizetype i = 0; i < paths.size(); ++i) {
            tiles->addWidget(new PathListTile(benchTile(paths, i), window.get()));
        }
        column->addLayout(tiles);
        // The layout's total height at a width of 1400 includes its margins and spacing. Taking
        // that height gives the tiles their natural size instead of squeezing the whole list into
        // 900 pixels.
        window->resize(1400, column->totalHeightForWidth(1400));
        window->show();
        // Delivers the layout requests that showing the window has posted, so the render below
        // sees settled geometry.
        QCoreApplication::sendPostedEvents();
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        // The window is taller than the image, so the region limits the paint to the top 900 rows,
        // the part a 1400 × 900 view would show before scrolling.
        window->render(&painter, QPoint(), QRegion(0, 0, 1400, 900));
        painter.end();
        // Taking down the widget tree is not part of a first frame, so the clock stands still
        // while the window is destroyed.
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["paths"] = double(paths.size());
}
BENCHMARK(BM_PathListFirstFrame)->Unit(benchmark::kMillisecond);

// Times the repaint of one tile that has already been shown and laid out; its construction lies
// before the loop.
void BM_PathTilePaint(benchmark::State &state)
{
    // The figure is in milliseconds, as in the budget at the top of the file, while the result is
    // printed in microseconds: 0.3 here compares with 300 there.
    BenchSupport::target(state, "time", 0.3);
    const QList<StudyPath> paths = benchHeidelbergPaths();
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    // Position 10 is the begun path, so the tile is painted in its active state with partial
    // progress.
    PathListTile tile(benchTile(paths, 10));
    // 1352 is the width a tile gets in the full list: 1400 less the column's margins of 24 on each
    // side. The height must be asked for at that same width.
    tile.resize(1352, tile.heightForWidth(1352));
    tile.show();
    // Showing the tile and flushing its posted events here keeps the first-show work out of the
    // timed loop.
    QCoreApplication::sendPostedEvents();
    QImage frame(tile.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        tile.render(&painter);
        painter.end();
    }
}
BENCHMARK(BM_PathTilePaint)->Unit(benchmark::kMicrosecond);

// The card's own face, without the rail and the hover card's shadows around it.
void BM_PathCardFacePaint(benchmark::State &state)
{
    BenchSupport::target(state, "time", 0.3);
    const QList<StudyPath> paths = benchHeidelbergPaths();
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    PathListTile tile(benchTile(paths, 10));
    tile.resize(1352, tile.heightForWidth(1352));
    tile.show();
    QCoreApplication::sendPostedEvents();
    // The face gets its size from the tile's layout, so the image is made after the posted events
    // have been delivered.
    QImage frame(tile.face()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        // Rendering the child widget directly paints the face and its own children and leaves out
        // the rest of the tile.
        tile.face()->render(&painter);
        painter.end();
    }
}
BENCHMARK(BM_PathCardFacePaint)->Unit(benchmark::kMicrosecond);

// Each iteration sends the card one enter or leave event and paints one frame, so the time is an
// average over frames entered and frames left.
void BM_PathTileHoverFrame(benchmark::State &state)
{
    BenchSupport::target(state, "time", 2);
    const ScopedMotionPolicy still(false);
    const QList<StudyPath> paths = benchHeidelbergPaths();
    if (paths.isEmpty()) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *tile = new PathListTile(benchTile(paths, 10), &window);
    column->addWidget(tile);
    // The tile's height depends on its width, so the window asks for it at nearly its own width.
    // The extra 24 leaves room for the layout's top and bottom margins, which are not set here.
    window.resize(1400, tile->heightForWidth(1380) + 24);
    window.show();
    QCoreApplication::sendPostedEvents();
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    bool inside = false;
    for (auto _ : state) {
        // Flips before the event is chosen, so the first iteration enters, the second leaves, and
        // so on.
        inside = !inside;
        if (inside) {
            QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
            // sendEvent calls the card's handler at once, so the card has already reacted when the
            // window is rendered below. No real pointer is needed.
            QCoreApplication::sendEvent(tile->card(), &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(tile->card(), &leave);
        }
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        window.render(&painter);
        painter.end();
    }
    // Read after the last iteration, so it shows the state the card ended in: entered after an odd
    // number of iterations, left after an even one.
    state.counters["lift"] = tile->card()->lift();
}
BENCHMARK(BM_PathTileHoverFrame)->Unit(benchmark::kMillisecond);

// Makes the inputs of a finished round with seven of ten right. All the handlers and the next
// label are filled, so the view receives what its optional actions need.
TriviaCompleteViewInputs benchRound(bool scene)
{
    TriviaCompleteViewInputs in;
    in.title = QStringLiteral("Genesis 3");
    in.correct = 7;
    in.total = 10;
    in.isChapter = true;
    in.onAgain = [] {};
    in.onDone = [] {};
    in.nextLabel = QStringLiteral("Genesis 4");
    in.onNext = [] {};
    in.onReviewMissed = [] {};
    if (scene) {
        // Night land: a scene without its own ink, so the quiet links draw their shadows.
        in.completion = TriviaSceneCompletion{};
    }
    return in;
}

void BM_TriviaCompleteFirstFrame(benchmark::State &state)
{
    const bool scene = state.range(0) != 0;
    // The factory builds the view under the parent it is handed, so Qt's parent owns it. The
    // argument picks the look: 0 leaves the completion unset, 1 gives it a scene.
    BenchSupport::benchViewFirstFrame(state, [scene](QWidget *parent) { return new TriviaCompleteView(benchRound(scene), parent); });
}
BENCHMARK(BM_TriviaCompleteFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PathCompleteFirstFrame(benchmark::State &state)
{
    const QList<StudyPath> paths = benchHeidelbergPaths();
    // The view takes both the finished path and the one after it, so a list of one path is not
    // enough here.
    if (paths.size() < 2) {
        state.SkipWithError("the Heidelberg Catechism was not generated");
        return;
    }
    BenchSupport::benchViewFirstFrame(state, [&paths](QWidget *parent) {
        return new PathCompleteView(PathCompleteViewInputs{paths.at(0), 5, 6, paths.at(1), [] {}, [] {}}, parent);
    });
}
BENCHMARK(BM_PathCompleteFirstFrame)->Unit(benchmark::kMillisecond);

void BM_QuizTopRowFirstFrame(benchmark::State &state)
{
    // The last argument sets the size of the view: a strip of 1400 × 56 rather than a full page.
    BenchSupport::benchViewFirstFrame(
        state,
        [](QWidget *parent) {
            QuizSessionTopRowInputs in;
            in.title = QStringLiteral("Path 3 · The Law");
            in.streak = 12;
            in.onBack = [] {};
            in.onStreakTap = [] {};
            return new QuizSessionTopRow(in, parent);
        },
        QSize(1400, 56));
}
BENCHMARK(BM_QuizTopRowFirstFrame)->Unit(benchmark::kMillisecond);

// Feeds the track one more answer per iteration and paints it, walking through a round of ten
// again and again.
void BM_QuizProgressTrackStep(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    QuizSessionProgressTrack track;
    track.resize(6, 600);
    QImage frame(track.size(), QImage::Format_ARGB32_Premultiplied);
    QList<bool> results;
    int index = 0;
    for (auto _ : state) {
        // After the tenth answer the round starts over, so the list stays at ten entries at most
        // and each iteration costs about the same however long the benchmark runs.
        if (index == 10) {
            index = 0;
            results.clear();
        }
        // Entries 0, 3, 6 and 9 are false and the others true, so a full round holds four of one
        // outcome and six of the other and the track has both to draw.
        results.append(index % 3 != 0);
        ++index;
        // The index has already moved on, so it equals the number of results: the first call
        // passes 1 with one entry, the tenth passes 10 with ten.
        track.setRound(10, index, results, QuizProgressTints::darkScene());
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        track.render(&painter);
    }
}
BENCHMARK(BM_QuizProgressTrackStep)->Unit(benchmark::kMicrosecond);

// The pickers over the built-in library, their summaries settled before the first frame:
// every catechism's paths counted, every creed and confession with its cards.
struct BenchPickerStores
{
    // The members are built from top to bottom, and later ones take pointers or references to
    // earlier ones. Moving a member above something it uses would hand it an object that is not
    // built yet.
    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage{ConfessionStorageDeps{&prefs}};
    ConfessionLibraryService library{ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs}};
    ConfessionSpanishOverlay overlay{ConfessionSpanishOverlayDeps{&BenchSupport::generatedAssets()}};
    PathsSettings settings{&prefs};
    PathsLanguageProvider language{settings};
    PathsForSetProvider paths{language, PathsPlanDeps{&library, &overlay}};
    PathProgressStore progress{&prefs};
    ReviewStore review{ReviewStoreDeps{&prefs, nullptr}};
    PathsSetProgressProvider sets{progress, paths};
    // The lambda captures this, so the struct must stay at one address. The benchmark keeps it as
    // a static and does not copy it.
    PathsDocumentProgressProvider documents{review, [this] { return library.loadCatalog(); }};

    BenchPickerStores()
    {
        // Begins one Heidelberg path before the set summaries are asked for, so they have some
        // progress to report. Asked for earlier, they could settle without it.
        BenchSupport::runToEnd(progress.advance(QStringLiteral("heidelberg-catechism:1"), 2, 2, 5));
        BenchSupport::runToEnd(settle(sets.value()));
        BenchSupport::runToEnd(settle(documents.value()));
    }

    // Waits for a summary and drops its value, so a failed one does not throw out of the
    // constructor. The future is taken by value, which gives the coroutine its own copy for as
    // long as it is suspended.
    template<typename T>
    static Task<> settle(SharedFuture<T> value)
    {
        try {
            co_await value;
        } catch (const std::exception &) {
            // A failed summary draws the rows without their lines, as the app does.
        }
    }

    // Hands out the addresses of the members, so the stores must outlive the list that is built
    // from them.
    PathsPickerListDeps deps() { return PathsPickerListDeps{&progress, &sets, &review, &documents, {}}; }
};

void BM_PathsPickerFirstFrame(benchmark::State &state)
{
    // Static, so the catalogue is loaded and summarised once. Both arguments share it, as do the
    // repeated calls the benchmark library makes while it looks for an iteration count.
    static BenchPickerStores stores;
    const bool documents = state.range(0) != 0;
    // Set from inside the factory, so after the run it holds the row count of the last list built.
    // Zero would mean that the factory was not called.
    int rows = 0;
    BenchSupport::benchViewFirstFrame(state, [&](QWidget *parent) -> QWidget * {
        PathsPickerList *list = nullptr;
        // Argument 0 builds the catechism list and argument 1 the document list. Both end up in
        // one base pointer, so the rows are counted in one place.
        if (documents) {
            list = new PathsDocumentList(
                QStringLiteral("westminster-confession"), [](QString) {}, stores.deps(), parent);
        } else {
            list = new PathsCatechismList(
                QStringLiteral("heidelberg-catechism"), [](QString) {}, stores.deps(), parent);
        }
        rows = int(list->rows().size());
        return list;
    });
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PathsPickerFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The path session of the Shorter Catechism's first path at 1400 × 900, its documents
// already loaded and the topic and lexicon builders answering none: from the screen's
// creation to its first question painted (budget: 60 ms), and an answer to the next
// question painted (budget: 10 ms; the progress write follows the frame).
Task<std::optional<PathQuestion>> benchSessionNoCompanion()
{
    co_return std::nullopt;
}

// Takes the document by value, so the coroutine's frame holds its own copy and does not depend on
// the closure that called it.
Task<ConfessionDocument> benchSessionDocument(ConfessionDocument document)
{
    co_return document;
}

// Keeps the stores and services of a path session alive across iterations, so each call to open()
// pays for the screen and its questions but not for loading documents.
struct BenchPathSession
{
    BenchPathSession()
        : library(ConfessionLibraryDeps{&catalog, &storage, &BenchSupport::generatedAssets(), &prefs})
        , overlay(ConfessionSpanishOverlayDeps{&BenchSupport::generatedAssets()})
        , streak(DevotionalStoreDeps{&prefs})
        , progress(PathProgressStoreDeps{&prefs, nullptr, &streak})
        , review(ReviewStoreDeps{&prefs})
        , settings(&prefs)
        , language(settings)
    {
        // Kept in a member, because open() hands this document to each screen without asking the
        // library again.
        document = BenchSupport::runToEnd(library.loadDocument(QStringLiteral("westminster-shorter-catechism")));
        // The result is dropped on purpose: the load is there so that the library has already read
        // the confession named in the question sources before any timing starts.
        BenchSupport::runToEnd(library.loadDocument(QStringLiteral("westminster-confession")));
        BenchSupport::runToEnd(progress.initialize());
        BenchSupport::runToEnd(review.initialize());
    }

    // Returns a screen that has finished loading and laid itself out but has not yet been rendered
    // into the caller's image. The screen holds pointers into this struct, so it must be destroyed
    // first.
    std::unique_ptr<PathSessionScreen> open()
    {
        PathSessionDeps d;
        d.progress = &progress;
        d.review = &review;
        d.telemetry = &telemetry;
        d.streak = &streak;
        d.language = &language;
        // The closure below captures this local copy by value, so loadDocument works without the
        // struct and answers with the same document whatever id or language it is asked for.
        const ConfessionDocument cached = document;
        d.loadDocument = [cached](QString, StudyLanguage) { return benchSessionDocument(cached); };
        d.sources = [](StudyLanguage lang) {
            PathQuestionSources sources;
            sources.translationId = QStringLiteral("kjv");
            sources.confessionId = QStringLiteral("westminster-confession");
            sources.language = lang;
            return sources;
        };
        // Runs the real question builder over the loaded library and overlay, with just the topic
        // and lexicon steps replaced. The closure captures this, so the struct must still be there
        // whenever the screen builds questions.
        d.buildQuestions = [this](StudyPath path, ConfessionDocument doc, int runs, PathQuestionSources sources) {
            PathQuestionDeps deps;
            deps.library = &library;
            deps.overlay = &overlay;
            deps.topic = [](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) { return benchSessionNoCompanion(); };
            deps.lexicon = [](StudyPath, int, QString, QList<PathVerse>) { return benchSessionNoCompanion(); };
            return buildPathQuestions(std::move(path), std::move(doc), runs, std::move(sources), deps);
        };
        d.close = [] {};
        d.replaceLocation = [](const QString &) {};
        auto screen = std::make_unique<PathSessionScreen>(QStringLiteral("westminster-shorter-catechism"), 1, d);
        screen->resize(1400, 900);
        screen->show();
        // The load finishes through the event loop, so the events are pumped here until the screen
        // reports that it is done. Each call works for at most 5 ms before the state is looked at
        // again.
        while (screen->loading()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // The finished load may have posted new layout requests; delivering them here means that
        // the caller paints the final geometry.
        QCoreApplication::sendPostedEvents();
        return screen;
    }

    // Construction follows this order and not that of the initialiser list. The preferences,
    // catalog and storage come before the library, and the streak store before the progress store
    // that points at it.
    MemoryPreferenceStore prefs;
    ConfessionCatalogService catalog{ConfessionCatalogDeps{}};
    ConfessionStorageService storage{ConfessionStorageDeps{&prefs}};
    ConfessionLibraryService library;
    ConfessionSpanishOverlay overlay;
    DevotionalStreakStore streak;
    PathProgressStore progress;
    ReviewStore review;
    PathsTelemetry telemetry;
    PathsSettings settings;
    PathsLanguageProvider language;
    ConfessionDocument document;
};

// Times open() together with the first render, so the figure covers building the screen, making
// its questions, the layout and the paint.
void BM_PathSessionFirstQuestion(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchPathSession rig;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto screen = rig.open();
        QPainter painter(&frame);
        screen->render(&painter);
        painter.end();
        state.PauseTiming();
        screen.reset();
        // Objects released with deleteLater wait for the event loop, and none runs between
        // iterations. Asking for this event type by name destroys them now, so they do not pile up
        // from one screen to the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PathSessionFirstQuestion)->Unit(benchmark::kMillisecond);

// Opens a fresh screen for each iteration with the clock stopped, and times the stretch from
// grading the first question to the next one painted.
void BM_PathSessionAnswerFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchPathSession rig;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = rig.open();
        const PathQuestion question = screen->questions().value(screen->questionIndex());
        {
            // Paints the first question before the clock starts, so one-time paint costs do not
            // count towards the answer. The inner block ends this painter, since an image can have
            // one active painter at a time.
            QPainter painter(&frame);
            screen->render(&painter);
        }
        state.ResumeTiming();
        // Noted before grading starts, because the index may move as soon as the coroutine runs.
        const int start = screen->questionIndex();
        // Starts the grading without waiting for its end. The loop below watches for the next
        // question instead, so work that grading does after moving on is not waited for.
        fireAndForget(screen->grade(question, true));
        while (screen->questionIndex() == start) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        QCoreApplication::sendPostedEvents();
        {
            QPainter painter(&frame);
            screen->render(&painter);
        }
        state.PauseTiming();
        screen.reset();
        // Lets work still queued from the grading run before the progress is reset below, so that
        // it is less likely to land on top of the reset.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Every iteration answers the run's first question.
        BenchSupport::runToEnd(rig.progress.resetSet(QStringLiteral("westminster-shorter-catechism")));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PathSessionAnswerFrame)->Unit(benchmark::kMillisecond);

} // namespace

// The hub's build decisions over the generated bank: the next chapter, the books walked
// and the achievements, with the first 600 chapters finished (budget 2 ms).
void BM_TriviaHubDecisions(benchmark::State &state)
{
    TriviaLibrary library(&BenchSupport::generatedAssets());
    const TriviaIndex index = BenchSupport::runToEnd(library.index());
    if (index.isEmpty()) {
        // An empty index would leave no books to walk, and the timing would say nothing.
        state.SkipWithError("the trivia bank was not generated");
        return;
    }
    QList<CanonBook> books;
    TriviaChapterMap progress;
    int finished = 0;
    for (const QString &id : index.bookOrder) {
        const QList<int> chapters = index.chapterNumbersOf(id);
        // The id also stands in for the book's name, so no table of names is needed.
        books.append(CanonBook{id, id, int(chapters.size())});
        for (const int chapter : chapters) {
            // The counter rises for each chapter, finished or not, so numbers 0 to 599 get a
            // result and the rest stay out of the map. A bank of fewer than 600 chapters would be
            // finished completely.
            if (finished++ < 600) {
                TriviaChapterResult result;
                result.runs = 1;
                progress.insert(triviaChapterKey(id, chapter), result);
            }
        }
    }
    for (auto _ : state) {
        // Books, index and progress stay the same throughout, so each iteration makes the same
        // decisions from scratch.
        const TriviaHubPlan plan = triviaHubPlan(books, index, progress, TriviaStats{}, StudyLanguage::en);
        benchmark::DoNotOptimize(plan.booksWalked);
    }
    state.counters["books"] = double(books.size());
    state.counters["chapters"] = double(index.chapterCount());
}
BENCHMARK(BM_TriviaHubDecisions)->Unit(benchmark::kMicrosecond);

// The Paths page at 1400 × 900 over the generated assets, from its creation to its first
// frame with the content shown: catechism mode with the Shorter Catechism's 12 paths
// (budget: 30 ms) and trivia mode with the hub and the journey map of the generated bank
// (budget: 120 ms). And a finished chapter rebuilding the hub shown, counted: the index is
// read once however often the hub builds again.
class BenchCountingAssets final : public AssetSource
{
public:
    // Counts reads of the trivia index and passes each request on to the generated assets, so the
    // content is the same as without the counter.
    std::optional<QByteArray> read(const QString &path) const override
    {
        if (path == TriviaLibrary::kIndexPath) {
            ++indexReads;
        }
        return BenchSupport::generatedAssets().read(path);
    }
    bool exists(const QString &path) const override { return BenchSupport::generatedAssets().exists(path); }

    // Mutable because read() is const, and atomic so that the count stays right if reads come from
    // more than one thread.
    mutable std::atomic<int> indexReads{0};
};

// Holds the stores, the router and the counted trivia library behind the Paths page. Pages opened
// from it share one index future, which is what lets the read counter show whether rebuilding
// reads the asset again.
struct BenchPathsPage
{
    // The index is started from the library, which reads through the counting assets, so both must
    // be declared before it.
    BenchPathsPage()
        : library(&assets)
        , index(share(library.index()))
    {
        BenchSupport::runToEnd(trivia.initialize());
        BenchSupport::runToEnd(progress.initialize());
    }

    TriviaScreenDeps triviaDeps()
    {
        TriviaScreenDeps deps;
        deps.progress = &trivia;
        // Copies of a shared future refer to the same result, so passing it on does not start
        // another load.
        deps.index = index;
        deps.router = &router;
        return deps;
    }

    std::unique_ptr<PathsScreen> open(PathsMode shown)
    {
        // Set before the page is built, so the page opens in the wanted mode instead of switching
        // to it after its first frame.
        mode.setMode(shown);
        PathsScreenDeps deps;
        deps.progress = &progress;
        deps.mode = &mode;
        deps.prefs = &prefs;
        deps.router = &router;
        deps.telemetry = &telemetry;
        deps.trivia = triviaDeps();
        auto page = std::make_unique<PathsScreen>(deps);
        page->resize(1400, 900);
        page->show();
        // Decides when the page counts as shown. In catechism mode the path list must exist; in
        // trivia mode the hub's content must be the real column, so a hub that still holds another
        // widget does not end the wait.
        const auto shownContent = [&] {
            if (shown == PathsMode::catechism) {
                return page->pathList() != nullptr;
            }
            return page->hub() && qobject_cast<TriviaHubColumn *>(page->hub()->content()) != nullptr;
        };
        while (!shownContent()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QCoreApplication::sendPostedEvents();
        return page;
    }

    MemoryPreferenceStore prefs;
    TriviaProgressStore trivia{&prefs};
    PathProgressStore progress{PathProgressStoreDeps{&prefs}};
    PathsModeValue mode{&prefs};
    StackRouter router{QStringLiteral("/paths")};
    PathsTelemetry telemetry;
    BenchCountingAssets assets;
    TriviaLibrary library;
    SharedFuture<TriviaIndex> index;
};

// Argument: 0 catechism mode, 1 trivia mode.
void BM_PathsScreenFirstFrame(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchPathsPage rig;
    // An empty bank skips both arguments, the catechism one included. The check comes before the
    // loop, so its wait for the index is not timed.
    if (BenchSupport::runToEnd(rig.library.index()).isEmpty()) {
        state.SkipWithError("the trivia bank was not generated");
        return;
    }
    const PathsMode shown = state.range(0) == 0 ? PathsMode::catechism : PathsMode::trivia;
    QImage frame(1400, 900, QImage::Format_ARGB32_Premultiplied);
    int paths = 0;
    for (auto _ : state) {
        auto page = rig.open(shown);
        QPainter painter(&frame);
        page->render(&painter);
        painter.end();
        // Read while the page still exists. A page without a path list gives a null pointer here
        // and counts as 0.
        paths = page->paths() ? int(page->paths()->size()) : 0;
        state.PauseTiming();
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // The count is reported for catechism mode alone, as it has no meaning for the hub.
    if (shown == PathsMode::catechism) {
        state.counters["paths"] = paths;
    }
}
BENCHMARK(BM_PathsScreenFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps one page open and finishes a chapter per iteration, timing the store's write, the hub's
// rebuild and its repaint.
void BM_TriviaHubProgressRebuild(benchmark::State &state)
{
    const ScopedMotionPolicy still(false);
    BenchPathsPage rig;
    if (BenchSupport::runToEnd(rig.library.index()).isEmpty()) {
        state.SkipWithError("the trivia bank was not generated");
        return;
    }
    auto page = rig.open(PathsMode::trivia);
    TriviaHub *hub = page->hub();
    // Taken after the page has opened, so the last counter leaves out the reads made on the way
    // there. The index request on the next line already falls inside the counted span.
    const int readsBefore = rig.assets.indexReads.load();
    const TriviaIndex index = BenchSupport::runToEnd(rig.library.index());
    QList<std::pair<QString, int>> chapters;
    for (const QString &id : index.bookOrder) {
        for (const int chapter : index.chapterNumbersOf(id)) {
            chapters.append({id, chapter});
        }
    }
    const int buildsBefore = hub->buildCount();
    qsizetype next = 0;
    for (auto _ : state) {
        // Walks the chapters in order and starts again at the first when the list runs out, so the
        // iteration count may exceed the number of chapters.
        const auto [bookId, chapter] = chapters.at(next++ % chapters.size());
        // Noted before the chapter is completed, because the hub may rebuild while runToEnd is
        // still at work. Noted afterwards, that rebuild would be missed and the loop below would
        // go on waiting.
        const int builds = hub->buildCount();
        BenchSupport::runToEnd(rig.trivia.completeChapter(bookId, chapter, 5, 5));
        while (hub->buildCount() == builds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QCoreApplication::sendPostedEvents();
        // repaint() paints before it returns, whereas update() would leave the painting to a later
        // event outside this iteration.
        hub->repaint();
    }
    // Each iteration waits for at least one build, so this is no lower than the number of
    // iterations. A higher figure means that some chapters caused more than one build.
    state.counters["rebuilds"] = hub->buildCount() - buildsBefore;
    // Counts from the creation of the rig, opening the page included, while the counter below it
    // covers the time since the page was open.
    state.counters["indexReads"] = rig.assets.indexReads.load();
    state.counters["indexReadsByRebuilds"] = rig.assets.indexReads.load() - readsBefore;
}
BENCHMARK(BM_TriviaHubProgressRebuild)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
