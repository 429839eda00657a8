#pragma once

#include "services/backend/supabase_client.h"

#include <memory>

class SecretStore;

// The process's one backend client, created by the boot step "supabase" and never
// replaced; sign-in and sign-out change its session, not the client.
class SupabaseService
{
public:
    static SupabaseService &instance();

    // Creates the client and starts restoring the persisted session without waiting for
    // it. Without a secret store in `deps`, the session lives in the desktop keyring
    // (or the private file when no keyring runs). Later calls do nothing.
    void initialize(SupabaseClient::Deps deps = {});
    bool isInitialized() const { return m_client != nullptr; }

    // The client. Asking before initialize is a programming error (StateError).
    SupabaseClient &client() const;

    // Completes when the session restore started by initialize has finished.
    SharedFuture<void> sessionRestored() const { return m_restored; }

    // Installs a client the test owns (nullptr removes it).
    void setClientForTesting(SupabaseClient *client);

private:
    std::unique_ptr<SecretStore> m_ownSecrets;
    std::unique_ptr<SupabaseClient> m_ownClient;
    SupabaseClient *m_client = nullptr;
    SharedFuture<void> m_restored;
};
