#pragma once

#include "services/connectivity/connectivity_service.h"

#include <QObject>

// Whether the device is online, for screens that switch between online and offline
// content. It follows the connectivity service: offline exactly when the service says
// `offline`; an unknown answer counts as online so that nothing is hidden on a guess.
class ConnectivityStore : public QObject
{
    Q_OBJECT

public:
    // Reads the current state at once and then follows `service`'s changes; without a
    // service, the process-wide one.
    explicit ConnectivityStore(ConnectivityService *service = nullptr, QObject *parent = nullptr);

    bool online() const { return m_online; }

    static bool isOnline(NetworkType type) { return type != NetworkType::offline; }

Q_SIGNALS:
    // After every change of `online`, never for a repeated value.
    void changed();

private:
    void setOnline(bool online);

    bool m_online = true;
};
