// The atlas map and its panel: one frame at 600 × 250 with 30 pins in two groups, three
// routes and the lettering of a synthetic Acts-sized set over the generated land and
// relief, the same frame without relief and without lettering, grouping 100 pins, placing
// the lettering with measured sizes cached, decoding the tiles of the widest view, the
// Places card's first frame, a row tap and a tab switch.

#include "bench_support.h"
#include "bench_widget_main.h"

#include "features/atlas/application/atlas_assets.h"
#include "features/atlas/domain/atlas_lettering.h"
#include "features/atlas/domain/atlas_pins.h"
#include "features/atlas/presentation/widgets/atlas_insights_card.h"
#include "features/atlas/presentation/widgets/atlas_map.h"
#include "features/atlas/presentation/widgets/atlas_map_painter.h"
#include "features/atlas/presentation/widgets/atlas_panel.h"
#include "features/atlas/presentation/widgets/atlas_tile_decoder.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

namespace {

// Sides of 600 and 250 give the aspect of 2.4 that the view is fitted to.
const QSizeF kAtlasBenchSize(600, 250);

// Wraps a shared future in a Task so that runToEnd can drive it. The future is taken by value and
// so lives in the coroutine's frame until the result arrives.
template<typename T>
Task<T> atlasBenchAwait(SharedFuture<T> future)
{
    co_return co_await future;
}

// Member order matters: land and relief are initialised from assets, so assets must stay declared
// first. Both loads run to their end during construction, and either pointer can be null when its
// file was not generated, which the users of this struct test for.
struct AtlasBenchAssets
{
    AtlasAssets assets{AtlasAssetsDeps{&BenchSupport::generatedAssets(), decodeAtlasTile}};
    std::shared_ptr<const AtlasLand> land = BenchSupport::runToEnd(atlasBenchAwait(assets.land()));
    std::shared_ptr<AtlasRelief> relief = BenchSupport::runToEnd(atlasBenchAwait(assets.relief()));
};

// The first call loads everything and later calls return the same object, so callers fetch it
// ahead of their timed loop.
AtlasBenchAssets &atlasBenchAssets()
{
    static AtlasBenchAssets assets;
    return assets;
}

// 30 pins in two clusters (Antioch and Cyprus), three journeys across Asia Minor, and 60
// labels and 40 mountains around the eastern Mediterranean.
AtlasMapPainter atlasBenchPainter(bool relief, bool lettering)
{
    AtlasMapPainter painter;
    AtlasBenchAssets &assets = atlasBenchAssets();
    painter.land = assets.land;
    for (int i = 0; i < 30; ++i) {
        // Even numbers fall near Antioch and odd ones on Cyprus, 15 each. The step of 0.001° keeps
        // a cluster within 0.03°, close enough to group: i = 3 lands at 35.103, 33.403.
        const bool cyprus = i % 2 == 1;
        painter.pins.append(AtlasPin{i, (cyprus ? 35.1 : 36.2) + 0.001 * i, (cyprus ? 33.4 : 36.1) + 0.001 * i, QString::number(i + 1),
            QStringLiteral("Place %1").arg(i), AtlasPinStyle::site, i == 5});
    }
    // Points are latitude, then longitude. All three journeys start at 36.2, 36.1, the position of
    // the first Antioch pin.
    const QList<QList<AtlasLatLng>> journeys = {{{36.2, 36.1}, {36.1, 35.9}, {35.2, 33.9}, {34.8, 32.4}, {37.0, 30.9}, {38.3, 31.2}},
        {{36.2, 36.1}, {37.0, 35.3}, {37.9, 32.5}, {38.4, 27.1}, {40.9, 24.3}, {38.0, 23.7}},
        {{36.2, 36.1}, {38.4, 27.1}, {37.9, 27.3}, {36.4, 28.2}, {32.8, 35.0}}};
    for (int j = 0; j < journeys.size(); ++j) {
        painter.routes.append(AtlasRoute{journeys[j], j == 0});
    }
    if (lettering) {
        for (int i = 0; i < 60; ++i) {
            // A grid of ten latitudes by six longitudes; the integer division i / 10 picks the
            // longitude. For i = 23 that is 31.0 + 3 × 0.9 = 33.7 and 27.0 + 2 × 1.8 = 30.6. The
            // kind cycles through the values 0 to 3.
            painter.labels.append(AtlasLabel{
                QStringLiteral("Region %1").arg(i), 31.0 + (i % 10) * 0.9, 27.0 + (i / 10) * 1.8, 40, AtlasLabelKind(i % 4), std::nullopt});
        }
        for (int i = 0; i < 40; ++i) {
            painter.mountains.append(AtlasMountain{QStringLiteral("Mount %1").arg(i), 31.5 + (i % 8) * 1.1, 28.0 + (i / 8) * 2.0, 40});
        }
    }
    painter.colors = AtlasMapColors::current();
    painter.base = atlasBaseFont();
    painter.testament = QStringLiteral("nt");
    QList<AtlasLatLng> points;
    for (const AtlasPin &pin : painter.pins) {
        points.append(AtlasLatLng{pin.lat, pin.lng});
    }
    for (const AtlasRoute &route : painter.routes) {
        points.append(route.points);
    }
    // Fitted once pins and routes are complete, over 30 + 17 = 47 points. Labels and mountains do
    // not widen the view. The relief step below derives its tile keys from this view, so it has to
    // come after.
    painter.view = fitAtlasView(points, kAtlasBenchSize.width() / kAtlasBenchSize.height());
    if (relief && assets.relief) {
        // The load is run to its end before the tiles are collected for the painter. Without a
        // relief file the tiles stay empty and the frame is still painted.
        BenchSupport::runToEnd(assets.relief->load(atlasReliefKeysInView(assets.relief.get(), painter.view, kAtlasBenchSize)));
        painter.tiles = atlasReliefTiles(assets.relief.get(), painter.view, kAtlasBenchSize);
    }
    return painter;
}

// Shared body of the frame benchmarks. Missing land skips the run, but missing relief does not: it
// shows only as a "tiles" counter of 0, so check that counter before comparing frames with and
// without relief.
void atlasBenchFrames(benchmark::State &state, bool relief, bool lettering)
{
    if (!atlasBenchAssets().land) {
        state.SkipWithError("the atlas land was not generated");
        return;
    }
    // The land, the relief tiles in view and the lettering the map holds while shown.
    BenchSupport::AddedMemory memory;
    const AtlasMapPainter painter = atlasBenchPainter(relief, lettering);
    QImage image(kAtlasBenchSize.toSize(), QImage::Format_ARGB32_Premultiplied);
    {
        // One untimed paint takes first-use costs out of the measured frames. The inner scope ends
        // this painter before the loop opens another, as an image accepts one active painter at a
        // time.
        QPainter warm(&image);
        painter.paint(warm, kAtlasBenchSize);
    }
    BenchSupport::PassTimes times;
    for (auto _ : state) {
        times.start();
        QPainter p(&image);
        painter.paint(p, kAtlasBenchSize);
        // Ended explicitly so that finishing the painter counts towards the frame's time.
        p.end();
        times.stop();
        memory.shown(state);
    }
    // The target image belongs to the benchmark, not the map: 600 × 250 pixels of 4 bytes, 600,000
    // bytes.
    memory.exclude(image.sizeInBytes());
    memory.report(state);
    state.counters["tiles"] = double(painter.tiles.size());
    times.report(state, "frame");
}

void BM_AtlasMapFrame600x250(benchmark::State &state)
{
    BenchSupport::target(state, "frame_median_ms", 6);
    atlasBenchFrames(state, true, true);
}
BENCHMARK(BM_AtlasMapFrame600x250)->Unit(benchmark::kMillisecond);

void BM_AtlasMapFrameWithoutRelief(benchmark::State &state)
{
    atlasBenchFrames(state, false, true);
}
BENCHMARK(BM_AtlasMapFrameWithoutRelief)->Unit(benchmark::kMillisecond);

void BM_AtlasMapFrameWithoutLettering(benchmark::State &state)
{
    atlasBenchFrames(state, true, false);
}
BENCHMARK(BM_AtlasMapFrameWithoutLettering)->Unit(benchmark::kMillisecond);

void BM_AtlasPinGrouping100(benchmark::State &state)
{
    QList<AtlasPin> pins;
    for (int i = 0; i < 100; ++i) {
        // A 10 × 10 grid at steps of 0.3°: i = 37 gives 31.0 + 7 × 0.3 = 33.1 and 34.0 + 3 × 0.3 =
        // 34.9.
        pins.append(AtlasPin{i, 31.0 + (i % 10) * 0.3, 34.0 + (i / 10) * 0.3, QString::number(i + 1), QStringLiteral("P%1").arg(i)});
    }
    const AtlasView view{32.5, 35.5, 4.0};
    for (auto _ : state) {
        benchmark::DoNotOptimize(placeAtlasPins(pins, view, kAtlasBenchSize));
    }
}
BENCHMARK(BM_AtlasPinGrouping100)->Unit(benchmark::kMicrosecond);

void BM_AtlasLetteringPlacement(benchmark::State &state)
{
    const AtlasMapPainter painter = atlasBenchPainter(false, true);
    const QList<QRectF> rects = atlasPinRects(placeAtlasPins(painter.pins, painter.view, kAtlasBenchSize));
    QSet<QString> names;
    const AtlasLetteringInput input{kAtlasBenchSize, painter.view, rects, painter.labels, painter.mountains, names, painter.testament};
    const AtlasTextMeasure measure = atlasLetteringMeasure(painter.base);
    // This untimed call measures the texts first, so the loop times placement with the sizes
    // already cached. The same measure object must be passed to both calls.
    placeAtlasLettering(input, measure);
    for (auto _ : state) {
        benchmark::DoNotOptimize(placeAtlasLettering(input, measure));
    }
}
BENCHMARK(BM_AtlasLetteringPlacement)->Unit(benchmark::kMicrosecond);

void BM_AtlasDecodeWidestView(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // A new source and a new AtlasAssets each pass give a relief with no tiles decoded yet;
        // the shared one could already hold them. Reading and parsing the file happen while the
        // timer is paused.
        FakeAssetSource files;
        if (const std::optional<QByteArray> bytes = BenchSupport::generatedAssets().read(AtlasAssets::kReliefAsset)) {
            files.add(AtlasAssets::kReliefAsset, *bytes);
        }
        AtlasAssets assets(AtlasAssetsDeps{&files, decodeAtlasTile});
        std::shared_ptr<AtlasRelief> relief = BenchSupport::runToEnd(atlasBenchAwait(assets.relief()));
        if (!relief) {
            state.SkipWithError("the relief was not generated");
            return;
        }
        const QList<qint64> keys = atlasReliefKeysInView(relief.get(), AtlasView{33.0, 33.0, 34.0}, kAtlasBenchSize);
        state.counters["tiles"] = double(keys.size());
        state.ResumeTiming();
        BenchSupport::runToEnd(relief->load(keys));
    }
}
// The fixed count also bounds the untimed set-up, which would otherwise repeat as often as the
// library's minimum time asks.
BENCHMARK(BM_AtlasDecodeWidestView)->Unit(benchmark::kMillisecond)->Iterations(5);

