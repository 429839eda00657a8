#pragma once

#include "services/telemetry/parked_telemetry_reporter.h"

// Usage of the study paths and trivia, counted per local day.
//
// Stand-in: the day's counting comes with its screens; until then only a payload an
// earlier run parked is resent at boot.
class PathsTelemetry
{
public:
    static PathsTelemetry &instance();
    QCoro::Task<> flushPendingOnBoot() { return m_parked.flushPendingOnBoot(); }

private:
    ParkedTelemetryReporter m_parked{QStringLiteral("paths")};
};
