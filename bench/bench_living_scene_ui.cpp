// The region scene as the living scene view paints it every frame: each of its five layers
// and all of them together, moving, at 1400 × 900 (pixel ratio 1 and 2) and at 430 × 932;
// the still settled picture; and its timeline's apply and a values look-up that misses the
// kept answer. Then the living scene view itself over recipe and region specs: a steady
// frame with the land kept, a frame while the land moves, the still picture, how many land
// renders and tickers run once settled or still; the recipe timeline; and the trivia
// question view, its first show and a scene frame with it laid over the scene.

#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/recipe_catalogue.h"
#include "features/living_scene/application/recipe_timeline.h"
#include "features/living_scene/application/region_timeline.h"
#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/land_painters.h"
#include "features/living_scene/presentation/scenes/motifs/motif_dispatch.h"
#include "features/living_scene/presentation/scenes/region_scene.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"
#include "features/living_scene/presentation/widgets/living_scene_view.h"
#include "features/paths/domain/scene_foreground.h"
#include "features/paths/presentation/widgets/trivia_question_view.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "bench_widget_main.h"

#include <QImage>
#include <QLayout>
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

// Each painter of the region scene alone, moving, at 1400 × 900 (pixel ratio 1 and 2): what
// a slow layer spends its time on. Arguments: the painter (sky, warm glow, rays, sun, haze,
// far ridge, mist, motes, birds) and the pixel ratio.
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
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2}})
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

// The specs the view is measured over: three chapter recipes (a storm, a dawn, a city),
// Luke's book recipe and the law's plain region.
SceneSpec livingViewBenchSpec(int which)
{
    const auto chapter = [](const char *key) { return recipeSpec(kChapterRecipes().value(QString::fromLatin1(key)), Region::law); };
    switch (which) {
    case 0:
        return chapter("ezekiel.1");
    case 1:
        return chapter("genesis.1");
    case 2:
        return chapter("acts.2");
    case 3:
        return recipeSpec(kBookRecipes().value(QStringLiteral("luke")), Region::gospelsAndActs);
    default:
        break;
    }
    return SceneResolver::regionSpec(Region::law);
}

// A shown living scene view on its own ticker and settings, and a target to paint it into.
struct LivingViewBenchRig
{
    LivingViewBenchRig(int which, int ratio, bool still, QSize size = QSize(1400, 900), int beat = 7)
        : view(
            [&] {
                LivingSceneViewParams p;
                p.spec = livingViewBenchSpec(which);
                p.beat = beat;
                p.reduceMotion = still ? std::optional<bool>(true) : std::nullopt;
                return p;
            }(),
            nullptr, LivingSceneViewDeps{&ticks, &settings})
        , image(size * ratio, QImage::Format_ARGB32_Premultiplied)
    {
        image.setDevicePixelRatio(ratio);
        view.resize(size);
        view.show();
    }

    void frame()
    {
        ticks.advance(std::chrono::milliseconds(17));
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    ManualTickerProvider ticks;
    MemoryPreferenceStore prefs;
    LivingSceneSettings settings{&prefs};
    LivingSceneView view;
    QImage image;
};

// Arguments: the scene (ezekiel.1, genesis.1, acts.2, book:luke, law region), the pixel
// ratio and the mode: 0 a steady moving frame (land kept), 1 a frame while the land moves
// (each frame a new beat), 2 the still picture made anew (each frame a new beat).
void BM_LivingSceneViewFrame(benchmark::State &state)
{
    const int which = int(state.range(0));
    const int ratio = int(state.range(1));
    const int mode = int(state.range(2));
    // A steady frame at pixel ratio 2 (a HiDPI window) has its budget; at ratio 1 it is
    // well under it.
    if (ratio == 2 && mode == 0) {
        BenchSupport::target(state, "time", 14);
    }
    BenchSupport::AddedMemory memory;
    LivingViewBenchRig rig(which, ratio, mode == 2);
    rig.frame();
    rig.frame();
    int beat = 7;
    for (auto _ : state) {
        if (mode != 0) {
            beat = beat == 7 ? 6 : 7;
            LivingSceneViewParams p = rig.view.params();
            p.beat = beat;
            rig.view.setParams(p);
        }
        rig.frame();
        memory.shown(state);
    }
    memory.exclude(rig.image.sizeInBytes());
    memory.report(state);
    state.counters["land_renders"] = rig.view.landRenders();
}
BENCHMARK(BM_LivingSceneViewFrame)
    ->ArgNames({"spec", "ratio", "mode"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1}, {0, 1, 2}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {2}, {0}})
    ->Unit(benchmark::kMillisecond);

