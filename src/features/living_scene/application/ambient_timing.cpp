/*
 * Maps a time in seconds to eased values between 0 and 1 by reducing it to a fraction of a period,
 * with nothing carried from one call to the next.
 */
#include "features/living_scene/application/ambient_timing.h"

#include "utils/curves.h"

#include <algorithm>
#include <cmath>

namespace {

double ambientEaseInOut(double x)
{
    static const Curve curve = Curves::easeInOut();
    return curve.transform(std::clamp(x, 0.0, 1.0));
}

} // namespace

double cyclePhase(double period, double t, double delay)
{
    const double x = (t - delay) / period;
    const double phase = x - std::floor(x);
    // Rounding can land a tiny negative quotient's phase on 1 itself.
    return phase >= 1 ? 0 : phase;
}

double bounce(double t, double period)
{
    const double p = cyclePhase(period, t);
    // With a period of 0.9, t = 0.225 gives p = 0.25 and the eased value of 0.5 on the way up.
    if (p < 0.5) {
        return ambientEaseInOut(2 * p);
    }
    return 1 - ambientEaseInOut(2 * (p - 0.5));
}

double wingScaleY(double t)
{
    return 1 - 0.65 * bounce(t, 0.9);
}

double alternate(double period, double t, double delay, bool reverse)
{
    const double x = (t - delay) / period;
    const double k = std::floor(x);
    const double e = ambientEaseInOut(x - k);
    // Cycles before the delay alternate too: k = -1 is odd, so without `reverse` it falls to 0
    // just where cycle 0 starts to rise.
    const bool even = std::fmod(std::abs(k), 2.0) == 0;
    return even != reverse ? e : 1 - e;
}
