#pragma once

class AppRouter;
class OnboardingStore;
class OnboardingTelemetry;
class QWidget;

// Where every sign-in ends (sign-in, sign-up, a verified code, a provider sign-in that
// completes after its screen went): the intro is finished for the account, then the reader
// opens. The flag is stored before the navigation, or the router would send "/bible" back
// to "/welcome".
class PostSignInRouter
{
public:
    // Through the router showing `context`; nothing when it is shown by none.
    static void route(const QWidget *context, OnboardingStore &onboarding);
    // Through `router`, for a caller whose own screen may be gone. `telemetry` is the
    // app's when null.
    static void routeWithRouter(AppRouter &router, OnboardingStore &onboarding, OnboardingTelemetry *telemetry = nullptr);
};
