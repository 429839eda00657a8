// The word-connection views offscreen over the generated root families: the largest
// family's list folded and unfolded, each made, laid out and painted, and its orbit map's
// first frame with the graph built once, then a List/Map switch that must not build it
// again (counted).

#include "features/lexicon/application/root_families.h"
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

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
