/*
 * Stores a router on a widget as a dynamic property and finds it again by walking up the parent
 * chain.
 */
#include "shared/widgets/router_scope.h"

#include "shared/navigation/app_router.h"

#include <QVariant>
#include <QWidget>

namespace {

const char *const kRouterProperty = "vellumarRouter";

} // namespace

void markRouterRoot(QWidget *root, AppRouter *router)
{
    root->setProperty(kRouterProperty, QVariant::fromValue(static_cast<QObject *>(router)));
}

AppRouter *routerOf(const QWidget *widget)
{
    AppRouter *found = nullptr;
    // No early exit: each mark higher up replaces the one below it.
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kRouterProperty);
        if (value.isValid()) {
            found = qobject_cast<AppRouter *>(value.value<QObject *>());
        }
    }
    return found;
}
