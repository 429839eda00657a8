/*
 * Resolves the user and the registration service anew at each call, so the store state caches
 * neither of them.
 */
#include "services/sync/store_sync_state.h"

#include "services/device/device_registration_service.h"
#include "services/sync/sync_client.h"

QString StoreSyncState::signedInUserId() const
{
    return signedInSyncUserId(m_deps.client);
}

DeviceRegistrationService &StoreSyncState::deviceRegistrations() const
{
    return m_deps.devices ? *m_deps.devices : DeviceRegistrationService::instance();
}
