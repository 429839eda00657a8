#include "features/topic_orbit/application/orbit_wake_ticker.h"

OrbitWakeTicker::OrbitWakeTicker(TickerProvider &provider, Ticker::Callback onTick)
    : m_provider(provider)
    , m_onTick(std::move(onTick))
{ }

OrbitWakeTicker::~OrbitWakeTicker() = default;

void OrbitWakeTicker::start()
{
    if (!m_ticker) {
        m_ticker = m_provider.createTicker(m_onTick);
    }
    m_ticker->start();
}

void OrbitWakeTicker::stop()
{
    if (m_ticker) {
        m_ticker->stop();
    }
}
