#pragma once

#include "utils/scheduler.h"

#include <QPointF>

#include <functional>
#include <optional>

// The pointer rules of a press surface: one pointer at a time shows the press 100 ms after
// it went down (so a scroll that starts at once shows none), a move of more than 18 pixels
// cancels it, and a tap quicker than that still shows the press for 110 ms after release.
// A nested part that claims the press (before the surface sees the pointer go down) leaves
// the surface unpressed for that one press.
class PressSurfaceTracker
{
public:
    static constexpr std::chrono::milliseconds kPressDelay{100};
    static constexpr std::chrono::milliseconds kReleaseHold{110};
    static constexpr double kCancelDistance = 18.0;

    explicit PressSurfaceTracker(Scheduler &scheduler, std::function<void(bool pressed)> onPressedChanged = {});
    ~PressSurfaceTracker();
    PressSurfaceTracker(const PressSurfaceTracker &) = delete;
    PressSurfaceTracker &operator=(const PressSurfaceTracker &) = delete;

    bool pressed() const { return m_pressed; }
    bool claimed() const { return m_claimed; }
    std::optional<int> activePointer() const { return m_pointer; }

    void claim() { m_claimed = true; }
    void pointerDown(int pointer, QPointF position);
    void pointerMove(int pointer, QPointF position);
    void pointerUp(int pointer);
    // `pointer` none: a cancel without an event, which always counts.
    void pointerCancel(std::optional<int> pointer = std::nullopt);

private:
    void setPressed(bool pressed);
    void cancelTimer(Scheduler::TimerId &timer);
    void cancelPress();

    Scheduler &m_scheduler;
    std::function<void(bool)> m_onPressedChanged;
    bool m_pressed = false;
    bool m_claimed = false;
    std::optional<int> m_pointer;
    std::optional<QPointF> m_downAt;
    Scheduler::TimerId m_pressTimer = 0;
    Scheduler::TimerId m_releaseTimer = 0;
};
