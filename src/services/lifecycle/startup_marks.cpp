#include "services/lifecycle/startup_marks.h"

#include "utils/log.h"
#include "utils/process_uptime.h"

StartupMarks &StartupMarks::instance()
{
    static StartupMarks marks;
    return marks;
}

void StartupMarks::trace(const QString &what)
{
    static const bool tracing = qEnvironmentVariableIsSet("VELLUMAR_STARTUP_TRACE");
    if (tracing) {
        debugPrint(QStringLiteral("[startup] %1 at %2 ms").arg(what).arg(processUptimeMs()));
    }
}
