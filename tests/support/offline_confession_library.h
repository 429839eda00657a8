#pragma once

// A confession library without a backend, over the assets a test gives: its catalogue
// talks to a client of the placeholder backend (so it answers an empty catalogue at once,
// whatever client the process has), with an empty install manifest and its own preferences.

#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_library_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/preferences/preference_store.h"

struct OfflineConfessionLibrary
{
    static SupabaseClient::Deps placeholderBackend(SecretStore *secrets)
    {
        SupabaseClient::Deps deps;
        deps.secrets = secrets;
        deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
        return deps;
    }

    explicit OfflineConfessionLibrary(AssetSource &assets)
        : nowhere(placeholderBackend(&secrets))
        , catalog(ConfessionCatalogDeps{BackendReader{&nowhere}})
        , storage(ConfessionStorageDeps{&prefs})
        , library(ConfessionLibraryDeps{&catalog, &storage, &assets, &prefs})
    { }

    MemorySecretStore secrets;
    MemoryPreferenceStore prefs;
    SupabaseClient nowhere;
    ConfessionCatalogService catalog;
    ConfessionStorageService storage;
    ConfessionLibraryService library;
};
