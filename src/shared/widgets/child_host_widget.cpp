/*
 * Adopts the given child, if there is one, and shows it.
 */
#include "shared/widgets/child_host_widget.h"

ChildHostWidget::ChildHostWidget(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    setAttribute(Qt::WA_NoSystemBackground);
    if (child) {
        // Changing the parent hides a widget, hence the show() after it.
        child->setParent(this);
        child->show();
    }
}
