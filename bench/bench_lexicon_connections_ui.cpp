// The word-connection views offscreen over the generated assets: the largest root family's
// list folded and unfolded, each made, laid out and painted, and its orbit map's first
// frame with the graph built once, then a List/Map switch that must not build it again
// (counted); and ἀγάπη's (G0026) connections in the KJV, its graph built beforehand, as
// the map's first frame and as the list.

#include "features/lexicon/application/lexeme_orbit_loader.h"
#include "features/lexicon/application/root_families.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_list.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "features/lexicon/presentation/widgets/root_family_views.h"
#include "services/asset_packs/asset_packs.h"

#include "bench_support.h"
#include "bench_widget_main.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

struct FamiliesBench
{
    FamiliesBench()
    {
        FileAssetSource &assets = BenchSupport::generatedAssets();
        if (!assets.exists(RootFamilyIndex::kAssetPath)) {
            return;
        }
        index = std::make_shared<RootFamilyIndex>(parseRootFamilies(AssetPacks::readBytes(RootFamilyIndex::kAssetPath, &assets)));
        for (const RootFamily &family : index->families) {
            if (!largest || family.members.size() > largest->members.size()) {
                largest = &family;
            }
        }
        if (largest) {
            shared = std::shared_ptr<const RootFamily>(index, largest);
        }
    }

    bool ready() const { return shared && !shared->members.isEmpty(); }

    std::shared_ptr<RootFamilyIndex> index;
    const RootFamily *largest = nullptr;
    std::shared_ptr<const RootFamily> shared;
};

FamiliesBench &familiesBench()
{
    static FamiliesBench bench;
    return bench;
}

bool requireFamilies(benchmark::State &state)
{
    if (familiesBench().ready()) {
        return true;
    }
    state.SkipWithError("the root families were not generated");
    return false;
}

void layOutAndPaint(QWidget &view, int width, QImage &frame)
{
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(width, view.sizeHint().height());
    view.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    view.resize(width, view.sizeHint().height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QPainter painter(&frame);
    view.render(&painter, QPoint(), QRegion(0, 0, frame.width(), frame.height()));
}

// The largest family's list, folded (8 rows) or unfolded (every row).
void BM_RootFamilyList(benchmark::State &state)
{
    if (!requireFamilies(state)) {
        return;
    }
    const FamiliesBench &bench = familiesBench();
    const bool expanded = state.range(0) != 0;
    QImage frame(QSize(600, 900), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        RootFamilyList list(bench.shared, bench.largest->members.first().id);
        if (expanded) {
            list.setExpanded(true);
        }
        layOutAndPaint(list, 600, frame);
        passes.stop();
    }
    state.counters["members"] = double(bench.largest->members.size());
    passes.report(state, "build_paint");
}
BENCHMARK(BM_RootFamilyList)->Arg(0)->Arg(1)->ArgName("expanded")->Unit(benchmark::kMillisecond);

// The family's map: made with its graph and its first frame painted; then four List/Map
// switches, which must build no further graph.
void BM_RootFamilyMapFirstFrame(benchmark::State &state)
{
    if (!requireFamilies(state)) {
        return;
    }
    const FamiliesBench &bench = familiesBench();
    QImage frame(QSize(600, 900), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    int builds = 0;
    for (auto _ : state) {
        passes.start();
        RootFamilyTab tab(bench.shared, bench.largest->members.first().id, 360);
        tab.setMapShown(true);
        layOutAndPaint(tab, 600, frame);
        passes.stop();
        state.PauseTiming();
        for (int i = 0; i < 4; ++i) {
            tab.setMapShown(i % 2 == 1);
        }
        builds = tab.map()->graphBuilds();
        state.ResumeTiming();
    }
    state.counters["graph_builds"] = builds;
    passes.report(state, "first_frame");
}
BENCHMARK(BM_RootFamilyMapFirstFrame)->Unit(benchmark::kMillisecond);

// ἀγάπη's orbit map in the KJV, built once; none without the assets.
const std::optional<OrbitGraph> &agapeGraph()
{
    static const std::optional<OrbitGraph> graph = BenchSupport::hasGeneratedKjv()
        ? BenchSupport::runToEnd(loadLexemeOrbitGraph({}, QStringLiteral("G0026"), QStringLiteral("kjv")))
        : std::nullopt;
    return graph;
}

bool requireAgape(benchmark::State &state)
{
    if (agapeGraph()) {
        return true;
    }
    state.SkipWithError("the generated lexicon assets or the KJV are missing");
    return false;
}

// The map of the connections tab, its value's graph already built: made, laid out, painted.
void BM_AgapeConnectionsMapFirstFrame(benchmark::State &state)
{
    if (!requireAgape(state)) {
        return;
    }
    Promise<std::optional<OrbitGraph>> built;
    built.setValue(agapeGraph());
    const auto value
        = std::make_shared<const LexemeOrbitValue>(LexemeOrbitValue{QStringLiteral("G0026"), QStringLiteral("kjv"), {}, built.future()});
    LexemeOrbitPanelDeps deps;
    deps.value = [value] { return value; };
    QImage frame(QSize(600, 900), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexemeOrbitPanel panel(QStringLiteral("G0026"), true, deps);
        layOutAndPaint(panel, 600, frame);
        passes.stop();
    }
    state.counters["nodes"] = double(agapeGraph()->nodes().size());
    passes.report(state, "first_frame");
}
BENCHMARK(BM_AgapeConnectionsMapFirstFrame)->Unit(benchmark::kMillisecond);

// The list of the connections tab over the same graph: made, laid out, painted.
void BM_AgapeConnectionsList(benchmark::State &state)
{
    if (!requireAgape(state)) {
        return;
    }
    QImage frame(QSize(600, 1600), QImage::Format_ARGB32_Premultiplied);
    BenchSupport::PassTimes passes;
    for (auto _ : state) {
        passes.start();
        LexemeConnectionsList list(*agapeGraph());
        layOutAndPaint(list, 600, frame);
        passes.stop();
    }
    passes.report(state, "build_paint");
}
BENCHMARK(BM_AgapeConnectionsList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
