/*
 * Keeps the insets as a dynamic property on the window itself.
 */
#include "shared/widgets/safe_area.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *kProperty = "vellumarSafeAreaInsets";
}

QMarginsF safeAreaInsets(const QWidget *view)
{
    if (!view) {
        return {};
    }
    const QVariant value = view->window()->property(kProperty);
    return value.canConvert<QMarginsF>() ? value.value<QMarginsF>() : QMarginsF();
}

void setSafeAreaInsets(QWidget *window, const QMarginsF &insets)
{
    if (window) {
        // Set on the widget as given, while safeAreaInsets() reads view->window(): pass the
        // top-level widget.
        window->setProperty(kProperty, QVariant::fromValue(insets));
    }
}
