#include "services/telemetry/parked_telemetry_reporter.h"

#include "services/telemetry/telemetry_reporters.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "utils/test_runner.h"

ParkedTelemetryReporter::ParkedTelemetryReporter(QString name, std::optional<bool> enabled)
    : m_name(std::move(name))
    , m_enabled(enabled.value_or(!isUnderTestRunner()))
{ }

ParkedTelemetryReporter::~ParkedTelemetryReporter() = default;

Task<> ParkedTelemetryReporter::flushPendingOnBoot()
{
    if (!m_enabled) {
        co_return;
    }
    if (!m_transport) {
        const TelemetryReporter &reporter = telemetryReporter(m_name);
        m_transport = std::make_unique<TelemetrySnapshotTransport>(reporter.procedure, reporter.pendingKey);
    }
    auto flushing = m_transport->flushPending();
    co_await flushing;
}
