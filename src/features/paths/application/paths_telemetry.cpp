#include "features/paths/application/paths_telemetry.h"

PathsTelemetry &PathsTelemetry::instance()
{
    static PathsTelemetry telemetry;
    return telemetry;
}
