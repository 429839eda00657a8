/*
 * Draws a vertical reader tab that morphs between looks, and wraps it in a pull gesture that can
 * close it. ReaderEdgeTab blends from a stored starting paint to the paint of its current look and
 * handles taps, keys and the close menu. ReaderEdgeTabPull filters the tab's mouse events before
 * the tab sees them, turns sideways travel into an offset, and moves, dims or rebuilds the tab
 * from that offset. Callbacks are copied before they run, because they may replace themselves or
 * remove the widget that holds them.
 */
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_tab.h"

#include "features/bible/application/reader_chrome/reader_edge_slots.h"
#include "features/bible/application/reader_chrome/reader_tab_colors.h"
#include "features/bible/presentation/widgets/reader_chrome/reader_edge_buttons.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/clock.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr auto kEdgeTabMorph = std::chrono::milliseconds(200);
constexpr auto kEdgeTabDim = std::chrono::milliseconds(120);
// Moves of the last 100 ms make the fling's speed.
constexpr qint64 kEdgeTabFlingWindowMs = 100;

} // namespace

ReaderEdgeTab::ReaderEdgeTab(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_morph(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), kEdgeTabMorph))
    , m_labelFade(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), kEdgeTabMorph))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
    m_morph->setValue(1.0);
    m_labelFade->setValue(1.0);
    connect(m_morph.get(), &AnimationController::valueChanged, this, [this](double) { update(); });
    connect(m_labelFade.get(), &AnimationController::valueChanged, this, [this](double) { update(); });
}

ReaderEdgeTab::~ReaderEdgeTab() = default;

// The choices rank differently: tucked wins for width and radius, active wins for the fill. A tab
// that is both is a 5 px sliver in the active colour, with no outline.
ReaderEdgeTab::Paint ReaderEdgeTab::paintFor(const Look &look) const
{
    Paint paint;
    paint.body = bodyWidthFor(look);
    paint.fill = look.active ? ReaderTabColors::onFill() : look.tucked ? ReaderTabColors::sliver() : AppColors::surface();
    paint.outline = look.active || look.tucked ? 0 : 1;
    paint.radius = look.tucked ? 3 : 9;
    return paint;
}

void ReaderEdgeTab::setLook(const Look &look)
{
    // The m_hasLook test lets a first look equal to the default one through; without it, such a
    // tab would stay unpainted.
    if (m_hasLook && look == m_look) {
        return;
    }
    const bool first = !m_hasLook;
    if (!first) {
        // Moves from what is drawn now, so a change during a change does not jump.
        const Paint to = paintFor(m_look);
        // m_look must still hold the old target here. If a move from 16 to 19 px is interrupted at
        // an eased t of 0.5, the next one starts from 17.5.
        const double t = Curves::easeOut().transform(m_morph->value());
        m_from = Paint{m_from.body + (to.body - m_from.body) * t, lerpColor(m_from.fill, to.fill, t),
            m_from.outline + (to.outline - m_from.outline) * t, m_from.radius + (to.radius - m_from.radius) * t};
    }
    const bool tuckedBefore = m_look.tucked;
    m_look = look;
    m_hasLook = true;
    markAsSemanticButton(this, QStringLiteral("Tab, ") + look.spokenName);
    setAccessibleDescription(look.active ? QStringLiteral("selected") : QString());
    setToolTip(look.spokenName);
    setCursor(Qt::PointingHandCursor);
    if (first) {
        m_from = paintFor(look);
        m_morph->setValue(1.0);
        m_labelFade->setValue(look.tucked ? 0.0 : 1.0);
    } else {
        m_morph->setValue(0.0);
        MotionPolicy::animate(*m_morph, 1.0, kEdgeTabMorph);
        // The label fades only when tucking changes, so switching between active and idle leaves
        // it fully visible.
        if (tuckedBefore != look.tucked) {
            MotionPolicy::animate(*m_labelFade, look.tucked ? 0.0 : 1.0, kEdgeTabMorph);
        }
    }
    update();
}

