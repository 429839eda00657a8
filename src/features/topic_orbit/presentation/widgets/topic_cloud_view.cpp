/*
 * Turns mouse, wheel, touch and trackpad input into camera moves on one view state, and paints the
 * frame which that state describes. Mouse and touch both feed gestureStart, gestureMove and
 * gestureEnd, which tell a tap from a drag or a pinch; wheel and trackpad zoom go straight to the
 * state as a dolly factor. The state reports back through its callbacks, and onStateChanged then
 * brings chrome, accessible name and cursor up to date and asks for a repaint. Each paint plans a
 * fresh frame, gives its hit areas back to the state and draws the rest.
 */
#include "features/topic_orbit/presentation/widgets/topic_cloud_view.h"

#include "features/topic_orbit/application/topic_cloud_controller.h"
#include "features/topic_orbit/application/topic_cloud_view_state.h"
#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/domain/topic_cloud_frame_plan.h"
#include "features/topic_orbit/presentation/widgets/orbit_controller_binding.h"
#include "features/topic_orbit/presentation/widgets/orbit_pointer_input.h"
#include "features/topic_orbit/presentation/widgets/orbit_touch_spread.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_labels.h"
#include "features/topic_orbit/presentation/widgets/topic_cloud_painter.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/drawer_animation_store.h"
#include "theme/color_conversion.h"
#include "utils/async.h"
#include "utils/count_label.h"
#include "utils/ticker.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

// One wheel notch (120 eighths of a degree) counts as this many logical pixels.
constexpr double kCloudWheelNotchPx = 100.0;
// Exponent per logical pixel. One notch of 100 px gives exp(0.12), about 1.13, and one the other
// way about 0.89, so equal scrolls up and down cancel out.
constexpr double kCloudWheelRate = 0.0012;

} // namespace

