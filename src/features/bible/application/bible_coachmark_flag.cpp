/*
 * Checks the device-wide flag first, then scans for a per-user one and copies it over, so that
 * later calls stop at the first check.
 */
#include "features/bible/application/bible_coachmark_flag.h"

#include "services/preferences/preference_store.h"

bool BibleCoachmarkFlag::isSeen(PreferenceStore &prefs)
{
    try {
        if (prefs.getBool(kSeenKey) == true) {
            return true;
        }
        const QString perUser = kSeenKey + QLatin1Char('_');
        const QStringList keys = prefs.keys();
        for (const QString &key : keys) {
            if (key.startsWith(perUser) && prefs.getBool(key) == true) {
                // A failed copy must not hide a flag already found.
                try {
                    prefs.setBool(kSeenKey, true);
                } catch (...) { }
                return true;
            }
        }
    } catch (...) { }
    return false;
}

void BibleCoachmarkFlag::markSeen(PreferenceStore &prefs)
{
    prefs.setBool(kSeenKey, true);
}
