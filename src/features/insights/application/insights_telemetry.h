#pragma once

#include "services/telemetry/parked_telemetry_reporter.h"

// Usage of the book insights, counted per local day.
//
// Stand-in: the day's counting comes with its screens; until then only a payload an
// earlier run parked is resent at boot.
class InsightsTelemetry
{
public:
    static InsightsTelemetry &instance();
    QCoro::Task<> flushPendingOnBoot() { return m_parked.flushPendingOnBoot(); }

private:
    ParkedTelemetryReporter m_parked{QStringLiteral("insights")};
};
