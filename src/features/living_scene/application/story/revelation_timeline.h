#pragma once

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_values.h"
#include "features/living_scene/application/timed_value.h"

#include <array>
#include <memory>
#include <vector>

// One tree of life: the foot of its trunk in design units, its size, whether it stands far
// (either side of the river below the wall, in the glow layer) or by the near bank (in
// the second land layer), and how long after its beat it starts to grow.
struct LifeTree
{
    double x;
    double y;
    double scale;
    bool far;
    double delay;
};

// The four trees, each group in painting order; the second of each pair grows 0.15 s
// after the first.
inline constexpr std::array<LifeTree, 4> kLifeTrees{{
    {172, 704, 0.62, true, 0},
    {258, 704, 0.62, true, 0.15},
    {118, 808, 1.3, false, 0},
    {312, 808, 1.3, false, 0.15},
}};
inline constexpr std::array<double, 2> kFarLifeTreeDelays{kLifeTrees[0].delay, kLifeTrees[1].delay};
inline constexpr std::array<double, 2> kBankLifeTreeDelays{kLifeTrees[2].delay, kLifeTrees[3].delay};

// The river of life, as the targets of a round's progress or as the values at one moment:
// the level of every beat element and which elements were reached through a wrong answer
// (drawn in washed-out colours). The trees are apart: each has its own growth, and each
// pair shares one growth target.
struct RevelationFields
{
    double light = 0.35;
    bool lightFaded = false;
    double shafts = 0;
    // How far down from the central gate the river is unrolled, 0..1.
    double riverReach = 0;
    double river = 0;
    bool riverFaded = false;
    bool lifeTreesFaded = false;
    bool bankTreesFaded = false;
    double fruit = 0;
    bool fruitFaded = false;
    double leaves = 0;
    bool leavesFaded = false;
    double stars = 0;
    bool starsFaded = false;
    double word = 0;

    friend bool operator==(const RevelationFields &, const RevelationFields &) = default;
};

// The river of life at one moment, with the growth of each tree.
struct RevelationValues final : SceneValues, RevelationFields
{
    RevelationValues() = default;
    explicit RevelationValues(const RevelationFields &fields)
        : RevelationFields(fields)
    { }

    // The growth of the two far trees, then of the two near ones, in table order.
    std::vector<double> lifeTrees;
    std::vector<double> bankTrees;

    double wordProgress() const override { return word; }
};

// What the river of life moves to for a round's progress and the word flag.
struct RevelationTargets : RevelationFields
{
    double lifeTrees = 0;
    double bankTrees = 0;

    static RevelationTargets of(const SceneState &state, bool showWord);

    // The picture once every animation has ended: both trees of each pair at its growth.
    RevelationValues toValues() const;

    friend bool operator==(const RevelationTargets &, const RevelationTargets &) = default;
};

// The timed values of the river of life: created at rest at beat 0, moved by `apply`,
// read by `valuesAt`, which keeps its last answer for exactly the same time. UI thread
// only.
class RevelationTimeline
{
public:
    struct Timed
    {
        TimedValue light = TimedValue::resting(0.35);
        TimedValue shafts = TimedValue::resting(0);
        TimedValue riverReach = TimedValue::resting(0);
        TimedValue river = TimedValue::resting(0);
        TimedValue fruit = TimedValue::resting(0);
        TimedValue leaves = TimedValue::resting(0);
        TimedValue stars = TimedValue::resting(0);
        TimedValue word = TimedValue::resting(0);
        std::array<TimedValue, kFarLifeTreeDelays.size()> lifeTrees{};
        std::array<TimedValue, kBankLifeTreeDelays.size()> bankTrees{};
    };

    // Moves every value towards the targets of `inputs` from what it shows at `now`;
    // unchanged targets keep running. Drops the kept answer.
    void apply(const SceneInputs &inputs, double now);

    std::shared_ptr<const RevelationValues> valuesAt(double time);
    // The still picture for `inputs`, leaving the timeline alone.
    std::shared_ptr<const RevelationValues> settled(const SceneInputs &inputs) const;

    const RevelationTargets &targets() const { return m_targets; }
    const Timed &timed() const { return m_timed; }
    // The latest end of what the two land layers draw: the river, the near trees and the
    // fruit, never the light, shafts, far trees, leaves, stars or word.
    double landSettledAt() const { return m_landSettledAt; }

private:
    Timed m_timed;
    RevelationTargets m_targets;
    double m_landSettledAt = -1e9;
    std::shared_ptr<const RevelationValues> m_memo;
    double m_memoTime = 0;
};

// Where a falling leaf is at a share `phase` (0..1) of its cycle.
struct LeafFall
{
    double dx = 0;
    double dy = 0;
    // Degrees.
    double angle = 0;
    double alpha = 0;
};

// A leaf drifts 14 units right and 110 down while turning 160°, then swings 22 back left
// while falling 120 further and turning another 180°, each half eased; it fades in over
// the first 12 % of its cycle and out over the rest.
LeafFall leafFall(double phase);

// A morning star's twinkle: the scale about its centre and the share of its alpha.
struct SparkleTwinkle
{
    double scale = 0;
    double alpha = 0;
};

// On the slow ping-pong of its period and phase while animated, at rest halfway when still.
SparkleTwinkle sparkleTwinkle(double period, double phase, double time, bool animated);
