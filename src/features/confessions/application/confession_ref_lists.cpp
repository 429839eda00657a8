/*
 * Reads and writes one list of references under a given key, turning standard exceptions from
 * storage into log lines so that callers go on without handling them.
 */
#include "features/confessions/application/confession_ref_lists.h"

#include "features/confessions/domain/confession_bookmark_ref.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"
#include "utils/log.h"

QStringList readConfessionRefList(PreferenceStore &prefs, const QString &key, const QString &tag, std::optional<int> maxItems)
{
    std::optional<QStringList> stored;
    try {
        stored = prefs.getStringList(key);
        // No list with the key present means a value of another kind, which is put aside; with the
        // key absent nothing was stored, and the empty list is the plain answer.
        if (!stored && prefs.contains(key)) {
            PerUserJsonStore::keepDamagedValue(prefs, key, tag, QStringLiteral("expected a list of texts"));
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[%1] %2 could not be read: %3").arg(tag, key, errorMessage(error)));
    }
    return ConfessionRefCodec::_sanitizeRefs(stored.value_or(QStringList()), maxItems);
}

void writeConfessionRefList(PreferenceStore &prefs, const QString &key, const QStringList &refs, const QString &tag)
{
    try {
        prefs.setStringList(key, refs);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[%1] %2 could not be written: %3").arg(tag, key, errorMessage(error)));
    }
}
