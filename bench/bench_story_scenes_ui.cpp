// The Eden story scene as the living scene view paints it: each of its five layers and all
// of them together, moving at beat 7 at 1400 × 900; the layers the view repaints every
// tick once the land is kept (back, glow, front); the still settled picture; and its
// timeline's apply and values look-ups (a miss of the kept answer and a hit).

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/story/eden_timeline.h"
#include "features/living_scene/presentation/scenes/story/eden_scene.h"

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
void BM_EdenSceneLayers(benchmark::State &state)
{
    const int layers = int(state.range(0));
    const bool moving = state.range(1) != 0;
    const QSize view(1400, 900);
    EdenScene scene;
    const SceneInputs inputs = storyBenchInputs(7);
    scene.apply(inputs, kSceneSettledTime);
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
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
BENCHMARK(BM_EdenSceneLayers)
    ->ArgNames({"layers", "moving"})
    ->Args({back, 1})
    ->Args({landA, 1})
    ->Args({glow, 1})
    ->Args({landB, 1})
    ->Args({front, 1})
    ->Args({all, 1})
    ->Args({unkeptLand, 1})
    ->Args({all, 0})
    ->Unit(benchmark::kMillisecond);

// One apply that moves all 49 staggered values and every scalar: beat 7 and back to 0 in
// turn, so no apply finds its targets unchanged.
void BM_EdenTimelineApply(benchmark::State &state)
{
    EdenTimeline timeline;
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

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
