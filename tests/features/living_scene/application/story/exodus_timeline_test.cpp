/*
 * Checks the Exodus scene in two layers: the resting targets for a beat with its missed set, and
 * the timeline that eases towards them. The tests apply inputs at chosen times and then read
 * values midway and at the end of each animation. They also follow landSettledAt, which moves with
 * the walls and ground but not with the wind, crest or dawn.
 */
#include "features/living_scene/application/story/exodus_timeline.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/story/story_beats.h"

#include <gtest/gtest.h>

namespace {

SceneInputs exodusInputs(int beat, QSet<int> missed = {}, bool word = false)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    inputs.state.answered = beat;
    inputs.showWord = word;
    return inputs;
}

// Gives the resting values directly, with no timeline or easing involved; unlike the Eden scene,
// no element counts are needed.
ExodusValues exodusSettled(int beat, QSet<int> missed = {})
{
    return ExodusTargets::of(exodusInputs(beat, std::move(missed)).state, false).toValues();
}

} // namespace

TEST(ExodusTimeline, ANewSceneRestsAtNightWithTheCrestLit)
{
    ExodusTimeline timeline;
    // The first pass reads a timeline that was never given inputs, the second one that had beat 0
    // applied long ago. Both must look alike, and since beat 0 changes nothing the land's settling
    // time stays put.
    for (const double now : {0.0, kSceneSettledTime}) {
        if (now == kSceneSettledTime) {
            timeline.apply(exodusInputs(0), now);
        }
        const auto v = timeline.valuesAt(5);
        EXPECT_EQ(v->crest, 1);
        EXPECT_EQ(v->wind, 0);
        EXPECT_EQ(v->walls, 0);
        EXPECT_EQ(v->ground, 0);
        EXPECT_EQ(v->pathLight, 0);
        EXPECT_EQ(v->dawn, 0);
        EXPECT_EQ(v->wordProgress(), 0);
    }
    EXPECT_EQ(timeline.landSettledAt(), kSceneSettledTime);
}

TEST(ExodusTargets, FollowTheBeatsAndWeakenMissedOnes)
{
    // Rows are filled by position, so the order of these doubles has to match the columns below.
    struct Row
    {
        int beat;
        QSet<int> missed;
        double wind, walls, ground, crest, pathLight, dawn;
    };
    // Each miss among beats 2 to 5 takes 0.45 / 4 from the crest: two misses leave 1 - 0.225 =
    // 0.775 and four leave 0.55. Walls and ground ignore misses, while wind, path light and dawn
    // drop for their own beat.
    const std::vector<Row> rows{
        {0, {}, 0, 0, 0, 1, 0, 0},
        {1, {}, 1, 0, 0, 1, 0, 0},
        {1, {1}, 0.35, 0, 0, 1, 0, 0},
        {2, {}, 1, 0.28, 0.3, 1, 0, 0},
        {3, {}, 1, 0.52, 0.55, 1, 0, 0},
        {4, {}, 1, 0.74, 0.8, 1, 0, 0},
        {5, {2, 4}, 1, 0.9, 1, 0.775, 0, 0},
        {5, {2, 3, 4, 5}, 1, 0.9, 1, 0.55, 0, 0},
        {6, {6}, 1, 0.95, 1, 1, 0.5, 0},
        {7, {7}, 1, 1.0, 1, 1, 1, 0.5},
        {7, {}, 1, 1.0, 1, 1, 1, 1},
        // Beats missed above the current beat change nothing yet.
        {3, {4, 5, 6, 7}, 1, 0.52, 0.55, 1, 0, 0},
    };
    for (const Row &row : rows) {
        const ExodusValues v = exodusSettled(row.beat, row.missed);
        SCOPED_TRACE(row.beat);
        EXPECT_DOUBLE_EQ(v.wind, row.wind);
        EXPECT_DOUBLE_EQ(v.walls, row.walls);
        EXPECT_DOUBLE_EQ(v.ground, row.ground);
        EXPECT_DOUBLE_EQ(v.crest, row.crest);
        EXPECT_DOUBLE_EQ(v.pathLight, row.pathLight);
        EXPECT_DOUBLE_EQ(v.dawn, row.dawn);
    }
    EXPECT_EQ(ExodusTargets::of(exodusInputs(2).state, true).word, 1);
}

