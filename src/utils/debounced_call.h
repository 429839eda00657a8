#pragma once

#include "utils/scheduler.h"

#include <chrono>
#include <functional>

// Runs an action once, a fixed delay after the last of a burst of triggers: every
// trigger cancels the pending run and schedules a new one on the scheduler. The action
// runs guarded (an exception is logged, never thrown out of the timer).
class DebouncedCall
{
public:
    DebouncedCall(Scheduler &scheduler, std::chrono::milliseconds delay, std::function<void()> action);
    ~DebouncedCall();
    DebouncedCall(const DebouncedCall &) = delete;
    DebouncedCall &operator=(const DebouncedCall &) = delete;

    void trigger();
    void cancel();
    bool isPending() const { return m_pending != 0; }

private:
    Scheduler &m_scheduler;
    std::chrono::milliseconds m_delay;
    std::function<void()> m_action;
    Scheduler::TimerId m_pending = 0;
};
