#pragma once

#include <QtGlobal>

// Milliseconds since this process was started by the system (its start time as the
// kernel recorded it, so the dynamic loading before main counts too). -1 when unknown.
qint64 processUptimeMs();
