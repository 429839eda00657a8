/*
 * Finishes the intro for the account and then opens the reader. route finds the router through a
 * widget and hands over to routeWithRouter, which does both steps in that order.
 */
#include "features/auth/presentation/post_sign_in_router.h"

#include "services/onboarding/onboarding_completion.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/router_scope.h"
#include "utils/log.h"

void PostSignInRouter::route(const QWidget *context, OnboardingStore &onboarding)
{
    AppRouter *router = routerOf(context);
    if (!router) {
        debugPrint(QStringLiteral("[PostSignInRouter] no router shows the signed-in screen"));
        // Leaving here skips the intro step too, not just the navigation.
        return;
    }
    routeWithRouter(*router, onboarding);
}

void PostSignInRouter::routeWithRouter(AppRouter &router, OnboardingStore &onboarding, OnboardingTelemetry *telemetry)
{
    finishIntroWithExistingAccount(telemetry ? *telemetry : OnboardingTelemetry::instance(), onboarding);
    router.go(QStringLiteral("/bible"));
}
