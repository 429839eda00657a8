/*
 * Provides the single telemetry object, created on first use.
 */
#include "features/onboarding/application/onboarding_telemetry.h"

OnboardingTelemetry &OnboardingTelemetry::instance()
{
    static OnboardingTelemetry telemetry;
    return telemetry;
}

void OnboardingTelemetry::restarted()
{ }
