/*
 * Passes each requested haptic kind to one process-wide callback, which is empty until set;
 * without it a request does nothing.
 */
#include "shared/platform/haptics.h"

#include <utility>

namespace {
std::function<void(HapticKind)> &hook()
{
    static std::function<void(HapticKind)> instance;
    return instance;
}
} // namespace

std::function<void(HapticKind)> Haptics::setHook(std::function<void(HapticKind)> next)
{
    return std::exchange(hook(), std::move(next));
}

void Haptics::play(HapticKind kind)
{
    if (hook()) {
        hook()(kind);
    }
}
