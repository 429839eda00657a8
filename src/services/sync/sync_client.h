#pragma once

#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"

// The client a sync service talks through: the one it was given, else the process's
// once the boot step created it. None means no backend (signed out, for every caller).
inline SupabaseClient *syncClient(SupabaseClient *given)
{
    if (given) {
        return given;
    }
    return SupabaseService::instance().isInitialized() ? &SupabaseService::instance().client() : nullptr;
}

// The same, only while somebody is signed in.
inline SupabaseClient *signedInSyncClient(SupabaseClient *given)
{
    SupabaseClient *client = syncClient(given);
    return client && !client->currentUserId().isEmpty() ? client : nullptr;
}

inline QString signedInSyncUserId(SupabaseClient *given)
{
    SupabaseClient *client = syncClient(given);
    return client ? client->currentUserId() : QString();
}
