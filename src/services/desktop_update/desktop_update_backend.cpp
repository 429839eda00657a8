#include "services/desktop_update/desktop_update_backend.h"

#include "services/connectivity/connectivity_service.h"
#include "services/connectivity/connectivity_store.h"
#include "services/desktop_update/desktop_update_installers.h"

LiveDesktopUpdateBackend::LiveDesktopUpdateBackend(DesktopUpdateService *service, ConnectivityService *connectivity, QObject *parent)
    : DesktopUpdateBackend(parent)
    , m_service(service ? *service : DesktopUpdateService::instance())
{
    ConnectivityService &source = connectivity ? *connectivity : ConnectivityService::instance();
    connect(&source, &ConnectivityService::typeChanged, this,
        [this](NetworkType type) { Q_EMIT onlineChanged(ConnectivityStore::isOnline(type)); });
}

bool LiveDesktopUpdateBackend::isConfigured() const
{
    return m_service.isSupported();
}

DesktopUpdateApply LiveDesktopUpdateBackend::resolveApplyMode()
{
    return DesktopUpdateInstallers::resolveApplyMode();
}

Task<DesktopUpdateCheck> LiveDesktopUpdateBackend::checkForUpdate()
{
    return m_service.checkForUpdate();
}

Task<StagedDesktopUpdate> LiveDesktopUpdateBackend::stage(DesktopUpdateManifest manifest, DesktopUpdateProgress progress)
{
    return m_service.stage(std::move(manifest), std::move(progress));
}

Task<std::optional<QString>> LiveDesktopUpdateBackend::apply(StagedDesktopUpdate staged, bool relaunch)
{
    return m_service.apply(std::move(staged), relaunch);
}

void LiveDesktopUpdateBackend::cleanupStaging()
{
    DesktopUpdateInstallers::cleanupStaging();
}
