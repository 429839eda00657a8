#pragma once

#include "services/telemetry/parked_telemetry_reporter.h"

// Usage of the devotional, counted per local day.
//
// Stand-in: the day's counting comes with its screens; until then only a payload an
// earlier run parked is resent at boot.
class DevotionalTelemetry
{
public:
    static DevotionalTelemetry &instance();
    QCoro::Task<> flushPendingOnBoot() { return m_parked.flushPendingOnBoot(); }

private:
    ParkedTelemetryReporter m_parked{QStringLiteral("devotional")};
};
