#include "services/telemetry/telemetry_flush_loop.h"

#include "services/telemetry/telemetry_snapshot_transport.h"

TelemetryFlushLoop::TelemetryFlushLoop(TelemetrySnapshotTransport &transport, Scheduler &scheduler, std::chrono::milliseconds delay,
    NextPayload nextPayload, BeforeFlush beforeFlush)
    : m_transport(transport)
    , m_scheduler(scheduler)
    , m_delay(delay)
    , m_nextPayload(std::move(nextPayload))
    , m_beforeFlush(std::move(beforeFlush))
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

QCoro::Task<> TelemetryFlushLoop::flush()
{
    if (m_flushing) {
        co_return;
    }
    m_flushing = true;
    const std::shared_ptr<bool> alive = m_alive;
    try {
        if (m_beforeFlush) {
            m_beforeFlush();
        }
        while (m_dirty) {
            m_dirty = false;
            const Json payload = m_nextPayload();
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
        }
    } catch (...) { }
    m_flushing = false;
}
