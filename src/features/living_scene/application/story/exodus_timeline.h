#pragma once

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_values.h"
#include "features/living_scene/application/timed_value.h"

#include <memory>

// The parted sea, as the targets of a round's progress or as the values at one moment. A
// dark scene: a missed beat only lowers a value, nothing is drawn in washed-out colours.
struct ExodusFields
{
    // Strength of the wind gusts.
    double wind = 0;
    // Height of the two water walls as a share of their full height.
    double walls = 0;
    // Strength of the dry path, its shadows, puddles, ripple marks and edge foam.
    double ground = 0;
    // Brightness of the crest dashes, the wall streaks and the spray.
    double crest = 1;
    // Light on the middle strip of the path.
    double pathLight = 0;
    // The warm band of dawn on the horizon.
    double dawn = 0;
    double word = 0;

    friend bool operator==(const ExodusFields &, const ExodusFields &) = default;
};

// The parted sea at one moment.
struct ExodusValues final : SceneValues, ExodusFields
{
    ExodusValues() = default;
    explicit ExodusValues(const ExodusFields &fields)
        : ExodusFields(fields)
    { }

    double wordProgress() const override { return word; }
};

// What the sea moves to for a round's progress and the word flag.
struct ExodusTargets : ExodusFields
{
    static ExodusTargets of(const SceneState &state, bool showWord);

    // Each reached and missed beat among 2..5 takes an equal share off the crest's
    // brightness, down to 0.55 with all four missed.
    static double _crestDim(const SceneState &state);

    // Field for field: the picture at rest.
    ExodusValues toValues() const { return ExodusValues(*this); }

    friend bool operator==(const ExodusTargets &, const ExodusTargets &) = default;
};

// The timed values of the sea: at rest at beat 0 (crest 1, the rest 0), moved by `apply`,
// read by `valuesAt`, which keeps its last answer for exactly the same time. UI thread
// only.
class ExodusTimeline
{
public:
    struct Timed
    {
        TimedValue wind = TimedValue::resting(0);
        TimedValue walls = TimedValue::resting(0);
        TimedValue ground = TimedValue::resting(0);
        TimedValue crest = TimedValue::resting(1);
        TimedValue pathLight = TimedValue::resting(0);
        TimedValue dawn = TimedValue::resting(0);
        TimedValue word = TimedValue::resting(0);
    };

    // Moves every value towards the targets of `inputs` from what it shows at `now`;
    // unchanged targets keep running. Drops the kept answer.
    void apply(const SceneInputs &inputs, double now);

    std::shared_ptr<const ExodusValues> valuesAt(double time);
    // The still picture for `inputs`, leaving the timeline alone.
    std::shared_ptr<const ExodusValues> settled(const SceneInputs &inputs) const;

    const Timed &timed() const { return m_timed; }
    // The latest end of what the two land layers draw: the walls, the ground and the path
    // light, never the wind, the crest, the dawn or the word.
    double landSettledAt() const { return m_landSettledAt; }

private:
    Timed m_timed;
    double m_landSettledAt = -1e9;
    std::shared_ptr<const ExodusValues> m_memo;
    double m_memoTime = 0;
};
