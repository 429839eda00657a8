// The region scene as the living scene view paints it every frame: each of its five layers
// and all of them together, moving, at 1400 × 900 (pixel ratio 1 and 2) and at 430 × 932;
// the still settled picture; and its timeline's apply and a values look-up that misses the
// kept answer.

#include "features/living_scene/application/region_timeline.h"
#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/region_scene.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"

#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

enum class LivingSceneBenchLayer { back, landA, glow, landB, front, all };

SceneInputs livingSceneBenchInputs(int beat)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.answered = beat;
    return inputs;
}

void livingSceneBenchPaint(
    const RegionScene &scene, QPainter &painter, const SceneValues &values, const SceneFrame &frame, LivingSceneBenchLayer layer)
{
    const bool all = layer == LivingSceneBenchLayer::all;
    if (all || layer == LivingSceneBenchLayer::back) {
        scene.paintBack(painter, values, frame);
    }
    if (all || layer == LivingSceneBenchLayer::landA) {
        scene.paintLandA(painter, values, frame);
    }
    if (all || layer == LivingSceneBenchLayer::glow) {
        scene.paintGlow(painter, values, frame);
    }
    if (all || layer == LivingSceneBenchLayer::landB) {
        scene.paintLandB(painter, values, frame);
    }
    if (all || layer == LivingSceneBenchLayer::front) {
        scene.paintFront(painter, values, frame);
    }
}

// Arguments: layer, view width, view height, pixel ratio, moving (1) or still (0). The
// scene stands at beat 7, where every layer has all it can show.
void BM_RegionSceneLayers(benchmark::State &state)
{
    const auto layer = LivingSceneBenchLayer(state.range(0));
    const QSize view(int(state.range(1)), int(state.range(2)));
    const int ratio = int(state.range(3));
    const bool moving = state.range(4) != 0;
    RegionScene scene(SceneResolver::regionSpec(Region::gospelsAndActs));
    const SceneInputs inputs = livingSceneBenchInputs(7);
    scene.apply(inputs, kSceneSettledTime);
    QImage image(view * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(view), 0);
    frame.background = kDefaultScenePlain;
    frame.animate = moving;
    const std::shared_ptr<const SceneValues> still = scene.settled(inputs);
    double time = 0;
    for (auto _ : state) {
        frame.time = moving ? time : 0;
        const std::shared_ptr<const SceneValues> values = moving ? scene.valuesAt(time) : still;
        image.fill(QColor::fromRgba(kDefaultScenePlain.toArgb()));
        QPainter painter(&image);
        livingSceneBenchPaint(scene, painter, *values, frame, layer);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        time += 1.0 / 60;
    }
}
BENCHMARK(BM_RegionSceneLayers)
    ->ArgNames({"layer", "w", "h", "ratio", "moving"})
    ->Args({0, 1400, 900, 1, 1})
    ->Args({1, 1400, 900, 1, 1})
    ->Args({2, 1400, 900, 1, 1})
    ->Args({3, 1400, 900, 1, 1})
    ->Args({4, 1400, 900, 1, 1})
    ->Args({5, 1400, 900, 1, 1})
    ->Args({0, 430, 932, 1, 1})
    ->Args({1, 430, 932, 1, 1})
    ->Args({3, 430, 932, 1, 1})
    ->Args({4, 430, 932, 1, 1})
    ->Args({5, 430, 932, 1, 1})
    ->Args({0, 1400, 900, 2, 1})
    ->Args({1, 1400, 900, 2, 1})
    ->Args({3, 1400, 900, 2, 1})
    ->Args({4, 1400, 900, 2, 1})
    ->Args({5, 1400, 900, 2, 1})
    ->Args({5, 1400, 900, 1, 0})
    ->Unit(benchmark::kMillisecond);

