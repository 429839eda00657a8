/*
 * Turns each answer into a new progress value. The answer count is mapped to a beat, and a wrong
 * answer adds the beats just passed to the missed set. The old value is read but never altered.
 */
#include "features/living_scene/application/scene_state.h"

#include <QHash>

#include <algorithm>
#include <cmath>

int beatFor(int answered, int total)
{
    if (total < 1) {
        return 0;
    }
    // std::round rounds halves away from zero, as the beats are specified.
    const double beat = std::round(double(SceneState::kLastBeat) * double(answered) / double(total));
    return int(std::min(beat, double(SceneState::kLastBeat)));
}

SceneState SceneState::recordAnswer(bool correct, int total) const
{
    SceneState next;
    next.answered = answered + 1;
    next.beat = beatFor(next.answered, total);
    next.missed = missed;
    if (!correct) {
        // In a round of 3, a first wrong answer moves beat 0 to 2 (7/3 rounds down), so beats 1
        // and 2 are both marked.
        for (int b = beat + 1; b <= next.beat; ++b) {
            next.missed.insert(b);
        }
    }
    return next;
}

int SceneState::fadedCount() const
{
    return int(std::count_if(missed.cbegin(), missed.cend(), [this](int b) { return b <= beat; }));
}

std::size_t qHash(const SceneState &state, std::size_t seed) noexcept
{
    const std::size_t members = qHashRangeCommutative(state.missed.cbegin(), state.missed.cend(), 0);
    return qHashMulti(seed, state.beat, state.answered, members);
}

std::size_t qHash(const ScenePulse &pulse, std::size_t seed) noexcept
{
    return qHashMulti(seed, int(pulse.kind), pulse.serial);
}