// m_options is declared first in the class, so the initialisers after it can read the ticker,
// layout and drawer once options has been moved from.
TopicCloudView::TopicCloudView(std::shared_ptr<const TopicCloud> cloud, Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_state(std::make_unique<TopicCloudViewState>(m_options.ticker ? *m_options.ticker : TickerProvider::system()))
    , m_labels(std::make_unique<TopicCloudLabels>())
    , m_painter(std::make_unique<TopicCloudPainter>())
    , m_chrome(new TopicCloudChrome(
          this, m_options.layout, [this] { showAll(); }, [this](double factor) { m_state->dolly(factor); }))
    , m_drawer(m_options.drawer ? m_options.drawer : &DrawerAnimationStore::instance())
{
    setAttribute(Qt::WA_AcceptTouchEvents, true);
    // Qt does not erase the widget before an opaque paint, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Without tracking, move events come only while a button is held and hover would not work.
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    QFont base = font();
    base.setWeight(QFont::Medium);
    m_labels->setFont(base);
    m_state->setAnimationsEnabled([] { return MotionPolicy::animationsEnabled(); });
    // Installed before the cloud and the controller are set, so that anything these two report
    // already reaches the handlers.
    m_state->setCallbacks({
        [this](const TopicCloudNode *node) {
            if (m_options.onSelected) {
                m_options.onSelected(node);
            }
        },
        [this](const TopicCloudNode *node, const QPointF &point) {
            if (m_options.onHover) {
                m_options.onHover(node, point);
            }
        },
        [this] { onStateChanged(); },
    });
    m_state->setCloud(std::move(cloud));
    setController(m_options.controller);
    // Sets the name, cursor and chrome once, whether or not the calls above reported a change.
    onStateChanged();
}

// The drawer store is shared with the rest of the app: a view destroyed with two fingers down must
// release the pinch lock, or the drawer would stay locked.
TopicCloudView::~TopicCloudView()
{
    if (m_controller) {
        disconnect(m_controllerConnection);
    }
    m_drawer->endPinchGesture();
}

void TopicCloudView::setCloud(std::shared_ptr<const TopicCloud> cloud)
{
    // Compared by pointer, not by content: setting the same object again keeps the caches and the
    // state as they are.
    if (cloud == m_state->cloud()) {
        return;
    }
    m_labels->clear();
    m_painter->clear();
    m_state->setCloud(std::move(cloud));
}

void TopicCloudView::setController(TopicCloudController *controller)
{
    bindOrbitController(this, m_controller, m_controllerConnection, controller, [this] {
        runGuarded(
            [this] {
                // m_controller is a QPointer and turns null when the controller is destroyed,
                // hence the test at the time of the call.
                if (m_controller) {
                    m_state->onController(*m_controller);
                }
            },
            QStringLiteral("TopicCloudView"));
    });
}

void TopicCloudView::focus(const QString &topicId)
{
    m_state->focus(topicId);
}

void TopicCloudView::showAll(bool notify)
{
    m_state->showAll(notify);
}

// The app colours are read on each call and paintEvent calls this for each frame, so nothing has
// to be stored or refreshed here.
TopicCloudPalette TopicCloudView::palette() const
{
    const Color background = m_options.background;
    const Color muted = AppColors::textMuted();
    return {background, AppColors::text(), muted, lerpColor(muted, background, 0.45), orbitKindColor(OrbitNodeKind::topic),
        AppColors::primary()};
}

QString TopicCloudView::semanticLabel() const
{
    const auto &cloud = m_state->cloud();
    QString label = QStringLiteral("Map of ") + countLabel(cloud ? cloud->nodes().size() : 0, QStringLiteral("topic"));
    if (const TopicCloudNode *selected = m_state->selected()) {
        label += QStringLiteral(", %1 selected").arg(selected->name);
    }
    return label;
}

void TopicCloudView::onStateChanged()
{
    m_chrome->setOverview(m_state->selected() == nullptr);
    const QString label = semanticLabel();
    // Setting an accessible name notifies assistive tools even when the text is the same, and this
    // method runs on each report of the state.
    if (accessibleName() != label) {
        setAccessibleName(label);
    }
    setCursor(m_state->hovered() ? Qt::PointingHandCursor : Qt::OpenHandCursor);
    update();
}

void TopicCloudView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_chrome->layout(size());
    // afterLayout is queued rather than called inside the resize. With this as the context object,
    // Qt drops the queued call if the view is destroyed first.
    if (m_state->layout(QSizeF(size()))) {
        m_labels->setMaxLabels(m_state->maxLabels());
        // After the frame that shows the new size.
        QMetaObject::invokeMethod(
            this, [this] { runGuarded([this] { m_state->afterLayout(); }, QStringLiteral("TopicCloudView")); }, Qt::QueuedConnection);
    }
}

void TopicCloudView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_options.background));
    TopicCloudFrameInput input;
    input.cloud = m_state->cloud().get();
    input.size = QSizeF(size());
    input.selected = m_state->selected();
    input.hovered = m_state->hovered();
    input.spotlight = m_state->spotlight();
    input.clock = m_state->clock();
    input.animate = m_state->animate();
    input.palette = palette();
    input.maxLabels = m_labels->maxLabels();
    // The plan measures with the same labels object that the painter gets below, so planned and
    // drawn text share one font.
    input.measure = [this](const TopicCloudNode &node, double fontSize, int weight) { return m_labels->measure(node, fontSize, weight); };
    TopicCloudFramePlan plan = planTopicCloudFrame(input, m_state->camera());
    // The hits are moved out before painting, so the painter must not rely on plan.hits.
    m_state->hits() = std::move(plan.hits);
    m_painter->paint(painter, QSizeF(size()), plan, *m_labels);
}

void TopicCloudView::gestureStart(const QPointF &point)
{
    // Also called in the middle of a gesture when the number of fingers changes. Travel and the
    // drag and multi flags are then kept, so lifting one finger of a pinch does not turn the rest
    // into a tap.
    if (!m_gesture) {
        m_gestureStart = point;
        m_travel = 0;
        m_dragging = false;
        m_multi = false;
    }
    m_gesture = true;
    m_gestureLast = point;
    m_state->scaleStart();
}

