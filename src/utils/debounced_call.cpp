/*
 * Keeps at most one run scheduled and moves it with each trigger. A nonzero m_pending means a
 * burst is open, and the burst's start bounds how far its run can move.
 */
#include "utils/debounced_call.h"

#include "utils/async.h"

#include <algorithm>

DebouncedCall::DebouncedCall(Scheduler &scheduler, std::chrono::milliseconds delay, std::function<void()> action)
    : m_scheduler(scheduler)
    , m_delay(delay)
    , m_action(std::move(action))
{ }

DebouncedCall::DebouncedCall(
    Scheduler &scheduler, std::chrono::milliseconds delay, std::chrono::milliseconds maxWait, std::function<void()> action)
    : m_scheduler(scheduler)
    , m_delay(delay)
    , m_maxWait(maxWait)
    , m_action(std::move(action))
{ }

DebouncedCall::~DebouncedCall()
{
    // The scheduled lambda captures this, so it must not outlive the object.
    cancel();
}

void DebouncedCall::trigger()
{
    const qint64 now = m_scheduler.clock().monotonicMs();
    if (m_pending == 0) {
        m_burstStartMs = now;
    } else {
        m_scheduler.cancel(m_pending);
    }
    std::chrono::milliseconds wait = m_delay;
    if (m_maxWait) {
        const std::chrono::milliseconds left = *m_maxWait - std::chrono::milliseconds(now - m_burstStartMs);
        // With delay 500 and longest wait 2000, a trigger 1800 ms into the burst waits 200 ms.
        wait = std::clamp(left, std::chrono::milliseconds(0), m_delay);
    }
    m_pending = m_scheduler.schedule(wait, [this] {
        // Cleared before the action, so that a trigger from inside it opens a new burst.
        m_pending = 0;
        runGuarded(m_action, QStringLiteral("debounced call"));
    });
}

void DebouncedCall::cancel()
{
    if (m_pending != 0) {
        m_scheduler.cancel(m_pending);
        m_pending = 0;
    }
}
