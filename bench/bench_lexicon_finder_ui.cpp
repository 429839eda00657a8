// The word finder page offscreen over the generated finder index, lemma index, tagged
// books and KJV: "love" typed in English through the typing pause, its search and the
// frame of its results (and the search alone); 40 rows of "a" in Greek / Hebrew; a
// keystroke that searches nothing; and John 3:16's verse with its tagged book warm.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/lexicon/application/lexicon_finder_service.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/presentation/screens/lexicon_finder_screen.h"
#include "features/lexicon/presentation/widgets/finder_result_views.h"
#include "services/asset_packs/asset_packs.h"
#include "services/bible_canon.h"
#include "shared/navigation/app_router.h"
#include "utils/scheduler.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

using BenchSupport::generatedAssets;
using BenchSupport::runToEnd;
using namespace std::chrono_literals;

namespace {

// Holds what the finder's service and screens point into. Members are destroyed in reverse order,
// so the service goes before the tagged books whose address it was given. The object must stay
// where it was built, which the function static in finderBench() sees to.
struct FinderBench
{
    FinderBench()
        : finderLoader(std::make_shared<LexiconFinderIndexLoader>(&generatedAssets()))
        , books(LexemeTaggedBook::Deps{&generatedAssets(), {}})
        , router(QStringLiteral("/lexicon"))
    {
        LexiconFinderServiceDeps deps;
        // The lambda holds its own share of the loader, so the loader lives as long as the service
        // can call it.
        deps.finderIndex = [loader = finderLoader] { return loader->load(); };
        deps.books = &books;
        // Looks the verse up by its number, not its position, and gives an empty string when the
        // chapter has no such verse. The translation asked for is ignored: the text comes from the
        // KJV chapter whatever the caller names.
        deps.verseText = [](QString bookId, int chapter, int verse, QString) -> Task<QString> {
            for (const BibleVerseData &data : BenchSupport::kjvChapter(bookId, chapter)) {
                if (data.number == verse) {
                    co_return data.text;
                }
            }
            co_return QString();
        };
        service = std::make_unique<LexiconFinderService>(deps);
        // Without the asset the index stays null, which ready() reports as not ready.
        if (generatedAssets().exists(LexemeIndex::kAssetPath)) {
            index = std::make_shared<const LexemeIndex>(
                LexemeIndex::parse(AssetPacks::readBytes(LexemeIndex::kAssetPath, &generatedAssets())));
        }
    }

    // The lemma index must be parsed, but the finder index is only looked for: it loads at the
    // first search that needs it, so benchmarks that want it warm search once before their loop.
    bool ready() const { return index && generatedAssets().exists(LexiconFinderIndex::kAssetPath) && BenchSupport::hasGeneratedKjv(); }

    // Each call makes a fresh set of callbacks over the same service, router and scheduler. They
    // hold plain pointers into this object, so a screen made from them must not outlive it.
    LexiconFinderScreenDeps screenDeps()
    {
        LexiconFinderScreenDeps deps;
        deps.router = &router;
        // The typing pause runs on this fake clock and ends when a benchmark calls advance(), not
        // when real time passes.
        deps.model.scheduler = &scheduler;
        LexiconFinderService *s = service.get();
        deps.model.english = [s](QString text, QString translation) { return s->english(std::move(text), std::move(translation)); };
        deps.model.original = [s](QString text) { return s->original(std::move(text)); };
        deps.model.verse = [s](QString text, QString translation) { return s->verse(std::move(text), std::move(translation)); };
        deps.model.translationId = [] { return QStringLiteral("kjv"); };
        deps.model.books = [] {
            // Made at the first call and shared by later screens, so the canon is not set up again
            // for every screen.
            static BibleCanon canon(BibleCanon::Deps{&generatedAssets()});
            return canon.books();
        };
        deps.model.index = [i = index]() -> Task<std::shared_ptr<const LexemeIndex>> { co_return i; };
        deps.model.copy = []() -> Task<std::shared_ptr<const LexemeCopy>> { co_return std::make_shared<const LexemeCopy>(); };
        return deps;
    }

    std::shared_ptr<LexiconFinderIndexLoader> finderLoader;
    LexemeTaggedBook books;
    std::unique_ptr<LexiconFinderService> service;
    std::shared_ptr<const LexemeIndex> index;
    FakeScheduler scheduler;
    StackRouter router;
};

// A function static, so the indexes are read when the first benchmark asks and not before main()
// has started.
FinderBench &finderBench()
{
    static FinderBench bench;
    return bench;
}

bool requireFinderBench(benchmark::State &state)
{
    if (finderBench().ready()) {
        return true;
    }
    state.SkipWithError("the finder index, lemma index or KJV was not generated");
    return false;
}

// Runs the event loop in short turns until the condition holds. There is no time limit, so pass
// only a condition that the work already started will make true.
void settleUntil(const std::function<bool()> &done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
}

// Delivers the waiting layout requests of every widget first, so the frame is painted with its
// final geometry and not the one from before the last change.
void paintFrame(QWidget &widget, QImage &image)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&image);
    widget.render(&painter);
}

void showOffscreen(QWidget &widget, QSize size)
{
    // Set before show(), so that the widget counts as visible and gets its layout and show events
    // without a window appearing.
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    QCoreApplication::processEvents();
}

