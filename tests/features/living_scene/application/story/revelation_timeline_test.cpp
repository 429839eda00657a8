/*
 * Checks how a beat and its missed beats set the light, river, trees, fruit, leaves and stars, and
 * how these change over time. Fixed targets are read through RevelationTargets without a clock.
 * Timed checks apply the old beat at kSceneSettledTime and then the new one at a real time, so
 * that only the difference between the two beats is in motion. The last test covers the falling
 * leaf and the twinkling star, which are plain functions and share no state with the timeline.
 */
#include "features/living_scene/application/story/revelation_timeline.h"

#include "features/living_scene/application/scene_clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

SceneInputs revelationInputs(int beat, QSet<int> missed = {}, bool word = false)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    inputs.state.answered = beat;
    inputs.showWord = word;
    return inputs;
}

// Skips the timeline, so a failure here points to the targets and not to curves or delays.
RevelationValues revelationSettled(int beat, QSet<int> missed = {})
{
    return RevelationTargets::of(revelationInputs(beat, std::move(missed)).state, false).toValues();
}

bool revelationBoth(const std::vector<double> &pair, double value)
{
    // The size test comes first and stops the expression early, so a pair of the wrong length
    // fails instead of being read out of bounds.
    return pair.size() == 2 && pair[0] == value && pair[1] == value;
}

bool revelationAnyFaded(const RevelationValues &v)
{
    return v.lightFaded || v.riverFaded || v.lifeTreesFaded || v.bankTreesFaded || v.fruitFaded || v.leavesFaded || v.starsFaded;
}

} // namespace

TEST(RevelationTargets, BeatZeroIsTheCityAloneAndBeatSevenEverythingAtOnce)
{
    RevelationTimeline fresh;
    const RevelationValues start = *fresh.valuesAt(0);
    // The light is the one level checked here that does not start at 0, which is why it is left
    // out of the sum below.
    EXPECT_EQ(start.light, 0.35);
    EXPECT_EQ(start.shafts + start.riverReach + start.river + start.fruit + start.leaves + start.stars + start.word, 0);
    EXPECT_TRUE(revelationBoth(start.lifeTrees, 0) && revelationBoth(start.bankTrees, 0));
    EXPECT_FALSE(revelationAnyFaded(start));

    RevelationTimeline timeline;
    // Goes through apply and not through revelationSettled, so it also shows that a beat applied
    // at the settled time is complete by time 0.
    timeline.apply(revelationInputs(7), kSceneSettledTime);
    const RevelationValues full = *timeline.valuesAt(0);
    EXPECT_EQ(full.light, 1);
    EXPECT_EQ(full.shafts, 1);
    EXPECT_EQ(full.riverReach, 1);
    EXPECT_EQ(full.river, 1);
    EXPECT_TRUE(revelationBoth(full.lifeTrees, 1) && revelationBoth(full.bankTrees, 1));
    EXPECT_EQ(full.fruit, 1);
    EXPECT_EQ(full.leaves, 1);
    EXPECT_EQ(full.stars, 1);
    EXPECT_FALSE(revelationAnyFaded(full));
}

