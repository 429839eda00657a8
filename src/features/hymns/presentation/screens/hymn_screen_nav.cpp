#include "features/hymns/presentation/screens/hymn_screen_nav.h"

#include "routes/router.h"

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

HymnScreenNav HymnScreenNav::of(Router &router)
{
    HymnScreenNav nav;
    nav.router = &router;
    nav.locations = &router;
    QPointer<Router> held(&router);
    nav.canPop = [held] { return held && held->canPop(); };
    nav.pop = [held] {
        if (held) {
            held->pop();
        }
    };
    return nav;
}
