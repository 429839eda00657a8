// The search view over the generated KJV: painting the first page of a search with many
// hits (meta line, canon strip, 15 hits with their words marked), one repaint of the strip
// while a finger slides along it, and the wait from the last keystroke to painted results.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_controller_provider.h"
#include "features/bible/application/bible_search/bible_search_index_cache.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_canon_strip.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_results.h"
#include "features/bible/presentation/widgets/bible_search/bible_search_view.h"
#include "shared/widgets/reader_scroll_view.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>

using BenchSupport::generatedAssets;
using BenchSupport::generatedBibles;
using BenchSupport::runToEnd;

namespace {

BibleSearchIndexPtr searchViewBenchKjv()
{
    static const BibleSearchIndexPtr index = [] {
        runToEnd(generatedBibles().loadBibleData(QStringLiteral("kjv")));
        return runToEnd(
            buildTranslationSearchIndex(QStringLiteral("kjv"), BibleSearchIndexSources{&generatedBibles(), &generatedAssets()}));
    }();
    return index;
}

// The KJV on the device and nothing else; the app's timers.
BibleSearchEnvironment searchViewBenchEnvironment()
{
    BibleSearchEnvironment environment;
    environment.isOnline = [] { return false; };
    environment.isDownloaded = [](const QString &) { return false; };
    environment.loadIndex = [](const QString &id) {
        Promise<BibleSearchIndexPtr> done;
        done.setValue(id == QLatin1String("kjv") ? searchViewBenchKjv() : nullptr);
        return done.future();
    };
    environment.peekIndex = [](const QString &id) { return id == QLatin1String("kjv") ? searchViewBenchKjv() : nullptr; };
    environment.parseReference = [](const QString &text, const QString &translationId) {
        return parseBibleSearchReference(text, translationId, generatedBibles());
    };
    environment.bookName = [](const QString &bookId, const QString &) {
        const std::optional<BibleBookMeta> meta = generatedBibles().getBookMeta(bookId, QStringLiteral("kjv"));
        return meta ? meta->name : bookId;
    };
    return environment;
}

struct SearchViewBench
{
    SearchViewBench()
        : provider([] { return searchViewBenchEnvironment(); })
        , view(
              QStringLiteral("kjv"), BibleSearchViewDeps{&provider}, [] {}, [](const QString &, const QString &, int, int) {})
        , canvas(QSize(620, 860), QImage::Format_ARGB32_Premultiplied)
    {
        view.resize(620, 860);
        view.show();
        QCoreApplication::processEvents();
    }

    // Paints the view as a frame would.
    void paint()
    {
        QPainter painter(&canvas);
        view.render(&painter);
    }

    BibleSearchControllerProvider provider;
    BibleSearchView view;
    QImage canvas;
};

// From "love" put in the box to the painted frame: the controller's run (the scan itself
// is cached after the first round), the list's rows built and laid out, and the paint.
void BM_FirstPageOfLovePainted(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    searchViewBenchKjv();
    SearchViewBench bench;
    BibleSearchController &controller = *bench.view.controller();
    int total = 0;
    for (auto _ : state) {
        controller.submit(QStringLiteral("love"));
        bench.view.results()->list()->ensureLayout();
        bench.paint();
        state.PauseTiming();
        if (controller.status() != BibleSearchStatus::ready || controller.hits().size() != BibleSearchController::kPageSize) {
            state.SkipWithError("the first page did not show at once");
            break;
        }
        total = controller.total().value_or(0);
        controller.submit(QString());
        bench.view.results()->list()->ensureLayout();
        state.ResumeTiming();
    }
    state.counters["hits"] = double(total);
}

// The same frame painted again, rows already built.
void BM_RepaintFirstPage(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    SearchViewBench bench;
    bench.view.controller()->submit(QStringLiteral("love"));
    bench.view.results()->list()->ensureLayout();
    for (auto _ : state) {
        bench.paint();
    }
}

// One step of a slide along the strip: the pointer moves to the next bar, the highlight
// and the callout follow, and the strip paints.
void BM_StripRepaintDuringSlide(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    SearchViewBench bench;
    bench.view.controller()->submit(QStringLiteral("love"));
    bench.view.results()->list()->ensureLayout();
    QCoreApplication::processEvents();
    BibleSearchCanonStrip *strip = bench.view.results()->canonStrip();
    if (!strip) {
        state.SkipWithError("no canon strip");
        return;
    }
    QImage canvas(strip->size(), QImage::Format_ARGB32_Premultiplied);
    const auto send = [strip](QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, strip->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &event);
    };
    const int books = int(strip->counts().size());
    send(QEvent::MouseButtonPress, QPointF(strip->barCentreX(0), 30));
    send(QEvent::MouseMove, QPointF(strip->barCentreX(0) + 8, 30));
    int book = 0;
    for (auto _ : state) {
        book = (book + 1) % books;
        send(QEvent::MouseMove, QPointF(strip->barCentreX(book), 30));
        QPainter painter(&canvas);
        strip->render(&painter);
    }
    send(QEvent::MouseButtonRelease, QPointF(strip->barCentreX(book), 30));
}

// The last keystroke to painted results, in real time: the 150 ms wait, the search and
// the first frame after it.
void BM_LastKeystrokeToPaintedResults(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    SearchViewBench bench;
    BibleSearchController &controller = *bench.view.controller();
    controller.submit(QStringLiteral("love"));
    controller.submit(QString());
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        controller.setQuery(QStringLiteral("love"));
        while (controller.status() != BibleSearchStatus::ready) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        bench.view.results()->list()->ensureLayout();
        bench.paint();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        worst = std::max(worst, seconds * 1000);
        state.SetIterationTime(seconds);
        controller.submit(QString());
    }
    state.counters["worst_ms"] = worst;
}

} // namespace

BENCHMARK(BM_FirstPageOfLovePainted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripRepaintDuringSlide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LastKeystrokeToPaintedResults)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
