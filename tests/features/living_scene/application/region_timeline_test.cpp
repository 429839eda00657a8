/*
 * Checks the region scene's values at two levels: the resting targets for a given beat and set of
 * missed beats, and the timeline that animates between them. Each apply compares new targets with
 * the current ones and restarts the values whose target changed, while the others keep their start
 * time. Reads evaluate the curves at a given time and hand back the same kept object until the
 * time changes or apply is called. Expected numbers are worked out from start, delay and duration,
 * so changing a duration affects several checks at once.
 */
#include "features/living_scene/application/region_timeline.h"

#include "features/living_scene/application/scene_clock.h"
#include "utils/curves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Mirrors the beat into answered, so the missed set is the one thing that varies between states of
// the same beat.
SceneState regionTimelineState(int beat, QSet<int> missed = {})
{
    SceneState state;
    state.beat = beat;
    state.missed = std::move(missed);
    state.answered = beat;
    return state;
}

} // namespace

TEST(RegionTargets, FollowTheBeatsAndTheMissedOnes)
{
    const RegionTargets start = RegionTargets::of(regionTimelineState(0));
    EXPECT_EQ(start.light, 0.16);
    EXPECT_EQ(start.sun, 0.55);
    EXPECT_EQ(start.sunLift, 18) << "below its rest";
    EXPECT_EQ(start.farGreen, 0);
    EXPECT_EQ(start.midGreen, 0);
    EXPECT_EQ(start.nearGreen, 0);
    EXPECT_EQ(start.mist, 0.95);
    EXPECT_EQ(start.motes, 0) << "the motes drift white";
    EXPECT_EQ(start.birds, 0);
    EXPECT_EQ(start.rays, 0);
    EXPECT_FALSE(
        start.lightFaded || start.sunFaded || start.farFaded || start.midFaded || start.nearFaded || start.birdsFaded || start.raysFaded);
    // The cast compares the numeric fields without the fade flags. The defaults of RegionFields
    // must stay equal to the beat-0 targets, or a timeline that has not been applied yet would
    // show something else.
    EXPECT_EQ(static_cast<const RegionFields &>(start), RegionFields{}) << "a new timeline rests at beat 0";

    // Each ridge has its own beat: far at 2, mid at 3, near at 4. Missing beat 2 weakens the far
    // ridge to 0.38 but leaves the mid ridge at full green.
    const RegionTargets farMissed = RegionTargets::of(regionTimelineState(3, {2}));
    EXPECT_EQ(farMissed.farGreen, 0.38);
    EXPECT_TRUE(farMissed.farFaded);
    EXPECT_EQ(farMissed.midGreen, 1);
    EXPECT_FALSE(farMissed.midFaded);
    EXPECT_EQ(farMissed.nearGreen, 0);
    EXPECT_EQ(farMissed.light, 0.92);
    EXPECT_EQ(farMissed.sun, 1);

    const RegionTargets lightMissed = RegionTargets::of(regionTimelineState(1, {1}));
    EXPECT_EQ(lightMissed.light, 0.5);
    EXPECT_EQ(lightMissed.sun, 0.5);
    EXPECT_TRUE(lightMissed.lightFaded);
    EXPECT_TRUE(lightMissed.sunFaded);

    const RegionTargets mistMissed = RegionTargets::of(regionTimelineState(5, {5}));
    // Mist thins from 0.95 to 0.5 at beat 5, and to just 0.75 when that beat is missed.
    EXPECT_EQ(mistMissed.mist, 0.75);
    EXPECT_EQ(mistMissed.motes, 0) << "the motes stay white";
    EXPECT_EQ(RegionTargets::of(regionTimelineState(5)).mist, 0.5);
    EXPECT_EQ(RegionTargets::of(regionTimelineState(5)).motes, 1) << "gold at beat 5";

    // Rays belong to beat 7 and birds to beat 6, and each falls back to its own weaker value, 0.5
    // and 0.3.
    const RegionTargets raysMissed = RegionTargets::of(regionTimelineState(7, {6, 7}));
    EXPECT_EQ(raysMissed.rays, 0.5);
    EXPECT_TRUE(raysMissed.raysFaded);
    EXPECT_EQ(raysMissed.birds, 0.3);
    EXPECT_TRUE(raysMissed.birdsFaded);
    EXPECT_EQ(RegionTargets::of(regionTimelineState(7)).rays, 1);
    EXPECT_EQ(RegionTargets::of(regionTimelineState(6)).birds, 1);

    // A mark on a beat not yet reached fades nothing.
    EXPECT_FALSE(RegionTargets::of(regionTimelineState(1, {4})).nearFaded);

    // The sun climbs a little with every beat, missed or not.
    const double lifts[] = {18, -30, -36, -42, -46, -50, -54, -60};
    for (int beat = 0; beat <= 7; ++beat) {
        EXPECT_EQ(RegionTargets::of(regionTimelineState(beat)).sunLift, lifts[beat]) << beat;
        EXPECT_EQ(RegionTargets::of(regionTimelineState(beat, {1, 2, 3, 4, 5, 6, 7})).sunLift, lifts[beat]) << beat;
    }
}

