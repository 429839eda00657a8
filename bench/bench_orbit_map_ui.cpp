// The orbit map engine at the sizes its builders make: the seeded layout of a verse
// orbit (24 nodes) and of a heavily linked reference orbit (100 nodes), which run on the
// UI thread when a graph is built; the framing of a node in a 30-node map; and one frame
// of a 30-node map with a focus of 10 links, planned and painted at 1280 × 800; and one
// frame of the interactive view over a verse orbit with a focus of 6 links: the frame
// step and the repaint of the whole view with its chrome.

#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/orbit_map_view_state.h"
#include "features/topic_orbit/domain/orbit_camera.h"
#include "features/topic_orbit/domain/orbit_frame_plan.h"
#include "features/topic_orbit/domain/orbit_layout.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_painter.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "utils/ticker.h"

#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize kOrbitBenchViewport(1280, 800);

OrbitNode orbitBenchNode(const QString &id, OrbitNodeKind kind, const QString &label, const QString &detail = QString())
{
    return OrbitNode(id, kind, label, detail);
}

// The largest verse orbit: the verse, 6 topics, 13 passages (two shared by two topics),
// 4 letters citing the verse, some topics and some passages.
OrbitGraph orbitBenchVerseOrbit()
{
    std::vector<OrbitNode> nodes{orbitBenchNode("v", OrbitNodeKind::verse, "John 3:16", "This verse")};
    std::vector<OrbitEdge> edges;
    int passage = 0;
    for (int t = 0; t < 6; ++t) {
        const QString topic = QStringLiteral("t:topic%1").arg(t);
        nodes.push_back(orbitBenchNode(topic, OrbitNodeKind::topic, QStringLiteral("Topic %1").arg(t), QStringLiteral("Cited")));
        edges.push_back({QStringLiteral("v"), topic, t >= 4});
        for (int p = 0; p < 2 + (t == 0); ++p) {
            const QString id = QStringLiteral("p:passage%1").arg(passage++);
            nodes.push_back(orbitBenchNode(
                id, OrbitNodeKind::passage, QStringLiteral("Romans %1:%2").arg(t + 1).arg(p + 1), QStringLiteral("Cited · Topic")));
            edges.push_back({topic, id, p == 1});
        }
        if (t > 0) {
            edges.push_back({topic, QStringLiteral("p:passage%1").arg(passage - 3)});
        }
    }
    for (int l = 0; l < 4; ++l) {
        const QString letter = QStringLiteral("l:%1").arg(l);
        nodes.push_back(orbitBenchNode(letter, OrbitNodeKind::letter, QStringLiteral("Author %1").arg(l), QStringLiteral("AD 4%1").arg(l)));
        edges.push_back({letter, QStringLiteral("v")});
        edges.push_back({letter, QStringLiteral("t:topic%1").arg(l)});
        edges.push_back({letter, QStringLiteral("p:passage%1").arg(l * 3)});
    }
    return OrbitGraph(QStringLiteral("v"), std::move(nodes), std::move(edges));
}

// A study passage with many connected references: `count` nodes in four rings, every
// reference linked to its parent and many to a neighbour or a reference further on.
OrbitGraph orbitBenchReferenceOrbit(int count)
{
    std::vector<OrbitNode> nodes{orbitBenchNode("root", OrbitNodeKind::passage, "Romans 8:28-30", "Study passage")};
    std::vector<OrbitEdge> edges;
    const int firstRing = 18;
    for (int i = 1; i < count; ++i) {
        const QString id = QStringLiteral("r:%1").arg(i);
        const OrbitNodeKind kind = i % 5 == 0 ? OrbitNodeKind::note : i % 3 == 0 ? OrbitNodeKind::topic : OrbitNodeKind::reference;
        nodes.push_back(
            orbitBenchNode(id, kind, QStringLiteral("Reference %1").arg(i), i % 2 ? QStringLiteral("Cross reference") : QString()));
        const int parent = i <= firstRing ? 0 : (i * 7) % (i - 1) + 1;
        edges.push_back({parent == 0 ? QStringLiteral("root") : QStringLiteral("r:%1").arg(parent), id, i % 4 == 0});
        if (i > 2 && i % 2 == 0) {
            edges.push_back({id, QStringLiteral("r:%1").arg(i - 1)});
        }
        if (i > 10 && i % 3 == 0) {
            edges.push_back({id, QStringLiteral("r:%1").arg((i * 13) % (i - 1) + 1)});
        }
    }
    return OrbitGraph(QStringLiteral("root"), std::move(nodes), std::move(edges));
}

