#pragma once

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_values.h"
#include "features/living_scene/application/timed_value.h"

#include <memory>

// Jonah's storm at one moment: one storm value, from 1 (full tempest) to 0 (a calm sea
// under the moon), drives the whole picture.
struct JonahValues final : SceneValues
{
    double storm = 1;
    double word = 0;

    double wordProgress() const override { return word; }
};

// How strong the storm is after the beats reached: every beat reached calms it by a
// seventh, a beat reached through a wrong answer by a fourteenth; a missed beat not yet
// reached counts nothing. 1 at beat 0, never below 0.
double stormIntensity(const SceneState &state);

// The strength of the rain and the spray: nothing up to storm 0.2, full at 1.
double weatherStrength(double storm);

// The height of the waves as a share of the stored crests: 0.1 in a calm, 1 in full storm.
double crestAmplitude(double storm);

// The wave heights kept apart: an amplitude rounded to one of 25 levels, 0..24, so that the
// easing storm reuses a few band shapes instead of making one per frame.
inline constexpr int kJonahAmplitudeLevels = 24;
int amplitudeLevel(double amplitude);

// The lightning strikes only while the storm is at least this strong.
inline constexpr double kJonahLightningFloor = 0.3;
// The lightning's cycle: a double strike every nine seconds.
inline constexpr double kJonahLightningPeriod = 9;

// The bolt's brightness at clock seconds `t`: nothing unless the frame animates and the
// storm is at least kJonahLightningFloor, else the bolt's pulse in its nine-second cycle
// times storm².
double boltOpacity(bool animate, double t, double storm);
// The sky flash's strength, on the same cycle and rule as the bolt.
double flashOpacity(bool animate, double t, double storm);

// What the storm moves to for a round's progress and the word flag.
struct JonahTargets
{
    double storm = 1;
    double word = 0;

    static JonahTargets of(const SceneInputs &inputs);
    JonahValues toValues() const;

    friend bool operator==(const JonahTargets &, const JonahTargets &) = default;
};

// The timed storm and word: at rest at full storm, moved by `apply` (the storm eases over
// 3 s, the word over 2.4 s), read by `valuesAt`, which keeps its last answer for exactly
// the same time. Nothing of the land ever moves. UI thread only.
class JonahTimeline
{
public:
    void apply(const SceneInputs &inputs, double now);
    std::shared_ptr<const JonahValues> valuesAt(double time);
    // The still picture for `inputs`, leaving the timeline alone.
    std::shared_ptr<const JonahValues> settled(const SceneInputs &inputs) const;
    // Nothing of the land ever moves: settled since long ago.
    double landSettledAt() const { return -1e9; }

    const TimedValue &storm() const { return m_storm; }
    const TimedValue &word() const { return m_word; }

private:
    TimedValue m_storm = TimedValue::resting(1);
    TimedValue m_word = TimedValue::resting(0);
    std::shared_ptr<const JonahValues> m_memo;
    double m_memoTime = 0;
};
