#include "services/storage/install_manifest_storage.h"

#include "services/preferences/preference_store.h"
#include "shared/state/per_user_json_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QFileInfo>

InstallManifestStorage::InstallManifestStorage(QString manifestKey, PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , m_key(std::move(manifestKey))
    , m_prefs(prefs)
{ }

PreferenceStore &InstallManifestStorage::prefs() const
{
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

QCoro::Task<> InstallManifestStorage::initialize()
{
    QList<Json> entries;
    bool dropped = false;
    const QString tag = QStringLiteral("Storage");
    if (const std::optional<Json> list = PerUserJsonStore::readStoredJson(prefs(), m_key, tag)) {
        if (list->is_array()) {
            for (const Json &entry : *list) {
                const bool hasPath = entry.is_object() && entry.contains("path") && entry["path"].is_string();
                if (hasPath && !QFileInfo::exists(qs(entry["path"].get<std::string>()))) {
                    dropped = true;
                    continue;
                }
                entries.append(entry);
            }
        } else {
            PerUserJsonStore::keepDamagedValue(prefs(), m_key, tag, QStringLiteral("expected a JSON list"));
        }
    }
    if (dropped) {
        Json list = Json::array();
        for (const Json &entry : entries) {
            list.push_back(entry);
        }
        prefs().setString(m_key, toJsonString(list));
    }
    m_entries = std::move(entries);
    Q_EMIT changed();
    co_return;
}

CommentaryStorageService &CommentaryStorageService::instance()
{
    static CommentaryStorageService service;
    return service;
}

CommentaryStorageService::CommentaryStorageService(PreferenceStore *prefs, QObject *parent)
    : InstallManifestStorage(QStringLiteral("commentary_manifest"), prefs, parent)
{ }

ConfessionStorageService &ConfessionStorageService::instance()
{
    static ConfessionStorageService service;
    return service;
}

ConfessionStorageService::ConfessionStorageService(PreferenceStore *prefs, QObject *parent)
    : InstallManifestStorage(QStringLiteral("confession_manifest"), prefs, parent)
{ }