// Thirty nodes, the focus "t:focus" with 10 links.
OrbitGraph orbitBenchFocusMap()
{
    std::vector<OrbitNode> nodes{orbitBenchNode("root", OrbitNodeKind::verse, "Psalm 23:1", "This verse"),
        orbitBenchNode("t:focus", OrbitNodeKind::topic, "The Lord as shepherd", "Your topic")};
    std::vector<OrbitEdge> edges{{"root", "t:focus"}};
    for (int i = 0; i < 28; ++i) {
        const QString id = QStringLiteral("n:%1").arg(i);
        nodes.push_back(orbitBenchNode(id, i % 4 == 0 ? OrbitNodeKind::letter : OrbitNodeKind::passage,
            QStringLiteral("John 10:%1").arg(i + 1), i % 3 ? QStringLiteral("Cited · Shepherd") : QString()));
        if (i < 9) {
            edges.push_back({QStringLiteral("t:focus"), id, i % 3 == 0});
        } else {
            edges.push_back({i < 18 ? QStringLiteral("root") : QStringLiteral("n:%1").arg(i - 9), id});
        }
    }
    OrbitGraph graph(QStringLiteral("root"), std::move(nodes), std::move(edges));
    layoutOrbitGraph(graph, stableSeed(QStringLiteral("psalm.23.1")), {0, 250, 360});
    return graph;
}

void BM_OrbitLayoutVerseOrbit24(benchmark::State &state)
{
    const OrbitGraph built = orbitBenchVerseOrbit();
    state.counters["nodes"] = double(built.nodes().size());
    state.counters["edges"] = double(built.edges().size());
    for (auto _ : state) {
        OrbitGraph graph = built;
        layoutOrbitGraph(graph, stableSeed(QStringLiteral("john.3.16")), {0, 250, 360});
        benchmark::DoNotOptimize(graph.nodes().back().position);
    }
}
BENCHMARK(BM_OrbitLayoutVerseOrbit24)->Unit(benchmark::kMillisecond);

void BM_OrbitLayoutReferenceOrbit100(benchmark::State &state)
{
    const OrbitGraph built = orbitBenchReferenceOrbit(100);
    state.counters["nodes"] = double(built.nodes().size());
    state.counters["edges"] = double(built.edges().size());
    for (auto _ : state) {
        OrbitGraph graph = built;
        layoutOrbitGraph(graph, stableSeed(QStringLiteral("rom.8.28")));
        benchmark::DoNotOptimize(graph.nodes().back().position);
    }
}
BENCHMARK(BM_OrbitLayoutReferenceOrbit100)->Unit(benchmark::kMillisecond);

void BM_OrbitFocusView30(benchmark::State &state)
{
    const OrbitGraph graph = orbitBenchFocusMap();
    const OrbitNode &focus = *graph.byId(QStringLiteral("t:focus"));
    const bool wide = state.range(0) != 0;
    for (auto _ : state) {
        const OrbitView view = OrbitCamera::focusView(graph, wide ? graph.root() : focus, kOrbitBenchViewport, wide);
        benchmark::DoNotOptimize(view.distance);
    }
}
BENCHMARK(BM_OrbitFocusView30)->Arg(0)->Arg(1)->ArgName("wide")->Unit(benchmark::kMicrosecond);

struct OrbitBenchFrame
{
    std::shared_ptr<const OrbitGraph> graph = std::make_shared<const OrbitGraph>(orbitBenchFocusMap());
    OrbitCamera camera;
    OrbitLabelCache labels;
    std::vector<OrbitHit> hits;

    explicit OrbitBenchFrame(double ratio = 1.0)
    {
        labels.rebuild(*graph, QFont(), ratio);
        camera.flyTo(OrbitCamera::focusView(*graph, *graph->byId(QStringLiteral("t:focus")), kOrbitBenchViewport, false), 1.4, true);
    }
};

