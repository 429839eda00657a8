/*
 * Turns a round's progress into the garden's target levels and moves timed values towards them.
 * Each apply works out fresh targets, retargets the timed values from the given clock time and
 * drops the kept answer; valuesAt then samples them for a frame. The settled picture takes a
 * shorter path, straight from targets to values, and touches no timeline state. Times passed to
 * apply and valuesAt must come from the same clock.
 */
#include "features/living_scene/application/story/eden_timeline.h"

#include "features/living_scene/application/story/story_beats.h"

namespace {

// The sun's offset by beat: behind the far ridge at 0, then a little higher every beat.
constexpr std::array<double, 8> kEdenSunLiftByBeat{18, -30, -36, -42, -46, -50, -54, -60};

} // namespace

EdenTargets EdenTargets::of(const SceneState &state, bool showWord)
{
    using StoryBeats::beforeAfter, StoryBeats::byBeat, StoryBeats::stage, StoryBeats::step;
    EdenTargets t;
    t.warmGlow = beforeAfter(state, 1, 0.16, 0.5, 0.92);
    t.warmGlowFaded = state.isFaded(1);
    t.sun = beforeAfter(state, 1, 0.55, 0.5, 1);
    t.sunLift = byBeat(state, kEdenSunLiftByBeat);
    t.sunFaded = state.isFaded(1);
    t.green = stage(state, 2, 0.38);
    t.greenFaded = state.isFaded(2);
    // Mist thins at beat 2 whether or not that beat was missed, so it has no faded flag.
    t.mist = state.beat < 2 ? 0.95 : 0.5;
    // Opacity is already 1 before beat 3, because the separate growth value tells whether the
    // plants have come up; only a missed beat halves it. The trees work the same way at beat 5.
    t.plants = state.isFaded(3) ? 0.5 : 1;
    t.plantsFaded = state.isFaded(3);
    t.plantGrowth = step(state, 3);
    t.moteWarmth = step(state, 3);
    t.riverReach = step(state, 4);
    t.river = stage(state, 4, 0.5);
    t.riverFaded = state.isFaded(4);
    t.trees = state.isFaded(5) ? 0.5 : 1;
    t.treesFaded = state.isFaded(5);
    t.treeGrowth = step(state, 5);
    t.birds = stage(state, 6, 0.3);
    t.birdsFaded = state.isFaded(6);
    t.flowers = stage(state, 7, 0.5);
    t.flowersFaded = state.isFaded(7);
    t.flowerGrowth = step(state, 7);
    t.word = StoryBeats::word(showWord);
    return t;
}

EdenValues EdenTargets::toValues(std::size_t farCount, std::size_t flowerCount, std::size_t nearCount) const
{
    // Copies just the shared fields; the three growth targets lie outside them and have to be
    // spread over the single elements by hand.
    EdenValues v(*this);
    v.farPlants.assign(farCount, plantGrowth);
    v.nearPlants.assign(nearCount, plantGrowth);
    v.treeOfLife = treeGrowth;
    v.treeOfKnowledge = treeGrowth;
    v.flowerGrowth.assign(flowerCount, flowerGrowth);
    return v;
}

void EdenTimeline::apply(const SceneInputs &inputs, double now)
{
    // Kept beyond this call because valuesAt takes the faded flags from it.
    m_targets = EdenTargets::of(inputs.state, inputs.showWord);
    const EdenTargets &t = m_targets;
    Timed &v = m_timed;
    v.warmGlow = easeRetarget(v.warmGlow, t.warmGlow, now, 2.6);
    v.sun = easeRetarget(v.sun, t.sun, now, 2.4);
    v.sunLift = v.sunLift.retarget(t.sunLift, now, 2.8, StoryCurves::rising());
    v.green = easeRetarget(v.green, t.green, now, 2.6);
    v.mist = easeRetarget(v.mist, t.mist, now, 3.0);
    v.plants = easeRetarget(v.plants, t.plants, now, 1.6);
    v.moteWarmth = easeRetarget(v.moteWarmth, t.moteWarmth, now, 2.0);
    v.riverReach = v.riverReach.retarget(t.riverReach, now, 2.4, StoryCurves::unrolling());
    v.river = easeRetarget(v.river, t.river, now, 1.2);
    v.trees = easeRetarget(v.trees, t.trees, now, 1.6);
    // Both trees share one target and differ only in their start, 0.05 s against 0.45 s.
    v.treeOfLife = growRetarget(v.treeOfLife, t.treeGrowth, now, kEdenTreeOfLifeStart);
    v.treeOfKnowledge = growRetarget(v.treeOfKnowledge, t.treeGrowth, now, kEdenTreeOfKnowledgeStart);
    v.birds = easeRetarget(v.birds, t.birds, now, 2.0);
    v.flowers = easeRetarget(v.flowers, t.flowers, now, 2.4);
    v.word = easeRetarget(v.word, t.word, now, 2.4);
    growGroup(v.farPlants, kEdenFarPlantStarts, t.plantGrowth, now);
    growGroup(v.nearPlants, kEdenNearPlantStarts, t.plantGrowth, now);
    growGroup(v.flowerGrowth, kEdenFlowerStarts, t.flowerGrowth, now);

    // The leading :: is needed: inside the class the plain name finds the member getter, which
    // takes no arguments.
    m_landSettledAt
        = ::landSettledAt({&v.green, &v.plants, &v.riverReach, &v.river, &v.trees, &v.treeOfLife, &v.treeOfKnowledge, &v.flowers},
            {v.farPlants, v.nearPlants, v.flowerGrowth});
    // Without this, a read at the same time as the last one would return the picture from before
    // the new targets.
    m_memo.reset();
}

std::shared_ptr<const EdenValues> EdenTimeline::settled(const SceneInputs &inputs) const
{
    // The order is far, flower, near: 8, 24 and 17. All three are plain sizes, so swapped
    // arguments would still compile.
    return std::make_shared<const EdenValues>(
        EdenTargets::of(inputs.state, inputs.showWord).toValues(kEdenFarPlantStarts.size(), kEdenFlowerCount, kEdenNearPlantStarts.size()));
}

std::shared_ptr<const EdenValues> EdenTimeline::valuesAt(double time)
{
    if (m_memo && m_memoTime == time) {
        return m_memo;
    }
    const Timed &v = m_timed;
    // Starting from the targets brings in the faded flags, which therefore switch at once instead
    // of easing. Every numeric shared field is overwritten below; a new one left out there would
    // jump to its target.
    auto values = std::make_shared<EdenValues>(m_targets);
    EdenValues &r = *values;
    r.warmGlow = v.warmGlow.at(time);
    r.sun = v.sun.at(time);
    r.sunLift = v.sunLift.at(time);
    r.green = v.green.at(time);
    r.mist = v.mist.at(time);
    r.plants = v.plants.at(time);
    r.farPlants = storyGroupAt(v.farPlants, time);
    r.nearPlants = storyGroupAt(v.nearPlants, time);
    r.moteWarmth = v.moteWarmth.at(time);
    r.riverReach = v.riverReach.at(time);
    r.river = v.river.at(time);
    r.trees = v.trees.at(time);
    r.treeOfLife = v.treeOfLife.at(time);
    r.treeOfKnowledge = v.treeOfKnowledge.at(time);
    r.birds = v.birds.at(time);
    r.flowers = v.flowers.at(time);
    r.flowerGrowth = storyGroupAt(v.flowerGrowth, time);
    r.word = v.word.at(time);
    // A new object is made for each new time, so pictures handed out earlier stay as they were.
    m_memo = std::move(values);
    m_memoTime = time;
    return m_memo;
}
