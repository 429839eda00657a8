/*
 * Gives assistive technology a node for each cell of a PaintedCells widget. The factory handed to
 * Qt answers such a widget with a grouping node, which makes the cells' nodes on demand and keeps
 * their ids. A cell's node holds just a guarded widget pointer and an index and puts each question
 * to the widget again, so it follows changes in the cells without being told.
 */
#include "shared/widgets/painted_cells_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

PaintedCells *cellsOf(QWidget *widget)
{
    // PaintedCells is not a QObject, so a dynamic_cast finds it beside QWidget; the answer is null
    // for other widgets.
    return dynamic_cast<PaintedCells *>(widget);
}

// One cell, read afresh from its widget at every question.
class PaintedCellInterface final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PaintedCellInterface(QWidget *widget, int index)
        : m_widget(widget)
        , m_index(index)
    { }

    // Nodes outlive their cells: when a widget goes from 5 cells to 3, nodes 3 and 4 turn invalid,
    // and valid again if the cells return.
    bool isValid() const override { return cells() && m_index < cells()->accessibleCellCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_widget && m_widget->window() ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return m_widget ? QAccessible::queryAccessibleInterface(m_widget.data()) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name && isValid() ? cells()->accessibleCellName(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        // Cells answer in widget coordinates and accessibility wants screen ones, so the corner is
        // mapped and the size kept.
        const QRect local = cells()->accessibleCellRect(m_index);
        return QRect(m_widget->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return pressable() ? QAccessible::Button : QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = pressable();
        state.selected = isValid() && cells()->accessibleCellSelected(m_index);
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && pressable() ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return pressable() ? QStringList{pressAction()} : QStringList(); }
    void doAction(const QString &name) override
    {
        // Asked again here, since the cell may have stopped responding after the action was
        // offered.
        if (name == pressAction() && pressable()) {
            cells()->pressAccessibleCell(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    PaintedCells *cells() const { return m_widget ? cellsOf(m_widget.data()) : nullptr; }
    bool pressable() const { return isValid() && cells()->accessibleCellPressable(m_index); }

    // Guarded, because a client can still question the node after the widget is gone.
    QPointer<QWidget> m_widget;
    int m_index;
};

class PaintedCellsInterface final : public QAccessibleWidget
{
public:
    explicit PaintedCellsInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Grouping)
    { }

    // Registering gave the cell nodes to Qt's accessibility cache, so they are freed there by id.
    ~PaintedCellsInterface() override
    {
        for (QAccessible::Id id : std::as_const(m_cells)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Only the cells: the widget's own gesture areas add no nodes.
    int childCount() const override
    {
        PaintedCells *cells = cellsOf(widget());
        return cells ? cells->accessibleCellCount() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // Nodes are made in index order, so that position i in m_cells stands for cell i: a first
        // question for child 4 makes nodes 0 to 4.
        while (m_cells.size() <= index) {
            m_cells.append(QAccessible::registerAccessibleInterface(new PaintedCellInterface(widget(), int(m_cells.size()))));
        }
        return QAccessible::accessibleInterface(m_cells[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < m_cells.size(); ++i) {
            if (QAccessible::accessibleInterface(m_cells[i]) == child) {
                // A node kept from a time with more cells is not reported as a child.
                return i < childCount() ? i : -1;
            }
        }
        return -1;
    }

private:
    mutable QList<QAccessible::Id> m_cells;
};

QAccessibleInterface *paintedCellsFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && cellsOf(widget)) {
        return new PaintedCellsInterface(widget);
    }
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

void installPaintedCellsAccessibility()
{
    // A function-local static is initialised once, so later calls install no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(paintedCellsFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
