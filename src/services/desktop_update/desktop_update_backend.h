#pragma once

#include "services/desktop_update/desktop_update_service.h"

#include <QObject>

class ConnectivityService;

// What the update controller uses of the service and the installer. One live
// implementation; tests give a fake.
class DesktopUpdateBackend : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isConfigured() const = 0;
    virtual DesktopUpdateApply resolveApplyMode() = 0;
    virtual Task<DesktopUpdateCheck> checkForUpdate() = 0;
    virtual Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress) = 0;
    virtual Task<std::optional<QString>> apply(StagedDesktopUpdate staged, bool relaunch) = 0;
    virtual void cleanupStaging() = 0;

Q_SIGNALS:
    // Whether the device is online, after every connectivity change.
    void onlineChanged(bool online);
};

class LiveDesktopUpdateBackend final : public DesktopUpdateBackend
{
    Q_OBJECT

public:
    // Without arguments, the process-wide service and connectivity.
    explicit LiveDesktopUpdateBackend(
        DesktopUpdateService *service = nullptr, ConnectivityService *connectivity = nullptr, QObject *parent = nullptr);

    bool isConfigured() const override;
    DesktopUpdateApply resolveApplyMode() override;
    Task<DesktopUpdateCheck> checkForUpdate() override;
    Task<StagedDesktopUpdate> stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress) override;
    Task<std::optional<QString>> apply(StagedDesktopUpdate staged, bool relaunch) override;
    void cleanupStaging() override;

private:
    DesktopUpdateService &m_service;
};
