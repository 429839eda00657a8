#pragma once

// The onboarding run's telemetry as the onboarding store needs it. Reports are not
// sent yet: the calls mark nothing and complete at once.
class OnboardingTelemetry
{
public:
    static OnboardingTelemetry &instance();

    // The intro was reset; the next run's first report carries the restart mark.
    void restarted();
};
