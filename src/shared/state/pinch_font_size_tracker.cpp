/*
 * Turns touch and trackpad pinch events into font size changes, delivered through hooks. The first
 * usable move with exactly two fingers down records their distance and the current size; later
 * moves scale from that pair and not from the last result, so rounding does not build up. The
 * trackpad path takes the same size baseline in panZoomStart but gets its ratio from the caller.
 */
#include "shared/state/pinch_font_size_tracker.h"

#include "utils/callbacks.h"

#include "shared/state/reading_preferences_store.h"

#include <QLineF>

#include <cmath>

PinchFontSizeTracker::PinchFontSizeTracker(Hooks hooks)
    : m_hooks(std::move(hooks))
{ }

void PinchFontSizeTracker::pointerDown(int id, const QPointF &position)
{
    m_pointers.insert(id, position);
    if (m_pointers.size() >= 2) {
        callIfSet(m_hooks.pinchStarted);
    }
}

void PinchFontSizeTracker::pointerMove(int id, const QPointF &position)
{
    if (!m_pointers.contains(id)) {
        return;
    }
    m_pointers.insert(id, position);
    if (m_pointers.size() != 2) {
        // Three fingers are no pinch; a new baseline is taken once two remain.
        resetBaseline();
        return;
    }
    const QList<QPointF> points = m_pointers.values();
    const double distance = QLineF(points[0], points[1]).length();
    // Fingers on the same spot give no usable ratio: a zero baseline would later be divided by.
    if (distance <= 0) {
        return;
    }
    if (!m_baselineDistance || !m_baselineSize) {
        m_baselineDistance = distance;
        m_baselineSize = m_hooks.fontSize();
        callIfSet(m_hooks.revealBadge);
        return;
    }
    // With a baseline of size 20 at distance 100, fingers 150 apart ask for 20 * 150 / 100 = 30.
    applyFontSize(*m_baselineSize * distance / *m_baselineDistance);
}

void PinchFontSizeTracker::pointerUp(int id)
{
    if (!m_pointers.remove(id)) {
        return;
    }
    if (m_pointers.size() < 2) {
        // Read before resetBaseline clears it, since it decides whether the badge has to be
        // hidden.
        const bool wasPinching = m_baselineSize.has_value();
        resetBaseline();
        callIfSet(m_hooks.pinchEnded);
        if (wasPinching || (m_hooks.badgeShown && m_hooks.badgeShown())) {
            callIfSet(m_hooks.scheduleHideBadge);
        }
    }
    if (m_pointers.isEmpty()) {
        callIfSet(m_hooks.allReleased);
    }
}

void PinchFontSizeTracker::panZoomStart()
{
    m_baselineSize = m_hooks.fontSize();
    m_scaling = false;
}

void PinchFontSizeTracker::panZoomUpdate(double scale)
{
    if (!m_baselineSize) {
        return;
    }
    // The dead zone counts only until it is first left; after that a scale back near 1 is applied
    // too, so the size can return to where it began.
    if (!m_scaling) {
        if (std::abs(scale - 1.0) <= kTrackpadDeadZone) {
            return;
        }
        m_scaling = true;
        callIfSet(m_hooks.revealBadge);
    }
    applyFontSize(*m_baselineSize * scale);
}

void PinchFontSizeTracker::panZoomEnd()
{
    const bool scaled = m_scaling;
    resetBaseline();
    if (scaled || (m_hooks.badgeShown && m_hooks.badgeShown())) {
        callIfSet(m_hooks.scheduleHideBadge);
    }
}

void PinchFontSizeTracker::applyFontSize(double target)
{
    const double current = m_hooks.fontSize();
    const double next = ReadingPreferencesStore::steppedFontSize(current, target);
    if (next != current) {
        m_hooks.setFontSize(next);
    }
}

void PinchFontSizeTracker::resetBaseline()
{
    m_baselineDistance.reset();
    m_baselineSize.reset();
    m_scaling = false;
}
