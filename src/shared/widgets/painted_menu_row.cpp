/*
 * Ties a row widget to its menu: a change of hovered entry repaints it, and a mouse release
 * triggers its action.
 */
#include "shared/widgets/painted_menu_row.h"

#include <QAction>
#include <QMenu>

PaintedMenuRow::PaintedMenuRow(QMenu *menu, QAction *action)
    : m_menu(menu)
    , m_action(action)
{
    setMouseTracking(true);
    QObject::connect(menu, &QMenu::hovered, this, qOverload<>(&QWidget::update));
}

bool PaintedMenuRow::active() const
{
    return m_menu->activeAction() == m_action;
}

void PaintedMenuRow::mouseReleaseEvent(QMouseEvent *)
{
    m_action->trigger();
}
