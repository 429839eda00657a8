// The story scenes as the living scene view paints them at 1400 × 900: each of their five
// layers and all of them together, moving; the layers the view repaints every tick once
// the land is kept (back, glow, front); the still settled picture. Eden, the parted sea, the
// evening pasture and the river of life at beat 7, Jonah's storm at beat 0 (full storm) and
// 7 (calm). Also the timelines' apply and values look-ups, the storm's wave shapes (one band
// made, and a crest parsed), the pasture's flock of seven and the four trees of life with
// their fruit.

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/story/eden_timeline.h"
#include "features/living_scene/application/story/exodus_timeline.h"
#include "features/living_scene/application/story/jonah_timeline.h"
#include "features/living_scene/application/story/psalm_timeline.h"
#include "features/living_scene/application/story/revelation_timeline.h"
#include "features/living_scene/presentation/scenes/story/eden_scene.h"
#include "features/living_scene/presentation/scenes/story/exodus_scene.h"
#include "features/living_scene/presentation/scenes/story/jonah_data.h"
#include "features/living_scene/presentation/scenes/story/jonah_paint_sea.h"
#include "features/living_scene/presentation/scenes/story/jonah_scene.h"
#include "features/living_scene/presentation/scenes/story/psalm_life.h"
#include "features/living_scene/presentation/scenes/story/psalm_scene.h"
#include "features/living_scene/presentation/scenes/story/revelation_paint_life.h"
#include "features/living_scene/presentation/scenes/story/revelation_scene.h"

#include "bench_widget_main.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

enum StoryBenchLayer : int { back = 1, landA = 2, glow = 4, landB = 8, front = 16, all = 31, unkeptLand = back | glow | front };

SceneInputs storyBenchInputs(int beat)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.answered = beat;
    return inputs;
}

// Arguments: the layers (a mask), moving (1) or still (0); 1400 × 900 at pixel ratio 1.
// `frameMs`, when given, is the budget of the whole moving frame (every layer).
void storyBenchLayers(benchmark::State &state, Scene &scene, int beat, Color background, double frameMs = 0)
{
    const int layers = int(state.range(0));
    const bool moving = state.range(1) != 0;
    if (frameMs > 0 && layers == all && moving) {
        BenchSupport::target(state, "time", frameMs);
    }
    const QSize view(1400, 900);
    const SceneInputs inputs = storyBenchInputs(beat);
    scene.apply(inputs, kSceneSettledTime);
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(view), 0);
    frame.background = background;
    frame.animate = moving;
    const std::shared_ptr<const SceneValues> still = scene.settled(inputs);
    double time = 0;
    for (auto _ : state) {
        frame.time = moving ? time : 0;
        const std::shared_ptr<const SceneValues> values = moving ? scene.valuesAt(time) : still;
        image.fill(QColor::fromRgba(background.toArgb()));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (layers & back) {
            scene.paintBack(painter, *values, frame);
        }
        if (layers & landA) {
            scene.paintLandA(painter, *values, frame);
        }
        if (layers & glow) {
            scene.paintGlow(painter, *values, frame);
        }
        if (layers & landB) {
            scene.paintLandB(painter, *values, frame);
        }
        if (layers & front) {
            scene.paintFront(painter, *values, frame);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        time += 1.0 / 60;
    }
}

// Each layer alone and all of them moving, the repainted layers once the land is kept,
// and the still picture.
void storyLayerArgs(benchmark::internal::Benchmark *bench)
{
    bench->ArgNames({"layers", "moving"});
    for (const int layers : {int(back), int(landA), int(glow), int(landB), int(front), int(all), int(unkeptLand)}) {
        bench->Args({layers, 1});
    }
    bench->Args({all, 0});
    bench->Unit(benchmark::kMillisecond);
}

void BM_EdenSceneLayers(benchmark::State &state)
{
    EdenScene scene;
    storyBenchLayers(state, scene, 7, kDefaultScenePlain);
}
BENCHMARK(BM_EdenSceneLayers)->Apply(storyLayerArgs);

// One apply that moves every value: beat 7 and back to 0 in turn.
template<typename Timeline>
void storyBenchApply(benchmark::State &state)
{
    Timeline timeline;
    const SceneInputs complete = storyBenchInputs(7);
    const SceneInputs bare = storyBenchInputs(0);
    double now = 0;
    bool up = true;
    for (auto _ : state) {
        timeline.apply(up ? complete : bare, now);
        benchmark::ClobberMemory();
        up = !up;
        now += 0.5;
    }
}

// Eden's moves all 49 staggered values and every scalar.
void BM_EdenTimelineApply(benchmark::State &state)
{
    storyBenchApply<EdenTimeline>(state);
}
BENCHMARK(BM_EdenTimelineApply)->Unit(benchmark::kMicrosecond);

// A values look-up while everything moves: a new time every call (a miss) or the same time
// (the kept answer).
void BM_EdenTimelineValuesAt(benchmark::State &state)
{
    const bool hit = state.range(0) != 0;
    EdenTimeline timeline;
    timeline.apply(storyBenchInputs(7), 0);
    double time = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(timeline.valuesAt(time));
        if (!hit) {
            time += 1e-4;
        }
    }
}
BENCHMARK(BM_EdenTimelineValuesAt)->ArgNames({"hit"})->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_ExodusSceneLayers(benchmark::State &state)
{
    ExodusScene scene;
    storyBenchLayers(state, scene, 7, Color::argb(0xFF0A121E), 8);
}
BENCHMARK(BM_ExodusSceneLayers)->Apply(storyLayerArgs);

