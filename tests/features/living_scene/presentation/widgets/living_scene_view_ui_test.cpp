/*
 * Drives the living scene view with a hand-moved ticker and checks what it shows at exact times.
 * Each test creates a view through the fixture, hands it changed parameters and advances the
 * ticks, then reads the clock, the scene's values, the render counters or a grabbed image. The
 * order matters: parameters take effect at the clock time of the last handled tick, so a tick
 * before a change fixes when its animation begins. Both ways of showing a scene are covered, the
 * moving one and the still one that cross-fades.
 */
#include "features/living_scene/presentation/widgets/living_scene_view.h"

#include "features/living_scene/application/living_scene_settings.h"
#include "features/living_scene/application/recipe_timeline.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/recipe_scene.h"
#include "features/living_scene/presentation/scenes/region_scene.h"
#include "features/living_scene/presentation/scenes/story/story_scenes.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace std::chrono_literals;

namespace {

// Makes a small recipe with two motifs, both arrived by beat 3. Only the spec's id follows the
// argument; the recipe inside keeps "view.1", so two specs made here show the same land and differ
// in identity alone.
SceneSpec livingViewRecipeSpec(QString id = QStringLiteral("view.1"))
{
    SceneSpec spec;
    spec.id = id;
    spec.kind = SceneKind::recipe;
    spec.recipe = std::make_shared<const SceneRecipe>(
        r("view.1", SkyMood::day, Terrain::hills, "Test", "Here", {m(MotifKind::tree, 1, 100, 720), m(MotifKind::fire, 3, 220, 720)}));
    return spec;
}

class LivingSceneViewTest : public ::testing::Test
{
protected:
    std::unique_ptr<LivingSceneView> make(LivingSceneViewParams params)
    {
        // The view keeps using the fixture's ticker and settings, so it must not outlive the test
        // body. Each test holds its views as locals, which end before the fixture's members do.
        auto view
            = std::make_unique<LivingSceneView>(std::move(params), nullptr, LivingSceneViewDeps{.ticker = &ticks, .settings = &settings});
        view->resize(430, 932);
        view->show();
        return view;
    }

    LivingSceneViewParams params(int beat = 0) const
    {
        LivingSceneViewParams p;
        p.spec = livingViewRecipeSpec();
        p.beat = beat;
        return p;
    }

    // Asks the scene for its values at the view's present clock time. The cast is unchecked, so
    // the view must be showing a recipe scene. The returned reference points into the object held
    // by the values member and is good only until the next call replaces it.
    const RecipeValues &recipeValues(LivingSceneView &view) const
    {
        values = view.scene().valuesAt(view.clockSeconds());
        return static_cast<const RecipeValues &>(*values);
    }

    ScopedMotionPolicy motion{true};
    ManualTickerProvider ticks;
    MemoryPreferenceStore prefs;
    LivingSceneSettings settings{&prefs};
    // Mutable because the const reader above stores its latest result here to keep it alive.
    mutable std::shared_ptr<const SceneValues> values;
};

} // namespace

TEST_F(LivingSceneViewTest, PicksTheSceneObjectByKind)
{
    // The temporary that owns the scene lives until the end of the full expression, so the plain
    // pointer is still valid inside the cast.
    EXPECT_NE(dynamic_cast<RecipeScene *>(LivingSceneView::sceneFor(livingViewRecipeSpec()).get()), nullptr);
    EXPECT_NE(dynamic_cast<RegionScene *>(LivingSceneView::sceneFor(SceneResolver::regionSpec(Region::law)).get()), nullptr);
    // Lambdas without captures turn into plain function pointers, which lets one table hold a type
    // check per story kind.
    const std::pair<SceneKind, bool (*)(Scene *)> stories[] = {
        {SceneKind::eden, [](Scene *s) { return dynamic_cast<EdenScene *>(s) != nullptr; }},
        {SceneKind::exodusSea, [](Scene *s) { return dynamic_cast<ExodusScene *>(s) != nullptr; }},
        {SceneKind::psalmPasture, [](Scene *s) { return dynamic_cast<PsalmScene *>(s) != nullptr; }},
        {SceneKind::jonahStorm, [](Scene *s) { return dynamic_cast<JonahScene *>(s) != nullptr; }},
        {SceneKind::revelationRiver, [](Scene *s) { return dynamic_cast<RevelationScene *>(s) != nullptr; }},
    };
    for (const auto &[kind, is] : stories) {
        // Only the kind is set: a story scene is chosen without an id or a recipe.
        SceneSpec spec;
        spec.kind = kind;
        EXPECT_TRUE(is(LivingSceneView::sceneFor(spec).get())) << int(kind);
    }
}

