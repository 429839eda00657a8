#pragma once

#include "utils/scheduler.h"

#include <QHash>
#include <QPointF>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The pinch gestures that scale a setting (the reading font size, the hymn score zoom):
// two fingers on a touch screen, or a trackpad pinch, turn the distance between the
// fingers (or the trackpad's scale) into a target of baseline × ratio. The tracker only
// watches: it never takes the pointer from the view under it.
struct PinchGestureHooks
{
    // The setting's value when a pinch takes its baseline.
    std::function<double()> current;
    // Baseline × ratio, on every step of a running pinch.
    std::function<void(double target)> apply;
    // Two or more touch pointers are down (after every such press).
    std::function<void()> multiTouchBegan;
    // A release left fewer than two touch pointers.
    std::function<void()> multiTouchEnded;
    // The last touch pointer went up.
    std::function<void()> allReleased;
    // A pinch took its baseline (touch) or left the trackpad's dead zone.
    std::function<void()> pinchShown;
    // A pinch ended (fewer than two fingers, or the trackpad pinch ended).
    std::function<void()> pinchEnded;
};

class PinchGestureTracker
{
public:
    // Trackpad scales within this of 1 do nothing until a pinch has left them once.
    static constexpr double kTrackpadDeadZone = 0.01;

    explicit PinchGestureTracker(PinchGestureHooks hooks);

    // Touch: a press, a move and a release (or cancel) of pointer `id`.
    void pointerDown(int id, QPointF position);
    void pointerMove(int id, QPointF position);
    void pointerUp(int id);

    // Trackpad: `scale` is the pinch's total scale since its start.
    void panZoomStart();
    void panZoomUpdate(double scale);
    void panZoomEnd();

    int pointerCount() const { return int(m_pointers.size()); }
    bool hasBaseline() const { return m_baselineValue.has_value(); }
    void resetBaseline();

private:
    PinchGestureHooks m_hooks;
    QHash<int, QPointF> m_pointers;
    std::optional<double> m_baselineDistance;
    std::optional<double> m_baselineValue;
    bool m_scaling = false;
};

// The floating badge of a pinch: shown while the pinch lasts and for 1200 ms after it;
// a new pinch within that time keeps it.
class PinchBadgeTimer
{
public:
    static constexpr std::chrono::milliseconds kHideDelay{1200};

    // `insert` shows the badge and answers whether it could (false: no overlay to show it
    // in); `remove` takes it away.
    PinchBadgeTimer(std::function<bool()> insert, std::function<void()> remove, Scheduler *scheduler = nullptr);
    ~PinchBadgeTimer();
    PinchBadgeTimer(const PinchBadgeTimer &) = delete;
    PinchBadgeTimer &operator=(const PinchBadgeTimer &) = delete;

    bool shown() const { return m_shown; }
    // Cancels a pending hide; shows the badge unless it is up.
    void reveal();
    // Hides the badge 1200 ms from now (restarting a pending hide), when it is up.
    void scheduleHide();
    // Hides it at once.
    void remove();

private:
    void cancelTimer();

    std::function<bool()> m_insert;
    std::function<void()> m_remove;
    Scheduler &m_scheduler;
    std::optional<Scheduler::TimerId> m_timer;
    bool m_shown = false;
};

// "Zoom: " and the scale as a whole percentage, half-way values away from zero
// (1.125 reads "Zoom: 113%").
QString zoomBadgeLabel(double scale);
