/*
 * Checks that a beat number and a set of missed beats become the right picture levels, and that
 * these levels move at the right times. The settled checks go from a state through PsalmTargets
 * straight to values, with no clock. Where a change of beat is timed, the old beat is applied at
 * kSceneSettledTime first, so its transitions are long over, and the new beat follows at a real
 * time; without that first call the change would start from the rest at beat 0. The pose checks
 * use no timeline, only functions of period, phase and time.
 */
#include "features/living_scene/application/story/psalm_timeline.h"

#include "features/living_scene/application/scene_clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

SceneInputs psalmInputs(int beat, QSet<int> missed = {}, bool word = false)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    // answered follows beat, so tests built on this helper vary only the beat, the misses and the
    // word.
    inputs.state.answered = beat;
    inputs.showWord = word;
    return inputs;
}

PsalmValues psalmSettled(int beat, QSet<int> missed = {})
{
    return PsalmTargets::of(psalmInputs(beat, std::move(missed)).state, false).toValues();
}

bool psalmAllSheep(const std::vector<double> &sheep, double value)
{
    // The size is checked first because all_of is true for an empty list, which would otherwise
    // pass for any value.
    return sheep.size() == 7 && std::all_of(sheep.begin(), sheep.end(), [value](double v) { return v == value; });
}

bool psalmNothingFaded(const PsalmValues &v)
{
    return !v.sunFaded && !v.greenFaded && !v.waterFaded && !v.flockFaded && !v.pathFaded && !v.houseFaded;
}

} // namespace

TEST(PsalmTargets, BeatZeroIsTheDryPastureAndBeatSevenTheWholePicture)
{
    PsalmTimeline fresh;
    const PsalmValues start = *fresh.valuesAt(0);
    EXPECT_EQ(start.sunGlow, 0.16);
    EXPECT_EQ(start.flockTone, 1);
    EXPECT_EQ(start.valleyMist, 0.95);
    // One sum covers seven levels: as long as none is below 0, a single level above 0 fails the
    // check.
    EXPECT_EQ(start.green + start.water + start.pathReveal + start.pathStrength + start.motes + start.house + start.word, 0);
    EXPECT_TRUE(psalmAllSheep(start.sheep, 0));
    EXPECT_TRUE(psalmNothingFaded(start));
    EXPECT_EQ(PsalmTargets::of(SceneState{}, false), fresh.targets()) << "a new timeline rests at beat 0";

    const PsalmValues full = psalmSettled(7);
    EXPECT_EQ(full.sunGlow, 0.92);
    EXPECT_EQ(full.green, 1);
    EXPECT_EQ(full.water, 1);
    EXPECT_EQ(full.flockTone, 1);
    EXPECT_TRUE(psalmAllSheep(full.sheep, 1));
    EXPECT_EQ(full.pathReveal, 1);
    EXPECT_EQ(full.pathStrength, 1);
    // Mist runs against the other levels: it starts at 0.95 and thins to 0.5, so a lower number
    // means further along.
    EXPECT_EQ(full.valleyMist, 0.5);
    EXPECT_EQ(full.motes, 1);
    EXPECT_EQ(full.house, 1);
    EXPECT_TRUE(psalmNothingFaded(full));
}

