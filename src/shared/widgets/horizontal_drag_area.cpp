/*
 * Watches mouse events through an application-wide filter and turns a left-button press, its moves
 * and its release into drag or tap callbacks. A press is tracked only if it reaches the area,
 * misses views that keep their own drags and passes the offered test. Moves then wait for the slop
 * and the accept test before the drag starts; a refusal, a release or a cancel returns to the
 * untracked state. The filter's return value decides whether the widgets still get the event, and
 * that depends on the claim and on whether a drag is running.
 */
#include "shared/widgets/horizontal_drag_area.h"

#include "utils/async.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace {

// A touch moves more before it means a drag than a mouse does.
constexpr double kMouseSlop = 4.0;
constexpr double kTouchSlop = 18.0;
// The dynamic property `keepOwnDrags` sets on a view.
constexpr char kKeepsOwnDragsProperty[] = "vellumarKeepsOwnDrags";

bool fromTouch(const QMouseEvent *event)
{
    // Any synthesised mouse event counts as a touch, whether the system or the toolkit made it.
    return event->source() != Qt::MouseEventNotSynthesized;
}

// True when a press at `global` in `window` lands on a view marked as keeping its drags.
bool landsOnOwnDragger(const QWidget *window, QPointF global)
{
    // The view a press goes to: the topmost one at the point, masks and views transparent
    // for the pointer skipped, as the toolkit picks it.
    for (const QWidget *view = window->childAt(window->mapFromGlobal(global.toPoint())); view; view = view->parentWidget()) {
        if (view->property(kKeepsOwnDragsProperty).toBool()) {
            return true;
        }
    }
    return false;
}

} // namespace

// Without a parent the recogniser belongs to the area and is deleted with it. The slop of -1 means
// that each move picks the touch or mouse distance.
HorizontalDragArea::HorizontalDragArea(QWidget *area, Claim claim, QObject *parent)
    : QObject(parent ? parent : area)
    , m_area(area)
    , m_claim(claim)
    , m_slop(-1)
{
    qApp->installEventFilter(this);
}

HorizontalDragArea::~HorizontalDragArea()
{
    qApp->removeEventFilter(this);
}

void HorizontalDragArea::cancel()
{
    const bool wasDragging = m_dragging;
    // The state is cleared before the handler runs, so a handler that calls cancel() again finds
    // no drag to end.
    reset();
    if (wasDragging && m_handlers.end) {
        m_handlers.end(std::nullopt);
    }
}

bool HorizontalDragArea::reaches(const QWidget *area, QPointF global)
{
    if (!area || !area->isVisible()) {
        return false;
    }
    const QPoint local = area->mapFromGlobal(global.toPoint());
    if (!area->rect().contains(local)) {
        return false;
    }
    QWidget *window = area->window();
    const QWidget *hit = window->childAt(window->mapFromGlobal(global.toPoint()));
    if (!hit) {
        hit = window;
    }
    if (hit == area || area->isAncestorOf(hit)) {
        return true;
    }
    // Whatever shows at the point must lie beneath the area: in the first common
    // parent, the branch holding the hit is stacked below the branch holding the area.
    for (const QWidget *branch = area; const QWidget *parent = branch->parentWidget(); branch = parent) {
        // A parent is drawn beneath its children, so a hit on the parent itself means nothing
        // covers the area there.
        if (hit == parent) {
            return true;
        }
        if (parent->isAncestorOf(hit)) {
            const QWidget *hitBranch = hit;
            while (hitBranch->parentWidget() != parent) {
                hitBranch = hitBranch->parentWidget();
            }
            const QObjectList &children = parent->children();
            // Siblings stack in child order, the last on top: a hit branch at index 0 lies below
            // an area branch at index 2, so the area is reached.
            return children.indexOf(const_cast<QWidget *>(hitBranch)) < children.indexOf(const_cast<QWidget *>(branch));
        }
    }
    return false;
}

void HorizontalDragArea::keepOwnDrags(QWidget *view)
{
    view->setProperty(kKeepsOwnDragsProperty, true);
}

