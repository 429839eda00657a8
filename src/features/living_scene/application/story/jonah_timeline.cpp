/*
 * Derives the storm's strength from the round's answers and, from that one number, the weather,
 * the wave height and the lightning. The timeline eases only the storm and the word; bolt and
 * flash are computed on demand from a time and a storm value passed in.
 */
#include "features/living_scene/application/story/jonah_timeline.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/story/story_beats.h"
#include "features/living_scene/application/story_keyframes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double jonahPulse(std::span<const PulseKey> keys, bool animate, double t, double storm)
{
    if (!animate || storm < kJonahLightningFloor) {
        return 0;
    }
    // Squaring makes lightning die down faster than the storm: at half the storm the pulse has a
    // quarter of its strength.
    return keyframePulse(keys, cyclePhase(kJonahLightningPeriod, t)) * storm * storm;
}

} // namespace

double stormIntensity(const SceneState &state)
{
    double sum = 0;
    for (int beat = 1; beat <= SceneState::kLastBeat && beat <= state.beat; ++beat) {
        // A right beat calms the storm by 1/7, a missed one by half that. At beat 3 with beat 2
        // missed the sum is 2.5 and the storm 0.64; with all seven missed it still ends at 0.5.
        sum += state.isMissed(beat) ? 0.5 : 1.0;
    }
    return std::clamp(1 - sum / 7, 0.0, 1.0);
}

double weatherStrength(double storm)
{
    // Weather is gone at storm 0.2, before the sea is calm; storm 0.6 gives 0.5.
    return std::clamp((storm - 0.2) / 0.8, 0.0, 1.0);
}

double crestAmplitude(double storm)
{
    // A tenth of the wave height remains at storm 0, so the sea never lies flat.
    return 0.1 + 0.9 * storm;
}

int amplitudeLevel(double amplitude)
{
    // Checked first because rounding NaN or infinity to an integer has no defined result; such
    // input takes the top level.
    if (!std::isfinite(amplitude)) {
        return kJonahAmplitudeLevels;
    }
    return std::clamp(int(std::lround(kJonahAmplitudeLevels * amplitude)), 0, kJonahAmplitudeLevels);
}

double boltOpacity(bool animate, double t, double storm)
{
    return jonahPulse(kBoltKeys, animate, t, storm);
}

double flashOpacity(bool animate, double t, double storm)
{
    return jonahPulse(kFlashKeys, animate, t, storm);
}

JonahTargets JonahTargets::of(const SceneInputs &inputs)
{
    JonahTargets t;
    t.storm = stormIntensity(inputs.state);
    t.word = StoryBeats::word(inputs.showWord);
    return t;
}

JonahValues JonahTargets::toValues() const
{
    JonahValues v;
    v.storm = storm;
    v.word = word;
    return v;
}

void JonahTimeline::apply(const SceneInputs &inputs, double now)
{
    const JonahTargets t = JonahTargets::of(inputs);
    m_storm = easeRetarget(m_storm, t.storm, now, 3.0);
    m_word = easeRetarget(m_word, t.word, now, 2.4);
    m_memo.reset();
}

std::shared_ptr<const JonahValues> JonahTimeline::settled(const SceneInputs &inputs) const
{
    return std::make_shared<const JonahValues>(JonahTargets::of(inputs).toValues());
}

std::shared_ptr<const JonahValues> JonahTimeline::valuesAt(double time)
{
    if (m_memo && m_memoTime == time) {
        return m_memo;
    }
    auto values = std::make_shared<JonahValues>();
    values->storm = m_storm.at(time);
    values->word = m_word.at(time);
    m_memo = std::move(values);
    m_memoTime = time;
    return m_memo;
}
