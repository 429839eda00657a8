#include "features/study/application/orphan_cleanup.h"

#include "services/preferences/preference_store.h"

QCoro::Task<> pruneOrphanedUserData(PreferenceStore *prefs)
{
    PreferenceStore &store = prefs ? *prefs : PreferenceStore::instance();
    const QString marker = QStringLiteral("data_integrity_orphan_cleanup_v1");
    if (store.getBool(marker).value_or(false)) {
        co_return;
    }
    store.setBool(marker, true);
    co_return;
}
