/*
 * Sets the hover flag before asking for the repaint and calling hoverChanged, so both find the new
 * state.
 */
#include "features/topics/presentation/widgets/topics_hover_button.h"

void TopicsHoverButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    QAbstractButton::enterEvent(event);
    update();
    hoverChanged(true);
}

void TopicsHoverButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    QAbstractButton::leaveEvent(event);
    update();
    hoverChanged(false);
}

// Does nothing by default, so subclasses override it only if they need the change.
void TopicsHoverButton::hoverChanged(bool)
{ }