// Counts, not time: land renders over 4 s after the answer that brings the light (the land
// moves for 2.6 s, then stops 0.05 s after it settles), and the tickers that run while the
// view is still.
void BM_LivingSceneViewSettling(benchmark::State &state)
{
    for (auto _ : state) {
        LivingViewBenchRig rig(1, 1, false, QSize(430, 932), 0);
        rig.frame();
        LivingSceneViewParams p = rig.view.params();
        p.beat = 1;
        rig.view.setParams(p);
        const int before = rig.view.landRenders();
        int afterSettled = 0;
        for (int i = 0; i < 240; ++i) {
            const int renders = rig.view.landRenders();
            rig.frame();
            if (rig.view.clockSeconds() > rig.view.scene().landSettledAt() + LivingSceneViewState::kLandGraceSeconds + 0.02) {
                afterSettled += rig.view.landRenders() - renders;
            }
        }
        state.counters["land_renders"] = rig.view.landRenders() - before;
        state.counters["renders_after_settled"] = afterSettled;
        rig.settings.setMotionEnabled(false);
        state.counters["tickers_while_still"] = rig.ticks.activeTickerCount();
    }
}
BENCHMARK(BM_LivingSceneViewSettling)->Iterations(1)->Unit(benchmark::kMillisecond);

std::shared_ptr<const SceneRecipe> livingTimelineBenchRecipe()
{
    return kChapterRecipes().value(QStringLiteral("genesis.1"));
}

void BM_RecipeTimelineApply(benchmark::State &state)
{
    RecipeTimeline timeline(livingTimelineBenchRecipe());
    double time = 0;
    int beat = 0;
    for (auto _ : state) {
        beat = (beat + 1) % 8;
        timeline.apply(livingSceneBenchInputs(beat), time);
        time += 0.5;
    }
}
BENCHMARK(BM_RecipeTimelineApply)->Unit(benchmark::kMicrosecond);

// Argument: 0 a memo miss (a new time each call), 1 a hit.
void BM_RecipeTimelineValuesAt(benchmark::State &state)
{
    const bool hit = state.range(0) != 0;
    RecipeTimeline timeline(livingTimelineBenchRecipe());
    timeline.apply(livingSceneBenchInputs(5), 0);
    double time = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(timeline.valuesAt(time));
        if (!hit) {
            time += 1.0 / 60;
        }
    }
}
BENCHMARK(BM_RecipeTimelineValuesAt)->ArgName("hit")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

TriviaQuestionViewInputs livingQuestionBenchInputs(bool onScene)
{
    TriviaQuestionViewInputs in;
    in.question.id = QStringLiteral("genesis.1.3");
    in.question.book = QStringLiteral("genesis");
    in.question.chapter = 1;
    in.question.verses = {3};
    in.question.question = QStringLiteral("Complete Genesis 1:3: “And God said, Let there be _____: and there was light.”");
    in.question.answer = QStringLiteral("light");
    in.question.difficulty = TriviaDifficulty::medium;
    in.options = {QStringLiteral("water"), QStringLiteral("light"), QStringLiteral("a firmament"), QStringLiteral("dry land")};
    in.bookName = QStringLiteral("Genesis");
    in.revealed = false;
    in.foreground = onScene ? &SceneForeground::instance() : nullptr;
    return in;
}

// The first show of a question with four options: built, laid out and painted once.
void BM_TriviaQuestionViewFirstShow(benchmark::State &state)
{
    QImage image(QSize(430, 900), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        TriviaQuestionView view(livingQuestionBenchInputs(false));
        view.resize(430, 900);
        view.show();
        view.layout()->activate();
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_TriviaQuestionViewFirstShow)->Unit(benchmark::kMillisecond);

// A moving frame of genesis.1 at 1400 × 900 with the question view laid over it: Qt paints
// every widget over the updated scene again.
void BM_LivingSceneViewWithQuestion(benchmark::State &state)
{
    LivingViewBenchRig rig(1, 1, false);
    auto *question = new TriviaQuestionView(livingQuestionBenchInputs(true), &rig.view);
    question->setGeometry(485, 120, 430, 700);
    question->show();
    rig.frame();
    rig.frame();
    for (auto _ : state) {
        rig.frame();
    }
}
BENCHMARK(BM_LivingSceneViewWithQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runWidgetBenchmarks(argc, argv);
}