TEST(RegionTimeline, AnimatesEachValueOnItsOwnCurveAndTime)
{
    RegionTimeline timeline;
    // Starts from a finished beat 3, so the next apply animates from known resting values.
    timeline.apply(regionTimelineState(3), kSceneSettledTime);
    auto settled = timeline.valuesAt(0);
    EXPECT_EQ(settled->sunLift, -42);
    EXPECT_EQ(settled->midGreen, 1);
    EXPECT_EQ(settled->wordProgress(), 0);

    timeline.apply(regionTimelineState(4), 10);
    const TimedValue &lift = timeline.timed().sunLift;
    EXPECT_EQ(lift.from, -42);
    EXPECT_EQ(lift.to, -46);
    EXPECT_EQ(lift.start, 10);
    EXPECT_EQ(lift.duration, 2.8);
    EXPECT_EQ(lift.delay, 0);
    const Curve sunCurve = Curve::cubic(0.22, 0.8, 0.3, 1.0);
    // 0.7 of 2.8 seconds is a quarter of the way, and the lift travels 4 units from -42 to -46.
    EXPECT_NEAR(timeline.valuesAt(10.7)->sunLift, -42 - 4 * sunCurve.transform(0.25), 1e-9);

    const TimedValue &near = timeline.timed().nearGreen;
    EXPECT_EQ(near.duration, 2.6);
    // 1.3 of 2.6 seconds is half way. The green runs from 0 to 1, so the curve's output is the
    // value itself.
    EXPECT_NEAR(timeline.valuesAt(11.3)->nearGreen, Curves::ease().transform(0.5), 1e-9);
    EXPECT_EQ(timeline.valuesAt(12.6)->nearGreen, 1);
    EXPECT_EQ(timeline.timed().midGreen.start, kSceneSettledTime) << "an unchanged target keeps running";
    // 10 + 2.6. The sun's lift runs on until 12.8, so it does not count towards the land being
    // settled.
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 12.6);

    // The other durations.
    timeline.apply(regionTimelineState(7), 20);
    EXPECT_EQ(timeline.timed().mist.duration, 3);
    EXPECT_EQ(timeline.timed().motes.duration, 2);
    EXPECT_EQ(timeline.timed().birds.duration, 2);
    EXPECT_EQ(timeline.timed().rays.duration, 2.4);
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 12.6) << "the land did not move again";
}

TEST(RegionTimeline, KeepsRunningValuesAndItsLastAnswer)
{
    RegionTimeline timeline;
    EXPECT_EQ(timeline.landSettledAt(), kSceneSettledTime);
    const SceneState farMissed = regionTimelineState(3, {2});
    timeline.apply(regionTimelineState(2, {2}), 5);
    timeline.apply(farMissed, 6);
    EXPECT_EQ(timeline.timed().farGreen.start, 5);
    // The far ridge started at 5 and ends at 7.6; the mid ridge started at 6 and ends at 8.6, so
    // the later end is reported.
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 6 + 2.6) << "the mid ridge started last";

    // The same inputs again restart nothing.
    const RegionTimedValues before = timeline.timed();
    timeline.apply(farMissed, 7);
    const RegionTimedValues &after = timeline.timed();
    for (const auto member : {&RegionTimedValues::light, &RegionTimedValues::sun, &RegionTimedValues::sunLift, &RegionTimedValues::farGreen,
             &RegionTimedValues::midGreen, &RegionTimedValues::nearGreen, &RegionTimedValues::mist, &RegionTimedValues::motes,
             &RegionTimedValues::birds, &RegionTimedValues::rays}) {
        EXPECT_EQ((after.*member).start, (before.*member).start);
        // Checking from as well as start catches a value that was re-based on its half-way
        // position.
        EXPECT_EQ((after.*member).from, (before.*member).from);
    }
    EXPECT_DOUBLE_EQ(timeline.landSettledAt(), 6 + 2.6);

    const auto first = timeline.valuesAt(6.5);
    EXPECT_EQ(timeline.valuesAt(6.5), first) << "the same time answers the kept values";
    EXPECT_TRUE(first->farFaded);
    // A different time replaces the kept values, so this is another object.
    EXPECT_NE(timeline.valuesAt(6.6), first);
    const auto kept = timeline.valuesAt(6.6);
    timeline.apply(farMissed, 7);
    EXPECT_NE(timeline.valuesAt(6.6), kept) << "apply drops the kept values";
    // Here the contents are compared. The apply at 7 restarted nothing, so reading the earlier
    // time 6.6 still gives the same numbers.
    EXPECT_EQ(*timeline.valuesAt(6.6), *kept) << "and answers the same again";
}
