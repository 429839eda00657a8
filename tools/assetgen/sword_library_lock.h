#pragma once

#include <mutex>

// libsword keeps one process-wide cache of open files that its managers share without a
// lock, so only one module may be read at a time, whichever reader reads it.
inline std::mutex &swordLibraryLock()
{
    static std::mutex lock;
    return lock;
}
