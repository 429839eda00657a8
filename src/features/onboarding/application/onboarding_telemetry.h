#pragma once

#include "services/telemetry/parked_telemetry_reporter.h"

// The onboarding run's telemetry as the onboarding store needs it. Reports are not
// counted yet: the calls mark nothing and complete at once; a payload an earlier run
// parked is still resent at boot.
class OnboardingTelemetry
{
public:
    static OnboardingTelemetry &instance();

    // The intro was reset; the next run's first report carries the restart mark.
    void restarted();
    QCoro::Task<> flushPendingOnBoot() { return m_parked.flushPendingOnBoot(); }

private:
    ParkedTelemetryReporter m_parked{QStringLiteral("onboarding")};
};