TEST(RevelationTargets, MissedBeatsBringTheirElementsWeakerAndWashedOut)
{
    struct Row
    {
        int missed;
        double RevelationValues::*level;
        double reduced;
        bool RevelationValues::*faded;
    };
    // Beats 2 and 3 have no row because missing them lowers no level: the trees reach full size
    // and only their colours fade. The loop further down checks them.
    const Row rows[] = {
        {1, &RevelationValues::river, 0.7, &RevelationValues::riverFaded},
        {4, &RevelationValues::fruit, 0.6, &RevelationValues::fruitFaded},
        {5, &RevelationValues::leaves, 0.35, &RevelationValues::leavesFaded},
        {6, &RevelationValues::light, 0.6, &RevelationValues::lightFaded},
        {7, &RevelationValues::stars, 0.3, &RevelationValues::starsFaded},
    };
    for (const Row &row : rows) {
        const RevelationValues v = revelationSettled(7, {row.missed});
        EXPECT_EQ(v.*row.level, row.reduced) << "beat " << row.missed;
        EXPECT_TRUE(v.*row.faded) << "beat " << row.missed;
    }
    // Missing beat 6 weakens two levels by different amounts: light goes to 0.6 and shafts to 0.5.
    const RevelationValues light = revelationSettled(6, {6});
    EXPECT_EQ(light.shafts, 0.5);
    EXPECT_FALSE(light.riverFaded || light.lifeTreesFaded || light.bankTreesFaded || light.fruitFaded || light.leavesFaded)
        << "earlier elements keep their full colours";
    EXPECT_EQ(light.river, 1);
    EXPECT_EQ(revelationSettled(7, {1}).riverReach, 1) << "a missed river still unrolls all the way";

    for (const int beat : {2, 3}) {
        const RevelationValues trees = revelationSettled(7, {beat});
        EXPECT_TRUE(revelationBoth(trees.lifeTrees, 1) && revelationBoth(trees.bankTrees, 1)) << "missed beat " << beat << " still grows";
        // Each flag must follow its own beat, so missing beat 2 fades the life trees and leaves
        // the bank trees alone, and the other way round for beat 3.
        EXPECT_EQ(trees.lifeTreesFaded, beat == 2);
        EXPECT_EQ(trees.bankTreesFaded, beat == 3);
    }
    EXPECT_FALSE(revelationAnyFaded(revelationSettled(3, {4, 5, 6, 7}))) << "a missed beat above the current one fades nothing";
}

TEST(RevelationTimeline, EachPairOfTreesGrowsFifteenHundredthsApartPastFullSize)
{
    for (const int beat : {2, 3}) {
        RevelationTimeline timeline;
        // Settling the beat before leaves this pair at size 0 with nothing moving, so the growth
        // measured below comes from the second apply alone.
        timeline.apply(revelationInputs(beat - 1), kSceneSettledTime);
        timeline.apply(revelationInputs(beat), 5.0);
        const auto &pair = beat == 2 ? timeline.timed().lifeTrees : timeline.timed().bankTrees;
        EXPECT_EQ(pair[0].delay, 0);
        EXPECT_EQ(pair[1].delay, 0.15);
        for (const TimedValue &tree : pair) {
            double peak = 0;
            for (double t = 0; t <= 1.5; t += 0.01) {
                // Time is counted from the end of each tree's own delay, so the second tree is
                // sampled from 5.15 to 6.65.
                peak = std::max(peak, tree.at(5.0 + tree.delay + t));
            }
            EXPECT_GT(peak, 1.0) << "overshoots slightly";
            EXPECT_LT(peak, 1.1);
            EXPECT_NEAR(tree.at(5.0 + tree.delay + 1.5), 1, 1e-9);
        }
    }
}

TEST(RevelationTimeline, LandSettlesOnTheRiverTheNearTreesAndTheFruitOnly)
{
    struct Row
    {
        int from, to;
        double settles;
    };
    // An entry of -1 marks a step that leaves the land untouched. For the near trees the later end
    // counts: the first stops at 11.5 and the second at 10 + 0.15 + 1.5 = 11.65.
    const Row rows[] = {
        {0, 1, 10 + 2.4}, // the river unrolls
        {1, 2, -1}, // the far trees grow in the glow layer
        {2, 3, 10 + 0.15 + 1.5}, // the second near tree
        {3, 4, 10 + 1.6}, // the fruit
        {4, 5, -1}, // leaves
        {5, 6, -1}, // light and shafts
        {6, 7, -1}, // stars
    };
    for (const Row &row : rows) {
        RevelationTimeline timeline;
        timeline.apply(revelationInputs(row.from), kSceneSettledTime);
        timeline.apply(revelationInputs(row.to), 10.0);
        // Only the sign matters for the -1 rows; the timeline may report any time before 0.
        if (row.settles < 0) {
            EXPECT_LT(timeline.landSettledAt(), 0) << row.from << " to " << row.to << ": the land was settled long ago";
        } else {
            EXPECT_DOUBLE_EQ(timeline.landSettledAt(), row.settles) << row.from << " to " << row.to;
        }
    }
}

