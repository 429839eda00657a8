/*
 * Draws a ring around the control that took focus by keyboard. An application-wide event filter
 * picks the target, follow() records it with the views that can move it, and refresh() compares
 * the ring's new area with the last one to request small repaints. Painting computes the rectangle
 * afresh from the target, so the stored area serves just to decide what to repaint.
 */
#include "shared/widgets/focus_ring_overlay.h"

#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariant>

#include <algorithm>

FocusRingOverlay::FocusRingOverlay(QWidget *parent)
    : QWidget(parent)
{
    // The overlay lies over the controls, so mouse events must pass through to them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
    // The filter sits on the application because focus can land on any descendant of the parent;
    // the destructor removes it again.
    qApp->installEventFilter(this);
}

FocusRingOverlay::~FocusRingOverlay()
{
    qApp->removeEventFilter(this);
}

bool FocusRingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (parentWidget() && parentWidget()->isAncestorOf(widget)) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            // Focus that arrives by click or from code passes null here, which takes down a ring
            // left from earlier.
            follow(byKeyboard && !widget->property(kOwnRingProperty).toBool() ? widget : nullptr);
        }
    } else if (type == QEvent::FocusOut && watched == m_target.data()) {
        follow(nullptr);
    } else if (type == QEvent::DynamicPropertyChange && watched == m_target.data()) {
        refresh();
    } else if (m_target && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
        && watched->isWidgetType() && std::find(m_watched.cbegin(), m_watched.cend(), watched) != m_watched.cend()) {
        refresh();
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRingOverlay::follow(QWidget *target)
{
    if (target != m_target) {
        m_target = target;
        m_watched.clear();
        // The ring moves with the control and with every view that moves it (a list).
        for (QWidget *view = target; view && view != parentWidget(); view = view->parentWidget()) {
            m_watched.append(view);
        }
        if (target) {
            raise();
        }
    }
    // Runs for an unchanged target too, since its rectangle may differ by now.
    refresh();
}

void FocusRingOverlay::refresh()
{
    // The halo reaches 1 px past the ring's outer edge, so the repainted area is widened by 2 px
    // to leave no traces behind.
    const QRect now = ringRect().toAlignedRect().adjusted(-2, -2, 2, 2);
    if (now == m_painted) {
        return;
    }
    if (!m_painted.isEmpty()) {
        update(m_painted);
    }
    if (!now.isEmpty()) {
        update(now);
    }
    m_painted = now;
}

QRectF FocusRingOverlay::ringRect() const
{
    // The target pointer clears itself when the control is destroyed. The window check must come
    // before mapTo, which needs an ancestor of the control.
    if (!m_target || !m_target->isVisible() || m_target->window() != window()) {
        return QRectF();
    }
    // The part that shows: clipped by every view around it (a list scrolled part out).
    QRect shown(m_target->mapTo(window(), QPoint(0, 0)), m_target->size());
    const QVariant part = m_target->property(kFocusRectProperty);
    if (part.isValid() && !part.toRect().isEmpty()) {
        shown &= QRect(m_target->mapTo(window(), part.toRect().topLeft()), part.toRect().size());
    }
    for (const QWidget *view = m_target->parentWidget(); view && view != window(); view = view->parentWidget()) {
        shown &= QRect(view->mapTo(window(), QPoint(0, 0)), view->size());
    }
    if (shown.isEmpty()) {
        return QRectF();
    }
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    // The outset is 2 + 2 = 4: a fully visible 100 by 40 control at (10, 10) in the overlay gets a
    // ring of 108 by 48 at (6, 6).
    const double outset = kRingGap + kRingWidth;
    return QRectF(shown.translated(-origin)).adjusted(-outset, -outset, outset, outset);
}

void FocusRingOverlay::paintEvent(QPaintEvent *)
{
    const QRectF ring = ringRect();
    if (ring.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Low rings get round ends: a height of 16 gives a radius of 8, while 48 stays at the cap of
    // 10.
    const double radius = std::min(10.0, ring.height() / 2.0);
    // A pen strokes half its width to each side of the path, so the path lies 1 px inside the
    // outer rectangle.
    const QRectF centre = ring.adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);
    painter.setBrush(Qt::NoBrush);
    // The halo first, a pixel wider on each side, so the ring reads on its own colour too.
    painter.setPen(QPen(toQColor(AppColors::background()), kRingWidth + 2));
    painter.drawRoundedRect(centre, radius, radius);
    painter.setPen(QPen(toQColor(AppColors::primary()), kRingWidth));
    painter.drawRoundedRect(centre, radius, radius);
}
