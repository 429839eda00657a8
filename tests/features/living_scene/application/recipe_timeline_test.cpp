/*
 * Exercises how a recipe and the player's progress become animated scene values. The static target
 * function turns a beat and its missed marks into resting values, and the timeline moves towards
 * those targets from the time given to apply. Reading at a time then evaluates the animations and
 * remembers the last answer until the next apply. The tests set up the timeline with apply before
 * reading it, and they use exact times so that starts, delays and ends can be worked out by hand.
 */
#include "features/living_scene/application/recipe_timeline.h"

#include "features/living_scene/application/scene_clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets answered to the same number as beat, so these tests do not cover a state where the two
// differ.
SceneInputs recipeTimelineInputs(int beat, QSet<int> missed = {}, bool showWord = false)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    inputs.state.answered = beat;
    inputs.showWord = showWord;
    return inputs;
}

std::shared_ptr<const SceneRecipe> recipeTimelineRecipe(SkyMood mood, std::vector<Motif> motifs)
{
    return std::make_shared<const SceneRecipe>(r("test.1", mood, Terrain::hills, "Test", "Here", std::move(motifs)));
}

} // namespace

TEST(RecipeTargets, BeatZeroSettledShowsOnlyTheBeatZeroMotifs)
{
    RecipeTimeline timeline(recipeTimelineRecipe(SkyMood::day, {m(MotifKind::tree, 0, 100, 700), m(MotifKind::fire, 2, 200, 700)}));
    // Applying at kSceneSettledTime puts the start far enough back that the animations are already
    // finished at time 0, so the read below sees resting values.
    timeline.apply(recipeTimelineInputs(0), kSceneSettledTime);
    const auto values = timeline.valuesAt(0);
    EXPECT_EQ(values->light, 0);
    EXPECT_EQ(values->green, 0);
    EXPECT_EQ(values->motes, 0);
    EXPECT_EQ(values->birds, 0);
    EXPECT_EQ(values->rays, 0);
    EXPECT_EQ(values->mist, 0.95);
    // Arrivals follow the recipe's motif order: the tree belongs to beat 0 and is fully there,
    // while the fire waits for beat 2.
    EXPECT_EQ(values->arrivals, (std::vector<double>{1, 0}));
    EXPECT_EQ(values->missed, (std::vector<bool>{false, false}));
    EXPECT_EQ(values->wordProgress(), 0);
}

TEST(RecipeTargets, MissedBeatsShowWeakerAndFaded)
{
    // Neither recipe is in a dark mood, so the difference that matters below is whether a motif
    // sits on beat 6.
    const SceneRecipe dawnFree = *recipeTimelineRecipe(SkyMood::dawn, {m(MotifKind::fire, 3, 200, 700)});
    const SceneRecipe dawnClaimed = *recipeTimelineRecipe(SkyMood::dawn, {m(MotifKind::dove, 6, 200, 400)});

    const RecipeTargets lightMissed = RecipeTargets::of(dawnFree, recipeTimelineInputs(1, {1}).state, false);
    EXPECT_EQ(lightMissed.light, 0.5);
    EXPECT_EQ(lightMissed.green, 0.38);
    EXPECT_TRUE(lightMissed.lightFaded);
    EXPECT_TRUE(lightMissed.greenFaded);

    struct BirdsCase
    {
        const char *name;
        const SceneRecipe *recipe;
        QSet<int> missed;
        double birds;
        bool birdsFaded;
        double motes;
    };
    // At beat 6 the ambient birds appear at 1, unless a motif claims that beat, which gives 0
    // without counting as faded. Missing the beat gives 0.3, marks the birds as faded and takes
    // the motes back to 0.
    const BirdsCase cases[] = {
        {"no motif at beat 6", &dawnFree, {}, 1, false, 1},
        {"a motif claims beat 6", &dawnClaimed, {}, 0, false, 1},
        {"beat 6 missed", &dawnFree, {6}, 0.3, true, 0},
    };
    for (const BirdsCase &c : cases) {
        const RecipeTargets t = RecipeTargets::of(*c.recipe, recipeTimelineInputs(6, c.missed).state, false);
        EXPECT_EQ(t.birds, c.birds) << c.name;
        EXPECT_EQ(t.birdsFaded, c.birdsFaded) << c.name;
        EXPECT_EQ(t.motes, c.motes) << c.name;
    }

    for (const SkyMood mood : {SkyMood::night, SkyMood::storm}) {
        // The recipe has no motifs, so nothing claims beat 6 and the mood alone keeps the birds
        // away. The last argument is what brings wordProgress to 1, since only the state is passed
        // and not the inputs' showWord.
        const RecipeTargets t = RecipeTargets::of(*recipeTimelineRecipe(mood, {}), recipeTimelineInputs(7).state, true);
        EXPECT_EQ(t.birds, 0) << "no ambient birds in a dark sky";
        EXPECT_EQ(t.rays, 1);
        EXPECT_EQ(t.wordProgress, 1);
    }

    const SceneRecipe two = *recipeTimelineRecipe(SkyMood::day, {m(MotifKind::fire, 2, 0, 0), m(MotifKind::tree, 4, 0, 0)});
    const RecipeTargets t = RecipeTargets::of(two, recipeTimelineInputs(3, {2, 4}).state, false);
    // A missed motif still arrives: beat 2 is reached at beat 3 and gets 1 together with its
    // missed mark. Beat 4 lies ahead, so it gets neither.
    EXPECT_EQ(t.arrivals, (std::vector<double>{1, 0}));
    EXPECT_EQ(t.missed, (std::vector<bool>{true, false})) << "a beat not yet reached is not missed";
}

