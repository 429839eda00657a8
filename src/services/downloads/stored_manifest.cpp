/*
 * Reads a stored manifest in a fixed order: fetch the text, parse it and check that it is a list,
 * then move its paths. Only a failure in the parsing step marks the text as damaged.
 */
#include "services/downloads/stored_manifest.h"

#include "services/downloads/content_storage_root.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"

void keepDamagedManifest(PreferenceStore &prefs, const QString &key, const QString &tag, const std::exception &error)
{
    PerUserJsonStore::keepDamagedValue(prefs, key, tag, errorMessage(error));
}

Task<std::optional<StoredManifestList>> readStoredManifestList(PreferenceStore *prefs, QString key, QString marker, QString tag)
{
    const std::optional<QString> text = PerUserJsonStore::readStoredText(*prefs, key, tag);
    if (!text) {
        // Differs from a stored "[]", which comes back as an empty list.
        co_return std::nullopt;
    }
    StoredManifestList stored;
    try {
        stored.list = parseJson(*text);
        if (!stored.list.is_array()) {
            // Valid JSON of another shape, such as {"a":1}, is thrown into the catch below and so
            // handled like unparsable text.
            throw JsonDecodeError(key, QStringLiteral("expected list"));
        }
    } catch (const std::exception &error) {
        keepDamagedManifest(*prefs, key, tag, error);
        throw;
    }
    auto rebasing = rebaseStoredManifest(stored.list, marker);
    stored.rebased = co_await rebasing;
    co_return stored;
}
