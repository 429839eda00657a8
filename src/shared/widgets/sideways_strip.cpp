/*
 * Scrolls a row of items through a horizontal scroll bar that stays hidden. The strip filters the
 * events of its content, its items and their children, so it sees a wheel turn or a drag before
 * the card under the pointer does. A press is noted and let through; once the pointer has gone far
 * enough sideways, the moves and the release are consumed.
 */
#include "shared/widgets/sideways_strip.h"

#include "shared/widgets/plain_scroll_area.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

SidewaysStrip::SidewaysStrip(int height, int lead, int gap, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("SidewaysStrip"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFixedHeight(height);
    auto *content = new QWidget;
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(lead, 0, lead, 0);
    m_row->setSpacing(gap);
    // The stretch stays last and takes the spare width, so a few items keep to the leading side.
    m_row->addStretch(1);
    setPlainScrollContent(this, content);
    watch(content);
}

void SidewaysStrip::addItem(QWidget *item)
{
    // The last index is the stretch's: with two items the count is 3, and the new one goes in at
    // 2.
    m_row->insertWidget(m_row->count() - 1, item);
    ++m_count;
    watch(item);
    // Only children that exist now are watched, so build an item fully before adding it.
    for (QWidget *child : item->findChildren<QWidget *>()) {
        watch(child);
    }
}

int SidewaysStrip::scrollOffset() const
{
    return horizontalScrollBar()->value();
}

void SidewaysStrip::watch(QWidget *widget)
{
    widget->installEventFilter(this);
}

void SidewaysStrip::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    // Pixel deltas are used as they come; an angle delta is halved, so 120 scrolls by 60.
    const int dx = !pixels.isNull() ? pixels.x() : event->angleDelta().x() / 2;
    if (dx == 0) {
        // The page's vertical scroll is not ours to take.
        event->ignore();
        return;
    }
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - dx);
    event->accept();
}

bool SidewaysStrip::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint pixels = wheel->pixelDelta();
        const int dx = !pixels.isNull() ? pixels.x() : wheel->angleDelta().x();
        if (dx != 0) {
            wheelEvent(wheel);
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressAt = mouse->globalPosition().toPoint();
            m_pressOffset = scrollOffset();
        }
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_pressed) {
            return false;
        }
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint moved = mouse->globalPosition().toPoint() - m_pressAt;
        // With a drag distance of 10, a move of (12, 5) starts a drag and one of (12, 15) does
        // not. Once started, it lasts until the release.
        if (!m_dragging && std::abs(moved.x()) >= QApplication::startDragDistance() && std::abs(moved.x()) > std::abs(moved.y())) {
            m_dragging = true;
        }
        if (m_dragging) {
            // Counted from the press, not the last move: pressed at offset 100 and moved by -30,
            // the strip stands at 130.
            horizontalScrollBar()->setValue(m_pressOffset - moved.x());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const bool dragged = m_dragging;
        m_pressed = false;
        m_dragging = false;
        // A drag ends as a drag, not as a tap on the card under the pointer.
        return dragged;
    }
    default:
        return false;
    }
}