// Each painter of the region scene alone, moving, at 1400 × 900: what a slow layer spends
// its time on. Arguments: the painter (sky, warm glow, rays, sun, haze, far ridge, mist,
// motes, birds) and the pixel ratio.
void BM_RegionScenePainters(benchmark::State &state)
{
    const int which = int(state.range(0));
    const int ratio = int(state.range(1));
    const QSize view(1400, 900);
    const RegionScene scene(SceneResolver::regionSpec(Region::gospelsAndActs));
    const RegionShaders &s = scene.shaders();
    QImage image(view * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(view), 0);
    frame.background = kDefaultScenePlain;
    const SunPlacement sun{.centerX = scene.palette().sunX, .haloRadius = scene.palette().haloRadius, .withDisc = scene.palette().sunDisc};
    double time = 0;
    for (auto _ : state) {
        frame.time = time;
        image.fill(QColor::fromRgba(kDefaultScenePlain.toArgb()));
        QPainter painter(&image);
        applySceneTransform(painter, frame.transform);
        painter.setRenderHint(QPainter::Antialiasing);
        switch (which) {
        case 0:
            paintSky(painter, frame, s.sky());
            break;
        case 1:
            paintWarmGlow(painter, frame, s.warm(), nullptr, 0.92);
            break;
        case 2:
            paintRays(painter, frame, s.rays(), nullptr, 1, scene.palette().sunX);
            break;
        case 3:
            paintSun(painter, frame, s.disc(), nullptr, s.halo(), 1, -60, sun);
            break;
        case 4:
            paintHaze(painter, frame, s.haze());
            break;
        case 5:
            paintRidge(painter, frame, s.far(), s.farWet());
            break;
        case 6:
            paintMistBands(painter, frame, s.mist(), 0.5);
            break;
        case 7:
            paintMotes(painter, frame, 1);
            break;
        default:
            paintBirds(painter, frame, nullptr, 1);
            break;
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        time += 1.0 / 60;
    }
}
BENCHMARK(BM_RegionScenePainters)
    ->ArgNames({"painter", "ratio"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {1}})
    ->Unit(benchmark::kMillisecond);

void BM_RegionTimelineApply(benchmark::State &state)
{
    RegionTimeline timeline;
    const SceneState states[] = {livingSceneBenchInputs(3).state, livingSceneBenchInputs(4).state};
    double now = 0;
    int i = 0;
    for (auto _ : state) {
        // Every call moves to another beat, so every value is retargeted.
        timeline.apply(states[i], now);
        i = 1 - i;
        now += 0.5;
    }
    benchmark::DoNotOptimize(timeline.landSettledAt());
}
BENCHMARK(BM_RegionTimelineApply)->Unit(benchmark::kMicrosecond);

void BM_RegionTimelineValuesMiss(benchmark::State &state)
{
    RegionTimeline timeline;
    timeline.apply(livingSceneBenchInputs(4).state, 0);
    double time = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(timeline.valuesAt(time).get());
        time += 1.0 / 60;
    }
}
BENCHMARK(BM_RegionTimelineValuesMiss)->Unit(benchmark::kMicrosecond);

struct MotifBenchRow
{
    const char *name;
    Motif motif;
    // Times run through the strike of a lightning cycle instead of the plain clock.
    bool strike = false;
};

