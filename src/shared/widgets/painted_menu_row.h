#pragma once

#include <QWidget>

class QAction;
class QMenu;

// The widget of one painted entry of a QMenu (set on a QWidgetAction): it repaints as the
// menu's hovered entry changes, and a release over it triggers its action. The entry paints
// itself, its hover look while `active()`.
class PaintedMenuRow : public QWidget
{
    Q_OBJECT

public:
    PaintedMenuRow(QMenu *menu, QAction *action);

    QAction *action() const { return m_action; }
    // Whether it is the menu's hovered (or keyed-to) entry.
    bool active() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QMenu *m_menu;
    QAction *m_action;
};
