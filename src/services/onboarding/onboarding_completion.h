#pragma once

#include <functional>

class OnboardingStore;
class OnboardingTelemetry;
class WelcomeCarouselMemory;

// How a finished intro moves on: `stillShown` tells whether the screen that finished it
// is still there (storing the flag re-runs the router's redirect, which may replace it),
// `go` opens the target ("/bible", "/library"), replacing the stack.
struct IntroExit
{
    std::function<bool()> stillShown;
    std::function<void()> go;
};

// Finishes the intro from the carousel or its library slide: reports the run completed,
// forgets the carousel's page, stores the flag, then leaves through `exit` while the
// screen is still shown. A failing write of the flag reaches the caller before any
// navigation.
void finishIntroFromCarousel(
    OnboardingTelemetry &telemetry, WelcomeCarouselMemory &memory, OnboardingStore &onboarding, const IntroExit &exit);

// Finishes the intro for somebody who has an account: reports the run as completed by an
// existing account only while the intro is not completed yet, then stores the flag. The
// caller navigates.
void finishIntroWithExistingAccount(OnboardingTelemetry &telemetry, OnboardingStore &onboarding);
