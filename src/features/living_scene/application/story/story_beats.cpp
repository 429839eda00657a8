/*
 * Holds the shared steps from a round's progress to moving values. The `StoryBeats` functions pick
 * a target from the current beat and its faded flag, the retarget functions start a transition
 * only when that target differs from the one already set, and the group and end-time helpers read
 * the transitions back. No function here keeps state apart from the curves, each built on first
 * use.
 */
#include "features/living_scene/application/story/story_beats.h"

#include "features/living_scene/application/scene_clock.h"

#include <algorithm>

namespace StoryCurves {

const Curve &rising()
{
    static const Curve curve = Curve::cubic(0.22, 0.8, 0.3, 1.0);
    return curve;
}

const Curve &unrolling()
{
    static const Curve curve = Curve::cubic(0.3, 0.7, 0.2, 1.0);
    return curve;
}

const Curve &growing()
{
    static const Curve curve = Curve::cubic(0.2, 0.9, 0.25, 1.12);
    return curve;
}

} // namespace StoryCurves

namespace StoryBeats {

double stage(const SceneState &state, int beat, double reduced)
{
    // The beat is tested before the faded flag, so a beat marked as missed but not yet reached
    // still gives 0.
    if (state.beat < beat) {
        return 0;
    }
    return state.isFaded(beat) ? reduced : 1;
}

double step(const SceneState &state, int beat)
{
    return state.beat < beat ? 0 : 1;
}

double beforeAfter(const SceneState &state, int beat, double before, double afterFaded, double after)
{
    if (state.beat < beat) {
        return before;
    }
    return state.isFaded(beat) ? afterFaded : after;
}

double byBeat(const SceneState &state, const std::array<double, 8> &table)
{
    // Clamped before the cast, because a negative beat would turn into a huge unsigned index.
    return table[std::size_t(std::clamp(state.beat, 0, 7))];
}

} // namespace StoryBeats

TimedValue easeRetarget(const TimedValue &value, double target, double now, double duration)
{
    // Compares with the destination, not the value on show, so repeated calls during a move leave
    // it running.
    if (value.to == target) {
        return value;
    }
    return value.retarget(target, now, duration, Curves::ease());
}

TimedValue growRetarget(const TimedValue &value, double target, double now, double delay)
{
    if (value.to == target) {
        return value;
    }
    return value.retarget(target, now, kStoryGrowSeconds, StoryCurves::growing(), delay);
}

void growGroup(std::span<TimedValue> group, std::span<const double> starts, double target, double now)
{
    // Both spans must have the same length: the loop indexes `starts` by the group's size, and the
    // assertion is active only in debug builds.
    Q_ASSERT(group.size() == starts.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
        group[i] = growRetarget(group[i], target, now, starts[i]);
    }
}

std::vector<double> storyGroupAt(std::span<const TimedValue> group, double time)
{
    std::vector<double> list;
    list.reserve(group.size());
    for (const TimedValue &value : group) {
        list.push_back(value.at(time));
    }
    return list;
}

double storyEndTime(const TimedValue &value)
{
    // With start 10, delay 0.45 and duration 1.5 the end is 11.95. Without a duration `at` ignores
    // the delay, so it is left out here too.
    return value.duration > 0 ? value.start + value.delay + value.duration : value.start;
}

double landSettledAt(std::initializer_list<const TimedValue *> values, std::initializer_list<std::span<const TimedValue>> groups)
{
    // The floor for the result, and the answer when both lists are empty.
    double latest = kSceneSettledTime;
    for (const TimedValue *value : values) {
        latest = std::max(latest, storyEndTime(*value));
    }
    for (const std::span<const TimedValue> group : groups) {
        for (const TimedValue &value : group) {
            latest = std::max(latest, storyEndTime(value));
        }
    }
    return latest;
}
