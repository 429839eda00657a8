#pragma once

#include "utils/scheduler.h"

#include <chrono>
#include <functional>
#include <optional>

// Runs an action once, a fixed delay after the last of a burst of triggers: every
// trigger cancels the pending run and schedules a new one on the scheduler. The action
// runs guarded (an exception is logged, never thrown out of the timer). With a longest
// wait, a burst that never pauses still runs the action once that much time has passed
// since its first trigger (an editor typed into without a pause still saves), and the
// triggers after that run start the next burst.
class DebouncedCall
{
public:
    DebouncedCall(Scheduler &scheduler, std::chrono::milliseconds delay, std::function<void()> action);
    DebouncedCall(Scheduler &scheduler, std::chrono::milliseconds delay, std::chrono::milliseconds maxWait, std::function<void()> action);
    ~DebouncedCall();
    DebouncedCall(const DebouncedCall &) = delete;
    DebouncedCall &operator=(const DebouncedCall &) = delete;

    void trigger();
    // Drops the pending run; the next trigger starts a new burst.
    void cancel();
    bool isPending() const { return m_pending != 0; }

private:
    Scheduler &m_scheduler;
    std::chrono::milliseconds m_delay;
    std::optional<std::chrono::milliseconds> m_maxWait;
    std::function<void()> m_action;
    Scheduler::TimerId m_pending = 0;
    // When the burst's first trigger came (the clock's monotonic milliseconds).
    qint64 m_burstStartMs = 0;
};
