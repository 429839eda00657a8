/*
 * Turns mouse input on the two ends of a word selection into callbacks, and paints each end as a
 * bar with a knob. A press opens a touch; movement past the start distance or the long-press timer
 * turns it into a drag, and the release either ends that drag or counts as a tap that steps the
 * selection. The configuration supplies both the callbacks and the permissions, and may be
 * replaced in mid-touch. The layer places two such handles and masks itself to their slots.
 */
#include "features/bible/presentation/widgets/reading_surface/selection_handles.h"

#include "features/bible/domain/reading_surface/selection_handle_geometry.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/horizontal_drag_area.h"
#include "shared/widgets/painted_shadow.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

namespace {

using namespace SelectionHandleGeometry;

constexpr std::chrono::milliseconds kResize{150};
constexpr double kKnobBorder = 1.1;
constexpr double kBarOpacity = 0.9;
constexpr double kBorderOpacity = 0.72;

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

void guarded(const std::function<void()> &call)
{
    // An empty std::function throws when called, so callbacks left unset in the configuration are
    // skipped here.
    if (call) {
        runGuarded(call, QStringLiteral("SelectionHandle"));
    }
}

} // namespace

SelectionHandle::SelectionHandle(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_size(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), kResize))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(int(kSlotWidth), int(kSlotHeight));
    setCursor(Qt::SizeHorCursor);
    // A drag of a handle moves the selection's end: the page's horizontal pans (the
    // drawer's, the back swipe) must not take it over once it runs sideways.
    HorizontalDragArea::keepOwnDrags(this);
    connect(m_size.get(), &AnimationController::valueChanged, this, [this](double) { update(); });
}

SelectionHandle::~SelectionHandle() = default;

void SelectionHandle::setConfig(Config config)
{
    // Compared before the new configuration is stored, because handleEnabled() reads m_config and
    // must still give the old answer here.
    const bool looksChanged = config.barOnLeft != m_config.barOnLeft || config.isStart != m_config.isStart
        || (config.canExpand || config.canContract) != handleEnabled();
    m_config = std::move(config);
    // A handle disabled in mid-drag shrinks back at once; m_touching stays set, so the release
    // still reports onTouchEnd.
    if (!handleEnabled() && m_dragging) {
        endDrag();
    }
    setCursor(handleEnabled() ? Qt::SizeHorCursor : Qt::ArrowCursor);
    if (looksChanged) {
        update();
    }
}

QRectF SelectionHandle::barRect() const
{
    const double t = m_size->value();
    const double width = lerp(kBarRest, kBarDragging, t);
    // The edge at the inset stays put while the bar thickens inwards: the left edge when
    // barOnLeft, else the right one, which is why the width is subtracted there.
    const double left = m_config.barOnLeft ? kBarInset : kSlotWidth - kBarInset - width;
    return QRectF(left, (kSlotHeight - kBarHeight) / 2, width, kBarHeight);
}

QRectF SelectionHandle::knobRect() const
{
    const double knob = lerp(kKnobRest, kKnobDragging, m_size->value());
    const QRectF bar = barRect();
    const double left = bar.left() + (bar.width() - knob) / 2;
    // The knob's centre sits on the bar's end, top for the start handle and bottom for the end
    // one, so half of it reaches past the bar.
    const double centreY = m_config.isStart ? bar.top() : bar.bottom();
    return QRectF(left, centreY - knob / 2, knob, knob);
}

void SelectionHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color base = Color::argb(kColor).withOpacity(opacity());
    const QRectF bar = barRect();
    const QRectF knob = knobRect();
    if (m_dragging) {
        BoxShadowSpec shadow{Color::argb(kColor).withOpacity(0.5), QPointF(0, 0), 8.0, 2.0};
        paintBoxShadow(painter, knob, knob.width() / 2, shadow);
    }
    QColor barColour = toQColor(base);
    // Scales the alpha already in the base: a disabled handle's bar comes to 0.45 × 0.9 = 0.405.
    barColour.setAlphaF(barColour.alphaF() * kBarOpacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(barColour);
    painter.drawRoundedRect(bar, bar.width() / 2, bar.width() / 2);
    painter.setBrush(toQColor(base));
    painter.setPen(QPen(toQColor(AppColors::text().withOpacity(kBorderOpacity)), kKnobBorder));
    painter.drawEllipse(knob);
}

