/*
 * Turns a router into the navigation used by the hymn screens. The two callbacks hold it through a
 * QPointer and do nothing once it is deleted, while `router` and `locations` are plain pointers.
 */
#include "features/hymns/presentation/screens/hymn_screen_nav.h"

#include "shared/navigation/app_router.h"

#include <QPointer>

void HymnScreenNav::close(const QString &fallback) const
{
    if (canPop && canPop()) {
        if (pop) {
            pop();
        }
        return;
    }
    if (router) {
        router->go(fallback);
    }
}

HymnScreenNav HymnScreenNav::of(AppRouter &router)
{
    HymnScreenNav nav;
    nav.router = &router;
    nav.locations = &router;
    QPointer<AppRouter> held(&router);
    nav.canPop = [held] { return held && held->canPop(); };
    nav.pop = [held] {
        if (held) {
            held->pop();
        }
    };
    return nav;
}
