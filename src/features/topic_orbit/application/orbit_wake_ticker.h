#pragma once

#include "utils/ticker.h"

#include <memory>

// The frame ticker of a view that moves on its own for a while after each wake: made on
// its first start, so a view never woken holds none. UI thread only.
class OrbitWakeTicker
{
public:
    OrbitWakeTicker(TickerProvider &provider, Ticker::Callback onTick);
    ~OrbitWakeTicker();

    bool isActive() const { return m_ticker && m_ticker->isActive(); }
    void start();
    void stop();

private:
    TickerProvider &m_provider;
    Ticker::Callback m_onTick;
    std::unique_ptr<Ticker> m_ticker;
};
