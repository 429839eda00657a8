/*
 * Turns a scene state into the picture a region scene rests at, and animates from one such picture
 * to the next. `apply` recomputes the targets and retargets the ten timed values from what they
 * show at `now`; `valuesAt` then samples them for a frame. `settled` bypasses the timed values and
 * returns the targets alone. The numbers move gradually, while the faded flags come straight from
 * the latest targets and so switch at once.
 */
#include "features/living_scene/application/region_timeline.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/story/story_beats.h"
#include "utils/curves.h"

#include <algorithm>
#include <array>

namespace {

// The sun's offset by beat: below the horizon at 0, then a little higher with every beat.
constexpr std::array<double, 8> kRegionSunLiftByBeat{18, -30, -36, -42, -46, -50, -54, -60};

} // namespace

double RegionTargets::overlay(const SceneState &state, int beat)
{
    if (state.beat < beat) {
        return 0;
    }
    return state.isFaded(beat) ? 0.38 : 1;
}

RegionTargets RegionTargets::of(const SceneState &state)
{
    const int b = state.beat;
    const auto faded = [&state](int beat) { return state.isFaded(beat); };
    RegionTargets t;
    t.light = b < 1 ? 0.16 : faded(1) ? 0.5 : 0.92;
    t.lightFaded = faded(1);
    t.sun = b < 1 ? 0.55 : faded(1) ? 0.5 : 1;
    // Clamped before the cast, so a beat outside the table takes its nearest end: -1 gives 18 and
    // 9 gives -60.
    t.sunLift = kRegionSunLiftByBeat[std::size_t(std::clamp(b, 0, 7))];
    t.sunFaded = faded(1);
    t.farGreen = overlay(state, 2);
    t.farFaded = faded(2);
    t.midGreen = overlay(state, 3);
    t.midFaded = faded(3);
    t.nearGreen = overlay(state, 4);
    t.nearFaded = faded(4);
    t.mist = b < 5 ? 0.95 : faded(5) ? 0.75 : 0.5;
    // Motes have no partial value: with beat 5 missed they stay at 0, while the mist still thins
    // from 0.95 to 0.75.
    t.motes = b >= 5 && !faded(5) ? 1 : 0;
    t.birds = b < 6 ? 0 : faded(6) ? 0.3 : 1;
    t.birdsFaded = faded(6);
    t.rays = b < 7 ? 0 : faded(7) ? 0.5 : 1;
    t.raysFaded = faded(7);
    return t;
}

void RegionTimeline::apply(const SceneState &state, double now)
{
    m_targets = RegionTargets::of(state);
    const RegionTargets &t = m_targets;
    RegionTimedValues &v = m_timed;
    v.light = easeRetarget(v.light, t.light, now, 2.6);
    v.sun = easeRetarget(v.sun, t.sun, now, 2.4);
    // The sun leaves quickly and settles slowly on its new height.
    v.sunLift = v.sunLift.retarget(t.sunLift, now, 2.8, StoryCurves::rising());
    v.farGreen = easeRetarget(v.farGreen, t.farGreen, now, 2.6);
    v.midGreen = easeRetarget(v.midGreen, t.midGreen, now, 2.6);
    v.nearGreen = easeRetarget(v.nearGreen, t.nearGreen, now, 2.6);
    v.mist = easeRetarget(v.mist, t.mist, now, 3);
    v.motes = easeRetarget(v.motes, t.motes, now, 2);
    v.birds = easeRetarget(v.birds, t.birds, now, 2);
    v.rays = easeRetarget(v.rays, t.rays, now, 2.4);
    // The leading `::` is needed because the member of the same name hides the free function.
    m_landSettledAt = ::landSettledAt({&v.farGreen, &v.midGreen, &v.nearGreen}, {});
    // Otherwise `valuesAt` for the last sampled time would still return the picture of the old
    // targets.
    m_memo.reset();
}

std::shared_ptr<const RegionValues> RegionTimeline::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const RegionValues>(RegionTargets::of(inputs.state).toValues());
}

std::shared_ptr<const RegionValues> RegionTimeline::valuesAt(double time)
{
    if (m_memo && m_memoTime == time) {
        return m_memo;
    }
    // Starting from the targets brings the faded flags along; the ten numbers are then replaced.
    // An animated field without a line below would jump straight to its target.
    RegionFields f = m_targets;
    const RegionTimedValues &v = m_timed;
    f.light = v.light.at(time);
    f.sun = v.sun.at(time);
    f.sunLift = v.sunLift.at(time);
    f.farGreen = v.farGreen.at(time);
    f.midGreen = v.midGreen.at(time);
    f.nearGreen = v.nearGreen.at(time);
    f.mist = v.mist.at(time);
    f.motes = v.motes.at(time);
    f.birds = v.birds.at(time);
    f.rays = v.rays.at(time);
    m_memo = std::make_shared<const RegionValues>(f);
    m_memoTime = time;
    return m_memo;
}
