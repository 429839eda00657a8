/*
 * Turns a scene state and the word flag into target numbers, and eases a set of timed values
 * towards them. RecipeTargets::of is the one place where beats become numbers; the constructor,
 * apply and settled all go through it. Callers move the timeline with apply and then read it with
 * valuesAt, which mixes the eased numbers with the flags of the latest targets. The arrivals, the
 * missed flags and the recipe's motifs share one index, so their sizes must stay equal.
 */
#include "features/living_scene/application/recipe_timeline.h"

#include "features/living_scene/application/story/story_beats.h"
#include "utils/curves.h"

#include <QtGlobal>

#include <algorithm>

namespace {

bool recipeIsDarkMood(SkyMood mood)
{
    return mood == SkyMood::night || mood == SkyMood::storm;
}

} // namespace

RecipeTargets RecipeTargets::of(const SceneRecipe &recipe, const SceneState &state, bool showWord)
{
    const int b = state.beat;
    const auto faded = [&state](int beat) { return state.isFaded(beat); };
    RecipeTargets t;
    t.light = b < 1 ? 0 : faded(1) ? 0.5 : 1;
    t.lightFaded = faded(1);
    t.green = b < 1 ? 0 : faded(1) ? 0.38 : 1;
    t.greenFaded = faded(1);
    t.mist = b < 5 ? 0.95 : faded(5) ? 0.75 : 0.5;
    t.motes = b >= 6 && !faded(6) ? 1 : 0;
    const bool beatSixClaimed = !std::ranges::empty(recipe.arriving(6));
    // The ambient birds stay at 0 in a dark mood, before beat 6, or when a motif arrives on beat
    // 6. By day at beat 7 with beat 6 unclaimed they are 1, or 0.3 if beat 6 is faded.
    t.birds = recipeIsDarkMood(recipe.mood) || beatSixClaimed || b < 6 ? 0 : faded(6) ? 0.3 : 1;
    t.birdsFaded = faded(6);
    t.rays = b < 7 ? 0 : faded(7) ? 0.5 : 1;
    t.raysFaded = faded(7);
    t.arrivals.reserve(recipe.motifs.size());
    t.missed.reserve(recipe.motifs.size());
    for (const Motif &motif : recipe.motifs) {
        t.arrivals.push_back(motif.beat == 0 || b >= motif.beat ? 1 : 0);
        // A missed motif still has arrival 1, so it is marked rather than hidden. A motif of beat
        // 0 can't be missed.
        t.missed.push_back(motif.beat >= 1 && motif.beat <= b && state.isMissed(motif.beat));
    }
    t.wordProgress = showWord ? 1 : 0;
    return t;
}

RecipeTimeline::RecipeTimeline(std::shared_ptr<const SceneRecipe> recipe)
    : m_recipe(std::move(recipe))
{
    Q_ASSERT(m_recipe);
    m_arrivals.assign(m_recipe->motifs.size(), TimedValue::resting(0));
    m_targets = RecipeTargets::of(*m_recipe, SceneState{}, false);
}

void RecipeTimeline::apply(const SceneInputs &inputs, double now)
{
    m_targets = RecipeTargets::of(*m_recipe, inputs.state, inputs.showWord);
    const RecipeTargets &t = m_targets;
    m_light = easeRetarget(m_light, t.light, now, 2.6);
    m_green = easeRetarget(m_green, t.green, now, 2.6);
    m_mist = easeRetarget(m_mist, t.mist, now, 3);
    m_motes = easeRetarget(m_motes, t.motes, now, 2);
    m_birds = easeRetarget(m_birds, t.birds, now, 2);
    m_rays = easeRetarget(m_rays, t.rays, now, 2.4);
    m_word = easeRetarget(m_word, t.wordProgress, now, 2.4);

    // Each motif waits 0.1 s for every earlier motif of its beat, whether or not that one
    // moves on this apply, so the order of arrival is the list's order.
    const Curve &arrivalCurve = StoryCurves::growing();
    const auto &motifs = m_recipe->motifs;
    for (std::size_t i = 0; i < motifs.size(); ++i) {
        // Both sides are exactly 0 or 1, so comparing doubles with == works. Without the skip,
        // each apply would restart arrivals already under way.
        if (t.arrivals[i] == m_arrivals[i].to) {
            continue;
        }
        // The third motif of a beat counts two earlier ones and so starts 0.2 s late.
        const auto earlier = std::count_if(
            motifs.begin(), motifs.begin() + std::ptrdiff_t(i), [&](const Motif &other) { return other.beat == motifs[i].beat; });
        m_arrivals[i] = m_arrivals[i].retarget(t.arrivals[i], now, kArrivalSeconds, arrivalCurve, kArrivalStagger * double(earlier));
    }
    m_landSettledAt = std::max(storyEndTime(m_light), storyEndTime(m_green));
    m_memo.reset();
    m_memoTime = std::numeric_limits<double>::quiet_NaN();
}

std::shared_ptr<const RecipeValues> RecipeTimeline::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const RecipeValues>(RecipeTargets::of(*m_recipe, inputs.state, inputs.showWord).toValues());
}

std::shared_ptr<const RecipeValues> RecipeTimeline::valuesAt(double time)
{
    if (m_memo && m_memoTime == time) {
        return m_memo;
    }
    // Starting from the targets gives the faded and missed flags their new value at once, while
    // the numbers below are replaced by their eased ones.
    RecipeFields f = m_targets;
    f.light = m_light.at(time);
    f.green = m_green.at(time);
    f.mist = m_mist.at(time);
    f.motes = m_motes.at(time);
    f.birds = m_birds.at(time);
    f.rays = m_rays.at(time);
    f.wordProgress = m_word.at(time);
    for (std::size_t i = 0; i < m_arrivals.size(); ++i) {
        f.arrivals[i] = m_arrivals[i].at(time);
    }
    m_memo = std::make_shared<const RecipeValues>(std::move(f));
    m_memoTime = time;
    ++m_evaluations;
    return m_memo;
}
