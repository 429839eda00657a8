// The topic graph of Psalms as a whole book from its generated insights asset (skipped
// when the build has none), of a heavier book of Psalms' size (150 chapters, 2,461
// verses, three links a verse over 240 topics, made here), and a map of nine nodes and all
// 36 edges at 700 × 250: a repaint of it shown, and its first paint.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/insights/application/topic_graph_service.h"
#include "features/insights/presentation/widgets/topic_map_card.h"
#include "services/asset_packs/asset_packs.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const int kTopicsBenchPsalmVerses[150] = {6, 12, 8, 8, 12, 10, 17, 9, 20, 18, 7, 8, 6, 7, 5, 11, 15, 50, 14, 9, 13, 31, 6, 10, 22, 12, 14,
    9, 11, 12, 24, 11, 22, 22, 28, 12, 40, 22, 13, 17, 13, 11, 5, 26, 17, 11, 9, 14, 20, 23, 19, 9, 6, 7, 23, 13, 11, 11, 17, 12, 8, 12, 11,
    10, 13, 20, 7, 35, 36, 5, 24, 20, 28, 23, 10, 12, 20, 72, 13, 19, 16, 8, 18, 12, 13, 17, 7, 18, 52, 17, 16, 15, 5, 23, 11, 13, 12, 9, 9,
    5, 8, 28, 22, 35, 45, 48, 43, 13, 31, 7, 10, 10, 9, 8, 18, 19, 2, 29, 176, 7, 8, 9, 4, 8, 5, 6, 5, 6, 8, 8, 3, 18, 3, 3, 21, 26, 9, 8,
    24, 13, 10, 7, 12, 15, 21, 10, 20, 14, 9, 6};

const BookInsightsIndex &topicsBenchPsalms()
{
    static const BookInsightsIndex index = [] {
        const char *codes[] = {"c", "r", "l"};
        BookInsightsIndex::Links links;
        for (int chapter = 1; chapter <= 150; ++chapter) {
            for (int verse = 1; verse <= kTopicsBenchPsalmVerses[chapter - 1]; ++verse) {
                QList<VerseTopicLink> list;
                for (int i = 0; i < 3; ++i) {
                    list.append(VerseTopicLink{
                        QStringLiteral("topic-%1").arg((chapter * 7 + verse * 3 + i) % 240), QString::fromLatin1(codes[(verse + i) % 3])});
                }
                links[chapter][verse] = list;
            }
        }
        return BookInsightsIndex(links);
    }();
    return index;
}

void BM_TopicGraphPsalms(benchmark::State &state)
{
    const BookInsightsIndex &index = topicsBenchPsalms();
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TopicGraphService::graphOf(index, scope, [](const QString &id) { return id; }));
    }
}
BENCHMARK(BM_TopicGraphPsalms)->Unit(benchmark::kMillisecond);

void BM_TopicGraphGeneratedPsalms(benchmark::State &state)
{
    static const std::optional<BookInsightsIndex> index = []() -> std::optional<BookInsightsIndex> {
        try {
            BookInsightsIndex::Parsed parsed = BookInsightsIndex::parse(
                QString::fromUtf8(AssetPacks::readBytes(QStringLiteral("assets/insights/psalms.json"), &BenchSupport::generatedAssets())));
            return BookInsightsIndex(std::move(parsed.topics), std::move(parsed.commentary));
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }();
    if (!index) {
        state.SkipWithError("no generated assets/insights/psalms.json");
        return;
    }
    const InsightsScope scope{QStringLiteral("psalms"), std::nullopt};
    for (auto _ : state) {
        benchmark::DoNotOptimize(TopicGraphService::graphOf(*index, scope, [](const QString &id) { return id; }));
    }
}
BENCHMARK(BM_TopicGraphGeneratedPsalms)->Unit(benchmark::kMillisecond);

// Nine nodes and all 36 edges, the first selected.
TopicGraph topicMapBenchGraph()
{
    TopicGraph graph;
    for (int i = 0; i < 9; ++i) {
        graph.nodes.append(TopicGraphNode{QStringLiteral("t%1").arg(i), QStringLiteral("Justification %1").arg(i), 9.0 - i});
    }
    for (int i = 0; i < 9; ++i) {
        for (int j = i + 1; j < 9; ++j) {
            graph.edges.append(TopicGraphEdge{i, j, 1 + (i * 9 + j) % 12});
        }
    }
    graph.linkCount = 100;
    return graph;
}

// A repaint of a map already shown (each frame of the pulse, a scroll): the map's picture
// is painted before the loop.
void BM_TopicMapFrame(benchmark::State &state)
{
    TopicMapView view(topicMapBenchGraph(), {});
    view.resize(700, 250);
    view.setSelected(0);
    QImage canvas(700, 250, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter first(&canvas);
        view.paintMap(first, QSizeF(700, 250));
    }
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        passes.start();
        QPainter painter(&canvas);
        view.paintMap(painter, QSizeF(700, 250));
        painter.end();
        passes.stop();
    }
    passes.report(state, "frame");
}
BENCHMARK(BM_TopicMapFrame)->Unit(benchmark::kMillisecond);

// The first paint of a map just built (a tap builds the map anew with its selection): its
// edges, nodes and labels drawn into its picture and copied. The view is built outside the
// timed pass.
void BM_TopicMapFirstPaint(benchmark::State &state)
{
    const TopicGraph graph = topicMapBenchGraph();
    QImage canvas(700, 250, QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<TopicMapView>(graph, std::function<void(std::optional<qsizetype>)>());
        view->resize(700, 250);
        view->setSelected(0);
        canvas.fill(Qt::transparent);
        state.ResumeTiming();
        passes.start();
        QPainter painter(&canvas);
        view->paintMap(painter, QSizeF(700, 250));
        painter.end();
        passes.stop();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    passes.report(state, "first_paint");
}
BENCHMARK(BM_TopicMapFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