void BM_FinderEnglishLoveAfterThePause(benchmark::State &state)
{
    if (!requireFinderBench(state)) {
        return;
    }
    FinderBench &bench = finderBench();
    const QSize size(390, 844);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The index is in memory before the clock starts.
    runToEnd(bench.service->english(QStringLiteral("love"), QStringLiteral("kjv")));
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        // A new screen for each pass, so hasSearched() starts afresh and the wait below cannot end
        // on an earlier pass's search.
        LexiconFinderScreen screen(FinderMode::english, QString(), bench.screenDeps());
        showOffscreen(screen, size);
        // Typing starts the pause on the fake clock. It comes before start(), so neither building
        // the screen nor the keystroke is in the reported pass.
        screen.field()->setText(QStringLiteral("love"));
        passes.start();
        // Moves the fake clock by exactly the pause, which lets the search begin without a real
        // wait.
        bench.scheduler.advance(LexiconFinderModel::kTypingPause);
        settleUntil([&] { return screen.model().hasSearched(); });
        paintFrame(screen, image);
        passes.stop();
    }
    passes.report(state, "pause_search_render");
}
BENCHMARK(BM_FinderEnglishLoveAfterThePause)->Unit(benchmark::kMillisecond);

// Calls the service directly, with no screen, pause or painting. Set beside
// BM_FinderEnglishLoveAfterThePause, it shows how much of that figure is the search.
void BM_FinderEnglishLoveSearchAlone(benchmark::State &state)
{
    if (!requireFinderBench(state)) {
        return;
    }
    FinderBench &bench = finderBench();
    for (auto _ : state) {
        benchmark::DoNotOptimize(runToEnd(bench.service->english(QStringLiteral("love"), QStringLiteral("kjv"))));
    }
}
BENCHMARK(BM_FinderEnglishLoveSearchAlone)->Unit(benchmark::kMillisecond);

void BM_FinderOriginalFortyRowsFrame(benchmark::State &state)
{
    if (!requireFinderBench(state)) {
        return;
    }
    FinderBench &bench = finderBench();
    QList<FinderLemma> hits = runToEnd(bench.service->original(QStringLiteral("a")));
    // mid() keeps a shorter list whole, so with 25 hits all 25 stay and the rows counter says 25.
    hits = hits.mid(0, 40);
    // The view is given this object's address, so it is declared outside the loop and outlives
    // every view.
    const LexemeCopy copy;
    const QSize size(390, 844);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        FinderOriginalView view({QStringLiteral("a"), hits, bench.index.get(), &copy, {}, {}});
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(size);
        view.show();
        paintFrame(view, image);
        passes.stop();
    }
    state.counters["rows"] = double(hits.size());
    passes.report(state, "first_frame");
}
BENCHMARK(BM_FinderOriginalFortyRowsFrame)->Unit(benchmark::kMillisecond);

void BM_FinderKeystrokeWithoutSearch(benchmark::State &state)
{
    if (!requireFinderBench(state)) {
        return;
    }
    FinderBench &bench = finderBench();
    // One screen serves all passes, opened on "love" and left to finish its search, so there are
    // results on show before the first keystroke.
    LexiconFinderScreen screen(FinderMode::english, QStringLiteral("love"), bench.screenDeps());
    showOffscreen(screen, QSize(390, 844));
    settleUntil([&] { return screen.model().hasSearched(); });
    // Switches the text between passes, love then lovely then love, because QLineEdit reports no
    // change when it is set to the text it already has.
    bool longer = false;
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The results of "love" stay on show while the pause runs.
        screen.field()->setText(longer ? QStringLiteral("lovely") : QStringLiteral("love"));
        // Delivers what the keystroke queued within its own pass. The fake clock is not advanced
        // in this loop, so the pause never runs out and no search starts.
        QCoreApplication::sendPostedEvents();
        passes.stop();
        longer = !longer;
    }
    passes.report(state, "keystroke");
}
BENCHMARK(BM_FinderKeystrokeWithoutSearch)->Unit(benchmark::kMicrosecond);

void BM_FinderVerseJohn316Warm(benchmark::State &state)
{
    if (!requireFinderBench(state)) {
        return;
    }
    FinderBench &bench = finderBench();
    // The tagged book and the chapter's text are in memory.
    runToEnd(bench.service->verse(QStringLiteral("John 3:16"), QStringLiteral("kjv")));
    const QSize size(390, 844);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    int words = 0;
    for (auto _ : state) {
        passes.start();
        // The search is repeated inside the clock, so a pass covers the lookup of the warm verse
        // as well as building, laying out and painting its view.
        const std::optional<FinderVerseResult> verse = runToEnd(bench.service->verse(QStringLiteral("John 3:16"), QStringLiteral("kjv")));
        FinderVerseView view({QStringLiteral("John 3:16"), verse, true, QStringLiteral("John"), {}});
        view.setAttribute(Qt::WA_DontShowOnScreen);
        view.resize(size);
        view.show();
        paintFrame(view, image);
        passes.stop();
        // Read after stop(), so counting is not timed; the last pass's number is the one reported.
        words = int(view.words().size());
    }
    state.counters["words"] = words;
    passes.report(state, "search_render");
}
BENCHMARK(BM_FinderVerseJohn316Warm)->Unit(benchmark::kMillisecond);

} // namespace

// The font is loaded from a callback that the runner calls, since Qt's fonts need an application
// object and main has not made one at this point.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
