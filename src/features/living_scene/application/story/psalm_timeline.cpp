/*
 * Turns a round's progress into levels for the pasture and moves them over time. `of` maps the
 * state to targets, `apply` retargets the timed values from them, and `valuesAt` samples those
 * into one snapshot per time; `settled` goes from targets straight to a picture. Only levels are
 * timed: the faded flags switch at once with `apply`. The pose functions at the end keep no
 * timeline state and depend on the frame's time alone.
 */
#include "features/living_scene/application/story/psalm_timeline.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/story/story_beats.h"
#include "utils/curves.h"

#include <algorithm>
#include <cmath>

PsalmTargets PsalmTargets::of(const SceneState &state, bool showWord)
{
    using StoryBeats::beforeAfter, StoryBeats::stage, StoryBeats::step;
    PsalmTargets t;
    t.sunGlow = beforeAfter(state, 1, 0.16, 0.5, 0.92);
    t.sunFaded = state.isFaded(1);
    t.green = stage(state, 1, 0.38);
    t.greenFaded = state.isFaded(1);
    t.water = stage(state, 2, 0.5);
    t.waterFaded = state.isFaded(2);
    t.flockTone = state.isFaded(3) ? 0.5 : 1;
    t.flockFaded = state.isFaded(3);
    t.sheep = step(state, 3);
    t.pathReveal = step(state, 4);
    t.pathStrength = stage(state, 4, 0.5);
    t.pathFaded = state.isFaded(4);
    // The mist thins as the beat arrives: 0.95 at beat 4, then 0.5 from beat 5, or 0.75 if that
    // beat was missed.
    t.valleyMist = beforeAfter(state, 5, 0.95, 0.75, 0.5);
    // A missed sixth beat brings no motes at all.
    t.motes = state.beat >= 6 && !state.isFaded(6) ? 1 : 0;
    t.house = stage(state, 7, 0.5);
    t.houseFaded = state.isFaded(7);
    t.word = StoryBeats::word(showWord);
    return t;
}

PsalmValues PsalmTargets::toValues() const
{
    // Copies the shared fields only; the single sheep target is not among them, so it is spread
    // over one entry per sheep.
    PsalmValues v(*this);
    v.sheep.assign(kPsalmSheepDelays.size(), sheep);
    return v;
}

void PsalmTimeline::apply(const SceneInputs &inputs, double now)
{
    m_targets = PsalmTargets::of(inputs.state, inputs.showWord);
    const PsalmTargets &t = m_targets;
    Timed &v = m_timed;
    v.sunGlow = easeRetarget(v.sunGlow, t.sunGlow, now, 2.6);
    v.green = easeRetarget(v.green, t.green, now, 2.6);
    v.water = easeRetarget(v.water, t.water, now, 2.0);
    v.flockTone = easeRetarget(v.flockTone, t.flockTone, now, 1.6);
    // The last sheep waits 0.65 s and grows for 1.5 s, so the flock is complete 2.15 s after
    // `now`.
    growGroup(v.sheep, kPsalmSheepDelays, t.sheep, now);
    v.pathReveal = v.pathReveal.retarget(t.pathReveal, now, 2.4, StoryCurves::unrolling());
    v.pathStrength = easeRetarget(v.pathStrength, t.pathStrength, now, 1.2);
    v.valleyMist = easeRetarget(v.valleyMist, t.valleyMist, now, 3.0);
    v.motes = easeRetarget(v.motes, t.motes, now, 2.0);
    v.house = easeRetarget(v.house, t.house, now, 2.4);
    v.word = easeRetarget(v.word, t.word, now, 2.4);
    // Has to follow the retargets, since it reads their new end times. The `::` reaches the free
    // function, which the member of the same name hides here.
    m_landSettledAt = ::landSettledAt({&v.green, &v.water, &v.pathReveal, &v.pathStrength, &v.house}, {});
    // Without this, a read at the remembered time would still show the picture from before the
    // retarget.
    m_memo.reset();
}

std::shared_ptr<const PsalmValues> PsalmTimeline::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const PsalmValues>(PsalmTargets::of(inputs.state, inputs.showWord).toValues());
}

std::shared_ptr<const PsalmValues> PsalmTimeline::valuesAt(double time)
{
    if (m_memo && m_memoTime == time) {
        return m_memo;
    }
    const Timed &v = m_timed;
    // Starting from the targets brings in the faded flags; the levels copied along with them are
    // all overwritten by samples below.
    auto values = std::make_shared<PsalmValues>(m_targets);
    PsalmValues &r = *values;
    r.sunGlow = v.sunGlow.at(time);
    r.green = v.green.at(time);
    r.water = v.water.at(time);
    r.flockTone = v.flockTone.at(time);
    r.sheep = storyGroupAt(v.sheep, time);
    r.pathReveal = v.pathReveal.at(time);
    r.pathStrength = v.pathStrength.at(time);
    r.valleyMist = v.valleyMist.at(time);
    r.motes = v.motes.at(time);
    r.house = v.house.at(time);
    r.word = v.word.at(time);
    m_memo = std::move(values);
    m_memoTime = time;
    return m_memo;
}

namespace PsalmPoses {

double grazingHead(double period, double phase, double time, bool animated)
{
    if (!animated) {
        return 6;
    }
    static const Curve easeInOut = Curves::easeInOut();
    const double u = (time - phase) / period;
    const double n = std::floor(u);
    // Holds 0 until 35 % of the cycle and 1 from 65 % on, eased between.
    const double g = easeInOut.transform(std::clamp((u - n - 0.35) / 0.3, 0.0, 1.0));
    const bool even = std::fmod(std::abs(n), 2.0) == 0;
    // Even cycles lower the head and odd ones raise it, so they join without a jump. With period
    // 10 and phase 0, time 8 gives 28°, time 12 still 28°, and time 18 gives 0°.
    return 28 * (even ? g : 1 - g);
}

double noddingHead(double period, double phase, double time, bool animated)
{
    // The still pose of 1° is the middle of the swing from −4° to 6°.
    return animated ? 10 * alternate(period, time, phase) - 4 : 1;
}

double reedSway(double period, double phase, double time, bool animated)
{
    return animated ? 8 * alternate(period, time, phase) - 4 : 0;
}

double rippleSwing(double period, double phase, double time, bool animated)
{
    return animated ? alternate(period, time, phase) : 0.5;
}

} // namespace PsalmPoses
