/*
 * Ends the intro by reporting to telemetry before the completed flag is stored.
 */
#include "services/onboarding/onboarding_completion.h"

#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/onboarding/welcome_carousel_memory.h"

void finishIntroFromCarousel(
    OnboardingTelemetry &telemetry, WelcomeCarouselMemory &memory, OnboardingStore &onboarding, const IntroExit &exit)
{
    telemetry.completed();
    memory.reset();
    onboarding.markComplete();
    // Both callbacks may be empty: without stillShown the screen counts as shown, and without go
    // nothing opens.
    if (exit.stillShown && !exit.stillShown()) {
        return;
    }
    if (exit.go) {
        exit.go();
    }
}

void finishIntroWithExistingAccount(OnboardingTelemetry &telemetry, OnboardingStore &onboarding)
{
    // This test must come before markComplete(), which sets the flag it reads.
    if (!onboarding.introCompleted()) {
        telemetry.completedExistingAccount();
    }
    onboarding.markComplete();
}
