/*
 * Ties a pinch on the child widget to the score zoom in the preferences store, reading the value
 * there and writing targets back clamped; it keeps no zoom of its own.
 */
#include "features/hymns/presentation/widgets/pinch_hymn_score_zoom_gesture.h"

#include "features/hymns/application/hymn_preferences_store.h"
#include "shared/widgets/open_hint_chip.h"

#include <algorithm>

// The upper limit is raised to kMinZoom if it is lower, since std::clamp needs its bounds in
// order.
PinchHymnScoreZoomGesture::PinchHymnScoreZoomGesture(
    QWidget *child, HymnPreferencesStore &preferences, double maxZoom, QWidget *parent, Deps deps)
    : PinchGestureHost(child, deps, parent)
    , m_preferences(preferences)
    , m_maxZoom(std::max(kMinZoom, maxZoom))
{ }

PinchHymnScoreZoomGesture::~PinchHymnScoreZoomGesture()
{
    // Runs here because this class's overrides can no longer be reached from the base destructor.
    dispose();
}

double PinchHymnScoreZoomGesture::currentValue() const
{
    return m_preferences.scoreZoom();
}

void PinchHymnScoreZoomGesture::applyTarget(double target)
{
    // No stepping: the zoom follows the fingers.
    m_preferences.setScoreZoom(std::clamp(target, kMinZoom, m_maxZoom));
}

QWidget *PinchHymnScoreZoomGesture::makeBadge()
{
    auto *badge = new ZoomBadge(m_preferences.scoreZoom());
    // With the badge as context object, the connection ends when the badge is destroyed.
    connect(&m_preferences, &HymnPreferencesStore::changed, badge, [this, badge] { badge->setScale(m_preferences.scoreZoom()); });
    return badge;
}