const std::vector<MotifBenchRow> &motifBenchRows()
{
    static const std::vector<MotifBenchRow> rows{
        {"fire", m(MotifKind::fire, 2, 215, 800, {.s = 1.2})},
        {"burning bush", m(MotifKind::fire, 2, 215, 800, {.s = 1.6, .v = 1})},
        {"furnace", m(MotifKind::fire, 2, 215, 800, {.s = 1.4, .v = 2})},
        {"smoke", m(MotifKind::smoke, 2, 215, 760, {.s = 1.2})},
        {"rain", m(MotifKind::rain, 2, 215, 100)},
        {"hail", m(MotifKind::hail, 2, 215, 100)},
        {"manna", m(MotifKind::manna, 2, 215, 100)},
        {"locusts", m(MotifKind::locusts, 2, 215, 100)},
        {"wind", m(MotifKind::wind, 2, 215, 100)},
        {"embers", m(MotifKind::embers, 2, 215, 100)},
        {"serpent", m(MotifKind::serpent, 2, 215, 810, {.s = 2})},
        {"hiding", m(MotifKind::hiding, 2, 215, 830, {.s = 1.6})},
        {"flaming sword", m(MotifKind::flamingSword, 2, 215, 800, {.s = 1.4})},
        {"wheat n 6", m(MotifKind::wheat, 2, 215, 850)},
        {"wheat n 34", m(MotifKind::wheat, 2, 215, 850, {.n = 34, .s = 0.9})},
        {"vine", m(MotifKind::vine, 2, 215, 840, {.s = 1.4})},
        {"grapes", m(MotifKind::grapes, 2, 215, 830, {.s = 1.2})},
        {"seedlings", m(MotifKind::seedlings, 2, 215, 800)},
        {"flowers", m(MotifKind::flowers, 2, 215, 800)},
        {"rainbow", m(MotifKind::rainbow, 2, 215, 700)},
        {"star", m(MotifKind::star, 2, 300, 240)},
        {"stars", m(MotifKind::stars, 2, 215, 200)},
        {"moon", m(MotifKind::moon, 2, 320, 220, {.s = 1.4})},
        {"crescent", m(MotifKind::moon, 2, 320, 220, {.s = 1.4, .v = 1})},
        {"lightning", m(MotifKind::lightning, 2, 250, 612, {.s = 1.3}), true},
        {"glory", m(MotifKind::glory, 2, 215, 600)},
        {"mountain", m(MotifKind::mountain, 2, 215, 660)},
        {"storm mountain", m(MotifKind::mountain, 2, 215, 660, {.v = 1}), true},
        {"city n 12", m(MotifKind::city, 2, 330, 640, {.n = 12})},
        {"open tomb", m(MotifKind::tomb, 2, 215, 800, {.s = 1.1, .v = 1})},
        {"three crosses", m(MotifKind::cross, 2, 215, 780, {.v = 1})},
        {"columns n 5", m(MotifKind::columns, 2, 215, 790, {.n = 5})},
        {"ladder", m(MotifKind::ladder, 2, 100, 800)},
        {"river with glints", m(MotifKind::river, 2, 215, 654)},
        {"altar", m(MotifKind::altar, 2, 215, 790, {.s = 1.2})},
        {"lampstand", m(MotifKind::lampstand, 2, 215, 795, {.s = 1.3})},
        {"lamp", m(MotifKind::lamp, 2, 215, 795)},
        {"cloud pillar", m(MotifKind::cloudPillar, 2, 215, 720, {.s = 1.3})},
        {"pillar of fire", m(MotifKind::cloudPillar, 2, 215, 720, {.s = 1.3, .v = 1})},
        {"tree n 3", m(MotifKind::tree, 2, 215, 790, {.n = 3, .v = 3})},
        {"palm n 3", m(MotifKind::palm, 2, 215, 700, {.n = 3})},
        {"flock n 7", m(MotifKind::flock, 2, 215, 800, {.n = 7})},
        {"birds n 6", m(MotifKind::birds, 2, 215, 700, {.n = 6})},
        {"dove", m(MotifKind::dove, 2, 215, 700)},
        {"ravens", m(MotifKind::ravens, 2, 215, 700)},
        {"great fish", m(MotifKind::fish, 2, 215, 700, {.s = 1.2})},
        {"lions' den", m(MotifKind::lions, 2, 215, 800, {.s = 1.1, .v = 1})},
        {"well", m(MotifKind::well, 2, 330, 795, {.s = 1.2})},
        {"harp", m(MotifKind::harp, 2, 120, 795)},
        {"potter", m(MotifKind::potter, 2, 215, 795, {.s = 1.2})},
        {"throne", m(MotifKind::throne, 2, 215, 720, {.s = 1.1})},
        {"scroll", m(MotifKind::scroll, 2, 215, 800, {.s = 1.3})},
        {"wall", m(MotifKind::wall, 2, 215, 720)},
        {"broken wall", m(MotifKind::wall, 2, 215, 720, {.v = 1})},
        {"tents n 7", m(MotifKind::tents, 2, 215, 805, {.n = 7})},
        {"tower", m(MotifKind::tower, 2, 215, 720)},
        {"ship with lantern", m(MotifKind::boat, 2, 250, 700, {.v = 1})},
        {"ark", m(MotifKind::ark, 2, 215, 690, {.s = 0.7})},
    };
    return rows;
}

// One motif through `paintMotifs` in its own layer, arrived, at 1400 × 900, moving. The
// image is not cleared between frames: what is timed is the painter alone.
void BM_MotifPainters(benchmark::State &state)
{
    const MotifBenchRow &row = motifBenchRows()[std::size_t(state.range(0))];
    state.SetLabel(row.name);
    const std::vector<Motif> motifs{row.motif};
    const FadedColors faded(0.12);
    const FadedColors glowFaded(0.5);
    const MotifScene scene{motifs, &faded, &glowFaded, false};
    const MotifValues values{{1.0}, {false}};
    const MotifLayer layer = layerOf(row.motif);
    const QSize view(1400, 900);
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(kDefaultScenePlain.toArgb()));
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(view), 0);
    frame.background = kDefaultScenePlain;
    QPainter painter(&image);
    applySceneTransform(painter, frame.transform);
    painter.setRenderHint(QPainter::Antialiasing);
    int tick = 0;
    for (auto _ : state) {
        const double clock = tick / 60.0;
        // The double flash lasts 0.45 s from 7.74 s of every 9 s cycle.
        frame.time = row.strike ? 7.74 + std::fmod(clock, 0.45) : clock;
        paintMotifs(painter, scene, values, frame, layer);
        ++tick;
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_MotifPainters)->ArgName("motif")->DenseRange(0, 57)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
