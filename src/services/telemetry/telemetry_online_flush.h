#pragma once

#include "utils/task.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <optional>

class ConnectivityService;
enum class NetworkType;

struct TelemetryOnlineFlushDeps
{
    ConnectivityService *connectivity = nullptr;
    // Whether the process runs under the test runner; read from the environment when absent.
    std::optional<bool> underTestRunner;
};

// The process-wide online flag of telemetry, and the resend of parked payloads each time
// the device comes back online. The flag starts true: sends are tried until the first
// connectivity report says otherwise.
class TelemetryOnlineFlush : public QObject
{
    Q_OBJECT

public:
    using FlushCallback = std::function<Task<>()>;

    static TelemetryOnlineFlush &instance();
    TelemetryOnlineFlush();
    explicit TelemetryOnlineFlush(TelemetryOnlineFlushDeps deps, QObject *parent = nullptr);

    // Read by every transport before it sends.
    bool isOnline() const { return m_online; }

    // Keeps the callbacks (a later call replaces them), then subscribes to connectivity
    // once, unless the process runs under the test runner.
    void start(QList<FlushCallback> callbacks);
    bool isSubscribed() const { return m_subscribed; }

private:
    ConnectivityService &connectivity() const;
    void onConnectivity(NetworkType type);

    ConnectivityService *m_connectivity;
    bool m_underTestRunner;
    QList<FlushCallback> m_callbacks;
    bool m_online = true;
    bool m_subscribed = false;
};
