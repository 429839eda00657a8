#include "services/telemetry/telemetry_online_flush.h"

#include "services/connectivity/connectivity_service.h"
#include "utils/test_runner.h"

namespace {

// Telemetry never surfaces a failure, not even as a log line.
Task<> runSilently(TelemetryOnlineFlush::FlushCallback callback)
{
    try {
        co_await callback();
    } catch (...) { }
}

} // namespace

TelemetryOnlineFlush &TelemetryOnlineFlush::instance()
{
    static TelemetryOnlineFlush flush;
    return flush;
}

TelemetryOnlineFlush::TelemetryOnlineFlush()
    : TelemetryOnlineFlush(TelemetryOnlineFlushDeps{})
{ }

TelemetryOnlineFlush::TelemetryOnlineFlush(TelemetryOnlineFlushDeps deps, QObject *parent)
    : QObject(parent)
    , m_connectivity(deps.connectivity)
    , m_underTestRunner(deps.underTestRunner.value_or(isUnderTestRunner()))
{ }

ConnectivityService &TelemetryOnlineFlush::connectivity() const
{
    return m_connectivity ? *m_connectivity : ConnectivityService::instance();
}

void TelemetryOnlineFlush::start(QList<FlushCallback> callbacks)
{
    m_callbacks = std::move(callbacks);
    if (m_subscribed || m_underTestRunner) {
        return;
    }
    m_subscribed = true;
    try {
        ConnectivityService &service = connectivity();
        connect(&service, &ConnectivityService::typeChanged, this, [this](NetworkType type) {
            try {
                onConnectivity(type);
            } catch (...) { }
        });
        onConnectivity(service.currentType());
    } catch (...) { }
}

void TelemetryOnlineFlush::onConnectivity(NetworkType type)
{
    const bool online = type != NetworkType::offline;
    const bool cameOnline = online && !m_online;
    m_online = online;
    if (!cameOnline) {
        return;
    }
    const QList<FlushCallback> callbacks = m_callbacks;
    for (const FlushCallback &callback : callbacks) {
        if (callback) {
            runSilently(callback);
        }
    }
}