TEST_F(LivingSceneViewTest, PlaysOnlyPulsesThatArriveAfterCreation)
{
    LivingSceneViewParams p = params(2);
    p.pulse = ScenePulse{ScenePulseKind::correct, 2};
    auto view = make(p);
    EXPECT_FALSE(view->viewState().pulseFrame()) << "the pulse that was there at creation";
    ticks.advance(20ms);

    p.pulse = ScenePulse{ScenePulseKind::correct, 3};
    // Only the serial differs from the pulse given at creation, 3 instead of 2, and that is enough
    // to start it. Its start is the clock time of the last tick, 0.02 s.
    view->setParams(p);
    ASSERT_TRUE(view->viewState().pulseFrame()) << "a new serial, the same kind";
    EXPECT_EQ(view->viewState().pulseFrame()->startedAt, 0.02);

    ticks.advance(500ms);
    p.pulse = ScenePulse{ScenePulseKind::wrong, 4};
    view->setParams(p);
    EXPECT_EQ(view->viewState().pulseFrame()->startedAt, 0.52) << "the second restarts at its own time";
    EXPECT_EQ(view->viewState().pulseFrame()->kind, ScenePulseKind::wrong);

    // The second pulse began at 0.52 s. This tick brings the clock to 2.81 s, an age of 2.29 s, so
    // it still shows; the next makes the age 2.31 s, past its life of 2.3 s.
    ticks.advance(2290ms);
    EXPECT_TRUE(view->viewState().pulseFrame());
    ticks.advance(20ms);
    EXPECT_FALSE(view->viewState().pulseFrame()) << "dropped 2.3 s after it began";
}

TEST_F(LivingSceneViewTest, HandlesAtMostMaxFpsTicks)
{
    auto view = make(params());
    ticks.advance(20ms);
    EXPECT_EQ(view->clockSeconds(), 0.02);
    // A tick that comes too early leaves the clock alone but loses no time: the next handled one
    // moves it straight from 0.02 to 0.037 s, the skipped 10 ms included.
    ticks.advance(10ms);
    EXPECT_EQ(view->clockSeconds(), 0.02) << "10 ms after the last handled tick";
    ticks.advance(7ms);
    EXPECT_EQ(view->clockSeconds(), 0.037) << "17 ms after it";
}

TEST_F(LivingSceneViewTest, TheLandRepaintsOnlyWhileItMoves)
{
    auto view = make(params());
    view->grab();
    ticks.advance(20ms);
    LivingSceneViewParams p = params(1);
    view->setParams(p);
    const double settledAt = view->scene().landSettledAt();
    // The change came at 0.02 s and the land takes 2.6 s to settle, so it rests from 2.62 s on.
    EXPECT_DOUBLE_EQ(settledAt, 0.02 + 2.6);
    int renders = view->landRenders();
    view->grab();
    EXPECT_EQ(view->landRenders(), renders + 1);
    // 200 ticks of 20 ms are 4 s, which takes the clock to about 4.02 s, well past the settling
    // time. The counter is read again only after that, so the ten grabs below start from settled
    // land.
    for (int i = 0; i < 200; ++i) {
        ticks.advance(20ms);
        view->grab();
    }
    renders = view->landRenders();
    EXPECT_GT(view->clockSeconds(), settledAt + 0.05);
    for (int i = 0; i < 10; ++i) {
        ticks.advance(20ms);
        view->grab();
    }
    EXPECT_EQ(view->landRenders(), renders) << "settled land is copied, not painted";
    view->setParams(params(2));
    view->grab();
    EXPECT_EQ(view->landRenders(), renders + 1) << "a new answer wakes it";
}

