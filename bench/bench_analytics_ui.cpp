// The analytics views offscreen over a generated graph of 2,000 real KJV passages, 150
// built-in topics and 3,000 links: a radar paint at 600 × 252, the hub's first frame at
// 1400 × 900, the reference patterns lens rebuilt after a store change, a passage-search
// keystroke of the topic network (chain, filter, status, list relayout and the visible
// cards painted, as the window repaints them), a canvas frame of 12 nodes and 66 edges,
// the heatmap's frame of 1,400 exposed pixels, the book radar's rebuild, the topic-links
// sheet of 200 links, a passage's topics-by-reference card and its statistics tab.

#include "features/analytics/presentation/screens/analytics_focus_screen.h"
#include "features/analytics/presentation/screens/analytics_screen.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_circular_network.h"
#include "features/analytics/presentation/widgets/topic_heatmap.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_testament_radar.h"
#include "features/analytics/presentation/widgets/topics_by_reference_radar.h"
#include "features/study/presentation/widgets/connected_references_list.h"
#include "services/bible/bible_text_source.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"

#include "bench_analytics_graph.h"
#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

// The store is given pointers to the repository and the preferences, so both are declared before
// it: members are built in this order and destroyed in reverse, and the store is gone before what
// it points to. Moving `store` up would break that.
struct AnalyticsViewsBench
{
    AnalyticsViewsBench()
        : repository(BenchSupport::analyticsBenchGraph())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        // Run to its end here, so the graph is loaded before a view is built over the store.
        BenchSupport::runToEnd(store.initialize());
    }

    MemoryPreferenceStore prefs;
    BenchSupport::AnalyticsBenchRepository repository;
    BibleStudyStore store;
};

AnalyticsViewsBench &analyticsViews()
{
    // One store serves several benchmarks and is built at the first call. Callers check for the
    // KJV first, since the graph is made from its verses, and call this before their timed loop.
    static AnalyticsViewsBench bench;
    return bench;
}

void settleAnalyticsBench()
{
    // Delivers what is already queued, without waiting for timers or the window system. A rebuild
    // that a view put off to the next turn runs in this first call; the second sends layout
    // requests that are still pending, so that the sizes are settled before anything is rendered.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void BM_AnalyticsRadarPaint(benchmark::State &state)
{
    // Each series has eight values, one for each of the eight labels and in their order.
    QList<RadarSeries> series = {{"Overall", QColor(0x88, 0x88, 0x88), {1, 0.8, 0.7, 0.6, 0.5, 0.45, 0.4, 0.3}},
        {"Love", QColor(0xE9, 0x1E, 0x63), {0.3, 0.5, 0.2, 0.6, 0.1, 0.4, 0.2, 0.35}}};
    RadarChart chart(
        {"Parallel", "Promise/Fulfillment", "Quotation", "Allusion", "Typology", "Contrast", "Explanation", "Support/Proof"}, series);
    chart.resize(600, 320);
    // The chart counts as shown, and so gets its layout and sizes, but no window appears. The
    // other views here are prepared in the same way.
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.show();
    settleAnalyticsBench();
    QWidget *area = chart.drawingArea();
    // The drawing area is smaller than the chart around it and has its size only after the layout
    // has settled. The image takes that size, and the counters report it.
    QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        image.fill(Qt::transparent);
        // The empty flags leave out the window background and the child widgets that `render`
        // draws by default, so only the area's own painting is timed.
        area->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        passes.stop();
    }
    state.counters["area_w"] = area->width();
    state.counters["area_h"] = area->height();
    passes.report(state, "paint");
}
BENCHMARK(BM_AnalyticsRadarPaint)->Unit(benchmark::kMillisecond);

