#pragma once

#include <QString>

class DeviceRegistrationService;
class SupabaseClient;

// What a store's mirror to the backend talks through.
struct StoreSyncDeps
{
    // Default: the process's backend client, resolved at each call.
    SupabaseClient *client = nullptr;
    DeviceRegistrationService *devices = nullptr;
};

// What every store's mirror keeps besides its stores: what it talks through, whether a push
// runs and whether pushes are paused. While paused (a change of user reloads the stores),
// changes queue no push; the pull after the switch sends the state.
class StoreSyncState
{
public:
    bool isPushRunning() const { return m_pushRunning; }
    void setPushesPaused(bool paused) { m_paused = paused; }
    bool pushesPaused() const { return m_paused; }

protected:
    explicit StoreSyncState(StoreSyncDeps deps)
        : m_deps(deps)
    { }

    // Empty while nobody is signed in.
    QString signedInUserId() const;
    // The given registration service, else the process's.
    DeviceRegistrationService &deviceRegistrations() const;

    StoreSyncDeps m_deps;
    bool m_pushRunning = false;
    bool m_paused = false;
};
