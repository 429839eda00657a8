#pragma once

#include "features/living_scene/application/timed_value.h"

// The story scenes' retarget of a scalar value, shared by every scene timeline built on
// them (the recipe and region timelines too): `TimedValue::retarget` along the standard
// ease curve, keeping the value's delay. A target equal to the current one answers the
// value itself, so a running transition is never restarted.
TimedValue easeRetarget(const TimedValue &value, double target, double now, double duration);