void BM_AnalyticsHubFirstFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    AnalyticsViewsBench &bench = analyticsViews();
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The screen is made anew in each pass, since the first frame is what counts. It is
        // destroyed after `passes.stop()`, so the `first_frame` figures leave its teardown out,
        // while the benchmark's own time includes it.
        AnalyticsScreen screen(AnalyticsScreenDeps{&bench.store});
        screen.resize(1400, 900);
        screen.setAttribute(Qt::WA_DontShowOnScreen);
        screen.show();
        settleAnalyticsBench();
        screen.render(&image);
        passes.stop();
    }
    passes.report(state, "first_frame");
}
BENCHMARK(BM_AnalyticsHubFirstFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyticsReferenceLensRebuild(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    AnalyticsViewsBench &bench = analyticsViews();
    QWidget page;
    // The layout belongs to the page and hands the two cards to it as children, so they are
    // deleted with the page at the end of the function.
    auto *column = new QVBoxLayout(&page);
    column->addWidget(new ReferenceInsights(&bench.store));
    column->addWidget(new ReferenceTypeRadar(&bench.store));
    page.resize(900, 1100);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    settleAnalyticsBench();
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // What a store change does: both cards rebuild once on the next turn.
        Q_EMIT bench.store.changed();
        // The cards rebuild from a queued event, so without this the pass would time little more
        // than the signal.
        settleAnalyticsBench();
        passes.stop();
    }
    passes.report(state, "rebuild");
}
BENCHMARK(BM_AnalyticsReferenceLensRebuild)->Unit(benchmark::kMillisecond);

void BM_AnalyticsNetworkKeystroke(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    AnalyticsViewsBench &bench = analyticsViews();
    // The lens as the app shows it: its focus screen at 1400 × 900, the list in its scroll area.
    AnalyticsFocusScreen screen(QStringLiteral("network"), nullptr, &bench.store);
    screen.resize(1400, 900);
    screen.setAttribute(Qt::WA_DontShowOnScreen);
    screen.show();
    settleAnalyticsBench();
    // `value(0)` gives null for an empty list and the cast gives null for another kind of widget.
    // Either way the benchmark ends with an error instead of timing the wrong view.
    auto *view = qobject_cast<TopicCircularNetwork *>(screen.sections().value(0));
    if (!view) {
        state.SkipWithError("no network view");
        return;
    }
    TopicPassageList *list = view->passageList();
    // As wide as the list after its layout, and as high as the screen, which is enough for the
    // part of the list that can be seen.
    QImage image(list->width(), 900, QImage::Format_ARGB32_Premultiplied);
    // Types "lor" letter by letter and deletes it again. No two neighbours are equal, the empty
    // text and the first "l" of the next round included, because a line edit given the text it
    // already has reports no change and nothing would be rebuilt.
    const QStringList keys
        = {QStringLiteral("l"), QStringLiteral("lo"), QStringLiteral("lor"), QStringLiteral("lo"), QStringLiteral("l"), QString()};
    qsizetype step = 0;
    int painted = 0;
    BenchSupport::PassTimes passes;
    BenchSupport::PassTimes rebuilds;
    for (auto _ : state) {
        passes.start();
        // The two timers start together, but this one stops before the painting: `rebuild` is a
        // part of `keystroke`, and the difference between them is the cost of the paint.
        rebuilds.start();
        view->passageField()->setText(keys.at(step++ % keys.size()));
        settleAnalyticsBench();
        rebuilds.stop();
        // What the keystroke repaints: the status line and the cards in view.
        const QRect seen = list->visibleRegion().boundingRect();
        view->statusLabel()->render(&image);
        // Only the visible part is rendered, and its top left corner lands at the image's origin,
        // so a list far taller than the image still fits.
        list->render(&image, QPoint(), QRegion(seen), QWidget::RenderFlags());
        passes.stop();
        // Kept from the last pass, so the counter tells how many cards were painted for the last
        // text, not for all six.
        painted = list->lastPaintedCards();
    }
    state.counters["painted_cards"] = painted;
    state.counters["list_height"] = list->height();
    passes.report(state, "keystroke");
    rebuilds.report(state, "rebuild");
}
BENCHMARK(BM_AnalyticsNetworkKeystroke)->Unit(benchmark::kMillisecond);