// Arguments: the layers, moving or still, the beat (0 full storm, 7 calm).
void BM_JonahSceneLayers(benchmark::State &state)
{
    JonahScene scene;
    storyBenchLayers(state, scene, int(state.range(2)), Color::argb(0xFF11181F), 5);
}
BENCHMARK(BM_JonahSceneLayers)
    ->ArgNames({"layers", "moving", "beat"})
    ->Args({back, 1, 0})
    ->Args({glow, 1, 0})
    ->Args({front, 1, 0})
    ->Args({all, 1, 0})
    ->Args({back, 1, 7})
    ->Args({glow, 1, 7})
    ->Args({front, 1, 7})
    ->Args({all, 1, 7})
    ->Args({all, 0, 0})
    ->Unit(benchmark::kMillisecond);

void BM_ExodusTimelineApply(benchmark::State &state)
{
    storyBenchApply<ExodusTimeline>(state);
}
BENCHMARK(BM_ExodusTimelineApply)->Unit(benchmark::kMicrosecond);

void BM_JonahTimelineApply(benchmark::State &state)
{
    storyBenchApply<JonahTimeline>(state);
}
BENCHMARK(BM_JonahTimelineApply)->Unit(benchmark::kMicrosecond);

// One band's shape made afresh at full height (the near band, the longest foam).
void BM_JonahBandGeometry(benchmark::State &state)
{
    const std::vector<QPointF> points = parseCrest(QString::fromLatin1(kJonahWaveBands[2].crest));
    for (auto _ : state) {
        BandGeometry geometry(points, 782.8, 1.0);
        benchmark::DoNotOptimize(geometry.foamMetrics.data());
    }
    state.counters["built_for_a_storm"] = [] {
        for (int i = 0; i <= 1000; ++i) {
            for (std::size_t band = 0; band < kJonahWaveBands.size(); ++band) {
                bandGeometry(band, crestAmplitude(i / 1000.0));
            }
        }
        return double(bandGeometriesBuilt());
    }();
}
BENCHMARK(BM_JonahBandGeometry)->Unit(benchmark::kMicrosecond);

void BM_JonahParseCrest(benchmark::State &state)
{
    const QString data = QString::fromLatin1(kJonahWaveBands[0].crest);
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseCrest(data));
    }
}
BENCHMARK(BM_JonahParseCrest)->Unit(benchmark::kMicrosecond);

void BM_PsalmSceneLayers(benchmark::State &state)
{
    PsalmScene scene;
    storyBenchLayers(state, scene, 7, kDefaultScenePlain);
}
BENCHMARK(BM_PsalmSceneLayers)->Apply(storyLayerArgs);

void BM_RevelationSceneLayers(benchmark::State &state)
{
    RevelationScene scene;
    storyBenchLayers(state, scene, 7, kDefaultScenePlain);
}
BENCHMARK(BM_RevelationSceneLayers)->Apply(storyLayerArgs);

// Moves the seven sheep and every scalar.
void BM_PsalmTimelineApply(benchmark::State &state)
{
    storyBenchApply<PsalmTimeline>(state);
}
BENCHMARK(BM_PsalmTimelineApply)->Unit(benchmark::kMicrosecond);

// Moves the four trees and every scalar.
void BM_RevelationTimelineApply(benchmark::State &state)
{
    storyBenchApply<RevelationTimeline>(state);
}
BENCHMARK(BM_RevelationTimelineApply)->Unit(benchmark::kMicrosecond);

// Paints in design units at the 1400 × 900 placement, moving, into a cleared image.
template<typename Paint>
void storyBenchPiece(benchmark::State &state, Paint paint)
{
    QImage image(QSize(1400, 900), QImage::Format_ARGB32_Premultiplied);
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(image.size()), 0);
    frame.background = kDefaultScenePlain;
    double time = 0;
    for (auto _ : state) {
        frame.time = time;
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        applySceneTransform(painter, frame.transform);
        paint(painter, frame);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        time += 1.0 / 60;
    }
}

// The far three and the near four, grazing and nodding.
void BM_PsalmFlock(benchmark::State &state)
{
    const std::vector<double> grown(kPsalmFlock.size(), 1.0);
    storyBenchPiece(state, [&](QPainter &painter, const SceneFrame &frame) {
        paintFlock(painter, frame, grown, nullptr, true, 1);
        paintFlock(painter, frame, grown, nullptr, false, 1);
    });
}
BENCHMARK(BM_PsalmFlock)->Unit(benchmark::kMicrosecond);

// The four grown trees, each with its twelve fruits.
void BM_RevelationTreesWithFruit(benchmark::State &state)
{
    storyBenchPiece(state, [](QPainter &painter, const SceneFrame &) {
        for (const LifeTree &tree : kLifeTrees) {
            paintLifeTree(painter, tree, nullptr, nullptr, 1, 1);
        }
    });
}
BENCHMARK(BM_RevelationTreesWithFruit)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
