/*
 * Loads a stored JSON list of installs, corrects it and publishes it to listeners. The work
 * happens on a local list, so entries() keeps showing the previous entries while initialize waits.
 * A corrected list is saved before memory is replaced, and changed fires last, even when nothing
 * differed.
 */
#include "services/storage/install_manifest_storage.h"

#include "services/downloads/content_storage_root.h"
#include "services/preferences/preference_store.h"
#include "shared/state/per_user_json_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFileInfo>

InstallManifestStorage::InstallManifestStorage(QString manifestKey, QString folderMarker, PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_key(std::move(manifestKey))
    , m_marker(std::move(folderMarker))
    , m_prefs(prefs)
{ }

PreferenceStore &InstallManifestStorage::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QCoro::Task<> InstallManifestStorage::initialize()
{
    QList<Json> entries;
    bool rewritten = false;
    const QString tag = QStringLiteral("Storage");
    std::optional<Json> list = PerUserJsonStore::readStoredJson(prefs(), m_key, tag);
    if (list && !list->is_array()) {
        PerUserJsonStore::keepDamagedValue(prefs(), m_key, tag, QStringLiteral("expected a JSON list"));
        list.reset();
    }
    if (list) {
        // Rebasing must come before the existence check: a path still pointing into an earlier
        // documents folder would look missing and its entry would be dropped.
        auto rebasing = rebaseStoredManifest(*list, m_marker);
        rewritten = co_await rebasing;
        for (const Json &entry : *list) {
            // An entry without a string path is kept, as it names no file to check.
            const bool hasPath = entry.is_object() && entry.contains("path") && entry["path"].is_string();
            if (hasPath && !QFileInfo::exists(qs(entry["path"].get<std::string>()))) {
                rewritten = true;
                continue;
            }
            entries.append(entry);
        }
    }
    if (rewritten) {
        Json kept = Json::array();
        for (const Json &entry : entries) {
            kept.push_back(entry);
        }
        prefs().setString(m_key, toJsonString(kept));
    }
    m_entries = std::move(entries);
    Q_EMIT changed();
}
