/*
 * An event filter on the list's viewport swallows what would scroll it, from construction until
 * destruction.
 */
#include "shared/widgets/scroll_position_hold.h"

#include "shared/widgets/reader_scroll_view.h"

#include <QMouseEvent>

ScrollPositionHold::ScrollPositionHold(ReaderScrollView &list, QObject *parent)
    : QObject(parent)
    , m_list(&list)
{
    list.stopAnimation();
    list.viewport()->installEventFilter(this);
}

ScrollPositionHold::~ScrollPositionHold()
{
    // The list may be destroyed first; the QPointer is then null and there is no viewport left to
    // detach from.
    if (m_list) {
        m_list->viewport()->removeEventFilter(this);
    }
}

bool ScrollPositionHold::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
    case QEvent::ScrollPrepare:
    case QEvent::Scroll:
        return true;
    case QEvent::MouseMove:
        // A move with the button down is a drag of the list; hover moves pass.
        return static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return QObject::eventFilter(watched, event);
    }
}