void ReaderEdgeTab::setDrawOpacity(double opacity)
{
    if (opacity != m_opacity) {
        m_opacity = opacity;
        update();
    }
}

// Must use the same blend as paintEvent, or the reported width would differ from the drawn one.
double ReaderEdgeTab::bodyWidth() const
{
    const double t = Curves::easeOut().transform(m_morph->value());
    return m_from.body + (paintFor(m_look).body - m_from.body) * t;
}

double ReaderEdgeTab::labelOpacity() const
{
    return m_labelFade->value();
}

// popup() returns without waiting for a choice, and the menu deletes itself once closed, so
// callers must not keep the returned pointer beyond that.
QMenu *ReaderEdgeTab::offerClose()
{
    if (!m_onClose) {
        return nullptr;
    }
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *close = menu->addAction(QStringLiteral("Close ") + m_look.spokenName);
    const QPointer<ReaderEdgeTab> self(this);
    connect(close, &QAction::triggered, this, [self] {
        if (self && self->m_onClose) {
            const auto onClose = self->m_onClose;
            onClose();
        }
    });
    menu->popup(mapToGlobal(QPoint(0, 0)));
    return menu;
}

void ReaderEdgeTab::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ReaderEdgeTab::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A tap needs a press that is still pending and a release inside the tab. When a pull begins,
    // cancelPress clears the flag, since the drag's release is taken by the filter and does not
    // arrive here.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap && m_onTap) {
        // The tap may rebuild the column and remove this view.
        const auto onTap = m_onTap;
        onTap();
    }
}

void ReaderEdgeTab::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    offerClose();
}