TEST(PsalmTargets, MissedBeatsBringTheirElementsWeakerAndWashedOut)
{
    // Pointers to members let one loop check a different level and its matching flag in each row.
    struct Row
    {
        int missed;
        double PsalmValues::*level;
        double reduced;
        bool PsalmValues::*faded;
    };
    // Beat 1 has two rows because missing it weakens both the green and the sun. Beats 5 and 6
    // follow different rules and are checked after the loop.
    const Row rows[] = {
        {1, &PsalmValues::green, 0.38, &PsalmValues::greenFaded},
        {1, &PsalmValues::sunGlow, 0.5, &PsalmValues::sunFaded},
        {2, &PsalmValues::water, 0.5, &PsalmValues::waterFaded},
        {3, &PsalmValues::flockTone, 0.5, &PsalmValues::flockFaded},
        {4, &PsalmValues::pathStrength, 0.5, &PsalmValues::pathFaded},
        {7, &PsalmValues::house, 0.5, &PsalmValues::houseFaded},
    };
    for (const Row &row : rows) {
        const PsalmValues v = psalmSettled(7, {row.missed});
        EXPECT_EQ(v.*row.level, row.reduced) << "beat " << row.missed;
        EXPECT_TRUE(v.*row.faded) << "beat " << row.missed;
        // A flag needs its beat both missed and reached: with beat 7 missed, a scene at beat 6
        // still shows no faded house.
        EXPECT_FALSE(psalmSettled(row.missed - 1, {row.missed}).*row.faded) << "not reached yet, never faded";
    }
    const PsalmValues flock = psalmSettled(3, {3});
    EXPECT_TRUE(psalmAllSheep(flock.sheep, 1)) << "a missed flock still grows in";
    // Reveal and strength are separate levels, so a missed beat 4 leaves pathReveal at 1 while
    // pathStrength drops to 0.5.
    EXPECT_EQ(psalmSettled(7, {4}).pathReveal, 1) << "a missed path is still uncovered";
    // A missed valley only keeps a thicker mist; a missed cup brings no motes at all.
    const PsalmValues valley = psalmSettled(7, {5});
    EXPECT_EQ(valley.valleyMist, 0.75);
    EXPECT_TRUE(psalmNothingFaded(valley));
    EXPECT_EQ(psalmSettled(7, {6}).motes, 0);
    // These two lines fix the step exactly: the mist is still 0.95 at beat 4 and thins at beat 5.
    EXPECT_EQ(psalmSettled(5).valleyMist, 0.5);
    EXPECT_EQ(psalmSettled(4).valleyMist, 0.95);
}

TEST(PsalmTimeline, TheFlockGrowsInOneSheepAfterAnotherPastFullSize)
{
    PsalmTimeline timeline;
    timeline.apply(psalmInputs(2), kSceneSettledTime);
    // Each sheep now runs from 10 s plus its delay for 1.5 s; the last, with a delay of 0.65,
    // moves from 10.65 to 12.15.
    timeline.apply(psalmInputs(3), 10.0);
    const auto &sheep = timeline.timed().sheep;
    for (std::size_t i = 0; i < sheep.size(); ++i) {
        EXPECT_EQ(sheep[i].start, 10.0);
        EXPECT_EQ(sheep[i].delay, kPsalmSheepDelays[i]) << i;
        EXPECT_EQ(sheep[i].duration, 1.5);
        // Compared with a tolerance because adding the delay to 10.0 can round to a time a hair
        // after the start.
        EXPECT_NEAR(sheep[i].at(10.0 + kPsalmSheepDelays[i]), 0, 1e-9) << "sheep " << i << " waits for its delay";
        EXPECT_GT(sheep[i].at(10.01 + kPsalmSheepDelays[i]), 0) << "then starts at once";
        double peak = 0;
        // Samples every hundredth of a second to find the highest point, since the curve rises
        // above its target before it comes back to 1.
        for (double t = 0; t <= 1.5; t += 0.01) {
            peak = std::max(peak, sheep[i].at(10.0 + kPsalmSheepDelays[i] + t));
        }
        EXPECT_GT(peak, 1.0) << "sheep " << i << " swells slightly past full size";
        EXPECT_LT(peak, 1.1);
        EXPECT_NEAR(sheep[i].at(10.0 + kPsalmSheepDelays[i] + 1.5), 1, 1e-9) << "and settles at 1";
    }
    EXPECT_EQ(kPsalmSheepDelays.back(), 0.65) << "the seventh starts 0.65 s after the first";
}

