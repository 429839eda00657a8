#pragma once

#include <QHash>
#include <QPointF>

#include <functional>
#include <optional>

// What a pinch over the reading text does to the font size, apart from the events that
// carry it: two fingers spreading scale the size at the pinch's start by how far they
// moved apart; a trackpad pinch scales it by the gesture's own scale once that has left a
// dead zone of 0.01. Sizes step through ReadingPreferencesStore::steppedFontSize.
class PinchFontSizeTracker
{
public:
    static constexpr double kTrackpadDeadZone = 0.01;

    struct Hooks
    {
        std::function<double()> fontSize;
        std::function<void(double)> setFontSize;
        // The badge comes up when a pinch starts scaling, and goes some time after it ends.
        std::function<void()> revealBadge;
        std::function<void()> scheduleHideBadge;
        std::function<bool()> badgeShown;
        // A second finger came down / fewer than two remain.
        std::function<void()> pinchStarted;
        std::function<void()> pinchEnded;
        // The last finger lifted.
        std::function<void()> allReleased;
    };

    explicit PinchFontSizeTracker(Hooks hooks);

    void pointerDown(int id, const QPointF &position);
    void pointerMove(int id, const QPointF &position);
    void pointerUp(int id);

    void panZoomStart();
    void panZoomUpdate(double scale);
    void panZoomEnd();

    int pointers() const { return int(m_pointers.size()); }
    bool pinching() const { return m_baselineSize.has_value(); }

private:
    void applyFontSize(double target);
    void resetBaseline();

    Hooks m_hooks;
    QHash<int, QPointF> m_pointers;
    std::optional<double> m_baselineDistance;
    std::optional<double> m_baselineSize;
    bool m_scaling = false;
};
