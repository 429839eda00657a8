#pragma once

#include <functional>

// Runs a hook that its owner may have left unset.
inline void callIfSet(const std::function<void()> &hook)
{
    if (hook) {
        hook();
    }
}
