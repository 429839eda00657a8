/*
 * Starts an eased move from the value shown at `now`, unless the target already matches.
 */
#include "features/living_scene/application/story_ease.h"

#include "utils/curves.h"

TimedValue easeRetarget(const TimedValue &value, double target, double now, double duration)
{
    if (value.to == target) {
        return value;
    }
    return value.retarget(target, now, duration, Curves::ease());
}
