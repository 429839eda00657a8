// The analytics figures over a generated graph of 2,000 real KJV passages, 150 built-in
// topics and 3,000 links: the hub's totals, the breakdown and radar models, the radar's
// geometry, the topic network's whole chain, the topic suggestions, the heatmaps' cells and
// book radar, the topic-link matrix and a passage's topics-by-reference card model.

#include "features/analytics/application/analytics_lenses.h"
#include "features/analytics/application/radar_layout.h"
#include "features/analytics/application/reference_patterns.h"
#include "features/analytics/application/topic_heatmaps.h"
#include "features/analytics/application/topic_network.h"
#include "features/analytics/application/topic_reference_matrix.h"
#include "features/analytics/application/topics_by_reference.h"

#include "bench_analytics_graph.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace {

// Built at the first call and then shared by the benchmarks of this program, so it must stay
// unchanged. Callers check for the KJV before they ask for it, because the graph is filled from
// real verses and could not reach its 2,000 passages without them. They also ask before their
// timed loop, which keeps the building out of the figures.
const BibleStudySnapshot &analyticsGraph()
{
    static const BibleStudySnapshot graph = BenchSupport::analyticsBenchGraph();
    return graph;
}

void BM_AnalyticsHubTotals(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const BibleStudySnapshot &graph = analyticsGraph();
    for (auto _ : state) {
        benchmark::DoNotOptimize(analyticsTotals(graph));
    }
}
BENCHMARK(BM_AnalyticsHubTotals)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsReferenceModels(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const BibleStudySnapshot &graph = analyticsGraph();
    std::optional<QString> selected;
    for (auto _ : state) {
        // Both models are built in one pass, so the reported time is their sum.
        benchmark::DoNotOptimize(referenceBreakdownItems(graph.references));
        benchmark::DoNotOptimize(referenceTypeRadarModel(graph, selected, Color::rgb(0x888888)));
    }
}
BENCHMARK(BM_AnalyticsReferenceModels)->Unit(benchmark::kMillisecond);

// Needs no KJV check: the labels, values and sizes are all made here.
void BM_AnalyticsRadarLayout(benchmark::State &state)
{
    const QStringList labels
        = {"Parallel", "Promise/Fulfillment", "Quotation", "Allusion", "Typology", "Contrast", "Explanation", "Support/Proof"};
    // The inner parentheses matter: `QList<double>(8, 0.6)` is eight times 0.6, one for each
    // label, where braces would make a list of the two numbers 8 and 0.6.
    const QList<QList<double>> values = {QList<double>(8, 0.6), QList<double>(8, 0.3)};
    // The sizes as the chart measured them at its build.
    QHash<QString, QSizeF> measured;
    for (const QString &label : labels) {
        // A width of 6.5 for each character stands in for a measured font: "Promise/Fulfillment",
        // with 19 characters, becomes 123.5 × 15. The layout then gives the same result on
        // machines with different fonts.
        measured.insert(label, QSizeF(6.5 * double(label.size()), 15));
    }
    // Only a hash lookup, so no text is measured in the timed loop. The second argument is
    // ignored: a label has one size whatever is passed there.
    const RadarLabelMeasure measure = [&](const QString &label, double) { return measured.value(label); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(radarLayout(QSizeF(600, 252), labels, values, 4, measure));
    }
}
BENCHMARK(BM_AnalyticsRadarLayout)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsTopicNetworkChain(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const BibleStudySnapshot &graph = analyticsGraph();
    TopicNetworkState view;
    // Argument 0 measures the network with an empty passage query, argument 1 with a query that
    // has to be matched against the passages.
    view.passageQuery = state.range(0) == 0 ? QString() : QStringLiteral("lord");
    qsizetype shown = 0;
    for (auto _ : state) {
        const TopicNetworkBuild build = buildTopicNetwork(graph.passages, graph.topics, graph.passageTopics, view);
        // Read inside the loop because the build lives for one pass only. Every pass has the same
        // input, so the last count holds for all of them.
        shown = build.passages.size();
        benchmark::DoNotOptimize(build);
    }
    state.counters["shown_passages"] = double(shown);
}
BENCHMARK(BM_AnalyticsTopicNetworkChain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AnalyticsTopicSuggestions(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const BibleStudySnapshot &graph = analyticsGraph();
    const PassageTopicIndex store(graph.topics, graph.passageTopics);
    // The index and the topic list are prepared once, so the loop times only the search of that
    // list for the two typed letters.
    const QList<Topic> topics = topicsForPassages(graph.passages, store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicSuggestions(topics, QStringLiteral("fa")));
    }
}
BENCHMARK(BM_AnalyticsTopicSuggestions)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsHeatmapCells(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const BibleStudySnapshot &graph = analyticsGraph();
    // Comes after `analyticsGraph()` for a reason: building the graph is what loads the KJV into
    // `generatedBibles()`, and the index read here belongs to that load.
    const BibleIndex &index = BenchSupport::generatedBibles().getBibleIndex(QStringLiteral("kjv"));
    qsizetype cells = 0;
    for (auto _ : state) {
        // The row topics are chosen again in each pass, so their selection counts as part of the
        // model's cost.
        const TopicHeatmapModel model = topicHeatmapModel(graph, heatmapRowTopics(graph.topics), index);
        cells = model.counts.size();
        benchmark::DoNotOptimize(model);
    }
    state.counters["counted_cells"] = double(cells);
}
BENCHMARK(BM_AnalyticsHeatmapCells)->Unit(benchmark::kMillisecond);

