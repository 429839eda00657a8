#pragma once

// Built ahead for the story scenes (the storm's lightning) and shared with the recipe
// scenes' lightning motifs.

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
