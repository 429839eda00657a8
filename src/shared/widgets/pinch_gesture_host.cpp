/*
 * Watches the native window that holds this view and feeds the fingers and trackpad pinches that
 * start over the view to a tracker. The tracker calls back through its hooks to read the setting,
 * apply a new target, inform the drawer store and drive the badge timer, which in turn calls
 * `insertBadge` and `removeBadge`. Subclasses supply the setting and the badge through virtual
 * methods. Since the hooks reach those methods, a subclass has to call `dispose` in its own
 * destructor, while its part of the object still exists.
 */
#include "shared/widgets/pinch_gesture_host.h"

#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/navigator.h"

#include <QEvent>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Where the badge's pill sits below the top of the overlay.
constexpr int kPinchBadgeTop = 56 + 8;

} // namespace

PinchGestureHost::PinchGestureHost(QWidget *child, Deps deps, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_drawer(deps.drawer ? deps.drawer : &DrawerAnimationStore::instance())
    , m_tracker(PinchGestureHooks{
          .current = [this] { return currentValue(); },
          .apply = [this](double target) { applyTarget(target); },
          .multiTouchBegan =
              [this] {
                  m_drawer->startPinchGesture();
                  onMultiTouchBegan();
              },
          .multiTouchEnded = [this] { m_drawer->endPinchGesture(); },
          .allReleased = [this] { onAllReleased(); },
          .pinchShown = [this] { m_badgeTimer.reveal(); },
          .pinchEnded = [this] { m_badgeTimer.scheduleHide(); },
      })
    , m_badgeTimer([this] { return insertBadge(); }, [this] { removeBadge(); }, deps.scheduler)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
    }
}

PinchGestureHost::~PinchGestureHost()
{
    // By now the subclass part is gone and `onDispose` would reach only the empty base version. If
    // the subclass has already called `dispose`, this second call does nothing.
    dispose();
}

void PinchGestureHost::dispose()
{
    if (m_disposed) {
        return;
    }
    // Set before the clean-up, so a nested call during it returns at once.
    m_disposed = true;
    if (m_watchedWindow) {
        m_watchedWindow->removeEventFilter(this);
    }
    m_badgeTimer.remove();
    // Sent whether or not a pinch is running, so a host that goes away midway does not leave the
    // drawer store waiting for an end.
    m_drawer->endPinchGesture();
    onDispose();
}

// The public steps go straight to the tracker; the test of whether a finger lies over the view is
// made in `onTouch`, so direct callers bypass it.
void PinchGestureHost::pointerDown(int id, QPointF position)
{
    m_tracker.pointerDown(id, position);
}

void PinchGestureHost::pointerMove(int id, QPointF position)
{
    m_tracker.pointerMove(id, position);
}

void PinchGestureHost::pointerUp(int id)
{
    m_tracker.pointerUp(id);
}

void PinchGestureHost::panZoomStart()
{
    m_tracker.panZoomStart();
}

void PinchGestureHost::panZoomUpdate(double scale)
{
    m_tracker.panZoomUpdate(scale);
}

void PinchGestureHost::panZoomEnd()
{
    m_tracker.panZoomEnd();
}

// Puts the badge on the root navigator's overlay, and answers false when there is none. It expects
// no badge to be up, since it overwrites `m_badge` without deleting the old one.
bool PinchGestureHost::insertBadge()
{
    Navigator *root = Navigator::rootOf(this);
    QWidget *overlay = root ? root->overlayLayer() : nullptr;
    if (!overlay) {
        return false;
    }
    m_overlay = overlay;
    m_badge = makeBadge();
    m_badge->setParent(overlay);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The overlay can change size while the badge floats, and the host's own resize events would
    // not tell of that.
    overlay->installEventFilter(this);
    placeBadge();
    // `setParent` leaves a widget hidden, so it has to be shown explicitly; it is placed first so
    // that it does not appear elsewhere.
    m_badge->show();
    m_badge->raise();
    return true;
}

