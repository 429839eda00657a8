/*
 * Gives marked widgets an accessibility interface of their own. The marking functions write
 * dynamic properties on the widget, and the interface reads them anew at each query, so later
 * changes need no access to the interface object. A factory registered with Qt on the first
 * marking connects the two.
 */
#include "shared/widgets/semantic_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kSemanticButton = "vellumarSemanticButton";
const char *const kSemanticExpanded = "vellumarSemanticExpanded";
const char *const kSemanticSelected = "vellumarSemanticSelected";

class SemanticButtonInterface : public QAccessibleWidget
{
public:
    explicit SemanticButtonInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    { }

    // A view that stopped being a button (a chip with nothing to pick) reads as text.
    QAccessible::Role role() const override
    {
        return widget()->property(kSemanticButton).toBool() ? QAccessible::Button : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // A property that was never set is invalid, which differs from false: only a widget given
        // an expanded state is announced as expandable.
        const QVariant expanded = widget()->property(kSemanticExpanded);
        if (expanded.isValid()) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !expanded.toBool();
        }
        const QVariant selected = widget()->property(kSemanticSelected);
        if (selected.isValid()) {
            state.checkable = true;
            state.checked = selected.toBool();
        }
        return state;
    }

    // These three overrides agree that there are no children, so the inner labels are not offered
    // as separate nodes.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

QAccessibleInterface *semanticButtonFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Tests that the mark exists, not that it is true: an unmarked widget holds false and still
    // needs this interface to be read as text. For others null leaves the choice to Qt's remaining
    // factories.
    if (widget && widget->property(kSemanticButton).isValid()) {
        return new SemanticButtonInterface(widget);
    }
    return nullptr;
}

} // namespace

void markAsSemanticButton(QWidget *widget, const QString &name)
{
    // A function-local static runs its initialiser once, so the factory is registered a single
    // time however many widgets are marked.
    static const bool installed = [] {
        QAccessible::installFactory(semanticButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kSemanticButton, true);
    widget->setAccessibleName(name);
    widget->setFocusPolicy(Qt::TabFocus);
}

void setSemanticButtonExpanded(QWidget *widget, bool expanded)
{
    widget->setProperty(kSemanticExpanded, expanded);
}

void setSemanticButtonSelected(QWidget *widget, bool selected)
{
    widget->setProperty(kSemanticSelected, selected);
}

void unmarkAsSemanticButton(QWidget *widget, const QString &name)
{
    widget->setProperty(kSemanticButton, false);
    widget->setAccessibleName(name);
    widget->setFocusPolicy(Qt::NoFocus);
}