TEST_F(LivingSceneViewTest, ANewSpecIsSettledAndANewBeatAnimates)
{
    auto view = make(params(0));
    ticks.advance(20ms);
    view->setParams(params(1));
    ticks.advance(500ms);
    const double light = recipeValues(*view).light;
    EXPECT_GT(light, 0);
    EXPECT_LT(light, 1) << "between at +0.5 s";

    // No tick passes between this change and the checks, so full light and full arrivals can only
    // come from settling at once. The same beat step under the old id would have animated.
    LivingSceneViewParams other = params(3);
    other.spec = livingViewRecipeSpec(QStringLiteral("view.2"));
    view->setParams(other);
    EXPECT_EQ(recipeValues(*view).light, 1);
    EXPECT_EQ(recipeValues(*view).arrivals, (std::vector<double>{1, 1})) << "shown settled";
}

TEST_F(LivingSceneViewTest, StillCrossFadesBetweenPictures)
{
    LivingSceneViewParams p = params(0);
    p.reduceMotion = true;
    auto view = make(p);
    EXPECT_TRUE(view->isStill());
    // At rest a still view runs no ticker; its pictures change only when the parameters do.
    EXPECT_FALSE(view->isTickerRunning());
    const QImage before = view->grab().toImage();
    p.beat = 7;
    view->setParams(p);
    const QImage after = [&] {
        // The fade has to run out before the grab, or the picture would be a blend. 400 ms is
        // enough, as the return to beat 0 below matches the first picture exactly.
        ticks.advance(400ms);
        return view->grab().toImage();
    }();
    p.beat = 0;
    view->setParams(p);
    ticks.advance(400ms);
    EXPECT_EQ(view->grab().toImage(), before);
    p.beat = 7;
    view->setParams(p);
    ticks.advance(150ms);
    const double fade = view->crossFade();
    EXPECT_GT(fade, 0.2);
    EXPECT_LT(fade, 0.8);
    const QImage blended = view->grab().toImage();
    EXPECT_NE(blended, before);
    EXPECT_NE(blended, after);
    // Beats 0, 7, 0 and 7 make four pictures. The grabs and the fade's frames reuse them and add
    // nothing to the count.
    EXPECT_EQ(view->stillRenders(), 4) << "one picture per change";
}

TEST_F(LivingSceneViewTest, MotionFollowsDesktopSettingAndOverride)
{
    {
        // The block ends both views and the desktop override before the rest runs. The moving
        // view's ticker would otherwise still be counted when the test expects no active ticker.
        const ScopedMotionPolicy desktopOff(false);
        auto view = make(params());
        EXPECT_TRUE(view->isStill()) << "the desktop's reduce-motion with the setting on";
        LivingSceneViewParams p = params();
        p.reduceMotion = false;
        auto moving = make(p);
        EXPECT_FALSE(moving->isStill()) << "reduceMotion false moves anyway";
        EXPECT_TRUE(moving->isTickerRunning());
    }
    auto view = make(params(0));
    ticks.advance(20ms);
    view->setParams(params(4));
    ticks.advance(300ms);
    EXPECT_LT(recipeValues(*view).light, 1);
    // Switched off 0.3 s into the change, while the light is still below 1. The view must jump to
    // the end of the animation, so its picture equals that of a view created still at beat 4.
    settings.setMotionEnabled(false);
    EXPECT_TRUE(view->isStill());
    EXPECT_FALSE(view->isTickerRunning());
    EXPECT_EQ(ticks.activeTickerCount(), 0);
    LivingSceneViewParams still = params(4);
    still.reduceMotion = true;
    EXPECT_EQ(view->grab().toImage(), make(still)->grab().toImage()) << "the settled picture at once";

    settings.setMotionEnabled(true);
    EXPECT_TRUE(view->isTickerRunning());
    view->hide();
    EXPECT_FALSE(view->isTickerRunning()) << "hidden views run no ticker";
}

TEST_F(LivingSceneViewTest, ResumedMotionContinuesTheClock)
{
    auto view = make(params(0));
    ticks.advanceInFrames(5000ms, 20ms);
    EXPECT_DOUBLE_EQ(view->clockSeconds(), 5.0);
    settings.setMotionEnabled(false);
    settings.setMotionEnabled(true);
    // 17 ms is just long enough for the tick to be handled. The clock goes on from 5.0 to 5.017 s;
    // had it restarted on resuming, later changes would be timed against an earlier clock.
    ticks.advance(17ms);
    EXPECT_DOUBLE_EQ(view->clockSeconds(), 5.017);
    view->setParams(params(1));
    ticks.advance(500ms);
    EXPECT_GT(recipeValues(*view).light, 0) << "the scene moves on";
}
