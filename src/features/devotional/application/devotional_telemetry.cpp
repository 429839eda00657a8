#include "features/devotional/application/devotional_telemetry.h"

DevotionalTelemetry &DevotionalTelemetry::instance()
{
    static DevotionalTelemetry telemetry;
    return telemetry;
}