void BM_AnalyticsBookRadarModel(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const BibleStudySnapshot &graph = analyticsGraph();
    // As for the heatmap, the index is read only after the graph has been asked for and the KJV
    // with it.
    const BibleIndex &index = BenchSupport::generatedBibles().getBibleIndex(QStringLiteral("kjv"));
    std::optional<QString> selected;
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicBookRadarModel(graph, index, selected, Color::rgb(0x888888), Color::rgb(0xD4AF37)));
    }
}
BENCHMARK(BM_AnalyticsBookRadarModel)->Unit(benchmark::kMillisecond);

void BM_AnalyticsTopicLinkMatrix(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    const BibleStudySnapshot &graph = analyticsGraph();
    for (auto _ : state) {
        benchmark::DoNotOptimize(topicReferenceMatrix(graph));
    }
}
BENCHMARK(BM_AnalyticsTopicLinkMatrix)->Unit(benchmark::kMillisecond);

void BM_AnalyticsTopicsByReferenceModel(benchmark::State &state)
{
    if (BenchSupport::skipWithoutKjv(state)) {
        return;
    }
    // A copy, because `analyticsBenchPage` appends its 200 links to the graph it is given. Working
    // on the shared graph would leave 3,200 links instead of 3,000 for the benchmarks that run
    // afterwards.
    BibleStudySnapshot graph = analyticsGraph();
    const BenchSupport::AnalyticsBenchPage page = BenchSupport::analyticsBenchPage(graph);
    // Argument 0 isolates no type. Argument 1 isolates one and also runs the drill-down below, so
    // the difference between the two results is mostly the price of that extra step.
    const std::optional<QString> isolated = state.range(0) == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("Typology"));
    for (auto _ : state) {
        const TopicsByReferenceModel model = topicsByReferenceModel(graph, page.passageId, page.links, page.topicIds);
        TopicBarsModel bars = topicBarsModel(model.series, model.labels.size(), isolated);
        benchmark::DoNotOptimize(bars);
        if (isolated) {
            benchmark::DoNotOptimize(topicsByReferenceDrillDown(graph, model, page.passageId, *isolated));
        }
    }
    state.counters["page_topics"] = double(page.topicIds.size());
    state.counters["links"] = double(page.links.size());
}
BENCHMARK(BM_AnalyticsTopicsByReferenceModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
