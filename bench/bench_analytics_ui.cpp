// The analytics views offscreen over a generated graph of 2,000 real KJV passages, 150
// built-in topics and 3,000 links: a radar paint at 600 × 252, the hub's first frame at
// 1400 × 900, the reference patterns lens rebuilt after a store change, a passage-search
// keystroke of the topic network (chain, filter, status, list relayout and the visible
// cards painted, as the window repaints them) and a canvas frame of 12 nodes and 66 edges.

#include "features/analytics/presentation/screens/analytics_focus_screen.h"
#include "features/analytics/presentation/screens/analytics_screen.h"
#include "features/analytics/presentation/widgets/radar_chart.h"
#include "features/analytics/presentation/widgets/reference_insights.h"
#include "features/analytics/presentation/widgets/reference_type_radar.h"
#include "features/analytics/presentation/widgets/topic_circular_network.h"
#include "features/study/application/bible_study_store.h"
#include "services/preferences/preference_store.h"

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

struct AnalyticsViewsBench
{
    AnalyticsViewsBench()
        : repository(BenchSupport::analyticsBenchGraph())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        BenchSupport::runToEnd(store.initialize());
    }

    MemoryPreferenceStore prefs;
    BenchSupport::AnalyticsBenchRepository repository;
    BibleStudyStore store;
};

AnalyticsViewsBench &analyticsViews()
{
    static AnalyticsViewsBench bench;
    return bench;
}

void settleAnalyticsBench()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void BM_AnalyticsRadarPaint(benchmark::State &state)
{
    QList<RadarSeries> series = {{"Overall", QColor(0x88, 0x88, 0x88), {1, 0.8, 0.7, 0.6, 0.5, 0.45, 0.4, 0.3}},
        {"Love", QColor(0xE9, 0x1E, 0x63), {0.3, 0.5, 0.2, 0.6, 0.1, 0.4, 0.2, 0.35}}};
    RadarChart chart(
        {"Parallel", "Promise/Fulfillment", "Quotation", "Allusion", "Typology", "Contrast", "Explanation", "Support/Proof"}, series);
    chart.resize(600, 320);
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.show();
    settleAnalyticsBench();
    QWidget *area = chart.drawingArea();
    QImage image(area->size(), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        image.fill(Qt::transparent);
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
    auto *view = qobject_cast<TopicCircularNetwork *>(screen.sections().value(0));
    if (!view) {
        state.SkipWithError("no network view");
        return;
    }
    TopicPassageList *list = view->passageList();
    QImage image(list->width(), 900, QImage::Format_ARGB32_Premultiplied);
    const QStringList keys
        = {QStringLiteral("l"), QStringLiteral("lo"), QStringLiteral("lor"), QStringLiteral("lo"), QStringLiteral("l"), QString()};
    qsizetype step = 0;
    int painted = 0;
    BenchSupport::PassTimes passes;
    BenchSupport::PassTimes rebuilds;
    for (auto _ : state) {
        passes.start();
        rebuilds.start();
        view->passageField()->setText(keys.at(step++ % keys.size()));
        settleAnalyticsBench();
        rebuilds.stop();
        // What the keystroke repaints: the status line and the cards in view.
        const QRect seen = list->visibleRegion().boundingRect();
        view->statusLabel()->render(&image);
        list->render(&image, QPoint(), QRegion(seen), QWidget::RenderFlags());
        passes.stop();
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
        for (qsizetype j = i + 1; j < topics.size(); ++j) {
            const QString &a = topics.at(i).id;
            const QString &b = topics.at(j).id;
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
    state.counters["edges"] = double(canvas.frame().edges.size());
    passes.report(state, "frame");
}
BENCHMARK(BM_AnalyticsNetworkCanvasFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv, [] { BenchSupport::loadReadingFont(); });
}
