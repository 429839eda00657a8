#pragma once

#include "utils/curves.h"

#include <optional>

// One animated scalar of a scene's timeline, a pure function of the clock: a transition
// from `from` to `to` that begins `delay` seconds after `start` and lasts `duration`
// seconds along `curve`. Scenes build their timelines from resting values and move them
// with `retarget`.
struct TimedValue
{
    double from = 0;
    double to = 0;
    // Clock seconds at which the transition was set.
    double start = -1e9;
    double duration = 0;
    double delay = 0;
    Curve curve;

    // At rest at `value`: long settled, no transition.
    static TimedValue resting(double value);

    // The value at clock seconds `time`: `to` whenever there is no duration.
    double at(double time) const;

    // The value moving to `target` from what it shows at `now`. A target equal to the
    // current one answers this very value, so a running transition is never restarted;
    // without a `delay` the old one is kept.
    TimedValue retarget(double target, double now, double duration, Curve curve, std::optional<double> delay = std::nullopt) const;
};
