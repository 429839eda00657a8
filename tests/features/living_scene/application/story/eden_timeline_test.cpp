/*
 * Pins down how beats of the Eden scene turn into drawn values, first as resting targets and then
 * as animations over time. EdenTargets::of maps a state to targets, and toValues spreads them over
 * the given plant and flower counts without a clock. EdenTimeline::apply takes new inputs at a
 * given moment and starts easing from what is shown then, and valuesAt reads the result for a
 * time. Times are plain numbers passed in by the tests, so nothing waits on a real clock. Applying
 * at kSceneSettledTime is how a test begins from a finished beat.
 */
#include "features/living_scene/application/story/eden_timeline.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/story/story_beats.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Sets answered equal to beat, as if each answer had moved the scene one beat. The targets are
// checked against beat and missed, so the pairing only keeps the state plausible.
SceneInputs edenInputs(int beat, QSet<int> missed = {}, bool word = false)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    inputs.state.answered = beat;
    inputs.showWord = word;
    return inputs;
}

// The counts passed are far plants, flowers and near plants, in that order: 8, 24 and 17 come back
// as the sizes of farPlants, flowerGrowth and nearPlants. Swapping two of them would still
// compile.
EdenValues edenSettled(int beat, QSet<int> missed = {})
{
    return EdenTargets::of(edenInputs(beat, std::move(missed)).state, false).toValues(8, 24, 17);
}

// Compares exactly and is true for an empty list, so it says nothing about how many entries there
// are; the beat five test checks the sizes.
bool edenAll(const std::vector<double> &list, double value)
{
    return std::all_of(list.begin(), list.end(), [value](double v) { return v == value; });
}

} // namespace

TEST(EdenTargets, BeatZeroIsTheBarePlainAtFirstLight)
{
    const EdenValues v = edenSettled(0);
    EXPECT_EQ(v.warmGlow, 0.16);
    EXPECT_EQ(v.sun, 0.55);
    EXPECT_EQ(v.sunLift, 18);
    EXPECT_EQ(v.mist, 0.95);
    EXPECT_EQ(v.green, 0);
    // Strength and growth are separate values. Trees and plants already have full strength here,
    // and it is their zero growth below that keeps the plain bare.
    EXPECT_EQ(v.trees, 1);
    EXPECT_EQ(v.plants, 1);
    EXPECT_EQ(v.birds, 0);
    EXPECT_EQ(v.flowers, 0);
    EXPECT_EQ(v.riverReach, 0);
    EXPECT_EQ(v.river, 0);
    EXPECT_EQ(v.treeOfLife, 0);
    EXPECT_EQ(v.treeOfKnowledge, 0);
    EXPECT_TRUE(edenAll(v.farPlants, 0) && edenAll(v.nearPlants, 0) && edenAll(v.flowerGrowth, 0));
    EXPECT_EQ(v.moteWarmth, 0);
    EXPECT_EQ(EdenTargets::of(SceneState{}, false), EdenTimeline().targets()) << "a new timeline rests at beat 0";
}

