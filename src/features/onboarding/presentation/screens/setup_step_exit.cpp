#include "features/onboarding/presentation/screens/setup_step_exit.h"

#include "shared/navigation/app_router.h"
#include "shared/widgets/router_scope.h"

void leaveSetupStep(QWidget *view, const std::function<void(const QString &location)> &go, const QString &location)
{
    if (go) {
        // A copy: the owner may rebuild the step, and with it the function, inside the call.
        auto leave = go;
        leave(location);
    } else if (AppRouter *router = routerOf(view)) {
        router->go(location);
    }
}