// The card for Acts over the generated atlas: built, laid out at 600 and painted once.
void BM_AtlasCardFirstFrame(benchmark::State &state)
{
    ScopedMotionPolicy motion(false);
    AtlasBenchAssets &assets = atlasBenchAssets();
    // Loads the places before the loop, so that reading them is not part of the first frame; a
    // null result skips the run.
    if (!BenchSupport::runToEnd(atlasBenchAwait(assets.assets.data()))) {
        state.SkipWithError("the atlas places were not generated");
        return;
    }
    QImage image(600, 1400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        AtlasInsightsCard card(InsightsScope{"acts", std::nullopt}, QStringLiteral("Acts"), &assets.assets);
        // Falls back to 1400, the image's height, when the card reports no height for this width.
        // Anything taller is clipped by the image.
        card.resize(600, card.heightForWidth(600) > 0 ? card.heightForWidth(600) : 1400);
        card.render(&image);
    }
}
BENCHMARK(BM_AtlasCardFirstFrame)->Unit(benchmark::kMillisecond);

void atlasBenchPanelStep(benchmark::State &state, bool tab)
{
    ScopedMotionPolicy motion(false);
    AtlasBenchAssets &assets = atlasBenchAssets();
    if (!BenchSupport::runToEnd(atlasBenchAwait(assets.assets.data()))) {
        state.SkipWithError("the atlas places were not generated");
        return;
    }
    AtlasPanel panel(AtlasScope{"acts", std::nullopt}, &assets.assets);
    panel.resize(600, 1400);
    QImage image(600, 1400, QImage::Format_ARGB32_Premultiplied);
    // Rendered once before the loop, so the first layout and paint stay out of the step's time.
    panel.render(&image);
    // Also guards the row tap below, whose index is taken modulo the number of rows.
    if (panel.model().rows.isEmpty()) {
        state.SkipWithError("Acts names no place");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        if (tab) {
            // Even passes go to journeys and odd ones to places, so from the second pass on each
            // tap changes the tab.
            panel.tapTab(i % 2 ? AtlasTab::places : AtlasTab::journeys);
        } else {
            // The model is read again each pass, as a tap may change it. The index wraps round:
            // with 12 rows, pass 13 taps row 1.
            panel.tapRow(panel.model().rows[i % panel.model().rows.size()].entity.index);
        }
        // Runs what the tap posted to the event queue, such as Qt's deferred layout requests,
        // inside the same timed pass; otherwise that work would pile up uncounted.
        QCoreApplication::processEvents();
        ++i;
    }
}

void BM_AtlasRowTap(benchmark::State &state)
{
    atlasBenchPanelStep(state, false);
}
BENCHMARK(BM_AtlasRowTap)->Unit(benchmark::kMillisecond);

void BM_AtlasTabSwitch(benchmark::State &state)
{
    atlasBenchPanelStep(state, true);
}
BENCHMARK(BM_AtlasTabSwitch)->Unit(benchmark::kMillisecond);

} // namespace

// Uses the widget runner because the card and panel are QWidgets, which cannot be created without
// an application object.
int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
