/*
 * Turns an estimated verse offset into the next scroll target, or none when following should stop.
 */
#include "features/bible/domain/reading_surface/audio_follow_jump.h"

#include <algorithm>
#include <cmath>

std::optional<double> AudioFollowJump::next(
    int attempt, std::optional<double> estimate, double viewportHeight, double minExtent, double maxExtent, double pixels)
{
    if (attempt >= kMaxJumps || !estimate) {
        return std::nullopt;
    }
    // std::clamp needs ordered bounds, hence the inner std::max; an estimate of 1000 in a 600
    // viewport gives 820.
    const double destination = std::clamp(*estimate - kAlignment * viewportHeight, minExtent, std::max(minExtent, maxExtent));
    if (std::abs(destination - pixels) < kMinJumpPx) {
        return std::nullopt;
    }
    return destination;
}
