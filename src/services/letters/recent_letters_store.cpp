/*
 * Hands the key, the name and the limit of twelve ids to RecentIdsStore, which does the work.
 */
#include "services/letters/recent_letters_store.h"

RecentLettersStore &RecentLettersStore::instance()
{
    static RecentLettersStore store;
    return store;
}

RecentLettersStore::RecentLettersStore(PreferenceStore *prefs, QObject *parent)
    : RecentIdsStore(kKey, QStringLiteral("RecentLetters"), kMaxIds, prefs, parent)
{ }