TEST(EdenTargets, MissedBeatsBringTheirElementsWeakerAndWashedOut)
{
    const EdenValues full = edenSettled(7);
    EXPECT_EQ(full.warmGlow, 0.92);
    EXPECT_EQ(full.sun, 1);
    EXPECT_EQ(full.sunLift, -60);
    EXPECT_EQ(full.green, 1);
    EXPECT_EQ(full.mist, 0.5);
    EXPECT_EQ(full.river, 1);
    EXPECT_EQ(full.birds, 1);
    EXPECT_EQ(full.flowers, 1);
    EXPECT_TRUE(edenAll(full.farPlants, 1) && edenAll(full.nearPlants, 1) && edenAll(full.flowerGrowth, 1));
    EXPECT_EQ(full.treeOfLife, 1);
    EXPECT_EQ(full.treeOfKnowledge, 1);
    EXPECT_FALSE(full.warmGlowFaded || full.sunFaded || full.greenFaded || full.plantsFaded || full.riverFaded || full.treesFaded
        || full.birdsFaded || full.flowersFaded);

    // A miss has no single common factor: green falls to 0.38 and birds to 0.3, while the sun,
    // plants, river, trees and flowers fall to 0.5.
    const EdenValues missed = edenSettled(7, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(missed.warmGlow, 0.5);
    EXPECT_EQ(missed.sun, 0.5);
    EXPECT_EQ(missed.green, 0.38);
    EXPECT_EQ(missed.plants, 0.5);
    EXPECT_EQ(missed.river, 0.5);
    EXPECT_EQ(missed.trees, 0.5);
    EXPECT_EQ(missed.birds, 0.3);
    EXPECT_EQ(missed.flowers, 0.5);
    EXPECT_TRUE(missed.warmGlowFaded && missed.sunFaded && missed.greenFaded && missed.plantsFaded && missed.riverFaded && missed.treesFaded
        && missed.birdsFaded && missed.flowersFaded);
    // Misses weaken strength but leave growth, reach, mist and sun height alone, so a garden with
    // every beat missed has the same shape as a perfect one.
    EXPECT_EQ(missed.farPlants, full.farPlants);
    EXPECT_EQ(missed.nearPlants, full.nearPlants);
    EXPECT_EQ(missed.flowerGrowth, full.flowerGrowth);
    EXPECT_EQ(missed.treeOfLife, 1);
    EXPECT_EQ(missed.riverReach, full.riverReach);
    EXPECT_EQ(missed.moteWarmth, full.moteWarmth);
    EXPECT_EQ(missed.mist, full.mist);
    EXPECT_EQ(missed.sunLift, full.sunLift);

    // Beats in the missed set but not yet reached change nothing.
    EXPECT_EQ(EdenTargets::of(edenInputs(3, {4, 5, 6, 7}).state, false), EdenTargets::of(edenInputs(3).state, false));
}

TEST(EdenTargets, SunLiftClimbsEveryBeat)
{
    // Smaller numbers stand higher. The first beat makes the big move, 48 units from 18 to -30,
    // and the later ones add 4 to 6 units each.
    const std::array<double, 8> lifts{18, -30, -36, -42, -46, -50, -54, -60};
    for (int beat = 0; beat <= 7; ++beat) {
        EXPECT_EQ(EdenTargets::of(edenInputs(beat).state, false).sunLift, lifts[std::size_t(beat)]) << "beat " << beat;
    }
    // A beat past the last one holds the height of beat 7 instead of reading beyond the table.
    EXPECT_EQ(EdenTargets::of(edenInputs(9).state, false).sunLift, -60);
    EXPECT_EQ(EdenTargets::of(edenInputs(0).state, true).word, 1);
}

TEST(EdenTargets, SettledAtBeatFiveGrowsBothTreesAtOnce)
{
    const EdenValues v = edenSettled(5);
    EXPECT_EQ(v.treeOfLife, 1);
    EXPECT_EQ(v.treeOfKnowledge, 1);
    EXPECT_EQ(v.farPlants.size(), 8u);
    EXPECT_EQ(v.nearPlants.size(), 17u);
    EXPECT_EQ(v.flowerGrowth.size(), 24u);
    EXPECT_EQ(v.flowers, 0);
}

// Beat 2 is applied as long finished, so what moves after T comes from beat 3 alone. Each plant
// has its own delay, and the land counts as settled when the latest one has finished.
TEST(EdenTimeline, GardenRisesFarFirstAndLandSettlesAfterTheLastPlant)
{
    EdenTimeline timeline;
    timeline.apply(edenInputs(2), kSceneSettledTime);
    const double T = 100;
    timeline.apply(edenInputs(3), T);
    const auto &timed = timeline.timed();
    EXPECT_EQ(timed.farPlants.front().start + timed.farPlants.front().delay, T);
    EXPECT_DOUBLE_EQ(timed.nearPlants.back().start + timed.nearPlants.back().delay, T + 0.75);
    // The largest delay is not at the end of the list: entry 7 waits 0.79 against 0.75 for the
    // last entry. Settling is therefore 0.79 + 1.5 = 2.29 after T, and taking the back entry would
    // end 0.04 too early.
    EXPECT_DOUBLE_EQ(timed.nearPlants[7].start + timed.nearPlants[7].delay, T + 0.79) << "the last near shrub";
    EXPECT_GE(timeline.landSettledAt(), T + 0.79 + 1.5);
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), T + 2.29);

    // The growing curve overshoots a little before it settles, and is not clamped.
    double peak = 0;
    for (double t = T; t <= T + 2; t += 0.02) {
        peak = std::max(peak, timeline.valuesAt(t)->farPlants.front());
    }
    // The peak must pass 1 but stay under 1.1, so clamping growth to 1 would fail here. Once the
    // time is up the value is exactly 1 again.
    EXPECT_GT(peak, 1.0);
    EXPECT_LT(peak, 1.1);
    EXPECT_EQ(timeline.valuesAt(T + 3)->nearPlants.back(), 1);
}