void PinchGestureHost::placeBadge()
{
    if (!m_badge || !m_overlay) {
        return;
    }
    // Centred between the view's side paddings (none on the desktop), below the header
    // band; the badge's own shadow room lies around its pill.
    const QSize size = m_badge->sizeHint();
    // Half of the height beyond 34 lies above the pill. A hint 50 high gives 8, so the widget
    // starts at 56 and its pill at 64.
    const int room = (size.height() - 34) / 2;
    m_badge->setGeometry((m_overlay->width() - size.width()) / 2, kPinchBadgeTop - room, size.width(), size.height());
}

void PinchGestureHost::removeBadge()
{
    if (m_overlay) {
        m_overlay->removeEventFilter(this);
    }
    // Both pointers are QPointers: if the overlay was destroyed and took the badge with it, they
    // are null and nothing happens here.
    delete m_badge;
}

// Moves the event filter to the window the view is in now. The handle is null until the native
// window exists, which is why `event` calls this again on show and on changes of window id or
// parent.
void PinchGestureHost::watchWindow()
{
    // Touch points and trackpad pinches reach the window before any view takes them.
    QWindow *handle = window() ? window()->windowHandle() : nullptr;
    if (handle == m_watchedWindow) {
        return;
    }
    if (m_watchedWindow) {
        m_watchedWindow->removeEventFilter(this);
    }
    m_watchedWindow = handle;
    if (handle) {
        handle->installEventFilter(this);
    }
}

bool PinchGestureHost::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange || event->type() == QEvent::ParentChange) {
        watchWindow();
    }
    return QWidget::event(event);
}

bool PinchGestureHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_overlay && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        placeBadge();
    } else if (watched == m_watchedWindow && isVisible()) {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            onTouch(static_cast<QTouchEvent *>(event));
            break;
        case QEvent::NativeGesture:
            onNativeGesture(static_cast<QNativeGestureEvent *>(event));
            break;
        default:
            break;
        }
    }
    // Never taken: the views under the pinch keep scrolling, tapping and selecting.
    return false;
}

void PinchGestureHost::onTouch(QTouchEvent *event)
{
    // The events come from the window, not from this view, so the view's area and the points are
    // compared in global coordinates.
    const QRectF area(mapToGlobal(QPointF(0, 0)), QSizeF(size()));
    if (event->type() == QEvent::TouchCancel) {
        const QList<int> ids = m_touches.keys();
        // Emptied before the tracker is told, so its callbacks find no finger left over; the ids
        // are copied first for that reason.
        m_touches.clear();
        for (int id : ids) {
            m_tracker.pointerUp(id);
        }
        return;
    }
    for (const QEventPoint &point : event->points()) {
        const int id = point.id();
        switch (point.state()) {
        case QEventPoint::Pressed:
            // Only fingers that land on the view count; they are followed anywhere then.
            if (area.contains(point.globalPosition())) {
                m_touches.insert(id, true);
                m_tracker.pointerDown(id, point.globalPosition());
            }
            break;
        case QEventPoint::Updated:
            if (m_touches.contains(id)) {
                m_tracker.pointerMove(id, point.globalPosition());
            }
            break;
        case QEventPoint::Released:
            // `remove` answers false for a finger that landed outside the view, so the tracker
            // never gets a release without its press.
            if (m_touches.remove(id)) {
                m_tracker.pointerUp(id);
            }
            break;
        default:
            break;
        }
    }
}

void PinchGestureHost::onNativeGesture(QNativeGestureEvent *event)
{
    const QRectF area(mapToGlobal(QPointF(0, 0)), QSizeF(size()));
    switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
        // The pinch starts with its first zoom step instead, so a gesture without any zoom never
        // reaches the tracker.
        break;
    case Qt::ZoomNativeGesture:
        // An empty scale means that no pinch is running. The area is tested only until one starts;
        // after that the pointer may leave the view.
        if (!m_trackpadScale) {
            if (!area.contains(event->globalPosition())) {
                return;
            }
            m_trackpadScale = 1.0;
            m_tracker.panZoomStart();
        }
        // The platform reports each step's change; the pinch's scale is their product.
        *m_trackpadScale *= 1.0 + event->value();
        m_tracker.panZoomUpdate(*m_trackpadScale);
        break;
    case Qt::EndNativeGesture:
        if (m_trackpadScale) {
            m_trackpadScale.reset();
            m_tracker.panZoomEnd();
        }
        break;
    default:
        break;
    }
}
