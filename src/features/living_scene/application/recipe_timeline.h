#pragma once

#include "features/living_scene/application/motif_frame.h"
#include "features/living_scene/application/scene_recipe.h"
#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_values.h"
#include "features/living_scene/application/sky_layer_fields.h"
#include "features/living_scene/application/timed_value.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// What a recipe scene shows, as the targets of a scene state or as animated values at one
// moment. Beat 1 brings the light and greens the land, beat 5 thins the mist, beat 6 turns
// the motes gold and (by day, when no motif claims beat 6) sends the birds, beat 7 the
// rays; every motif arrives at its own beat. A missed beat shows its change weaker and in
// faded colours.
struct RecipeFields : SkyLayerFields
{
    // The warm light: glow and sun by day, glow and stars at night.
    double light = 0;
    bool lightFaded = false;
    // Opacity of the wet ridge colours over the dry ones.
    double green = 0;
    bool greenFaded = false;
    // One per motif of the recipe, in its order.
    std::vector<double> arrivals;
    std::vector<bool> missed;
    // The chapter word overlay, 0..1.
    double wordProgress = 0;

    friend bool operator==(const RecipeFields &, const RecipeFields &) = default;
};

// The values of a recipe scene at one moment, as its painters read them.
struct RecipeValues final : SceneValues, RecipeFields
{
    RecipeValues() = default;
    explicit RecipeValues(const RecipeFields &fields)
        : RecipeFields(fields)
    { }

    double wordProgress() const override { return RecipeFields::wordProgress; }
    // The arrivals and missed flags as the motif frame reads them.
    MotifValues motifValues() const { return MotifValues{arrivals, missed}; }
};

// The values a recipe scene moves to for a state and the word flag.
struct RecipeTargets : RecipeFields
{
    static RecipeTargets of(const SceneRecipe &recipe, const SceneState &state, bool showWord);

    // Field for field: the picture at rest.
    RecipeValues toValues() const { return RecipeValues(*this); }
};

// The animated values of a recipe scene: created at rest at beat 0 without the word, moved
// by `apply`, read by `valuesAt`, which keeps its last answer by time (every layer of one
// frame asks for the same time). UI thread only.
class RecipeTimeline
{
public:
    static constexpr double kArrivalSeconds = 1.8;
    // Motifs of one beat arrive one after another, this far apart.
    static constexpr double kArrivalStagger = 0.1;

    explicit RecipeTimeline(std::shared_ptr<const SceneRecipe> recipe);

    // Moves each value whose target changed towards the targets of `inputs` from what it
    // shows at `now`; unchanged targets keep running. Drops the kept answer.
    void apply(const SceneInputs &inputs, double now);

    // The values at `time`: the kept answer when asked for the same time again.
    std::shared_ptr<const RecipeValues> valuesAt(double time);
    // The still picture for `inputs`, leaving the timeline alone.
    std::shared_ptr<const RecipeValues> settled(const SceneInputs &inputs) const;

    const std::shared_ptr<const SceneRecipe> &recipe() const { return m_recipe; }

    const RecipeTargets &targets() const { return m_targets; }
    const std::vector<TimedValue> &arrivals() const { return m_arrivals; }
    // The later end of the light's and the green's transitions.
    double landSettledAt() const { return m_landSettledAt; }
    // How many times `valuesAt` computed rather than answered the kept values.
    int evaluations() const { return m_evaluations; }

private:
    std::shared_ptr<const SceneRecipe> m_recipe;
    TimedValue m_light = TimedValue::resting(0);
    TimedValue m_green = TimedValue::resting(0);
    TimedValue m_mist = TimedValue::resting(0.95);
    TimedValue m_motes = TimedValue::resting(0);
    TimedValue m_birds = TimedValue::resting(0);
    TimedValue m_rays = TimedValue::resting(0);
    TimedValue m_word = TimedValue::resting(0);
    std::vector<TimedValue> m_arrivals;
    RecipeTargets m_targets;
    double m_landSettledAt = -1e9;
    std::shared_ptr<const RecipeValues> m_memo;
    // Not a number until the first evaluation, so that it never matches.
    double m_memoTime = std::numeric_limits<double>::quiet_NaN();
    int m_evaluations = 0;
};
