#pragma once

#include "utils/ticker.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// The frame clock of a view that moves on its own for a while after each wake: the ticker
// (made on its first start, so a view never woken holds none), the seconds its motion has
// run and the idle seconds since the last wake. Each frame counts its real time (1/60 s for
// the first) into the idle time, so a stalled frame cannot keep the view awake, and hands
// the view a step of that time, at most 50 ms, to move by; then the clock takes the step and
// the view repaints. The frames stop once one moved nothing and the view is no longer awake.
// UI thread only.
class OrbitWakeTicker
{
public:
    // What one frame did to the view.
    struct Frame
    {
        bool moved = false;
        bool awake = false;
    };

    OrbitWakeTicker(TickerProvider &provider, std::function<Frame(double step)> frame, std::function<void()> repaint);
    ~OrbitWakeTicker();

    bool isActive() const { return m_ticker && m_ticker->isActive(); }
    // Counts the idle time from now and starts the frames unless they run.
    void wake();

    double clock() const { return m_clock; }
    double idleSeconds() const { return m_idle; }

private:
    void onTick(std::chrono::microseconds elapsed);

    TickerProvider &m_provider;
    std::function<Frame(double step)> m_frame;
    std::function<void()> m_repaint;
    std::unique_ptr<Ticker> m_ticker;
    double m_clock = 0.0;
    std::optional<std::chrono::microseconds> m_lastTick;
    double m_idle = 0.0;
};