TEST(RevelationTimeline, ARestartShrinksTheTreesRollsTheRiverBackAndDimsTheLight)
{
    RevelationTimeline timeline;
    timeline.apply(revelationInputs(7), kSceneSettledTime);
    timeline.apply(revelationInputs(0), 30.0);
    const RevelationTimeline::Timed &v = timeline.timed();
    EXPECT_EQ(v.lifeTrees[1].delay, 0.15);
    EXPECT_EQ(v.bankTrees[1].delay, 0.15);
    EXPECT_NEAR(v.bankTrees[1].at(30.15), 1, 1e-9) << "the second tree waits its delay before shrinking";
    EXPECT_EQ(v.riverReach.duration, 2.4);
    // 31.2 is halfway through the 2.4 seconds from 30.0, so the river must be partly rolled back.
    EXPECT_GT(v.riverReach.at(31.2), 0);
    EXPECT_LT(v.riverReach.at(31.2), 1);
    // The light returns to its level at beat 0, which is 0.35 and not darkness.
    EXPECT_EQ(v.light.to, 0.35);
    // 40 is well past the river's end at 32.4, so the exact end values can be compared.
    const auto end = timeline.valuesAt(40);
    EXPECT_EQ(end->light, 0.35);
    EXPECT_TRUE(revelationBoth(end->lifeTrees, 0) && revelationBoth(end->bankTrees, 0));
    EXPECT_EQ(end->riverReach, 0);
    EXPECT_EQ(timeline.valuesAt(40), end) << "kept for the same time";
}

TEST(RevelationArithmetic, LeavesFallInTwoContinuousHalvesAndStarsTwinkleAboutHalfway)
{
    // Reads the fall just before and exactly at the seam between its halves. Both must give 14,
    // 110 and 160, or the leaf would jump in the middle of its fall.
    const LeafFall before = leafFall(0.5 - 1e-12);
    const LeafFall after = leafFall(0.5);
    EXPECT_NEAR(before.dx, 14, 1e-6);
    EXPECT_NEAR(before.dy, 110, 1e-6);
    EXPECT_NEAR(before.angle, 160, 1e-6);
    EXPECT_DOUBLE_EQ(after.dx, 14);
    EXPECT_DOUBLE_EQ(after.dy, 110);
    EXPECT_DOUBLE_EQ(after.angle, 160);
    const LeafFall start = leafFall(0);
    EXPECT_EQ(start.dx + start.dy + start.angle + start.alpha, 0);
    EXPECT_NEAR(leafFall(0.12).alpha, 0.9, 1e-9) << "faded in over the first 12 %";
    // The end is approached from just below 1: the second half has carried the leaf from 14 to -8
    // sideways and from 110 to 230 down while it fades out.
    const LeafFall last = leafFall(1 - 1e-12);
    EXPECT_NEAR(last.dx, -8, 1e-6);
    EXPECT_NEAR(last.dy, 230, 1e-6);
    EXPECT_NEAR(last.angle, 340, 1e-6);
    EXPECT_NEAR(last.alpha, 0, 1e-6);

    // A still star takes the middle of both ranges: (0.6 + 1.15) / 2 = 0.875 for scale and (0.2 +
    // 1.0) / 2 = 0.6 for alpha.
    const SparkleTwinkle still = sparkleTwinkle(2.6, 0, 1.3, false);
    EXPECT_DOUBLE_EQ(still.scale, 0.875);
    EXPECT_DOUBLE_EQ(still.alpha, 0.6);
    const SparkleTwinkle low = sparkleTwinkle(2.6, 0, 0, true);
    EXPECT_DOUBLE_EQ(low.scale, 0.6);
    EXPECT_DOUBLE_EQ(low.alpha, 0.2);
    // The 2.6 seconds cover the way from lowest to highest, so the star is at its brightest here
    // and not back where it began.
    const SparkleTwinkle high = sparkleTwinkle(2.6, 0, 2.6, true);
    EXPECT_DOUBLE_EQ(high.scale, 1.15);
    EXPECT_DOUBLE_EQ(high.alpha, 1.0);
}