void TopicCloudView::gestureMove(const QPointF &focal, int pointers, double scale)
{
    const QPointF movement = focal - m_gestureLast;
    m_gestureLast = focal;
    // Adds up the length of the path, not the distance from the start: 10 px out and 10 px back
    // make 20, which passes the slop of 18.
    m_travel += std::hypot(movement.x(), movement.y());
    if (pointers >= 2) {
        m_multi = true;
        // Two or more pointers only zoom: the movement is passed as zero, so shifting both fingers
        // does not turn the cloud.
        m_state->scaleUpdate(QPointF(), pointers, scale);
        return;
    }
    // Movement within the slop is dropped, not saved up. With two moves of 10 px the first sends
    // nothing and the second sends its own 10 px, so the cloud does not jump when the drag begins.
    if (!m_dragging && m_travel < kTouchSlop) {
        return;
    }
    m_dragging = true;
    m_state->scaleUpdate(movement, 1, 1.0);
}

void TopicCloudView::gestureEnd(quint64 time, const QPointF &point, int pointersLeft)
{
    // Fingers remain, so this closes just one stretch of the gesture: m_gesture stays true, there
    // is no fling, and touchEvent calls gestureStart next.
    if (pointersLeft > 0) {
        m_state->scaleEnd(QPointF(), pointersLeft);
        return;
    }
    m_gesture = false;
    if (!m_dragging && !m_multi && m_travel < kTouchSlop) {
        m_state->scaleEnd(QPointF(), 0);
        m_state->tapAt(point);
    } else {
        // Only a drag with a single pointer flings. The velocity must be read before the track is
        // cleared below.
        m_state->scaleEnd(m_multi ? QPointF() : m_fling.velocity(time), 0);
    }
    m_fling.clear();
}

void TopicCloudView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // While fingers drive the gesture, a mouse press must not write to the same fields.
    if (event->button() != Qt::LeftButton || m_touchCount > 0) {
        return;
    }
    m_engaged = true;
    m_mouseDown = true;
    m_fling.clear();
    m_fling.record(event->timestamp(), event->position());
    gestureStart(event->position());
    setCursor(Qt::ClosedHandCursor);
}

void TopicCloudView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Hover is reported only while no left drag is running.
    if (!m_mouseDown) {
        m_state->hover(event->position());
        return;
    }
    m_fling.record(event->timestamp(), event->position());
    gestureMove(event->position(), 1, 1.0);
}

void TopicCloudView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Releasing another button does not end a left drag.
    if (!m_mouseDown || event->button() != Qt::LeftButton) {
        return;
    }
    m_mouseDown = false;
    gestureEnd(event->timestamp(), event->position(), 0);
    setCursor(m_state->hovered() ? Qt::PointingHandCursor : Qt::OpenHandCursor);
}

void TopicCloudView::leaveEvent(QEvent *event)
{
    // Taken again by the next click.
    m_engaged = false;
    m_state->hover(std::nullopt);
    QWidget::leaveEvent(event);
}

bool TopicCloudView::wheelBelongsToPage(const QWheelEvent &event) const
{
    if (m_engaged || event.modifiers().testFlag(Qt::ControlModifier)) {
        return false;
    }
    for (const QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(up)) {
            // A scroll area whose bar has a maximum of 0 has nothing to scroll, so the search goes
            // on to the ancestors above it.
            if (area->verticalScrollBar() && area->verticalScrollBar()->maximum() > 0) {
                return true;
            }
        }
    }
    return false;
}

void TopicCloudView::wheelEvent(QWheelEvent *event)
{
    // On a page that scrolls, the wheel scrolls the page until the map has been clicked or
    // with Ctrl held: passing over the map on the way down the page must not zoom it.
    if (wheelBelongsToPage(*event)) {
        // Qt hands an ignored wheel event on to the parent widget, which is how the page gets to
        // scroll.
        event->ignore();
        return;
    }
    // Scrolling down (content up) moves the camera away.
    const double dy
        = !event->pixelDelta().isNull() ? -double(event->pixelDelta().y()) : -double(event->angleDelta().y()) / 120.0 * kCloudWheelNotchPx;
    // A purely horizontal scroll gives 0 and leaves the camera alone, yet the event is still
    // accepted and does not reach the page.
    if (dy != 0) {
        m_state->dolly(std::exp(dy * kCloudWheelRate));
    }
    event->accept();
}

