/*
 * Covers the Jonah scene, where a single storm value between 1 and 0 stands for progress.
 * stormIntensity derives it from the state, the weather, wave and lightning functions turn it into
 * drawing strengths, and JonahTimeline eases it, together with the word, between applied inputs.
 */
#include "features/living_scene/application/story/jonah_timeline.h"

#include "features/living_scene/application/scene_clock.h"

#include <gtest/gtest.h>

namespace {

SceneInputs jonahInputs(int beat, QSet<int> missed = {}, bool word = false)
{
    SceneInputs inputs;
    inputs.state.beat = beat;
    inputs.state.missed = std::move(missed);
    inputs.state.answered = beat;
    inputs.showWord = word;
    return inputs;
}

} // namespace

TEST(JonahStorm, EveryBeatCalmsBySeventhsAndMissedOnesByHalf)
{
    for (int beat = 0; beat <= 7; ++beat) {
        EXPECT_NEAR(stormIntensity(jonahInputs(beat).state), (7 - beat) / 7.0, 1e-12) << beat;
    }
    // A reached beat counts 1, or 0.5 when missed. Beats 1 to 3 with 2 missed add up to 2.5 of 7,
    // and missing all seven stops the storm halfway.
    EXPECT_NEAR(stormIntensity(jonahInputs(3, {2}).state), 1 - 2.5 / 7, 1e-12);
    EXPECT_NEAR(stormIntensity(jonahInputs(2, {5}).state), 5 / 7.0, 1e-12) << "a missed beat not yet reached counts nothing";
    EXPECT_NEAR(stormIntensity(jonahInputs(7, {1, 2, 3, 4, 5, 6, 7}).state), 0.5, 1e-12);
    EXPECT_EQ(stormIntensity(jonahInputs(12).state), 0) << "never below calm";
}

TEST(JonahStorm, WeatherWavesAndLightningFollowTheStorm)
{
    EXPECT_EQ(weatherStrength(0.2), 0);
    // Strength starts at a storm of 0.2 and is stretched over the remaining 0.8, so 0.5 gives 0.3
    // / 0.8 = 0.375.
    EXPECT_NEAR(weatherStrength(2 / 7.0), (2 / 7.0 - 0.2) / 0.8, 1e-12);
    EXPECT_EQ(weatherStrength(1), 1);
    EXPECT_NEAR(weatherStrength(0.5), 0.375, 1e-12);

    // Amplitudes become whole levels from 0 to 24: 1/12 of 24 is 2, and factors outside 0 to 1 are
    // held at the ends.
    EXPECT_EQ(amplitudeLevel(crestAmplitude(0)), 2) << "factor 1/12";
    EXPECT_EQ(amplitudeLevel(crestAmplitude(1)), 24);
    EXPECT_EQ(amplitudeLevel(-3), 0);
    EXPECT_EQ(amplitudeLevel(7), 24);

    // The double strike: at 0.87 and 0.90 of the nine-second cycle.
    EXPECT_NEAR(boltOpacity(true, 7.83, 1), 0.95, 1e-9);
    // Adding 9 lands in the next cycle, so this also checks that the strikes repeat. Half the
    // storm leaves a quarter of the second strike's 0.7.
    EXPECT_NEAR(boltOpacity(true, 8.1 + 9, 0.5), 0.7 * 0.25, 1e-9);
    EXPECT_NEAR(flashOpacity(true, 7.83, 1), 0.16, 1e-9);
    EXPECT_EQ(boltOpacity(true, 4.0, 1), 0) << "between strikes";
    EXPECT_EQ(boltOpacity(false, 7.83, 1), 0) << "still";
    // The floor is 0.3 and belongs to the lit side: 0.2999 shows nothing, 0.3 does.
    EXPECT_EQ(boltOpacity(true, 7.83, 0.2999), 0) << "below the lightning's floor";
    EXPECT_EQ(flashOpacity(true, 7.83, 0.2999), 0);
    EXPECT_GT(boltOpacity(true, 7.83, 0.3), 0);
}

TEST(JonahTimeline, EasesTheStormOverThreeSecondsAndTheWordOverTwoPointFour)
{
    JonahTimeline timeline;
    EXPECT_EQ(timeline.valuesAt(0)->storm, 1) << "a new timeline rests at full storm";
    timeline.apply(jonahInputs(0), kSceneSettledTime);
    timeline.apply(jonahInputs(1, {}, true), 10);
    EXPECT_EQ(timeline.valuesAt(10)->storm, 1);
    EXPECT_NEAR(timeline.valuesAt(11.5)->storm, 1 - Curves::ease().transform(0.5) / 7, 1e-12);
    EXPECT_NEAR(timeline.valuesAt(13)->storm, 6 / 7.0, 1e-12);
    EXPECT_NEAR(timeline.valuesAt(11.2)->wordProgress(), Curves::ease().transform(0.5), 1e-12);
    EXPECT_EQ(timeline.valuesAt(12.4)->wordProgress(), 1);

    // The same inputs leave the running animation alone; a new beat eases on from where
    // the storm stands.
    timeline.apply(jonahInputs(1, {}, true), 11);
    EXPECT_EQ(timeline.storm().start, 10);
    // Read before the next apply, which must take this very value as its start or the storm would
    // jump. The new ease gets the full 3 again, not the 1.5 left over, and so ends at 14.5.
    const double mid = timeline.valuesAt(11.5)->storm;
    timeline.apply(jonahInputs(2, {}, true), 11.5);
    EXPECT_EQ(timeline.storm().from, mid);
    EXPECT_EQ(timeline.storm().duration, 3);
    EXPECT_NEAR(timeline.valuesAt(14.5)->storm, 5 / 7.0, 1e-12);
}

TEST(JonahTimeline, ANewSceneAtTheLastBeatIsCalmAtOnce)
{
    JonahTimeline timeline;
    timeline.apply(jonahInputs(7), kSceneSettledTime);
    EXPECT_EQ(timeline.valuesAt(0)->storm, 0);
    // The targets here take the whole inputs, not a state and a word flag as in the other two
    // scenes.
    EXPECT_EQ(JonahTargets::of(jonahInputs(7)).toValues().storm, 0);
}
