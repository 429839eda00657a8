/*
 * Turns a round's progress into levels for the parted sea and eases the shown values towards them.
 * Each apply retargets the timed values and drops the kept answer, and valuesAt samples them at a
 * clock time. The settled picture is built from the targets alone, without reading or changing the
 * timeline.
 */
#include "features/living_scene/application/story/exodus_timeline.h"

#include "features/living_scene/application/story/story_beats.h"

namespace {

// Walls and ground both wait for beat 2, but the ground is complete at beat 5 while the walls rise
// on until beat 7.
constexpr std::array<double, 8> kExodusWallsByBeat{0, 0, 0.28, 0.52, 0.74, 0.9, 0.95, 1.0};
constexpr std::array<double, 8> kExodusGroundByBeat{0, 0, 0.3, 0.55, 0.8, 1, 1, 1};
// What each reached and missed beat among 2..5 takes off the crest.
constexpr double kExodusCrestStep = 0.45 / 4;

} // namespace

double ExodusTargets::_crestDim(const SceneState &state)
{
    int missed = 0;
    for (int beat = 2; beat <= 5; ++beat) {
        // A beat counts only once it is reached. With two of the four missed the crest is 1 - 2 ·
        // 0.1125 = 0.775.
        missed += state.isFaded(beat) ? 1 : 0;
    }
    return 1 - kExodusCrestStep * missed;
}

ExodusTargets ExodusTargets::of(const SceneState &state, bool showWord)
{
    using StoryBeats::byBeat, StoryBeats::stage;
    ExodusTargets t;
    t.wind = stage(state, 1, 0.35);
    t.walls = byBeat(state, kExodusWallsByBeat);
    t.ground = byBeat(state, kExodusGroundByBeat);
    t.crest = _crestDim(state);
    t.pathLight = stage(state, 6, 0.5);
    t.dawn = stage(state, 7, 0.5);
    t.word = StoryBeats::word(showWord);
    return t;
}

void ExodusTimeline::apply(const SceneInputs &inputs, double now)
{
    // The targets can stay local, since the sea has no faded flags for valuesAt to look up later.
    const ExodusTargets t = ExodusTargets::of(inputs.state, inputs.showWord);
    Timed &v = m_timed;
    v.wind = easeRetarget(v.wind, t.wind, now, 2.0);
    v.walls = v.walls.retarget(t.walls, now, 3.0, StoryCurves::rising());
    v.ground = easeRetarget(v.ground, t.ground, now, 3.0);
    v.crest = easeRetarget(v.crest, t.crest, now, 1.5);
    v.pathLight = easeRetarget(v.pathLight, t.pathLight, now, 2.0);
    v.dawn = easeRetarget(v.dawn, t.dawn, now, 2.6);
    v.word = easeRetarget(v.word, t.word, now, 2.4);
    m_landSettledAt = ::landSettledAt({&v.walls, &v.ground, &v.pathLight}, {});
    // The kept answer was sampled from the old curves, so it must go even if the next read asks
    // for the same time.
    m_memo.reset();
}

std::shared_ptr<const ExodusValues> ExodusTimeline::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const ExodusValues>(ExodusTargets::of(inputs.state, inputs.showWord).toValues());
}

std::shared_ptr<const ExodusValues> ExodusTimeline::valuesAt(double time)
{
    if (m_memo && m_memoTime == time) {
        return m_memo;
    }
    const Timed &v = m_timed;
    ExodusFields f;
    f.wind = v.wind.at(time);
    f.walls = v.walls.at(time);
    f.ground = v.ground.at(time);
    f.crest = v.crest.at(time);
    f.pathLight = v.pathLight.at(time);
    f.dawn = v.dawn.at(time);
    f.word = v.word.at(time);
    m_memo = std::make_shared<const ExodusValues>(f);
    m_memoTime = time;
    return m_memo;
}
