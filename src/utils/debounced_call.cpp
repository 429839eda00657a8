#include "utils/debounced_call.h"

#include "utils/async.h"

DebouncedCall::DebouncedCall(Scheduler &scheduler, std::chrono::milliseconds delay, std::function<void()> action)
    : m_scheduler(scheduler)
    , m_delay(delay)
    , m_action(std::move(action))
{ }

DebouncedCall::~DebouncedCall()
{
    cancel();
}

void DebouncedCall::trigger()
{
    cancel();
    m_pending = m_scheduler.schedule(m_delay, [this] {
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
