/*
 * Picks what an account page works with: a supplied pointer or function wins, otherwise the app's
 * own is looked up on each call. Going back and navigating take different paths, which
 * closeOrBackFrom joins.
 */
#include "features/auth/presentation/screens/auth_screen_deps.h"

#include "services/onboarding/onboarding_telemetry.h"
#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/widgets/router_scope.h"
#include "utils/scheduler.h"

AuthStore &AuthScreenDeps::authStore() const
{
    return auth ? *auth : AppStores::instance().auth();
}

OnboardingStore &AuthScreenDeps::onboardingStore() const
{
    return onboarding ? *onboarding : AppStores::instance().onboarding();
}

OnboardingTelemetry &AuthScreenDeps::onboardingTelemetry() const
{
    return telemetry ? *telemetry : OnboardingTelemetry::instance();
}

Scheduler &AuthScreenDeps::countdownScheduler() const
{
    return scheduler ? *scheduler : Scheduler::system();
}

AppRouter *AuthScreenDeps::routerFor(const QWidget *page) const
{
    return router ? router : routerOf(page);
}

bool AuthScreenDeps::canPopFrom(const QWidget *page) const
{
    // canPop and pop are tested separately, so a caller that supplies one should supply the other,
    // or the question and the action concern different histories.
    if (canPop) {
        return canPop();
    }
    // The router field is not consulted for going back, unlike in routerFor.
    const AppRouter *shown = routerOf(page);
    return shown && shown->canPop();
}

void AuthScreenDeps::popFrom(const QWidget *page) const
{
    if (pop) {
        pop();
    } else if (AppRouter *shown = routerOf(page)) {
        shown->pop();
    }
}

void AuthScreenDeps::closeOrBackFrom(const QWidget *page) const
{
    if (canPopFrom(page)) {
        popFrom(page);
    } else if (AppRouter *shown = routerFor(page)) {
        shown->go(QStringLiteral("/bible"));
    }
}
