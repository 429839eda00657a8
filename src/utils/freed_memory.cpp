#include "utils/freed_memory.h"

#include "utils/debounced_call.h"

#include <QtConcurrent/QtConcurrentRun>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>

namespace {

void trimFreedHeap()
{
#if defined(__GLIBC__)
    // On a worker: the trim walks every arena, which the UI thread need not wait for.
    (void)QtConcurrent::run([] { malloc_trim(0); });
#endif
}

} // namespace

void FreedMemory::releaseSoon()
{
    // Never destroyed: it may be triggered until the process ends.
    static DebouncedCall *trim = new DebouncedCall(Scheduler::system(), std::chrono::seconds(1), trimFreedHeap);
    trim->trigger();
}
