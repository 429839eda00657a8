/*
 * Describes a move as plain data and computes its value on demand; retargeting returns a new move
 * and leaves the old one unchanged.
 */
#include "features/living_scene/application/timed_value.h"

TimedValue TimedValue::resting(double value)
{
    TimedValue timed;
    timed.from = value;
    timed.to = value;
    return timed;
}

double TimedValue::at(double time) const
{
    // Resting values end here, which also keeps the division below from a zero duration.
    if (duration <= 0) {
        return to;
    }
    const double p = (time - start - delay) / duration;
    if (p <= 0) {
        return from;
    }
    if (p >= 1) {
        return to;
    }
    return from + (to - from) * curve.transform(p);
}

TimedValue TimedValue::retarget(double target, double now, double newDuration, Curve newCurve, std::optional<double> newDelay) const
{
    if (target == to) {
        return *this;
    }
    TimedValue next;
    // Starting from the value on show keeps an interrupted move from jumping.
    next.from = at(now);
    next.to = target;
    next.start = now;
    next.duration = newDuration;
    next.delay = newDelay.value_or(delay);
    next.curve = newCurve;
    return next;
}
