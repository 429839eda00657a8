/*
 * Resolves the optional dependencies of the progress stores: a given pointer is used as it is, and
 * a null one falls back to the process-wide object.
 */
#include "features/paths/application/paths_store_deps.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"

// The clock is bound by reference here, so a given one must outlive this object.
PathsStoreServices::PathsStoreServices(const PathsStoreDeps &deps)
    : m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
    , m_streak(deps.streak)
{ }

PreferenceStore &PathsStoreServices::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

DevotionalStreakStore &PathsStoreServices::streak() const
{
    return m_streak ? *m_streak : DevotionalStreakStore::instance();
}
