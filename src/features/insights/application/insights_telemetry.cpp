#include "features/insights/application/insights_telemetry.h"

InsightsTelemetry &InsightsTelemetry::instance()
{
    static InsightsTelemetry telemetry;
    return telemetry;
}