bool HorizontalDragArea::eventFilter(QObject *watched, QEvent *event)
{
    // Seen once per event, at the window, before any widget.
    if (!watched->isWindowType() || !m_area) {
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        return false;
    }
    // The filter sees the events of every window in the application; only those of the area's own
    // window matter.
    if (m_area->window()->windowHandle() != watched) {
        return false;
    }
    auto *mouse = static_cast<QMouseEvent *>(event);
    bool consumed = false;
    runGuarded(
        [&] {
            if (type == QEvent::MouseButtonPress) {
                consumed = onPress(mouse);
            } else if (type == QEvent::MouseMove) {
                consumed = onMove(mouse);
            } else {
                consumed = onRelease(mouse);
            }
        },
        QStringLiteral("HorizontalDragArea"));
    return consumed;
}

bool HorizontalDragArea::onPress(QMouseEvent *event)
{
    // While one press is tracked, a further press never restarts it: a claiming area swallows it,
    // a sharing one lets it through.
    if (event->button() != Qt::LeftButton || m_tracking) {
        return m_claim == Claim::Claiming && m_tracking;
    }
    const QPointF global = event->globalPosition();
    if (!m_area->isEnabled() || !reaches(m_area, global) || landsOnOwnDragger(m_area->window(), global)) {
        return false;
    }
    if (m_offered && !m_offered(global)) {
        return false;
    }
    m_tracking = true;
    m_dragging = false;
    m_pressGlobal = global;
    m_velocity.reset();
    m_velocity.add(qint64(event->timestamp()), global);
    return m_claim == Claim::Claiming;
}

bool HorizontalDragArea::onMove(QMouseEvent *event)
{
    if (!m_tracking) {
        return false;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere.
        cancel();
        return false;
    }
    const QPointF global = event->globalPosition();
    m_velocity.add(qint64(event->timestamp()), global);
    if (!m_dragging) {
        const QPointF delta = global - m_pressGlobal;
        // For a mouse with the default slop, a movement of (3, 3) is about 4.2 long and passes 4;
        // counting only the horizontal 3, it would keep waiting.
        const double slop = m_slop >= 0 ? m_slop : (fromTouch(event) ? kTouchSlop : kMouseSlop);
        const bool passed = m_horizontalSlopOnly ? std::abs(delta.x()) >= slop : std::hypot(delta.x(), delta.y()) >= slop;
        if (!passed) {
            return m_claim == Claim::Claiming;
        }
        const bool accepted = m_accept ? m_accept(delta) : std::abs(delta.x()) >= std::abs(delta.y());
        if (!accepted) {
            // The claim decides only this move; once reset, later moves and the release pass
            // through untracked.
            const bool claimed = m_claim == Claim::Claiming;
            reset();
            return claimed;
        }
        m_dragging = true;
        if (m_handlers.start) {
            m_handlers.start(m_pressGlobal);
        }
    }
    // Checked again because the start handler may have called cancel().
    if (m_dragging && m_handlers.update) {
        m_handlers.update(global);
    }
    // From here a sharing area consumes moves too, which takes the pointer from the views below.
    return true;
}

bool HorizontalDragArea::onRelease(QMouseEvent *event)
{
    if (!m_tracking || event->button() != Qt::LeftButton) {
        return false;
    }
    const bool claimed = m_claim == Claim::Claiming;
    const bool wasDragging = m_dragging;
    // Read before reset(), which empties the tracker.
    const double velocityX = m_velocity.flingVelocity(qint64(event->timestamp())).x();
    reset();
    if (wasDragging) {
        if (m_handlers.end) {
            m_handlers.end(velocityX);
        }
    } else if (m_handlers.tap) {
        m_handlers.tap();
    }
    // A sharing area lets the release through even after a drag, so the view that got the press
    // also sees its button go up.
    return claimed;
}

void HorizontalDragArea::reset()
{
    m_tracking = false;
    m_dragging = false;
    m_velocity.reset();
}