void BM_OrbitPlanFrame30(benchmark::State &state)
{
    OrbitBenchFrame frame;
    OrbitFrameInput input;
    input.graph = frame.graph.get();
    input.size = kOrbitBenchViewport;
    input.selectedId = QStringLiteral("t:focus");
    input.background = AppColors::background();
    input.labels = &frame.labels.sizes();
    input.palette = OrbitPaletteSlots::current();
    for (auto _ : state) {
        input.clock += 1.0 / 60;
        OrbitFramePlan plan = planOrbitFrame(input, frame.camera);
        benchmark::DoNotOptimize(plan.hits.data());
    }
}
BENCHMARK(BM_OrbitPlanFrame30)->Unit(benchmark::kMicrosecond);

// Plan and paint with the map's background filled first, as a repaint of the view does;
// at pixel ratio 1 and 2, with the camera still (only the pulses move) and turning as
// under a drag, which gives every pill a new scale each frame.
void BM_OrbitPaintFrame30(benchmark::State &state)
{
    const double ratio = double(state.range(0));
    const bool turning = state.range(1) != 0;
    OrbitBenchFrame frame(ratio);
    QImage target(kOrbitBenchViewport * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    OrbitMapPainter map;
    map.graph = frame.graph;
    map.camera = &frame.camera;
    map.labels = &frame.labels;
    map.hits = &frame.hits;
    map.selectedId = QStringLiteral("t:focus");
    map.background = AppColors::background();
    const QColor background = toQColor(AppColors::background());
    for (auto _ : state) {
        map.clock += 1.0 / 60;
        if (turning) {
            frame.camera.orbit(0.004, 0.0);
        }
        QPainter painter(&target);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(kOrbitBenchViewport)), background);
        map.paint(painter, kOrbitBenchViewport);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["hits"] = double(frame.hits.size());
}
BENCHMARK(BM_OrbitPaintFrame30)->ArgsProduct({{1, 2}, {0, 1}})->ArgNames({"ratio", "turning"})->Unit(benchmark::kMillisecond);

void BM_OrbitLabelCacheRebuild30(benchmark::State &state)
{
    const OrbitGraph graph = orbitBenchFocusMap();
    OrbitLabelCache labels;
    for (auto _ : state) {
        labels.rebuild(graph);
        benchmark::DoNotOptimize(labels.sizes().size());
    }
}
BENCHMARK(BM_OrbitLabelCacheRebuild30)->Unit(benchmark::kMicrosecond);

// One frame of a running map as the app draws it while it is awake: the view's frame
// step (flight, inertia, clock) and its repaint at 1280 × 800, with the focus on a node
// of six links, at pixel ratio 1 and 2, with the chrome's buttons and without.
void BM_OrbitMapViewFrame24(benchmark::State &state)
{
    const double ratio = double(state.range(0));
    const bool chrome = state.range(1) != 0;
    // The largest verse orbit, its first topic also cited by a second letter: six links.
    const OrbitGraph built = orbitBenchVerseOrbit();
    std::vector<OrbitEdge> edges = built.edges();
    edges.push_back({QStringLiteral("t:topic0"), QStringLiteral("l:1")});
    auto graph = std::make_shared<OrbitGraph>(built.rootId(), built.nodes(), std::move(edges));
    layoutOrbitGraph(*graph, stableSeed(QStringLiteral("john.3.16")), {0, 250, 360});
    const QString focus = QStringLiteral("t:topic0");
    const auto links = std::ranges::distance(graph->linksOf(focus));
    if (links != 6) {
        state.SkipWithError("the focus has not six links");
        return;
    }
    ManualTickerProvider frames;
    OrbitMapController controller;
    OrbitMapView view(graph, {[](const OrbitNode &) { }, nullptr, &controller, AppColors::background(), &frames});
    view.resize(kOrbitBenchViewport);
    view.show();
    QCoreApplication::processEvents();
    controller.focus(focus);
    frames.advanceInFrames(std::chrono::milliseconds(4000));
    QImage target(kOrbitBenchViewport * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        if (!view.state().isTicking()) {
            // Ten idle seconds of frames have passed: wake it as a touch would.
            state.PauseTiming();
            view.state().zoomButton(1.0);
            state.ResumeTiming();
        }
        frames.advance(std::chrono::milliseconds(16));
        view.render(&target, QPoint(), QRegion(), chrome ? QWidget::DrawChildren : QWidget::RenderFlags());
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["nodes"] = double(graph->nodes().size());
    state.counters["focusLinks"] = double(links);
}
BENCHMARK(BM_OrbitMapViewFrame24)->ArgsProduct({{1, 2}, {1, 0}})->ArgNames({"ratio", "chrome"})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
