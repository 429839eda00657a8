// The reader's study panels over the generated KJV: a frame of scrolling the concordance
// trail's list through every verse of H1121 (son, children: 3,632 verses), its rows reading
// their verse text as they come into view, and one paint of the renderings donut of G26.
// Uses the generated assets (set VELLUMAR_ASSET_ROOT to <build>/generated-assets when the
// bench build has none).

#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/presentation/widgets/word_renderings_graph.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using BenchSupport::generatedAssets;

// The CPU time of this thread: what a frame costs the UI thread, apart from the time other
// programs on a loaded machine take from it.
double panelsThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

// Each pass's wall time (PassTimes) and its thread CPU time, with how many passes went
// over `budgetMs` by either.
struct PanelsPassCost
{
    BenchSupport::PassTimes wall;
    std::vector<double> cpu;
    double cpuStart = 0;
    std::chrono::steady_clock::time_point wallStart;
    int wallOver = 0;
    double budgetMs = 0;

    void start()
    {
        wall.start();
        wallStart = std::chrono::steady_clock::now();
        cpuStart = panelsThreadCpuMs();
    }
    void stop()
    {
        cpu.push_back(panelsThreadCpuMs() - cpuStart);
        wall.stop();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
        wallOver += ms > budgetMs ? 1 : 0;
    }
    void report(benchmark::State &state, const std::string &name)
    {
        wall.report(state, name);
        if (cpu.empty()) {
            return;
        }
        std::sort(cpu.begin(), cpu.end());
        state.counters[name + "_cpu_median_ms"] = cpu[cpu.size() / 2];
        state.counters[name + "_cpu_max_ms"] = cpu.back();
        state.counters[name + "_cpu_over_budget"]
            = double(std::count_if(cpu.begin(), cpu.end(), [this](double ms) { return ms > budgetMs; }));
        state.counters[name + "_wall_over_budget"] = double(wallOver);
    }
};
using BenchSupport::generatedBibles;
using BenchSupport::runToEnd;

WordStudyService &panelsWordStudy()
{
    static LexiconService lexicon(LexiconServiceDeps{&generatedAssets(), nullptr, nullptr, nullptr, nullptr});
    static WordStudyService service([] {
        WordStudyServiceDeps deps;
        deps.assets = &generatedAssets();
        deps.text = &generatedBibles();
        deps.lexicon = &lexicon;
        return deps;
    }());
    return service;
}

WordStudyResult panelsStudyOf(const QString &strong, const QString &language)
{
    WordStudyResult result;
    result.word = strong;
    result.normalizedWord = strong;
    result.strongNumber = strong;
    result.hasStrongNumber = true;
    result.languageLabel = language;
    result.sourceId = QStringLiteral("kjv");
    return result;
}

// Scrolls 120 px (a wheel notch) and paints the list, then lets the texts that came in
// land, as a frame of the app does; at the end it starts again at the top.
void BM_TrailListScrollFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    ScopedMotionPolicy still(false);
    const WordStudyResult full
        = runToEnd(panelsWordStudy().ensureFullOccurrences(panelsStudyOf(QStringLiteral("H1121"), QStringLiteral("Hebrew"))));
    QList<ConcordanceTrailVerse> verses;
    for (const WordStudyOccurrence &occurrence : full.occurrences) {
        // No text: each row reads its verse in the list's translation.
        verses.append(ConcordanceTrailVerse{occurrence.bookId, occurrence.bookName, occurrence.chapter, occurrence.verse, {}});
    }
    ConcordanceTrailStore store;
    store.start(ConcordanceTrail{QStringLiteral("בֵּן"), QStringLiteral("H1121")}, verses);
    StackRouter router(QStringLiteral("/bible?book=genesis&chapter=5&translation=kjv"));
    BibleJsonTextSource text(generatedBibles());
    ManualTickerProvider frames;
    ConcordanceTrailList::Actions actions;
    actions.translation = QStringLiteral("kjv");
    ConcordanceTrailList list(ConcordanceTrailViewDeps{&store, &router, nullptr, &text, &frames}, actions);
    list.resize(340, 800);
    list.show();
    QCoreApplication::processEvents();
    QWidget *viewport = list.listView()->viewport();
    QScrollBar *bar = list.listView()->verticalScrollBar();
    QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    PanelsPassCost frames8ms;
    frames8ms.budgetMs = 8;
    for (auto _ : state) {
        frames8ms.start();
        const int next = bar->value() + 120 > bar->maximum() ? 0 : bar->value() + 120;
        bar->setValue(next);
        // The frame's paint, then the texts that came in meanwhile.
        viewport->render(&image);
        QCoreApplication::processEvents();
        frames8ms.stop();
    }
    frames8ms.report(state, "frame");
    state.counters["verses"] = double(verses.size());
    state.counters["texts_read"] = double(list.model()->textsRead());
}
BENCHMARK(BM_TrailListScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(2400);

// One paint of the renderings donut of G26 from the KJV's aggregates, with a highlight: the
// ring drawn anew (`Arg` 1, a change of highlight every pass) or as last drawn (0).
void BM_RenderingsDonutPaint(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const QList<WordRenderingStat> renderings
        = runToEnd(panelsWordStudy().renderingsForStrong(QStringLiteral("G0026"), QStringLiteral("kjv")));
    RenderingsDonut donut;
    donut.resize(360, 180);
    const QList<RenderingWedge> wedges = WordRenderings::wedges(renderings);
    donut.setContent(wedges, wedges.isEmpty() ? std::nullopt : std::optional<QString>(wedges.first().label));
    donut.setCentre(QStringLiteral("ἀγάπη"), QStringLiteral("G26"), WordRenderings::total(renderings), QString());
    QImage image(donut.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    const bool redraw = state.range(0) == 1;
    PanelsPassCost paints;
    paints.budgetMs = 1;
    int pass = 0;
    for (auto _ : state) {
        if (redraw && !wedges.isEmpty()) {
            donut.setContent(wedges, wedges.at(++pass % wedges.size()).label);
        }
        paints.start();
        image.fill(Qt::transparent);
        donut.render(&image);
        paints.stop();
    }
    paints.report(state, "paint");
    state.counters["segments"] = double(wedges.size());
}
BENCHMARK(BM_RenderingsDonutPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
