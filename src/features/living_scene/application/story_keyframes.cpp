/*
 * Finds the first key at or past x and blends towards it from the key before.
 */
#include "features/living_scene/application/story_keyframes.h"

double keyframePulse(std::span<const PulseKey> keys, double x)
{
    if (keys.empty() || x <= keys.front().phase || x >= keys.back().phase) {
        return 0;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const PulseKey &after = keys[i];
        if (after.phase >= x) {
            const PulseKey &before = keys[i - 1];
            const double span = after.phase - before.phase;
            if (span <= 0) {
                return after.value;
            }
            // For the bolt keys, x = 0.865 lies halfway between 0 and 0.95 and gives 0.475.
            return before.value + (after.value - before.value) * (x - before.phase) / span;
        }
    }
    return 0;
}
