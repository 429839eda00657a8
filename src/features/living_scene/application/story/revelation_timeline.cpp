/*
 * Turns a round's progress into levels for the river scene and moves them over time. Targets
 * computed from the state feed the timed values in `apply`, and `valuesAt` samples these into a
 * snapshot that is reused until the time changes or `apply` runs again. `settled` builds its
 * picture from targets alone and touches no timeline state. The leaf and sparkle functions are
 * separate: they derive ambient motion from a phase or a time.
 */
#include "features/living_scene/application/story/revelation_timeline.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/story/story_beats.h"
#include "utils/curves.h"

#include <algorithm>

namespace {

double revelationEaseInOut(double x)
{
    // Built once, on the first call. The clamp holds inputs outside 0..1 at the curve's ends.
    static const Curve curve = Curves::easeInOut();
    return curve.transform(std::clamp(x, 0.0, 1.0));
}

} // namespace

RevelationTargets RevelationTargets::of(const SceneState &state, bool showWord)
{
    using StoryBeats::beforeAfter, StoryBeats::stage, StoryBeats::step;
    RevelationTargets t;
    // The 0.35 before beat 6 equals the timed value's resting level, so applying an early beat
    // starts no transition.
    t.light = beforeAfter(state, 6, 0.35, 0.6, 1);
    t.lightFaded = state.isFaded(6);
    t.shafts = stage(state, 6, 0.5);
    // Reach and strength are split so that a missed first beat still unrolls the whole river:
    // reach 1, but strength 0.7.
    t.riverReach = step(state, 1);
    t.river = stage(state, 1, 0.7);
    t.riverFaded = state.isFaded(1);
    // Missed or not, the trees grow to full size; only their colours fade.
    t.lifeTrees = step(state, 2);
    t.lifeTreesFaded = state.isFaded(2);
    t.bankTrees = step(state, 3);
    t.bankTreesFaded = state.isFaded(3);
    t.fruit = stage(state, 4, 0.6);
    t.fruitFaded = state.isFaded(4);
    t.leaves = stage(state, 5, 0.35);
    t.leavesFaded = state.isFaded(5);
    t.stars = stage(state, 7, 0.3);
    t.starsFaded = state.isFaded(7);
    t.word = StoryBeats::word(showWord);
    return t;
}

RevelationValues RevelationTargets::toValues() const
{
    // Copies the shared fields only; each pair's single growth target is then repeated for its two
    // trees.
    RevelationValues v(*this);
    v.lifeTrees.assign(kFarLifeTreeDelays.size(), lifeTrees);
    v.bankTrees.assign(kBankLifeTreeDelays.size(), bankTrees);
    return v;
}

void RevelationTimeline::apply(const SceneInputs &inputs, double now)
{
    m_targets = RevelationTargets::of(inputs.state, inputs.showWord);
    const RevelationTargets &t = m_targets;
    Timed &v = m_timed;
    v.light = easeRetarget(v.light, t.light, now, 2.6);
    v.shafts = easeRetarget(v.shafts, t.shafts, now, 2.0);
    v.riverReach = v.riverReach.retarget(t.riverReach, now, 2.4, StoryCurves::unrolling());
    v.river = easeRetarget(v.river, t.river, now, 1.2);
    // Each pair is staggered: applied at 10 s, the first tree grows from 10 to 11.5 and the second
    // from 10.15 to 11.65.
    growGroup(v.lifeTrees, kFarLifeTreeDelays, t.lifeTrees, now);
    growGroup(v.bankTrees, kBankLifeTreeDelays, t.bankTrees, now);
    v.fruit = easeRetarget(v.fruit, t.fruit, now, 1.6);
    v.leaves = easeRetarget(v.leaves, t.leaves, now, 2.0);
    v.stars = easeRetarget(v.stars, t.stars, now, 2.0);
    v.word = easeRetarget(v.word, t.word, now, 2.4);
    // The far trees grow in the glow layer, so they never keep the land repainting.
    m_landSettledAt = ::landSettledAt({&v.riverReach, &v.river, &v.fruit}, {v.bankTrees});
    // The kept answer was sampled from the old transitions and would be returned again for the
    // same time.
    m_memo.reset();
}

std::shared_ptr<const RevelationValues> RevelationTimeline::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const RevelationValues>(RevelationTargets::of(inputs.state, inputs.showWord).toValues());
}

std::shared_ptr<const RevelationValues> RevelationTimeline::valuesAt(double time)
{
    if (m_memo && m_memoTime == time) {
        return m_memo;
    }
    const Timed &v = m_timed;
    // The faded flags come from the targets, as they have no timed value; every level is replaced
    // by its sample below.
    auto values = std::make_shared<RevelationValues>(m_targets);
    RevelationValues &r = *values;
    r.light = v.light.at(time);
    r.shafts = v.shafts.at(time);
    r.riverReach = v.riverReach.at(time);
    r.river = v.river.at(time);
    r.lifeTrees = storyGroupAt(v.lifeTrees, time);
    r.bankTrees = storyGroupAt(v.bankTrees, time);
    r.fruit = v.fruit.at(time);
    r.leaves = v.leaves.at(time);
    r.stars = v.stars.at(time);
    r.word = v.word.at(time);
    m_memo = std::move(values);
    m_memoTime = time;
    return m_memo;
}

LeafFall leafFall(double phase)
{
    LeafFall fall;
    if (phase < 0.5) {
        const double u = revelationEaseInOut(phase / 0.5);
        fall.dx = 14 * u;
        fall.dy = 110 * u;
        fall.angle = 160 * u;
    } else {
        const double u = revelationEaseInOut((phase - 0.5) / 0.5);
        // Picks up where the first half ends, at 14, 110 and 160°, so the leaf does not jump at
        // phase 0.5. It finishes at −8, 230 and 340°.
        fall.dx = 14 - 22 * u;
        fall.dy = 110 + 120 * u;
        fall.angle = 160 + 180 * u;
    }
    // Both branches meet at 0.9 at phase 0.12. Alpha is 0 at either end of the cycle, which hides
    // the leaf's return to its start.
    fall.alpha = phase < 0.12 ? 0.9 * revelationEaseInOut(phase / 0.12) : 0.9 * (1 - revelationEaseInOut((phase - 0.12) / 0.88));
    return fall;
}

SparkleTwinkle sparkleTwinkle(double period, double phase, double time, bool animated)
{
    const double u = animated ? alternate(period, time, phase) : 0.5;
    // Scale runs from 0.6 to 1.15 and alpha from 0.2 to 1, rising together; a still frame gives
    // 0.875 and 0.6.
    return {0.6 + 0.55 * u, 0.2 + 0.8 * u};
}