TEST(ExodusTimeline, EasesEachValueWithItsCurveAndDuration)
{
    ExodusTimeline timeline;
    timeline.apply(exodusInputs(0), kSceneSettledTime);
    // The wind takes 2 to reach its missed strength of 0.35, so 11 is the midpoint and 12 the
    // exact end.
    timeline.apply(exodusInputs(1, {1}), 10);
    EXPECT_EQ(timeline.valuesAt(10)->wind, 0);
    EXPECT_NEAR(timeline.valuesAt(11)->wind, 0.35 * Curves::ease().transform(0.5), 1e-12);
    EXPECT_EQ(timeline.valuesAt(12)->wind, 0.35);

    timeline.apply(exodusInputs(2, {1}), 20);
    // Walls and ground share a duration of 3 but not a curve, so their midpoints differ while both
    // end at 23.
    EXPECT_NEAR(timeline.valuesAt(21.5)->walls, 0.28 * StoryCurves::rising().transform(0.5), 1e-12);
    EXPECT_NEAR(timeline.valuesAt(21.5)->ground, 0.3 * Curves::ease().transform(0.5), 1e-12);
    EXPECT_EQ(timeline.valuesAt(23)->walls, 0.28);
    EXPECT_EQ(timeline.valuesAt(23)->ground, 0.3);
    EXPECT_EQ(timeline.timed().walls.duration, 3);
    EXPECT_EQ(timeline.landSettledAt(), 23);
    EXPECT_EQ(timeline.valuesAt(21.5), timeline.valuesAt(21.5)) << "one record per time";

    timeline.apply(exodusInputs(3, {1, 3}), 30);
    EXPECT_EQ(timeline.timed().crest.duration, 1.5);
    // The crest is done after 1.5. Its one counted miss is beat 3, as beat 1 weakens the wind
    // instead, leaving 0.8875.
    EXPECT_NEAR(timeline.valuesAt(31.5)->crest, 1 - 0.45 / 4, 1e-12);
    timeline.apply(exodusInputs(3, {1, 3}, true), 40);
    EXPECT_EQ(timeline.valuesAt(42.4)->wordProgress(), 1);
    EXPECT_LT(timeline.valuesAt(41)->wordProgress(), 1);
}

TEST(ExodusTimeline, SameInputsStartNothingAndLateSkyChangesKeepTheLandSettled)
{
    ExodusTimeline timeline;
    timeline.apply(exodusInputs(5), 0);
    // Taken as a copy, so the starts noted here cannot change with the next apply.
    const ExodusTimeline::Timed before = timeline.timed();
    timeline.apply(exodusInputs(5), 1.2);
    EXPECT_EQ(timeline.timed().walls.start, before.walls.start);
    EXPECT_EQ(timeline.timed().wind.start, before.wind.start);
    EXPECT_EQ(timeline.landSettledAt(), 3);

    // A wrong answer recorded on beats 1 and 2 changes only the wind and the crest.
    timeline.apply(exodusInputs(5, {1, 2}), 50);
    EXPECT_EQ(timeline.timed().wind.start, 50);
    EXPECT_EQ(timeline.timed().crest.start, 50);
    EXPECT_EQ(timeline.landSettledAt(), 3);

    // The walls still rise from 0.9 to 1 at this beat, so the land moves again until 60 + 3. The
    // miss added at 100 touches the dawn alone and leaves that time standing.
    timeline.apply(exodusInputs(7, {1, 2}), 60);
    EXPECT_EQ(timeline.landSettledAt(), 63);
    timeline.apply(exodusInputs(7, {1, 2, 7}), 100);
    EXPECT_EQ(timeline.timed().dawn.start, 100);
    EXPECT_EQ(timeline.landSettledAt(), 63) << "the dawn is not land";
}