void BM_AnalyticsNetworkCanvasFrame(benchmark::State &state)
{
    QList<Topic> topics = defaultTopics().mid(0, 12);
    QList<TopicCooccurrence> edges;
    for (qsizetype i = 0; i < topics.size(); ++i) {
        // Starting from `i + 1` joins each pair once and no topic with itself: 12 × 11 / 2 = 66
        // edges.
        for (qsizetype j = i + 1; j < topics.size(); ++j) {
            const QString &a = topics.at(i).id;
            const QString &b = topics.at(j).id;
            // The smaller id goes first, so a pair has one form whatever the order of its topics.
            // The weights run from 1 to 9 without a random draw: i = 2 and j = 5 give 1 + 19 % 9 =
            // 2.
            edges.append({std::min(a, b), std::max(a, b), int(1 + (i * 7 + j) % 9)});
        }
    }
    TopicNetworkCanvas canvas(380, {});
    canvas.resize(380, 380);
    canvas.setNetwork(layoutNodes(topics), edges, {topics.at(0).id, topics.at(5).id});
    canvas.setAttribute(Qt::WA_DontShowOnScreen);
    canvas.show();
    settleAnalyticsBench();
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        image.fill(Qt::transparent);
        canvas.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        passes.stop();
    }
    // Taken from the canvas's own frame and not from the list above, so the figure shows what the
    // canvas really holds.
    state.counters["edges"] = double(canvas.frame().edges.size());
    passes.report(state, "frame");
}
BENCHMARK(BM_AnalyticsNetworkCanvasFrame)->Unit(benchmark::kMillisecond);

// The heatmaps over the bench's own source of the generated KJV.
std::shared_ptr<KjvIndexReadiness> analyticsBenchReadiness()
{
    // Both are static, so every caller shares one source and one readiness. The source comes first
    // because the readiness is made from it, and it is therefore destroyed last.
    static BibleJsonTextSource source(BenchSupport::generatedBibles());
    static const auto readiness = std::make_shared<KjvIndexReadiness>(source);
    // Runs at each call and finishes before the readiness is handed out, so the heatmap and the
    // radar are built over a KJV that has been loaded.
    BenchSupport::runToEnd(source.loadBibleData(QStringLiteral("kjv")));
    return readiness;
}

void BM_AnalyticsHeatmapFrame(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    AnalyticsViewsBench &bench = analyticsViews();
    TopicHeatmap heatmap(&bench.store, analyticsBenchReadiness());
    heatmap.resize(1432, 700);
    heatmap.setAttribute(Qt::WA_DontShowOnScreen);
    heatmap.show();
    settleAnalyticsBench();
    // The grid is asked for after settling, because its height goes into the exposed stretch
    // below.
    TopicHeatmapGrid *grid = heatmap.grid();
    // The Gospels' stretch of the 5,420-pixel canvas, as a scrolled window exposes it.
    const QRect exposed(int(HeatmapGrid::cellRect(0, 35).left()), 0, 1400, grid->height());
    // The image is only as large as the exposed stretch, not the whole canvas.
    QImage image(exposed.size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        image.fill(Qt::transparent);
        // The region limits the painting to the exposed stretch and moves its left edge to the
        // image's left edge. Rendering without it would ask for the full canvas.
        grid->render(&image, QPoint(), QRegion(exposed), QWidget::RenderFlags());
        passes.stop();
    }
    state.counters["canvas_w"] = grid->width();
    state.counters["painted_columns"] = double(grid->paintedColumns().second - grid->paintedColumns().first);
    passes.report(state, "frame");
}
BENCHMARK(BM_AnalyticsHeatmapFrame)->Unit(benchmark::kMillisecond);

void BM_AnalyticsBookRadarRebuild(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    AnalyticsViewsBench &bench = analyticsViews();
    TopicTestamentRadar radar(&bench.store, analyticsBenchReadiness());
    radar.resize(900, 520);
    radar.setAttribute(Qt::WA_DontShowOnScreen);
    radar.show();
    settleAnalyticsBench();
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Called directly, without a change signal from the store, so the figure holds the rebuild
        // itself and the events it leaves behind.
        radar.rebuild();
        settleAnalyticsBench();
        passes.stop();
    }
    passes.report(state, "rebuild");
}
BENCHMARK(BM_AnalyticsBookRadarRebuild)->Unit(benchmark::kMillisecond);