TEST(RecipeTimeline, MotifsOfOneBeatArriveOneAfterAnother)
{
    RecipeTimeline timeline(recipeTimelineRecipe(SkyMood::day,
        {m(MotifKind::fire, 3, 0, 0), m(MotifKind::tree, 2, 0, 0), m(MotifKind::palm, 3, 0, 0), m(MotifKind::well, 3, 0, 0)}));
    timeline.apply(recipeTimelineInputs(2), 1.0);
    timeline.apply(recipeTimelineInputs(3), 10.0);
    const auto &arrivals = timeline.arrivals();
    const double delays[] = {0, 0.1, 0.2};
    // Positions of the beat-3 motifs in the recipe; index 1 is the beat-2 tree. The delay grows by
    // 0.1 for each earlier motif of the same beat, so the palm at index 2 waits 0.1 and not 0.2.
    const std::size_t beatThree[] = {0, 2, 3};
    for (std::size_t k = 0; k < 3; ++k) {
        const TimedValue &a = arrivals[beatThree[k]];
        EXPECT_EQ(a.start, 10.0);
        EXPECT_DOUBLE_EQ(a.delay, delays[k]);
        EXPECT_EQ(a.duration, 1.8);
        EXPECT_EQ(a.to, 1);
    }
    EXPECT_EQ(arrivals[1].start, 1.0) << "the beat-2 motif keeps its own arrival";
    EXPECT_EQ(arrivals[0].at(10.0), 0);
    EXPECT_GT(timeline.valuesAt(12.0)->arrivals[3], 0);
    // The well starts moving at 10 + 0.2 = 10.2, so at 10.15 it is still at 0.
    EXPECT_EQ(timeline.valuesAt(10.15)->arrivals[3], 0) << "still waiting for the two before it";
}

TEST(RecipeTimeline, SameInputsTwiceChangeNothingAndTheMemoDropsOnApply)
{
    RecipeTimeline timeline(recipeTimelineRecipe(SkyMood::day, {m(MotifKind::fire, 1, 0, 0)}));
    timeline.apply(recipeTimelineInputs(1), 5.0);
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 7.6) << "the later end of light and green";
    // Copies the values out, so the comparison does not depend on what the timeline does with its
    // kept answer.
    const auto before = *timeline.valuesAt(6.0);
    timeline.apply(recipeTimelineInputs(1), 6.0);
    // A restart at 6.0 would have moved the end to 8.6; staying at 7.6 shows that the running
    // animations were left alone.
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 7.6);
    EXPECT_EQ(static_cast<const RecipeFields &>(*timeline.valuesAt(6.0)), static_cast<const RecipeFields &>(before));

    const int evaluations = timeline.evaluations();
    const auto first = timeline.valuesAt(6.5);
    // Compares pointers, not contents. The previous read was at 6.0, so the first read at 6.5
    // evaluates and the second does not, which adds one to the counter.
    EXPECT_EQ(timeline.valuesAt(6.5), first) << "the same time answers the memo";
    EXPECT_EQ(timeline.evaluations(), evaluations + 1);
    timeline.apply(recipeTimelineInputs(1), 6.5);
    EXPECT_NE(timeline.valuesAt(6.5), first) << "apply drops the memo even for the same time";
    EXPECT_EQ(timeline.evaluations(), evaluations + 2);
}