void TopicCloudView::pointersChanged()
{
    // Runs after each touch event, not just when the count changes, so the same call can come many
    // times in a row.
    if (m_touchIds.size() > 1) {
        m_drawer->startPinchGesture();
    } else {
        m_drawer->endPinchGesture();
    }
}

void TopicCloudView::touchEvent(QTouchEvent *event)
{
    event->accept();
    for (const QEventPoint &point : event->points()) {
        if (point.state() == QEventPoint::Pressed) {
            m_touchIds.insert(point.id());
        } else if (point.state() == QEventPoint::Released) {
            m_touchIds.remove(point.id());
        }
    }
    // A cancelled sequence need not report its points as released, so the ids are dropped
    // together.
    if (event->type() == QEvent::TouchCancel) {
        m_touchIds.clear();
    }
    pointersChanged();

    const OrbitTouchSpread spread = orbitTouchSpread(event);
    const quint64 time = event->timestamp();
    const bool ending = event->type() == QEvent::TouchCancel || event->type() == QEvent::TouchEnd || spread.count == 0;
    if (ending) {
        if (m_touchCount > 0) {
            m_touchCount = 0;
            // Falls back to the last known position if the closing event carries no points.
            QPointF last = m_gestureLast;
            for (const QEventPoint &point : event->points()) {
                last = point.position();
            }
            gestureEnd(time, last, 0);
        }
        return;
    }
    // The focal point can jump when a finger joins or leaves. Ending and restarting here, without
    // a gestureMove, keeps that jump from counting as movement.
    if (spread.count != m_touchCount) {
        // A finger more or fewer: the gesture goes on with the others, baselined anew.
        if (m_touchCount > 0) {
            gestureEnd(time, spread.focal, spread.count);
        } else {
            m_fling.clear();
        }
        m_touchCount = spread.count;
        m_touchStartSpan = spread.span;
        if (spread.count > 1) {
            m_multi = true;
        }
        m_fling.record(time, spread.focal);
        gestureStart(spread.focal);
        return;
    }
    m_fling.record(time, spread.focal);
    // Measured against the span at the last baseline, not the previous event: 100 px growing to
    // 150 gives 1.5. A starting span of 0 counts as no zoom, which avoids dividing by it.
    const double scale = spread.count > 1 && m_touchStartSpan > 0 ? spread.span / m_touchStartSpan : 1.0;
    gestureMove(spread.focal, spread.count, scale);
}

void TopicCloudView::nativeGesture(QNativeGestureEvent *event)
{
    event->accept();
    if (event->gestureType() == Qt::ZoomNativeGesture) {
        // The value is a relative step: 0.25 gives a scale of 1.25 and a dolly of 0.8, which moves
        // the camera closer. Values of -1 or less are skipped, as they have no usable inverse.
        const double scale = 1.0 + event->value();
        if (scale > 0) {
            m_state->dolly(1.0 / scale);
        }
    }
}

bool TopicCloudView::event(QEvent *event)
{
    return routeOrbitGestureEvent(
               event, [this](QTouchEvent *touch) { touchEvent(touch); }, [this](QNativeGestureEvent *gesture) { nativeGesture(gesture); })
        || QWidget::event(event);
}

void TopicCloudView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The labels were given their own medium-weight font, so it has to be derived and set
        // again after a change.
        QFont base = font();
        base.setWeight(QFont::Medium);
        m_labels->setFont(base);
        m_painter->clear();
        update();
    }
    QWidget::changeEvent(event);
}

void TopicCloudView::hideEvent(QHideEvent *event)
{
    // Fingers still down when the view is hidden may never report their release here, so the ids
    // and the drawer lock are let go now.
    m_touchIds.clear();
    m_drawer->endPinchGesture();
    QWidget::hideEvent(event);
}
