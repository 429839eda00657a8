#pragma once

#include <cmath>

// The remainder of value / divisor in [0, divisor) for a positive divisor, so that a phase
// or an offset running below zero wraps to the end of its period rather than going negative.
inline double positiveModulo(double value, double divisor)
{
    const double remainder = std::fmod(value, divisor);
    return remainder < 0 ? remainder + divisor : remainder;
}
