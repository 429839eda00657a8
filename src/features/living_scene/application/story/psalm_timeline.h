#pragma once

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/scene_values.h"
#include "features/living_scene/application/timed_value.h"

#include <array>
#include <memory>
#include <vector>

// How long after the flock's beat each of the seven sheep starts to appear, in the order
// of the flock's table: the far three first, then the near four.
inline constexpr std::array<double, 7> kPsalmSheepDelays{0, 0.1, 0.2, 0.3, 0.45, 0.55, 0.65};

// The evening pasture, as the targets of a round's progress or as the values at one
// moment: the level of every beat element and which elements were reached through a wrong
// answer (drawn in washed-out colours). The sheep are apart: each has its own value, and
// they share one target.
struct PsalmFields
{
    double sunGlow = 0.16;
    bool sunFaded = false;
    // Opacity of the green ridges over the dry ones.
    double green = 0;
    bool greenFaded = false;
    // Strength of the pond, its highlight, ripples and pond reeds.
    double water = 0;
    bool waterFaded = false;
    // How far the sheep show their own colours rather than the ground's (1 fully).
    double flockTone = 1;
    bool flockFaded = false;
    // How much of the winding path is uncovered, from the bottom edge up.
    double pathReveal = 0;
    double pathStrength = 0;
    bool pathFaded = false;
    double valleyMist = 0.95;
    double motes = 0;
    // The house, its window glow and the rays under the sun.
    double house = 0;
    bool houseFaded = false;
    double word = 0;

    friend bool operator==(const PsalmFields &, const PsalmFields &) = default;
};

// The evening pasture at one moment, with the appearance of every sheep.
struct PsalmValues final : SceneValues, PsalmFields
{
    PsalmValues() = default;
    explicit PsalmValues(const PsalmFields &fields)
        : PsalmFields(fields)
    { }

    // The appearance scale of each sheep, in the flock's table order.
    std::vector<double> sheep;

    double wordProgress() const override { return word; }
};

// What the pasture moves to for a round's progress and the word flag.
struct PsalmTargets : PsalmFields
{
    double sheep = 0;

    static PsalmTargets of(const SceneState &state, bool showWord);

    // The picture once every animation has ended: seven sheep at the sheep target.
    PsalmValues toValues() const;

    friend bool operator==(const PsalmTargets &, const PsalmTargets &) = default;
};

// The timed values of the pasture: created at rest at beat 0, moved by `apply`, read by
// `valuesAt`, which keeps its last answer for exactly the same time. UI thread only.
class PsalmTimeline
{
public:
    struct Timed
    {
        TimedValue sunGlow = TimedValue::resting(0.16);
        TimedValue green = TimedValue::resting(0);
        TimedValue water = TimedValue::resting(0);
        TimedValue flockTone = TimedValue::resting(1);
        TimedValue pathReveal = TimedValue::resting(0);
        TimedValue pathStrength = TimedValue::resting(0);
        TimedValue valleyMist = TimedValue::resting(0.95);
        TimedValue motes = TimedValue::resting(0);
        TimedValue house = TimedValue::resting(0);
        TimedValue word = TimedValue::resting(0);
        std::array<TimedValue, kPsalmSheepDelays.size()> sheep{};
    };

    // Moves every value towards the targets of `inputs` from what it shows at `now`;
    // unchanged targets keep running, and a sheep restarts only when its own target
    // changed. Drops the kept answer.
    void apply(const SceneInputs &inputs, double now);

    std::shared_ptr<const PsalmValues> valuesAt(double time);
    // The still picture for `inputs`, leaving the timeline alone.
    std::shared_ptr<const PsalmValues> settled(const SceneInputs &inputs) const;

    const PsalmTargets &targets() const { return m_targets; }
    const Timed &timed() const { return m_timed; }
    // The latest end of what the two land layers draw: the green, the water, the path and
    // the house, never the sun glow, flock, mist, motes or word.
    double landSettledAt() const { return m_landSettledAt; }

private:
    Timed m_timed;
    PsalmTargets m_targets;
    double m_landSettledAt = -1e9;
    std::shared_ptr<const PsalmValues> m_memo;
    double m_memoTime = 0;
};

// The head of a sheep of the flock, in degrees (positive lowers it), as pure functions of
// its period and phase in seconds and the frame's time.
namespace PsalmPoses {

// A grazing sheep: down to 28° between 35 % and 65 % of one cycle and staying down, back
// up in the same window of the next; 6° when still.
double grazingHead(double period, double phase, double time, bool animated);
// The lying sheep nods between −4° and 6° on the slow ping-pong; 1° when still.
double noddingHead(double period, double phase, double time, bool animated);
// A reed tuft's sway about its pivot, between −4° and 4°; upright when still.
double reedSway(double period, double phase, double time, bool animated);
// Where a ripple is in its swing, 0..1 on the slow ping-pong; halfway when still.
double rippleSwing(double period, double phase, double time, bool animated);

} // namespace PsalmPoses