// landSettledAt tells when the land stops changing, so animations of the light, sun or word must
// not push it later.
TEST(EdenTimeline, LandSettlesOnlyOnWhatTheLandLayersDraw)
{
    EdenTimeline timeline;
    timeline.apply(edenInputs(1), 50);
    EXPECT_EQ(timeline.landSettledAt(), kSceneSettledTime) << "light and sun are not land";
    timeline.apply(edenInputs(1, {}, true), 60);
    EXPECT_EQ(timeline.landSettledAt(), kSceneSettledTime) << "nor is the word";
    timeline.apply(edenInputs(6), 70);
    // Green 2.6, plants 1.6 + 0.79, river reach 2.4, the tree of knowledge 0.45 + 1.5;
    // the birds' 2.0 from 70 would not reach further in any case.
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 72.6);
    // The flowers open at this beat, and the last one waits 1.15 before growing for 1.5, which
    // gives 82.65.
    timeline.apply(edenInputs(7), 80);
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 80 + 1.15 + 1.5) << "the last flower";
}

TEST(EdenTimeline, TreesGrowFourTenthsApartAndTheRiverUnrolls)
{
    EdenTimeline timeline;
    timeline.apply(edenInputs(4), kSceneSettledTime);
    timeline.apply(edenInputs(5), 10);
    const auto &timed = timeline.timed();
    EXPECT_EQ(timed.treeOfLife.delay, 0.05);
    EXPECT_EQ(timed.treeOfKnowledge.delay, 0.45);
    EXPECT_EQ(timed.treeOfKnowledge.duration, 1.5);
    // At 10.4 the tree of life has been growing for 0.35, while the tree of knowledge does not
    // start until 10.45 and must still be exactly 0.
    const auto early = timeline.valuesAt(10.4);
    EXPECT_GT(early->treeOfLife, 0);
    EXPECT_EQ(early->treeOfKnowledge, 0);
    EXPECT_EQ(early->riverReach, 1) << "settled from the earlier beat";

    // A fresh timeline rests at beat 0, so the river unrolls from 0 and the sun leaves from 18.
    // Time 1.2 is half of the river's 2.4, and 1.4 is the midpoint of the sun's longer move, hence
    // 0.5 in both curves.
    EdenTimeline river;
    river.apply(edenInputs(4), 0);
    EXPECT_EQ(river.timed().riverReach.duration, 2.4);
    EXPECT_NEAR(river.valuesAt(1.2)->riverReach, StoryCurves::unrolling().transform(0.5), 1e-12);
    EXPECT_NEAR(river.valuesAt(1.4)->sunLift, 18 + (-46 - 18) * StoryCurves::rising().transform(0.5), 1e-9);
}

