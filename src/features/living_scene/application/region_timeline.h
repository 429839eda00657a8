#pragma once

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_values.h"
#include "features/living_scene/application/sky_layer_fields.h"
#include "features/living_scene/application/timed_value.h"

#include <memory>

// What a region scene shows, as targets of a scene state or as animated values at one
// moment: light rises at beat 1, the far, middle and near ridges take colour at beats 2, 3
// and 4, the mist thins and the motes turn gold at 5, birds cross at 6, rays shine at 7.
struct RegionFields : SkyLayerFields
{
    // Opacity of the warm glow; faded when beat 1 was missed.
    double light = 0.16;
    bool lightFaded = false;
    // Opacity of the sun's halo and disc, and its vertical offset (positive is down).
    double sun = 0.55;
    double sunLift = 18;
    bool sunFaded = false;
    // Opacity of each ridge's wet colours; faded when its beat (2, 3, 4) was missed.
    double farGreen = 0;
    bool farFaded = false;
    double midGreen = 0;
    bool midFaded = false;
    double nearGreen = 0;
    bool nearFaded = false;

    friend bool operator==(const RegionFields &, const RegionFields &) = default;
};

// The animated values of a region scene at one moment. A region scene shows no chapter
// word, so its word progress is always 0.
struct RegionValues final : SceneValues, RegionFields
{
    RegionValues() = default;
    explicit RegionValues(const RegionFields &fields)
        : RegionFields(fields)
    { }

    double wordProgress() const override { return 0; }
};

// The values a region scene moves to for a scene state.
struct RegionTargets : RegionFields
{
    static RegionTargets of(const SceneState &state);

    // Field for field: the picture at rest.
    RegionValues toValues() const { return RegionValues(*this); }

private:
    // 0 before beat k, 0.38 when it was reached through a wrong answer, else 1.
    static double overlay(const SceneState &state, int beat);
};

// The ten animated values of a region scene.
struct RegionTimedValues
{
    TimedValue light = TimedValue::resting(0.16);
    TimedValue sun = TimedValue::resting(0.55);
    TimedValue sunLift = TimedValue::resting(18);
    TimedValue farGreen = TimedValue::resting(0);
    TimedValue midGreen = TimedValue::resting(0);
    TimedValue nearGreen = TimedValue::resting(0);
    TimedValue mist = TimedValue::resting(0.95);
    TimedValue motes = TimedValue::resting(0);
    TimedValue birds = TimedValue::resting(0);
    TimedValue rays = TimedValue::resting(0);
};

// The timeline of a region scene: created at rest at beat 0, moved by `apply`, read by
// `valuesAt` (which keeps its last answer by time). UI thread only.
class RegionTimeline
{
public:
    // Moves every value towards the targets of `state` from what it shows at `now`;
    // unchanged targets keep running. Drops the kept answer.
    void apply(const SceneState &state, double now);
    // A region scene shows no chapter word: only the inputs' state moves it.
    void apply(const SceneInputs &inputs, double now) { apply(inputs.state, now); }

    // The values at `time`: the kept answer when asked for the same time again.
    std::shared_ptr<const RegionValues> valuesAt(double time);
    // The still picture for `inputs`, leaving the timeline alone.
    std::shared_ptr<const RegionValues> settled(const SceneInputs &inputs) const;

    const RegionTargets &targets() const { return m_targets; }
    const RegionTimedValues &timed() const { return m_timed; }
    // The latest end of the three ridges' greening, never before the settled time.
    double landSettledAt() const { return m_landSettledAt; }

private:
    RegionTimedValues m_timed;
    RegionTargets m_targets;
    double m_landSettledAt = -1e9;
    std::shared_ptr<const RegionValues> m_memo;
    double m_memoTime = 0;
};
