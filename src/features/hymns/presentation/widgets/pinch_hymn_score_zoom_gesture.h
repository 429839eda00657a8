#pragma once

#include "shared/widgets/pinch_gesture_host.h"

#include <algorithm>

class HymnPreferencesStore;

// Wraps the hymn score views: a pinch sets the score zoom of the hymn preferences,
// following the fingers continuously between 0.6 and `maxZoom` (3, or 1 for views that
// cannot grow), while a badge shows "Zoom: 150%".
class PinchHymnScoreZoomGesture : public PinchGestureHost
{
    Q_OBJECT

public:
    static constexpr double kMinZoom = 0.6;

    PinchHymnScoreZoomGesture(
        QWidget *child, HymnPreferencesStore &preferences, double maxZoom = 3.0, QWidget *parent = nullptr, Deps deps = {});
    ~PinchHymnScoreZoomGesture() override;

    double maxZoom() const { return m_maxZoom; }
    // A sheet that goes full screen may grow further.
    void setMaxZoom(double maxZoom) { m_maxZoom = std::max(kMinZoom, maxZoom); }

protected:
    double currentValue() const override;
    void applyTarget(double target) override;
    QWidget *makeBadge() override;

private:
    HymnPreferencesStore &m_preferences;
    double m_maxZoom;
};
