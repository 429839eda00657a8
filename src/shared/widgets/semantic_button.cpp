#include "shared/widgets/semantic_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kSemanticButton = "vellumarSemanticButton";

class SemanticButtonInterface : public QAccessibleWidget
{
public:
    explicit SemanticButtonInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Button)
    { }

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
};

QAccessibleInterface *semanticButtonFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->property(kSemanticButton).toBool()) {
        return new SemanticButtonInterface(widget);
    }
    return nullptr;
}

} // namespace

void markAsSemanticButton(QWidget *widget, const QString &name)
{
    static const bool installed = [] {
        QAccessible::installFactory(semanticButtonFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kSemanticButton, true);
    widget->setAccessibleName(name);
    widget->setFocusPolicy(Qt::TabFocus);
}
