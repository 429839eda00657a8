#pragma once

// Built ahead for the story scenes (the storm's lightning) and shared with the recipe
// scenes' lightning motifs.

#include <array>
#include <span>

// One key of a short pulse: a value at a phase of a cycle.
struct PulseKey
{
    double phase;
    double value;
};

// The value at x, interpolated linearly between the two neighbouring keys (ascending
// phases) that enclose it; 0 at or before the first key and at or after the last. The
// callers always pass keys; an empty list answers 0.
double keyframePulse(std::span<const PulseKey> keys, double x);

// The lightning's double flash within its 9 s cycle: the bolt and the sky flash.
inline constexpr std::array<PulseKey, 5> kBoltKeys{{{0.86, 0}, {0.87, 0.95}, {0.88, 0}, {0.90, 0.70}, {0.91, 0}}};
inline constexpr std::array<PulseKey, 5> kFlashKeys{{{0.86, 0}, {0.87, 0.16}, {0.88, 0}, {0.90, 0.10}, {0.91, 0}}};