// One record is kept, for the last time asked. Any other time replaces it, however close, and an
// apply must drop it too, or a caller asking again for the same moment would see the old targets.
TEST(EdenTimeline, ValuesAreKeptForExactlyTheSameTimeUntilTheNextApply)
{
    EdenTimeline timeline;
    timeline.apply(edenInputs(3), 0);
    const auto first = timeline.valuesAt(0.5);
    EXPECT_EQ(timeline.valuesAt(0.5), first);
    EXPECT_NE(timeline.valuesAt(0.5000001), first);
    const auto again = timeline.valuesAt(0.5);
    // Only the missed set differs and the time is the same 0.5, so nothing but the apply itself
    // can make the record stale. No time has passed since, so the plants' strength has not yet
    // come down to 0.5.
    timeline.apply(edenInputs(3, {3}), 0.5);
    const auto after = timeline.valuesAt(0.5);
    EXPECT_NE(after, again);
    EXPECT_TRUE(after->plantsFaded) << "faded flags follow the targets at once";
    EXPECT_GT(after->plants, 0.5) << "while the level eases";
}

// kSceneSettledTime lies far enough before 0 that delays and durations have run out by the first
// frame, so a scene opened midway does not replay its growth.
TEST(EdenTimeline, ShowsTheBeatAtOnceWhenAppliedLongAgo)
{
    EdenTimeline timeline;
    timeline.apply(edenInputs(5), kSceneSettledTime);
    const auto now = timeline.valuesAt(0);
    const EdenValues settled = edenSettled(5);
    EXPECT_EQ(now->treeOfLife, 1);
    EXPECT_EQ(now->riverReach, 1);
    EXPECT_EQ(now->sunLift, settled.sunLift);
    EXPECT_EQ(now->farPlants, settled.farPlants);
    EXPECT_EQ(now->nearPlants, settled.nearPlants);
    EXPECT_EQ(now->flowerGrowth, settled.flowerGrowth);
    EXPECT_EQ(now->warmGlow, settled.warmGlow);
    EXPECT_LT(timeline.landSettledAt(), 0) << "the land is settled from the first frame";
}

TEST(EdenTimeline, SameInputsRestartNothingAndARestartAnimatesBack)
{
    EdenTimeline timeline;
    timeline.apply(edenInputs(4), 10);
    const double midway = timeline.valuesAt(11)->riverReach;
    // Had this restarted the river, its start would read 11 and the value at 11 would jump.
    timeline.apply(edenInputs(4), 11);
    EXPECT_EQ(timeline.timed().riverReach.start, 10);
    EXPECT_EQ(timeline.valuesAt(11)->riverReach, midway);
    EXPECT_EQ(timeline.valuesAt(11)->farPlants, timeline.valuesAt(11)->farPlants);

    // Going back to beat 0 runs the same animations in reverse. The river had finished at 12.4, so
    // it leaves from 1, and plants keep their staggered delays while shrinking.
    timeline.apply(edenInputs(0), 20);
    const auto &timed = timeline.timed();
    EXPECT_EQ(timed.riverReach.from, 1);
    EXPECT_EQ(timed.riverReach.to, 0);
    EXPECT_EQ(timed.riverReach.duration, 2.4);
    EXPECT_EQ(timed.farPlants[3].to, 0);
    EXPECT_EQ(timed.farPlants[3].delay, 0.24);
    EXPECT_EQ(timed.warmGlow.duration, 2.6);
    // This is 23.9, or 3.9 after the restart, later than the 2.4 of the river and the 2.6 of the
    // glow.
    const auto back = timeline.valuesAt(19.9 + 3.0 + 1.0);
    EXPECT_EQ(back->riverReach, 0);
    EXPECT_EQ(back->warmGlow, 0.16);
    EXPECT_EQ(back->sunLift, 18);
}
