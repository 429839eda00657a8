/*
 * Runs a view's frames from wake to rest, keeping two times apart: real time for idling, capped
 * time for motion.
 */
#include "features/topic_orbit/application/orbit_wake_ticker.h"

#include <algorithm>

OrbitWakeTicker::OrbitWakeTicker(TickerProvider &provider, std::function<Frame(double step)> frame, std::function<void()> repaint)
    : m_provider(provider)
    , m_frame(std::move(frame))
    , m_repaint(std::move(repaint))
{ }

OrbitWakeTicker::~OrbitWakeTicker() = default;

void OrbitWakeTicker::wake()
{
    m_idle = 0.0;
    if (isActive()) {
        return;
    }
    // A restarted ticker must not measure the pause as one long frame.
    m_lastTick.reset();
    if (!m_ticker) {
        m_ticker = m_provider.createTicker([this](std::chrono::microseconds elapsed) { onTick(elapsed); });
    }
    m_ticker->start();
}

void OrbitWakeTicker::onTick(std::chrono::microseconds elapsed)
{
    // A stall of 0.2 s adds 0.2 to the idle time but moves the view by 0.05.
    const double dt = m_lastTick ? std::chrono::duration<double>(elapsed - *m_lastTick).count() : 1.0 / 60.0;
    const double step = std::clamp(dt, 0.0, 0.05);
    m_lastTick = elapsed;
    m_idle += dt;
    const Frame frame = m_frame(step);
    m_clock += step;
    if (m_repaint) {
        m_repaint();
    }
    if (!frame.moved && !frame.awake) {
        m_ticker->stop();
    }
}
