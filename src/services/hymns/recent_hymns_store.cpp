/*
 * Binds the general recent-ids store to the hymns' key and capacity, with one shared instance.
 */
#include "services/hymns/recent_hymns_store.h"

RecentHymnsStore &RecentHymnsStore::instance()
{
    static RecentHymnsStore store;
    return store;
}

RecentHymnsStore::RecentHymnsStore(PreferenceStore *prefs, QObject *parent)
    : RecentIdsStore(kKey, QStringLiteral("RecentHymnsStore"), kCapacity, prefs, parent)
{ }
