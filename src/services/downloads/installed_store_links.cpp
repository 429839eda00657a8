/*
 * Picks each store at the moment of use: a pointer given at construction wins, null means the
 * shared instance, and neither pointer is owned.
 */
#include "services/downloads/installed_store_links.h"

#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"

InstalledStoreLinks::InstalledStoreLinks(PreferenceStore *prefs, LibrarySyncService *librarySync)
    : m_prefs(prefs)
    , m_librarySync(librarySync)
{ }

PreferenceStore &InstalledStoreLinks::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

LibrarySyncService &InstalledStoreLinks::librarySync() const
{
    return m_librarySync ? *m_librarySync : LibrarySyncService::instance();
}