void BM_AnalyticsTopicLinksSheetOpen(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    AnalyticsViewsBench &bench = analyticsViews();
    // A copy of the store's data, so the notes written below stay out of the store that other
    // benchmarks share.
    const BibleStudySnapshot data = bench.store.currentSnapshot();
    QList<ReferenceLink> links = data.references.mid(0, 200);
    for (qsizetype i = 0; i < links.size(); ++i) {
        // Each link gets a note with its own number, so every row has text to lay out and no two
        // notes are alike.
        links[i].note = QStringLiteral("A note on the link between these two passages, number %1.").arg(i);
    }
    // The rows are made once, ahead of the loop: a pass times the opening of the sheet and not the
    // joining of links with passages.
    const QList<TopicReferenceSheetRow> rows = topicReferenceSheetRows(links, data.passages);
    QImage image(640, 585, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // The rows are the first 200 links of the graph, whatever their topic or type. The topic
        // and type given here do not filter them beforehand, so the amount of work stays fixed.
        TopicReferenceDetailsSheet sheet(data.topics.first(), ReferenceType::typology, rows);
        sheet.resize(640, 585);
        sheet.setAttribute(Qt::WA_DontShowOnScreen);
        sheet.show();
        settleAnalyticsBench();
        sheet.render(&image);
        passes.stop();
    }
    passes.report(state, "open");
}
BENCHMARK(BM_AnalyticsTopicLinksSheetOpen)->Unit(benchmark::kMillisecond);

// Differs from `AnalyticsViewsBench` in its graph, which also holds the 200 links of one passage,
// so that the passage's page and the store agree on them.
struct AnalyticsPageBench
{
    AnalyticsPageBench()
        : repository([this] {
            BibleStudySnapshot data = BenchSupport::analyticsBenchGraph();
            page = BenchSupport::analyticsBenchPage(data);
            return data;
        }())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        BenchSupport::runToEnd(store.initialize());
    }

    BenchSupport::AnalyticsBenchPage page;
    MemoryPreferenceStore prefs;
    BenchSupport::AnalyticsBenchRepository repository;
    BibleStudyStore store;
};

void BM_AnalyticsTopicsByReferenceCard(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    // Belongs to this function alone: the statistics benchmark has a bench of its own, and each
    // builds its graph once, before its timed loop.
    static AnalyticsPageBench bench;
    // Made once and kept, since this benchmark is about a card that is already open when the store
    // changes.
    TopicsByReferenceRadar card(bench.page.passageId, bench.page.links, bench.page.topicIds, &bench.store);
    card.resize(440, 900);
    card.setAttribute(Qt::WA_DontShowOnScreen);
    card.show();
    settleAnalyticsBench();
    QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // A store change: the card rebuilds on the next turn and the window paints it.
        Q_EMIT bench.store.changed();
        settleAnalyticsBench();
        // The image is not cleared in between, so the pass holds the rebuild and the paint and no
        // fill.
        card.render(&image);
        passes.stop();
    }
    passes.report(state, "rebuild_paint");
}
BENCHMARK(BM_AnalyticsTopicsByReferenceCard)->Unit(benchmark::kMillisecond);

void BM_AnalyticsStatisticsTabOpen(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    static AnalyticsPageBench bench;
    QImage image(440, 900, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        // Built in each pass, unlike the card above, because opening the tab is what is measured.
        // As it goes out of scope after `passes.stop()`, its destruction is not part of the `open`
        // figures.
        ReferenceStatistics statistics(bench.page.passageId, bench.page.links, &bench.store);
        statistics.resize(440, 900);
        statistics.setAttribute(Qt::WA_DontShowOnScreen);
        statistics.show();
        settleAnalyticsBench();
        statistics.render(&image);
        passes.stop();
    }
    passes.report(state, "open");
}
BENCHMARK(BM_AnalyticsStatisticsTabOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The font is loaded through a function handed over, not by a call at this point, where no
    // application object has been made yet.
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
