#pragma once

#include "utils/task.h"

#include <QString>
#include <optional>

#include <memory>

class TelemetrySnapshotTransport;

// The resend, at boot, of the payload one usage reporter parked in an earlier run. For
// the reporters whose counting is not built yet, this is all they do; their transport is
// made at the first flush, once the preference store is open.
class ParkedTelemetryReporter
{
public:
    // `name` as in telemetryReporters(). Off under the test runner unless `enabled` says.
    explicit ParkedTelemetryReporter(QString name, std::optional<bool> enabled = std::nullopt);
    ~ParkedTelemetryReporter();

    // When enabled, sends a parked payload (and removes it once sent).
    Task<> flushPendingOnBoot();

private:
    QString m_name;
    bool m_enabled;
    std::unique_ptr<TelemetrySnapshotTransport> m_transport;
};