void ReaderEdgeTab::keyPressEvent(QKeyEvent *event)
{
    // Each branch returns straight after its callback, which may have removed this tab. A key
    // whose action is unset goes on to the base class.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onTap) {
        const auto onTap = m_onTap;
        onTap();
        return;
    }
    if (event->key() == Qt::Key_Delete && m_onClose) {
        const auto onClose = m_onClose;
        onClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReaderEdgeTab::paintEvent(QPaintEvent *)
{
    if (!m_hasLook) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const Paint to = paintFor(m_look);
    const double t = Curves::easeOut().transform(m_morph->value());
    const double body = m_from.body + (to.body - m_from.body) * t;
    const Color fill = lerpColor(m_from.fill, to.fill, t);
    const double outline = m_from.outline + (to.outline - m_from.outline) * t;
    const double radius = std::min(body, m_from.radius + (to.radius - m_from.radius) * t);
    const bool onLeft = m_look.onLeft;
    const QRectF bodyRect(onLeft ? 0 : width() - body, 0, body, height());
    painter.fillPath(readerEdgeTabShape(bodyRect, onLeft, radius), toQColor(fill));
    if (outline > 0.01) {
        QColor border = toQColor(AppColors::border());
        // The outline fades through its alpha while the pen stays 1 px wide, so the edge does not
        // shift during the morph.
        border.setAlphaF(border.alphaF() * outline);
        painter.setPen(QPen(border, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(readerEdgeTabShape(bodyRect.adjusted(0.5, 0.5, -0.5, -0.5), onLeft, radius));
    }
    const double labelOpacity = m_labelFade->value();
    if (labelOpacity <= 0.01 || m_look.label.isEmpty()) {
        return;
    }
    QFont font = painter.font();
    // Fixed pixels: the label fits the narrow body whatever the text-size setting.
    font.setPixelSize(10);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setOpacity(m_opacity * labelOpacity);
    painter.setPen(m_look.active ? toQColor(AppColors::background()) : toQColor(ReaderTabColors::idleInk()));
    // Clipping comes before the turn because bodyRect is in widget coordinates; it cuts the label
    // off at the body while the width is changing.
    painter.setClipRect(bodyRect);
    // A quarter turn back, so it reads from bottom to top.
    painter.translate(bodyRect.center());
    painter.rotate(-90);
    // Width and height swap in the turned system: a 19 × 60 body gives a box 54 long and 19 high,
    // starting at (-27, -9.5), with 3 px free at each end.
    const QRectF turned(-bodyRect.height() / 2 + 3, -bodyRect.width() / 2, bodyRect.height() - 6, bodyRect.width());
    painter.drawText(turned, Qt::AlignCenter | Qt::TextSingleLine, m_look.label);
}

// A passed clock is held by reference and must outlive this widget. build() comes last because the
// builder works on the finished tab; this first call reports it as not pulled.
ReaderEdgeTabPull::ReaderEdgeTabPull(bool onLeft, std::function<void(double)> pulledClose, Builder builder, TickerProvider *ticker,
    const Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_onLeft(onLeft)
    , m_pulledClose(std::move(pulledClose))
    , m_builder(std::move(builder))
    , m_clock(clock ? *clock : Clock::system())
    , m_tab(new ReaderEdgeTab(ticker, this))
    , m_return(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), ReaderEdgePull::kReturn))
    , m_dim(std::make_unique<AnimationController>(ticker ? *ticker : TickerProvider::system(), kEdgeTabDim))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_dim->setValue(1.0);
    m_tab->installEventFilter(this);
    connect(m_return.get(), &AnimationController::valueChanged, this, [this](double t) {
        // Runs the offset from where it was released down to zero: at t = 0 it equals
        // m_releaseFrom, at t = 1 it is 0.
        setOffset(m_releaseFrom * (1.0 - Curves::easeOutCubic().transform(t)));
    });
    connect(m_dim.get(), &AnimationController::valueChanged, this, [this](double value) { m_tab->setDrawOpacity(value); });
    build();
}

ReaderEdgeTabPull::~ReaderEdgeTabPull() = default;

void ReaderEdgeTabPull::setOnLeft(bool onLeft)
{
    if (onLeft != m_onLeft) {
        m_onLeft = onLeft;
        placeTab();
    }
}

void ReaderEdgeTabPull::build()
{
    m_lastPulled = m_offset > 0;
    if (m_builder) {
        m_builder(*m_tab, m_lastPulled);
    }
    // Placed after the builder, which may tuck or untuck the tab and so change its tap width
    // between 30 and 16.
    placeTab();
}

bool ReaderEdgeTabPull::returning() const
{
    return m_return->isAnimating();
}

void ReaderEdgeTabPull::dragStart()
{
    // Stopping the return lets a new drag take the tab over at its present offset instead of
    // fighting the animation.
    m_return->stop();
}

void ReaderEdgeTabPull::dragUpdate(double dx)
{
    // Positive means toward the page on both sides: 10 px to the right adds 10 on the left edge
    // and takes 10 off on the right edge. Travel beyond the limit is dropped, so the tab reacts at
    // once when the pointer turns back.
    const double towardPage = m_onLeft ? dx : -dx;
    setOffset(std::clamp(m_offset + towardPage, 0.0, ReaderEdgePull::kMaxOffset));
}

void ReaderEdgeTabPull::dragEnd(double velocity)
{
    const double towardPage = m_onLeft ? velocity : -velocity;
    // The close callback may delete this widget, so the return runs only if the guarded pointer
    // still holds it.
    const QPointer<ReaderEdgeTabPull> self(this);
    if (ReaderEdgePull::closes(m_offset, towardPage) && m_pulledClose) {
        const auto pulledClose = m_pulledClose;
        pulledClose(m_offset);
    }
    if (self) {
        self->release();
    }
}

void ReaderEdgeTabPull::dragCancel()
{
    release();
}

void ReaderEdgeTabPull::release()
{
    // The start must be stored before the animation is reset, because the value handler multiplies
    // by it; a stale one would make the tab jump.
    m_releaseFrom = m_offset;
    m_return->setValue(0.0);
    if (m_offset <= 0) {
        return;
    }
    MotionPolicy::animate(*m_return, 1.0, ReaderEdgePull::kReturn);
}

void ReaderEdgeTabPull::setOffset(double offset)
{
    if (offset == m_offset) {
        return;
    }
    const bool dimmedBefore = m_offset >= ReaderEdgePull::kCloseOffset;
    m_offset = offset;
    const bool dimmed = m_offset >= ReaderEdgePull::kCloseOffset;
    // The dim animation starts only when the close threshold is crossed, in either direction, not
    // on each move beyond it.
    if (dimmed != dimmedBefore) {
        MotionPolicy::animate(*m_dim, dimmed ? 0.45 : 1.0, kEdgeTabDim);
    }
    // A rebuild happens only when the offset leaves or reaches zero. build() places the tab
    // itself, so either branch places it once.
    if ((m_offset > 0) != m_lastPulled) {
        build();
    } else {
        placeTab();
    }
}

void ReaderEdgeTabPull::placeTab()
{
    const int tapWidth = ReaderEdgeTab::tapWidth(m_tab->look().tucked);
    const double shift = m_onLeft ? m_offset : -m_offset;
    // On the right edge the tab is aligned to the far side and shifted left: with a width of 30, a
    // tucked tab rests at x = 14 and sits at 2 when pulled by 12.
    const int x = int(std::lround((m_onLeft ? 0 : width() - tapWidth) + shift));
    m_tab->setGeometry(x, 0, tapWidth, height());
    Q_EMIT moved();
}

void ReaderEdgeTabPull::resizeEvent(QResizeEvent *)
{
    placeTab();
}

// Presses, and moves before a drag begins, pass through to the tab so that it can still recognise
// a tap. Once a drag runs, its moves and the left button's release are consumed here.
bool ReaderEdgeTabPull::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_tab) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pointerDown = true;
            m_dragging = false;
            // Global coordinates are needed because the tab moves under the pointer, which would
            // shift positions local to it.
            m_pressAt = mouse->globalPosition();
            m_lastX = m_pressAt.x();
            m_samples = {{m_clock.monotonicMs(), m_lastX}};
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pointerDown) {
            break;
        }
        const QPointF at = mouse->globalPosition();
        if (!m_dragging) {
            const QPointF travel = at - m_pressAt;
            // A pull must cover the start distance and be at least as wide as it is tall. With a
            // distance of 10, travel of 12 across and 15 down stays undecided, while 16 across and
            // 15 down begins the drag.
            if (std::abs(travel.x()) < QApplication::startDragDistance() || std::abs(travel.x()) < std::abs(travel.y())) {
                break;
            }
            m_dragging = true;
            m_tab->cancelPress();
            dragStart();
        }
        const qint64 now = m_clock.monotonicMs();
        m_samples.append({now, at.x()});
        // Two samples are kept even when old, as a speed needs a pair.
        while (m_samples.size() > 2 && now - m_samples.first().first > kEdgeTabFlingWindowMs) {
            m_samples.removeFirst();
        }
        // On the first step m_lastX is still the press position, so the travel spent reaching the
        // threshold counts and the tab catches up with the pointer.
        const double dx = at.x() - m_lastX;
        m_lastX = at.x();
        // The tab keeps the implicit grab while it moves, so the pointer may leave it.
        dragUpdate(dx);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !m_pointerDown) {
            break;
        }
        m_pointerDown = false;
        if (!m_dragging) {
            break;
        }
        m_dragging = false;
        double velocity = 0;
        if (m_samples.size() >= 2) {
            const qint64 span = m_samples.last().first - m_samples.first().first;
            if (span > 0) {
                // Pixels per second along the screen: 30 px in 50 ms gives 600. The sign stays
                // that of the screen; dragEnd turns it toward the page. The span check avoids
                // dividing by zero when the samples share one millisecond.
                velocity = (m_samples.last().second - m_samples.first().second) * 1000.0 / double(span);
            }
        }
        // The gesture flags are reset before this call and no member is touched after it, because
        // the close callback may delete this widget.
        dragEnd(velocity);
        return true;
    }
    case QEvent::Hide:
        // A tab hidden in mid-drag may not receive the release, so the pull is ended here and the
        // tab sent back without closing.
        if (m_dragging) {
            m_dragging = false;
            m_pointerDown = false;
            dragCancel();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
