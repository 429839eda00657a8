/*
 * Creates the backend client once and hands out a reference to it through client(). Initialize has
 * to run before the client is asked for; the session restore it starts is kept as a shared future,
 * so several callers can wait for the same one.
 */
#include "services/backend/supabase_service.h"

#include "services/backend/backend_reachability.h"
#include "services/backend/secret_store.h"

SupabaseService &SupabaseService::instance()
{
    static SupabaseService service;
    return service;
}

void SupabaseService::initialize(SupabaseClient::Deps deps)
{
    // A client installed by a test counts too, so nothing is created then.
    if (m_client) {
        return;
    }
    if (!deps.reachability) {
        deps.reachability = &BackendReachability::instance();
    }
    if (!deps.secrets) {
        m_ownSecrets = FallbackSecretStore::createDefault();
        // The client gets a plain pointer while the service keeps ownership. m_ownSecrets is
        // declared before m_ownClient and is therefore destroyed after it.
        deps.secrets = m_ownSecrets.get();
    }
    m_ownClient = std::make_unique<SupabaseClient>(std::move(deps));
    m_client = m_ownClient.get();
    m_restored = share(m_client->restoreSession());
}

SupabaseClient &SupabaseService::client() const
{
    if (!m_client) {
        throw StateError(QStringLiteral("The backend client is used before the boot step \"supabase\" created it"));
    }
    return *m_client;
}

void SupabaseService::setClientForTesting(SupabaseClient *client)
{
    // Null goes back to the service's own client, which is itself null before initialize.
    m_client = client ? client : m_ownClient.get();
}