TEST(PsalmTimeline, AWrongThirdAnswerStillGrowsTheFlockWhileItsToneEasesToHalf)
{
    PsalmTimeline timeline;
    timeline.apply(psalmInputs(2), kSceneSettledTime);
    timeline.apply(psalmInputs(3, {3}), 4.0);
    EXPECT_EQ(timeline.timed().flockTone.duration, 1.6);
    // The tone runs from 4.0 to 5.6, so 4.8 is halfway in time and must lie strictly between 1 and
    // 0.5.
    const auto mid = timeline.valuesAt(4.8);
    EXPECT_GT(mid->flockTone, 0.5);
    EXPECT_LT(mid->flockTone, 1);
    EXPECT_TRUE(mid->flockFaded) << "the faded colours switch at once";
    // By 6.5 both movements are over: the tone ended at 5.6 and the last sheep at 4.0 + 0.65 + 1.5
    // = 6.15.
    const auto done = timeline.valuesAt(6.5);
    EXPECT_EQ(done->flockTone, 0.5);
    EXPECT_TRUE(psalmAllSheep(done->sheep, 1));
}

TEST(PsalmTimeline, MotesEaseInOverTwoSecondsOnlyForAnUnmissedSixthBeat)
{
    PsalmTimeline missed;
    missed.apply(psalmInputs(5), kSceneSettledTime);
    missed.apply(psalmInputs(6, {6}), 1.0);
    // Sampled during the two seconds and long after, so neither a brief glimpse nor a late arrival
    // of motes would pass.
    EXPECT_EQ(missed.valuesAt(2.0)->motes, 0);
    EXPECT_EQ(missed.valuesAt(9.0)->motes, 0);

    PsalmTimeline reached;
    reached.apply(psalmInputs(5), kSceneSettledTime);
    reached.apply(psalmInputs(6), 1.0);
    EXPECT_GT(reached.valuesAt(2.0)->motes, 0);
    EXPECT_LT(reached.valuesAt(2.0)->motes, 1);
    // With the check at 3.0, this pins the end of the easing to 1.0 + 2.0 seconds.
    EXPECT_LT(reached.valuesAt(2.99)->motes, 1);
    EXPECT_EQ(reached.valuesAt(3.0)->motes, 1);
    EXPECT_LT(reached.landSettledAt(), 0) << "motes never keep the land repainting";
}

TEST(PsalmTimeline, LandSettlesOnTheGreenWaterPathAndHouseOnly)
{
    struct Row
    {
        int from, to;
        double settles;
    };
    // Expected ends are start plus duration, such as 10 + 2.6 = 12.6 for the green. The step from
    // 5 to 6 is not listed because the motes test already covers it.
    const Row rows[] = {
        {0, 1, 10 + 2.6}, // the green
        {1, 2, 10 + 2.0}, // the water
        {2, 3, kSceneSettledTime}, // the flock is in the glow and front layers
        {3, 4, 10 + 2.4}, // the path unrolls
        {4, 5, kSceneSettledTime}, // the valley mist is in the front
        {6, 7, 10 + 2.4}, // the house
    };
    for (const Row &row : rows) {
        PsalmTimeline timeline;
        timeline.apply(psalmInputs(row.from), kSceneSettledTime);
        timeline.apply(psalmInputs(row.to), 10.0);
        // A negative entry only means that the second apply moved nothing in the land, so the sign
        // is checked and not the exact time.
        if (row.settles < 0) {
            EXPECT_LT(timeline.landSettledAt(), 0) << row.from << " to " << row.to << ": settled long ago";
        } else {
            EXPECT_DOUBLE_EQ(timeline.landSettledAt(), row.settles) << row.from << " to " << row.to;
        }
    }
}