void SelectionHandle::mousePressEvent(QMouseEvent *event)
{
    // Accepted before the checks, so a press on a disabled handle stops here too and does not pass
    // on to the parent.
    event->accept();
    if (event->button() != Qt::LeftButton || !handleEnabled() || m_touching) {
        return;
    }
    m_touching = true;
    m_pressAt = event->position();
    m_longPressTimer = startTimer(kLongPressMs);
    guarded(m_config.onTouchStart);
}

void SelectionHandle::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_touching || !handleEnabled()) {
        return;
    }
    // The distance is measured in a straight line and must exceed the limit: with a limit of 10, a
    // move of 6 across and 8 down is exactly 10 and still counts as a tap.
    if (!m_dragging && QLineF(m_pressAt, event->position()).length() > QApplication::styleHints()->startDragDistance()) {
        beginDrag();
    }
    if (m_dragging && m_config.onDragTo) {
        const QPointF global = event->globalPosition();
        runGuarded([this, global] { m_config.onDragTo(global); }, QStringLiteral("SelectionHandle"));
    }
}

void SelectionHandle::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_touching || event->button() != Qt::LeftButton) {
        return;
    }
    // onTouchEnd may call back into setConfig(), which can clear m_dragging; without this copy a
    // finished drag would then be taken for a tap.
    const bool wasDrag = m_dragging;
    // Steps and ends may move or rebuild this handle: read what they need first.
    const double x = event->position().x();
    touchEnded();
    if (wasDrag) {
        endDrag();
    } else if (handleEnabled()) {
        triggerStep(shouldExpandFromTouch(x, m_config.barOnLeft));
    }
}

void SelectionHandle::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_longPressTimer) {
        QWidget::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed; this one must fire once per press.
    killTimer(m_longPressTimer);
    m_longPressTimer = 0;
    if (m_touching && !m_dragging && handleEnabled()) {
        beginDrag();
    }
}

void SelectionHandle::touchEnded()
{
    m_touching = false;
    if (m_longPressTimer) {
        killTimer(m_longPressTimer);
        m_longPressTimer = 0;
    }
    guarded(m_config.onTouchEnd);
}

void SelectionHandle::beginDrag()
{
    m_dragging = true;
    MotionPolicy::animate(*m_size, 1.0, kResize, Curves::easeOut());
    update();
}

void SelectionHandle::endDrag()
{
    m_dragging = false;
    MotionPolicy::animate(*m_size, 0.0, kResize, Curves::easeOut());
    update();
}

void SelectionHandle::triggerStep(bool expand)
{
    switch (SelectionHandleGeometry::triggerStep(expand, m_config.canExpand, m_config.canContract)) {
    case Step::expand:
        guarded(m_config.onExpand);
        break;
    case Step::contract:
        guarded(m_config.onContract);
        break;
    case Step::none:
        break;
    }
}

SelectionHandlesLayer::SelectionHandlesLayer(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_start(new SelectionHandle(this, ticker))
    , m_end(new SelectionHandle(this, ticker))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("SelectionHandlesLayer"));
    m_start->setObjectName(QStringLiteral("SelectionStartHandle"));
    m_end->setObjectName(QStringLiteral("SelectionEndHandle"));
    // Hidden explicitly, otherwise showing the layer would show its children as well.
    m_start->hide();
    m_end->hide();
    hide();
}

void SelectionHandlesLayer::place(
    const std::optional<QRect> &startSlot, SelectionHandle::Config start, const std::optional<QRect> &endSlot, SelectionHandle::Config end)
{
    const auto apply = [](SelectionHandle *handle, const std::optional<QRect> &slot, SelectionHandle::Config config) {
        if (!slot) {
            handle->hide();
            return;
        }
        handle->setConfig(std::move(config));
        handle->setGeometry(*slot);
        handle->show();
    };
    apply(m_start, startSlot, std::move(start));
    apply(m_end, endSlot, std::move(end));
    // Runs after both handles are shown or hidden, and relies on the layer already having its
    // size, since the mask is cut to rect().
    updateMask();
    const bool any = startSlot || endSlot;
    if (any) {
        raise();
    }
    setVisible(any);
}

void SelectionHandlesLayer::updateMask()
{
    QRegion region;
    for (SelectionHandle *handle : {m_start, m_end}) {
        // isHidden() tells whether the handle itself was hidden. isVisible() would be false for
        // both while the layer is still hidden, as it is on the first place(), and the mask would
        // come out empty.
        if (!handle->isHidden()) {
            region += handle->geometry();
        }
    }
    region &= rect();
    if (region.isEmpty()) {
        // An empty mask would mean none; one pixel outside keeps the layer inert.
        region = QRegion(-1, -1, 1, 1);
    }
    setMask(region);
}
