/*
 * Moves a view's event filter or signal connection from the old host to the new one, with the
 * caller's `watched` pointer remembering the current host between calls.
 */
#include "shared/widgets/host_watches.h"

#include "shared/widgets/navigator.h"
#include "shared/widgets/route.h"

#include <QWidget>

void followHostWindow(QWidget *view, QPointer<QWidget> &watched)
{
    if (watched == view->window()) {
        return;
    }
    if (watched) {
        watched->removeEventFilter(view);
    }
    watched = view->window();
    watched->installEventFilter(view);
}

void followNavigatorRoutes(QWidget *view, QPointer<Navigator> &watched, std::function<void()> changed)
{
    Navigator *navigator = Navigator::of(view);
    // With no navigator above the view, the earlier watch stays in place.
    if (!navigator || navigator == watched) {
        return;
    }
    if (watched) {
        QObject::disconnect(watched, &Navigator::routesChanged, view, nullptr);
    }
    watched = navigator;
    QObject::connect(
        navigator, &Navigator::routesChanged, view,
        [view, changed = std::move(changed)] {
            // Looked up when the queued call runs, so the route's state at that moment decides.
            const Route *route = Route::of(view);
            if (!route || route->isCurrent()) {
                changed();
            }
        },
        Qt::QueuedConnection);
}
