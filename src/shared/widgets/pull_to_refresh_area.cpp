/*
 * Watches the mouse and wheel events of a scroll area's viewport and turns a pull past the top
 * into a refresh. A drag moves the badge through setPull and is settled by finishPull on release;
 * a wheel gesture only sums its overscroll and calls fire directly. When an awaited action is set,
 * fire starts it through runAwaited, which holds the badge spinning and m_refreshing true until
 * the task ends; otherwise it calls the plain action.
 */
#include "shared/widgets/pull_to_refresh_area.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPullIndicatorSize = 36;
// A wheel that stays still this long has ended its gesture.
constexpr qint64 kWheelGestureGapMs = 250;

// The round badge with a refresh arrow that comes down with the pull.
class PullIndicator : public QWidget
{
public:
    explicit PullIndicator(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(kPullIndicatorSize, kPullIndicatorSize);
        // The badge lies over the scroll area, so it lets the mouse through; otherwise a press on
        // it would not reach the filtered viewport.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void setRingStroke(double width)
    {
        m_ringStroke = width;
        update();
    }
    double ringStroke() const { return m_ringStroke; }

    void setProgress(double progress)
    {
        m_progress = progress;
        update();
    }

    // Turning on its own while the refresh it stands for runs.
    void setSpinning(bool spinning)
    {
        // m_spin is both the timer's id and the spinning flag, 0 meaning none, so a repeated call
        // neither starts a second timer nor kills a missing one.
        if (spinning && !m_spin) {
            m_spin = startTimer(33);
        } else if (!spinning && m_spin) {
            killTimer(m_spin);
            m_spin = 0;
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.setBrush(toQColor(AppColors::surface()));
        painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        if (m_ringStroke > 0) {
            paintRing(painter);
            return;
        }
        painter.translate(width() / 2.0, height() / 2.0);
        // A pull of 40 px out of 80 gives a progress of 0.5, which turns the arrow by 135 degrees.
        painter.rotate(m_progress * 270);
        painter.translate(-width() / 2.0, -height() / 2.0);
        const Color ink = m_progress >= 1 || m_spin ? AppColors::primary() : AppColors::textSecondary();
        MaterialIcons::paint(painter, QRectF(rect()), QStringLiteral("refresh"), toQColor(ink), 20);
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_spin) {
            QWidget::timerEvent(event);
            return;
        }
        // Wrapping at 4 shows no jump in either look: the arrow has then turned 4 * 270 = 1080
        // degrees, three whole turns, and the ring four.
        m_progress = std::fmod(m_progress + 0.045, 4.0);
        update();
    }

private:
    // An arc from the top that grows with the pull to three quarters of the circle; while
    // the refresh runs it keeps that length and turns.
    void paintRing(QPainter &painter) const
    {
        // The pen straddles the arc's path, so half the stroke is added to keep the ring's outer
        // edge 9 px inside the badge at any width.
        const double inset = 9 + m_ringStroke / 2;
        const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        QPen pen(toQColor(AppColors::primary()), m_ringStroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double span = m_spin ? 270.0 : std::clamp(m_progress, 0.0, 1.0) * 270.0;
        const double start = 90.0 - (m_spin ? m_progress * 360.0 : 0.0);
        // Qt takes these angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // 90 is the top and a negative span runs clockwise. Half a pull spans -135 degrees, passed
        // as -2160.
        painter.drawArc(ring, int(start * 16), int(-span * 16));
    }

    double m_progress = 0;
    int m_spin = 0;
    double m_ringStroke = 0;
};

} // namespace

PullToRefreshArea::PullToRefreshArea(QScrollArea *area, std::function<void()> onRefresh, QWidget *parent)
    : QWidget(parent)
    , m_area(area)
    , m_onRefresh(std::move(onRefresh))
    , m_indicator(new PullIndicator(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    // Mouse and wheel input over the content arrives at the viewport, not at the scroll area
    // itself, so the filter sits there.
    area->viewport()->installEventFilter(this);
    // The badge was made before the area joined as a sibling, so it has to be raised to show above
    // it.
    m_indicator->raise();
}

PullToRefreshArea::~PullToRefreshArea() = default;

void PullToRefreshArea::setAwaitedRefresh(std::function<Task<>()> onRefresh)
{
    m_awaitedRefresh = std::move(onRefresh);
}

void PullToRefreshArea::fire()
{
    if (m_awaitedRefresh) {
        if (!m_refreshing) {
            fireAndForget(runAwaited(QPointer<PullToRefreshArea>(this), m_awaitedRefresh), QStringLiteral("[PullToRefreshArea] refresh"));
        }
        return;
    }
    if (m_onRefresh) {
        // The copy keeps the callable alive even if calling it destroys this widget.
        const auto onRefresh = m_onRefresh;
        onRefresh();
    }
}

// Static, with both arguments by value, so the coroutine holds its own callable and a guarded
// pointer instead of `this`. The widget may be destroyed during the wait, hence the second look at
// `area` after it.
Task<> PullToRefreshArea::runAwaited(QPointer<PullToRefreshArea> area, std::function<Task<>()> onRefresh)
{
    area->m_refreshing = true;
    // Places the badge as for a full pull, which also brings it into view for a refresh started by
    // the wheel.
    area->setPull(kTrigger);
    static_cast<PullIndicator *>(area->m_indicator)->setSpinning(true);
    std::exception_ptr failure;
    try {
        auto running = onRefresh();
        co_await running;
    } catch (...) {
        // The ring must come down however the refresh ended; the error is still logged.
        failure = std::current_exception();
    }
    if (area) {
        area->m_refreshing = false;
        static_cast<PullIndicator *>(area->m_indicator)->setSpinning(false);
        area->setPull(0);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void PullToRefreshArea::setRingStroke(double width)
{
    static_cast<PullIndicator *>(m_indicator)->setRingStroke(width);
}

double PullToRefreshArea::ringStroke() const
{
    return static_cast<PullIndicator *>(m_indicator)->ringStroke();
}

bool PullToRefreshArea::atTop() const
{
    const QScrollBar *bar = m_area->verticalScrollBar();
    // A list too short to scroll has its value at the minimum, so it counts as being at the top.
    return bar->value() <= bar->minimum();
}

void PullToRefreshArea::setPull(double distance)
{
    m_pull = std::max(0.0, distance);
    auto *indicator = static_cast<PullIndicator *>(m_indicator);
    if (m_pull <= 0) {
        indicator->hide();
        return;
    }
    // The badge's travel stops at the trigger while m_pull keeps the whole distance. A pull of 40
    // px puts its top at 30 - 36 + 8 = 2, and 80 px or more at 60 - 36 + 8 = 32.
    const double shown = std::min(m_pull, kTrigger);
    indicator->move((width() - kPullIndicatorSize) / 2, int(shown * 0.75) - kPullIndicatorSize + 8);
    indicator->setProgress(std::min(1.0, m_pull / kTrigger));
    indicator->show();
    indicator->raise();
}

void PullToRefreshArea::finishPull()
{
    // Read before setPull(0) clears the distance. Exactly 80 does not fire, so letting go while a
    // refresh begun during the drag holds the ring at kTrigger asks for nothing.
    const bool fires = m_pull > kTrigger;
    if (!m_refreshing) {
        setPull(0);
    }
    if (fires) {
        fire();
    }
}

void PullToRefreshArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pull > 0) {
        setPull(m_pull);
    }
}

bool PullToRefreshArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_area->viewport()) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            // Whether a press may become a pull is settled here: one begun further down the list
            // never does, even if the list reaches its top during the drag.
            m_dragging = !m_refreshing && atTop();
            m_pressY = press->position().y();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (m_dragging && (move->buttons() & Qt::LeftButton)) {
            const double distance = move->position().y() - m_pressY;
            if (m_refreshing) {
                // The ring stays where the running refresh holds it.
                break;
            }
            if (distance > 0 && atTop()) {
                setPull(distance);
                return true;
            }
            // Moving back above the press point hides the badge but leaves m_dragging set, so the
            // same press can pull down again.
            setPull(0);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            m_dragging = false;
            // Noted before finishPull resets m_pull; a release that ends a visible pull is
            // swallowed, while any other goes on to the viewport.
            const bool pulled = m_pull > 0;
            finishPull();
            if (pulled) {
                return true;
            }
        }
        break;
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Pixels when the device gives them (trackpads), else about 40 per notch.
        const double delta = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y() : wheel->angleDelta().y() / 3.0;
        // A gesture ends with a pause or a new scroll phase, and only then may the wheel fire
        // again. At 40 per notch, two notches make 80, not yet past the trigger; the third fires.
        if (!m_lastWheel.isValid() || m_lastWheel.elapsed() > kWheelGestureGapMs || wheel->phase() == Qt::ScrollBegin) {
            m_wheelPull = 0;
            m_wheelFired = false;
        }
        m_lastWheel.start();
        if (delta > 0 && atTop()) {
            m_wheelPull += delta;
            if (!m_wheelFired && m_wheelPull > kTrigger) {
                m_wheelFired = true;
                fire();
            }
        } else if (delta < 0) {
            // Scrolling back down drops the sum but keeps m_wheelFired, so one gesture cannot
            // refresh twice.
            m_wheelPull = 0;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
