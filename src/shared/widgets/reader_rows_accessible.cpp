/*
 * Presents the painted rows of a reader scroll view to assistive technology as static-text
 * children of the view. A factory gives the view an interface whose child queries walk the rows
 * built at that moment, refresh one node per non-empty piece of text and drop the nodes of rows
 * that are gone. The nodes are snapshots: their text, screen rectangle and visibility date from
 * the last query that refreshed them. The ids in m_nodes tie the queries together, so a node keeps
 * its identity while its row stays built.
 */
#include "shared/widgets/reader_rows_accessible.h"

#include "shared/widgets/reader_scroll_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace {

// One node of a built row, as last seen.
class RowNodeInterface final : public QAccessibleInterface
{
public:
    explicit RowNodeInterface(ReaderScrollView *view)
        : m_view(view)
    { }

    // Takes a copy instead of pointing into the row, since the row may be released between two
    // queries.
    void update(const QString &text, const QRect &screenRect, bool shown)
    {
        m_text = text;
        m_rect = screenRect;
        m_shown = shown;
    }

    // The guarded pointer turns null when the view is destroyed, and the node then reports itself
    // invalid.
    bool isValid() const override { return m_view; }
    // A node has no QObject behind it, so it is known only by the id it was registered under.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view && m_view->window() ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? m_text : QString(); }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override { return m_rect; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.offscreen = !m_shown;
        return state;
    }

private:
    QPointer<ReaderScrollView> m_view;
    QString m_text;
    QRect m_rect;
    bool m_shown = false;
};

class ReaderScrollViewInterface final : public QAccessibleWidget
{
public:
    explicit ReaderScrollViewInterface(ReaderScrollView *view)
        : QAccessibleWidget(view, QAccessible::List)
    { }

    // The nodes are registered in Qt's accessibility cache, which would hold on to them after the
    // view's interface is gone.
    ~ReaderScrollViewInterface() override
    {
        for (QAccessible::Id id : std::as_const(m_nodes)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(refreshNodes().size()); }

    // Widget children take the first indices and row nodes follow: with 2 widgets and 3 nodes,
    // index 3 is nodes[1], and index 5 gives null.
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) {
            return QAccessibleWidget::child(index);
        }
        const QList<QAccessible::Id> nodes = refreshNodes();
        const int at = index - widgets;
        return at >= 0 && at < nodes.size() ? QAccessible::accessibleInterface(nodes[at]) : nullptr;
    }

    // Mirrors the numbering of child(): a row node's position is offset by the number of widget
    // children.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        const int own = QAccessibleWidget::indexOfChild(child);
        if (own >= 0) {
            return own;
        }
        const QList<QAccessible::Id> nodes = refreshNodes();
        for (int i = 0; i < nodes.size(); ++i) {
            if (QAccessible::accessibleInterface(nodes[i]) == child) {
                return widgets + i;
            }
        }
        return -1;
    }

private:
    // The nodes of the rows built now, in row order; nodes of rows gone are released.
    QList<QAccessible::Id> refreshNodes() const
    {
        auto *view = static_cast<ReaderScrollView *>(widget());
        QWidget *viewport = view->viewport();
        const QRect visible = viewport->rect();
        QList<QAccessible::Id> order;
        QHash<QString, QAccessible::Id> kept;
        for (const RowSlot &slot : view->builtRows()) {
            const QList<RowAccessibleNode> nodes = slot.row->accessibleNodes();
            for (int i = 0; i < nodes.size(); ++i) {
                if (nodes[i].text.isEmpty()) {
                    continue;
                }
                // The row's address and the node's index in it make the key, so a rebuilt row gets
                // new nodes. Skipped empty texts still count in the index, which keeps the other
                // keys steady.
                const QString key = QString::number(quintptr(slot.row), 16) + QLatin1Char(':') + QString::number(i);
                QAccessible::Id id = m_nodes.value(key, 0);
                if (!id) {
                    id = QAccessible::registerAccessibleInterface(new RowNodeInterface(view));
                }
                // Node rectangles are in row coordinates. Adding slot.top makes them viewport
                // coordinates, as both the visibility test and the mapping to the screen need.
                const QRect local = nodes[i].rect.translated(0, slot.top).toAlignedRect();
                static_cast<RowNodeInterface *>(QAccessible::accessibleInterface(id))
                    ->update(nodes[i].text, QRect(viewport->mapToGlobal(local.topLeft()), local.size()), visible.intersects(local));
                kept.insert(key, id);
                order.append(id);
            }
        }
        for (auto it = m_nodes.constBegin(); it != m_nodes.constEnd(); ++it) {
            if (!kept.contains(it.key())) {
                QAccessible::deleteAccessibleInterface(it.value());
            }
        }
        // Assignable in a const method because m_nodes is mutable: Qt's child queries are const,
        // yet they renew the nodes.
        m_nodes = std::move(kept);
        return order;
    }

    mutable QHash<QString, QAccessible::Id> m_nodes;
};

QAccessibleInterface *readerScrollViewFactory(const QString &, QObject *object)
{
    if (auto *view = qobject_cast<ReaderScrollView *>(object)) {
        return new ReaderScrollViewInterface(view);
    }
    return nullptr;
}

} // namespace

void installReaderRowsAccessibility()
{
    // A static local runs its initialiser once, so further calls do not register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(readerScrollViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
