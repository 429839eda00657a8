// The grammar pages offscreen on the generated data: the Greek library's first frame with
// the places index loaded, and the places page of the rule with the most places: its
// first screen of rows once their tagged books are loaded, then a scroll from end to end
// (the slowest frame is what counts): 700 px a step, most of a screen of new rows each
// time, and 120 px a step, one wheel notch.

#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/grammar/grammar_places.h"
#include "features/lexicon/application/grammar/grammar_places_provider.h"
#include "features/lexicon/application/grammar/grammar_structure.h"
#include "features/lexicon/data/lexeme_tagged_book.h"
#include "features/lexicon/presentation/screens/grammar_library_screen.h"
#include "features/lexicon/presentation/screens/grammar_places_screen.h"
#include "services/asset_packs/asset_packs.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/reader_scroll_view.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Times two grammar screens rendered into an image instead of a window. One GrammarPagesBench,
// built on first use, owns the stores and holds the loaded places index; its deps() lends the same
// stores to each screen. The library benchmark times a new screen from construction to its first
// paint. The places benchmark fills the shared stores through one screen, times a second over
// them, then scrolls that second screen and keeps its worst frame.
std::function<QMetaObject::Connection(std::function<void()>)> grammarPagesBenchNoPacks()
{
    // The callback is dropped and a default-constructed Connection is connected to nothing, so
    // this hook brings the stores no asset pack changes during a run.
    return [](std::function<void()>) { return QMetaObject::Connection(); };
}

// Member order matters: generation takes the address of changes, provider reads generation and
// loads through store, and reading refers to prefs. Each must be declared after what it uses, and
// is then destroyed before it.
struct GrammarPagesBench
{
    GrammarPagesBench()
        : store(GrammarAssetDeps{&BenchSupport::generatedAssets(), grammarPagesBenchNoPacks()})
        , books(LexemeTaggedBook::Deps{&BenchSupport::generatedAssets(), grammarPagesBenchNoPacks()})
        , structure(GrammarAssetDeps{&BenchSupport::generatedAssets(), grammarPagesBenchNoPacks()})
        , provider(GrammarPlacesProviderDeps{&generation, [this] { return store.load(); }})
        , reading(prefs)
    {
        // The constructor returns once value() holds something, so the benchmarks dereference it
        // without a null check. An index that loaded but is empty ends the wait too, which is why
        // they test isEmpty() themselves.
        provider.value();
        while (!provider.value()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }

    GrammarScreenDeps deps()
    {
        // These are pointers into this object, so it must outlive the screens, and what one screen
        // loads into books or structure is there for the next.
        return GrammarScreenDeps{&provider, &reading, &trail, GrammarPlaceSources{&books, &structure}, &router};
    }

    GrammarPlacesStore store;
    LexemeTaggedBook books;
    GrammarStructureStore structure;
    AssetPackChanges changes;
    AssetPackGeneration generation{&changes};
    GrammarPlacesProvider provider;
    MemoryPreferenceStore prefs;
    ReadingPreferencesStore reading;
    ConcordanceTrailStore trail;
    StackRouter router{QStringLiteral("/bible")};
};

GrammarPagesBench &grammarPagesBench()
{
    // The wait for the index happens inside the first call, before any timed loop, and later calls
    // reuse the object.
    static GrammarPagesBench bench;
    return bench;
}

void paintOnce(QWidget &widget, QImage &image)
{
    // Pending layout requests are delivered first, to all receivers, so that the render sees
    // settled geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&image);
    widget.render(&painter);
}

void BM_GrammarLibraryFirstFrame(benchmark::State &state)
{
    GrammarPagesBench &bench = grammarPagesBench();
    if (bench.provider.value()->isEmpty()) {
        state.SkipWithError("the places index was not generated");
        return;
    }
    QImage image(760, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        GrammarLibraryScreen screen(false, QStringLiteral("kjv"), bench.deps());
        screen.resize(760, 900);
        // With this attribute show() goes through the normal show and layout path without putting
        // a window on the display.
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.show();
        paintOnce(screen, image);
        // first_frame runs from construction to the first paint. The benchmark's own time also
        // takes in the screen's destruction at the end of the loop body.
        passes.stop();
        state.PauseTiming();
        screen.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_GrammarLibraryFirstFrame)->Unit(benchmark::kMillisecond);

void BM_GrammarPlacesOfTheLargestRule(benchmark::State &state)
{
    GrammarPagesBench &bench = grammarPagesBench();
    if (bench.provider.value()->isEmpty()) {
        state.SkipWithError("the places index was not generated");
        return;
    }
    const double step = double(state.range(0));
    const QString rule = QStringLiteral("greek.genitive");
    QImage image(480, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes first;
    double slowestFrame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GrammarPlacesScreen screen(rule, QStringLiteral("bsb"), bench.deps());
        screen.resize(480, 900);
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.show();
        // The tagged books of the first rows, loaded before the clock starts.
        paintOnce(screen, image);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop runs its full 20 seconds with no early exit, so the two registered steps spend
        // about 40 seconds waiting, outside the timing.
        while (std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        GrammarPlacesScreen fresh(rule, QStringLiteral("bsb"), bench.deps());
        fresh.resize(480, 900);
        fresh.setAttribute(Qt::WA_DontShowOnScreen);
        state.ResumeTiming();
        first.start();
        fresh.show();
        paintOnce(fresh, image);
        QCoreApplication::processEvents();
        // The second paint shows what the events queued by show() and the first paint changed, so
        // first_screen covers both paints.
        paintOnce(fresh, image);
        first.stop();
        state.PauseTiming();
        ReaderScrollView *list = fresh.list();
        // The extent is read again before each step because layout may change it while scrolling.
        // With step 700 and an extent of 2000 the frames are at 0, 700 and 1400. Without a list no
        // frame is measured and the slowest stays 0.
        for (double at = 0; list && at < list->maxScrollExtent(); at += step) {
            const auto start = std::chrono::steady_clock::now();
            list->jumpTo(at);
            QCoreApplication::processEvents();
            paintOnce(fresh, image);
            slowestFrame = std::max(slowestFrame, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["verses"] = double(fresh.verses().size());
        state.ResumeTiming();
    }
    first.report(state, "first_screen");
    state.counters["slowest_scroll_frame_ms"] = slowestFrame;
}
// One iteration is enough, since each repeats the long warm-up.
BENCHMARK(BM_GrammarPlacesOfTheLargestRule)->Arg(700)->Arg(120)->ArgName("step")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