TEST(PsalmTimeline, ARestartShrinksTheFlockWithTheSameDelaysAndCoversThePathFromTheTop)
{
    PsalmTimeline timeline;
    timeline.apply(psalmInputs(7), kSceneSettledTime);
    EXPECT_TRUE(psalmAllSheep(timeline.valuesAt(0)->sheep, 1)) << "a new scene shows its beat at once";
    timeline.apply(psalmInputs(0), 20.0);
    const auto &sheep = timeline.timed().sheep;
    for (std::size_t i = 0; i < sheep.size(); ++i) {
        EXPECT_EQ(sheep[i].to, 0);
        EXPECT_EQ(sheep[i].delay, kPsalmSheepDelays[i]);
        // At the end of its own delay a sheep is still full size; the last one stands unchanged
        // until 20.65.
        EXPECT_NEAR(sheep[i].at(20.0 + kPsalmSheepDelays[i]), 1, 1e-9) << "each waits for its own delay";
    }
    const TimedValue &path = timeline.timed().pathReveal;
    EXPECT_EQ(path.duration, 2.4);
    // 21.2 is halfway through the 2.4 seconds that began at 20.0, so the path is partly covered.
    const double half = path.at(21.2);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1) << "the path is covered from its tip down along the unrolling curve";
    EXPECT_EQ(path.at(22.4), 0);

    // The same inputs again restart nothing.
    const TimedValue before = timeline.timed().sheep[6];
    // Sheep 6 is still waiting at 20.5. A repeated apply that restarted it would move its start
    // from 20.0 to 20.5, which the copy taken before the call would show.
    timeline.apply(psalmInputs(0), 20.5);
    EXPECT_EQ(timeline.timed().sheep[6].start, before.start);
}

TEST(PsalmTimeline, ValuesAreKeptForExactlyTheSameTimeUntilTheNextApply)
{
    PsalmTimeline timeline;
    timeline.apply(psalmInputs(3), 0);
    const auto first = timeline.valuesAt(0.5);
    EXPECT_EQ(timeline.valuesAt(0.5), first);
    EXPECT_NE(timeline.valuesAt(0.6), first);
    // Only the word flag differs from the last apply, yet that must be enough to give new values.
    timeline.apply(psalmInputs(3, {}, true), 0.6);
    EXPECT_NE(timeline.valuesAt(0.6), first);
    EXPECT_EQ(timeline.valuesAt(3.0)->wordProgress(), 1);
}

TEST(PsalmPoses, HeadsGrazeInTheirWindowAndReedsSwayOnlyWhileMoving)
{
    // The arguments are period, phase, time and whether it moves. When still, the nod rests at 1,
    // the middle of its range from -4 to 6.
    EXPECT_EQ(PsalmPoses::noddingHead(6, 0, 3.3, false), 1);
    EXPECT_EQ(PsalmPoses::grazingHead(5, -1, 3.3, false), 6);
    EXPECT_EQ(PsalmPoses::reedSway(6, 0, 3.3, false), 0) << "reeds stand upright when still";
    EXPECT_EQ(PsalmPoses::rippleSwing(3.2, 0, 3.3, false), 0.5);

    struct Row
    {
        double share;
        int cycle;
        double angle;
    };
    // Even cycles lower the head from 0 to 28 and odd ones raise it again, with the turn halfway
    // done at share 0.5. Cycle -1 checks that times before the phase still count as odd.
    const Row rows[] = {
        {0.2, 0, 0},
        {0.5, 0, 14},
        {0.8, 0, 28},
        {0.2, 1, 28},
        {0.5, 1, 14},
        {0.8, 1, 0},
        {0.2, -1, 28},
        {0.8, 2, 28},
    };
    const double period = 4.0;
    const double phase = -1.0;
    for (const Row &row : rows) {
        // Cycle 1 at share 0.5 gives -1 + 1.5 * 4 = 5 seconds, where the head is on its way back
        // up at 14.
        const double t = phase + (row.cycle + row.share) * period;
        EXPECT_NEAR(PsalmPoses::grazingHead(period, phase, t, true), row.angle, 1e-9) << row.cycle << " at " << row.share;
    }
    // The step of 0.37 does not divide either period evenly, so the samples fall on different
    // points of each swing.
    for (double t = 0; t < 12; t += 0.37) {
        const double nod = PsalmPoses::noddingHead(6, 0, t, true);
        EXPECT_GE(nod, -4);
        EXPECT_LE(nod, 6);
        const double sway = PsalmPoses::reedSway(5.2, -1.4, t, true);
        EXPECT_GE(sway, -4);
        EXPECT_LE(sway, 4);
    }
    EXPECT_DOUBLE_EQ(PsalmPoses::noddingHead(6, 0, 3, true), 1) << "halfway through the nod";
    EXPECT_DOUBLE_EQ(PsalmPoses::reedSway(6, 0, 6, true), 4) << "the end of one swing";
}
