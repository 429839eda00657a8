#include "services/telemetry/telemetry_flush_loop.h"

#include "services/telemetry/telemetry_snapshot_transport.h"

TelemetryFlushLoop::TelemetryFlushLoop(TelemetrySnapshotTransport &transport, Scheduler &scheduler, std::chrono::milliseconds delay,
    NextPayload nextPayload, BeforeFlush beforeFlush)
    : TelemetryFlushLoop(transport, scheduler, delay,
        TelemetryFlushSteps{[next = std::move(nextPayload)]() -> std::optional<Json> { return next(); }, std::move(beforeFlush)})
{ }

TelemetryFlushLoop::TelemetryFlushLoop(
    TelemetrySnapshotTransport &transport, Scheduler &scheduler, std::chrono::milliseconds delay, TelemetryFlushSteps steps)
    : m_transport(transport)
    , m_scheduler(scheduler)
    , m_delay(delay)
    , m_steps(std::move(steps))
{ }

TelemetryFlushLoop::~TelemetryFlushLoop()
{
    *m_alive = false;
    if (m_timer != 0) {
        m_scheduler.cancel(m_timer);
    }
}

void TelemetryFlushLoop::mark(bool immediate, bool restart)
{
    m_dirty = true;
    if (!immediate && !restart && m_timer != 0) {
        return;
    }
    if (m_timer != 0) {
        m_scheduler.cancel(m_timer);
        m_timer = 0;
    }
    if (immediate) {
        // flush() catches everything itself; the task needs no awaiter.
        flush();
        return;
    }
    m_timer = m_scheduler.schedule(m_delay, [this] {
        m_timer = 0;
        flush();
    });
}

Task<> TelemetryFlushLoop::flush()
{
    if (m_flushing) {
        co_return;
    }
    m_flushing = true;
    const std::shared_ptr<bool> alive = m_alive;
    try {
        if (m_steps.beforeFlush) {
            m_steps.beforeFlush();
        }
        while (m_dirty) {
            m_dirty = false;
            const std::optional<Json> next = m_steps.nextPayload();
            if (!next) {
                continue;
            }
            const Json payload = *next;
            auto sending = m_transport.send(payload);
            const bool sent = co_await sending;
            if (!*alive) {
                co_return;
            }
            if (!sent) {
                m_transport.park(payload);
                break;
            }
            m_transport.clearParked();
            if (m_steps.afterSent) {
                m_steps.afterSent(payload);
            }
        }
    } catch (...) { }
    m_flushing = false;
}
