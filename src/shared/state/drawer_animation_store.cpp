/*
 * Arbitrates between the gestures that move one drawer and the two conditions that lock it. A drag
 * runs through startDrag(), updateDrag() and endDrag(): the first records an origin, the second
 * maps travel to the controller's value, and the last lets the controller run to one end. Text
 * selection and pinching set their flag, close the drawer and notify later, while drag start and
 * end notify at once.
 */
#include "shared/state/drawer_animation_store.h"

#include <QMetaMethod>

#include <algorithm>
#include <cmath>

namespace {

// A fling faster than this (800 px/s) decides by its direction alone.
constexpr double kFlingVelocity = 0.8;
// A slow drag released beyond this progress opens the drawer.
constexpr double kOpenThreshold = 0.3;
// A drag across 60 % of the screen moves the drawer 1.2 times its way: half the
// screen opens it fully.
constexpr double kDragGain = 1.2;
constexpr double kDragSpan = 0.6;

} // namespace

DrawerAnimationStore &DrawerAnimationStore::instance()
{
    // Allocated once and not deleted, so no destructor of this object runs during static teardown.
    static DrawerAnimationStore *store = new DrawerAnimationStore;
    return *store;
}

DrawerAnimationStore::DrawerAnimationStore() = default;
DrawerAnimationStore::~DrawerAnimationStore() = default;

void DrawerAnimationStore::initializeController(TickerProvider &ticker)
{
    // Destroying the old controller first keeps two from existing at once; the assignment alone
    // would build the new one before dropping the old.
    m_controller.reset();
    m_controller = std::make_unique<AnimationController>(ticker, kRunDuration);
}

double DrawerAnimationStore::dragProgress() const
{
    return m_controller ? m_controller->value() : 0.0;
}

bool DrawerAnimationStore::isDrawerOpen() const
{
    return m_controller && m_controller->value() == 1.0;
}

void DrawerAnimationStore::openDrawer()
{
    if (m_controller && m_enabled) {
        m_controller->forward();
    }
}

void DrawerAnimationStore::closeDrawer()
{
    if (m_controller) {
        m_controller->reverse();
    }
}

void DrawerAnimationStore::toggleDrawer()
{
    if (!m_controller || !m_enabled) {
        return;
    }
    if (isDrawerOpen()) {
        m_controller->reverse();
    } else {
        m_controller->forward();
    }
}

void DrawerAnimationStore::startTextSelection()
{
    m_enabled = false;
    closeDrawer();
    notifyLater();
}

void DrawerAnimationStore::endTextSelection()
{
    m_enabled = true;
    notifyLater();
}

void DrawerAnimationStore::startPinchGesture()
{
    if (m_pinching) {
        return;
    }
    m_pinching = true;
    // Ending the drag here makes later updateDrag() and endDrag() calls return early, so a finger
    // still down can't undo the close.
    m_dragging = false;
    closeDrawer();
    notifyLater();
}

void DrawerAnimationStore::endPinchGesture()
{
    if (!m_pinching) {
        return;
    }
    m_pinching = false;
    notifyLater();
}

void DrawerAnimationStore::startDrag(double x)
{
    if (!m_controller || !m_enabled || m_pinching) {
        return;
    }
    m_dragging = true;
    m_dragStartX = x;
    // The drag continues from wherever the drawer stands, even in mid-animation, instead of
    // jumping to the finger.
    m_dragStartProgress = dragProgress();
    Q_EMIT changed();
}

void DrawerAnimationStore::updateDrag(double x, double screenWidth)
{
    // A window without width gives no progress to compute.
    if (!m_controller || !m_dragging || !m_enabled || m_pinching || !(screenWidth > 0)) {
        return;
    }
    // On a 400 px screen the divisor is 240, so 100 px of travel adds 0.5: a drag begun at 0.25
    // reaches 0.75.
    const double progress = m_dragStartProgress + (x - m_dragStartX) * kDragGain / (screenWidth * kDragSpan);
    m_controller->setValue(std::clamp(progress, 0.0, 1.0));
}

void DrawerAnimationStore::endDrag(double velocity)
{
    if (!m_controller || !m_dragging || !m_enabled) {
        return;
    }
    m_dragging = false;
    // A release at velocity -1.0 closes even from 0.9, while one at -0.5 from 0.4 still opens,
    // because slow releases go by progress.
    const bool open = std::abs(velocity) > kFlingVelocity ? velocity > 0 : dragProgress() > kOpenThreshold;
    if (open) {
        m_controller->forward();
    } else {
        m_controller->reverse();
    }
    Q_EMIT changed();
}

void DrawerAnimationStore::dispose()
{
    m_controller.reset();
}

void DrawerAnimationStore::notifyLater()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked when the queued call runs, so a listener that disconnected in the meantime
            // is not counted.
            if (isSignalConnected(QMetaMethod::fromSignal(&DrawerAnimationStore::changed))) {
                Q_EMIT changed();
            }
        },
        Qt::QueuedConnection);
}
