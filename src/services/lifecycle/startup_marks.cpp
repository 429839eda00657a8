/*
 * Formats and logs start-up timings, measured from the start of the process.
 */
#include "services/lifecycle/startup_marks.h"

#include "utils/log.h"
#include "utils/process_uptime.h"

#include <algorithm>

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

QString StartupMarks::chapterTextLine(qint64 uptimeMs) const
{
    // An unset start of -1 becomes 0. With a start at 85 ms and a paint at 275 ms the line reports
    // 190.
    const qint64 start = std::max<qint64>(m_readerStartMs, 0);
    return QStringLiteral("[startup] chapter text %1 ms after the reader's start at %2 ms")
        .arg(std::max<qint64>(uptimeMs - start, 0))
        .arg(start);
}
