#pragma once

#include "features/living_scene/application/scene_state.h"
#include "features/living_scene/application/timed_value.h"
#include "utils/curves.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

// The rules every story scene turns a round's progress into targets and timed values with,
// written once. The recipe and region timelines use the same curves and retargets.

namespace StoryCurves {
// A sun rising or waters parting: leaves fast, settles slowly.
const Curve &rising();
// A river or a path drawn out.
const Curve &unrolling();
// Growing plants, trees and flowers; its second control point lies above 1, so a growing
// item swells slightly past full size before it settles.
const Curve &growing();
} // namespace StoryCurves

// How long a staggered item grows.
inline constexpr double kStoryGrowSeconds = 1.5;

namespace StoryBeats {

// 0 while the beat is below `beat`; `reduced` when that beat was reached through a wrong
// answer; else 1.
double stage(const SceneState &state, int beat, double reduced);
// 0 while the beat is below `beat`, 1 from it on, missed or not.
double step(const SceneState &state, int beat);
// `before` while the beat is below `beat`; after it `afterFaded` when it was missed, else
// `after`.
double beforeAfter(const SceneState &state, int beat, double before, double afterFaded, double after);
// The row of a per-beat table for the current beat, clamped to 0..7.
double byBeat(const SceneState &state, const std::array<double, 8> &table);
// The chapter word's target: 1 when it is asked for, else 0.
inline double word(bool showWord)
{
    return showWord ? 1.0 : 0.0;
}

} // namespace StoryBeats

// `TimedValue::retarget` along the ease curve, keeping the value's delay. A target equal
// to the current one answers the value itself, so a running transition is never restarted.
TimedValue easeRetarget(const TimedValue &value, double target, double now, double duration);

// A staggered item's retarget: along the growing curve over 1.5 s, `delay` seconds after
// `now`. An unchanged target keeps the running growth.
TimedValue growRetarget(const TimedValue &value, double target, double now, double delay);

// Retargets every item of a staggered group with its own start as delay.
void growGroup(std::span<TimedValue> group, std::span<const double> starts, double target, double now);

// Every item of a staggered group at clock seconds `time`, in the group's order.
std::vector<double> storyGroupAt(std::span<const TimedValue> group, double time);

// Clock seconds at which a value stops moving: start + delay + duration, or its start
// when it has no duration.
double storyEndTime(const TimedValue &value);

// The latest end over the values and groups the land layers draw, never before the
// settled time.
double landSettledAt(std::initializer_list<const TimedValue *> values, std::initializer_list<std::span<const TimedValue>> groups);
