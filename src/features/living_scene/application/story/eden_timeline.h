#pragma once

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_values.h"
#include "features/living_scene/application/story/eden_growth_starts.h"
#include "features/living_scene/application/timed_value.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// The Eden garden, as the targets of a round's progress or as the values at one moment:
// the level of every beat element and which elements were reached through a wrong answer
// (drawn in washed-out colours). The growth of the plants, trees and flowers is apart:
// each has its own value, and each group shares one target.
struct EdenFields
{
    double warmGlow = 0.16;
    bool warmGlowFaded = false;
    double sun = 0.55;
    // Added to the sun's resting height (positive is lower).
    double sunLift = 18;
    bool sunFaded = false;
    // Opacity of the green over the three ridges.
    double green = 0;
    bool greenFaded = false;
    double mist = 0.95;
    // Opacity of the far and near plants.
    double plants = 1;
    bool plantsFaded = false;
    // The motes from white (0) to gold (1).
    double moteWarmth = 0;
    // How far down the river is drawn, 0..1.
    double riverReach = 0;
    double river = 0;
    bool riverFaded = false;
    // Opacity of the two trees.
    double trees = 1;
    bool treesFaded = false;
    double birds = 0;
    bool birdsFaded = false;
    // Flower opacity and ray strength.
    double flowers = 0;
    bool flowersFaded = false;
    double word = 0;

    friend bool operator==(const EdenFields &, const EdenFields &) = default;
};

// The Eden garden at one moment, with the growth of every plant, tree and flower.
struct EdenValues final : SceneValues, EdenFields
{
    EdenValues() = default;
    explicit EdenValues(const EdenFields &fields)
        : EdenFields(fields)
    { }

    std::vector<double> farPlants;
    std::vector<double> nearPlants;
    // The strength of each tree's life glow.
    double treeOfLife = 0;
    double treeOfKnowledge = 0;
    std::vector<double> flowerGrowth;

    double wordProgress() const override { return word; }
};

// What the garden moves to for a round's progress and the word flag.
struct EdenTargets : EdenFields
{
    double plantGrowth = 0;
    double treeGrowth = 0;
    double flowerGrowth = 0;

    static EdenTargets of(const SceneState &state, bool showWord);

    // The picture once every animation has ended: each list as long as its group, every
    // element at the group's growth; both trees at the trees' growth.
    EdenValues toValues(std::size_t farCount, std::size_t flowerCount, std::size_t nearCount) const;

    friend bool operator==(const EdenTargets &, const EdenTargets &) = default;
};

// The timed values of the garden: created at rest at beat 0, moved by `apply`, read by
// `valuesAt`, which keeps its last answer for exactly the same time. UI thread only.
class EdenTimeline
{
public:
    struct Timed
    {
        TimedValue warmGlow = TimedValue::resting(0.16);
        TimedValue sun = TimedValue::resting(0.55);
        TimedValue sunLift = TimedValue::resting(18);
        TimedValue green = TimedValue::resting(0);
        TimedValue mist = TimedValue::resting(0.95);
        TimedValue plants = TimedValue::resting(1);
        TimedValue moteWarmth = TimedValue::resting(0);
        TimedValue riverReach = TimedValue::resting(0);
        TimedValue river = TimedValue::resting(0);
        TimedValue trees = TimedValue::resting(1);
        TimedValue treeOfLife = TimedValue::resting(0);
        TimedValue treeOfKnowledge = TimedValue::resting(0);
        TimedValue birds = TimedValue::resting(0);
        TimedValue flowers = TimedValue::resting(0);
        TimedValue word = TimedValue::resting(0);
        std::array<TimedValue, kEdenFarPlantStarts.size()> farPlants{};
        std::array<TimedValue, kEdenNearPlantStarts.size()> nearPlants{};
        std::array<TimedValue, kEdenFlowerCount> flowerGrowth{};
    };

    // Moves every value towards the targets of `inputs` from what it shows at `now`;
    // unchanged targets keep running. Drops the kept answer.
    void apply(const SceneInputs &inputs, double now);

    std::shared_ptr<const EdenValues> valuesAt(double time);
    // The still picture for `inputs`, leaving the timeline alone: every group as long as its
    // list of starts.
    std::shared_ptr<const EdenValues> settled(const SceneInputs &inputs) const;

    const EdenTargets &targets() const { return m_targets; }
    const Timed &timed() const { return m_timed; }
    // The latest end of what the two land layers draw: the green, the plants, the river,
    // the trees and the flowers, never the light, mist, motes, birds or word.
    double landSettledAt() const { return m_landSettledAt; }

private:
    Timed m_timed;
    EdenTargets m_targets;
    double m_landSettledAt = -1e9;
    std::shared_ptr<const EdenValues> m_memo;
    double m_memoTime = 0;
};
