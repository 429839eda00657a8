/*
 * Keeps the list of installed hymnals in step with the preference text it is stored in, the
 * decoded data files held in memory and the account's library. Run initialize before install or
 * uninstall: both write the whole list back, so an unfilled list would overwrite the stored one.
 * Both also drop the decoded data of the hymnal they touch, so that loadInstalledHymnal reads its
 * file afresh.
 */
#include "services/hymns/hymn_storage_service.h"

#include "models/hymns/hymn_row.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/stored_manifest.h"
#include "services/hymns/hymn_score_cache.h"
#include "services/preferences/per_user_json_store.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <QFileInfo>

HymnStorageService &HymnStorageService::instance()
{
    static HymnStorageService service;
    return service;
}

HymnStorageService::HymnStorageService()
    : HymnStorageService(HymnStorageDeps{})
{ }

HymnStorageService::HymnStorageService(HymnStorageDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
{ }

PreferenceStore &HymnStorageService::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

std::optional<HymnalManifestEntry> HymnStorageService::getEntry(const QString &id) const
{
    return manifestEntryById(m_manifest, id);
}

// Writes the whole manifest as one JSON text, so each change to m_manifest has to be complete
// before this runs.
void HymnStorageService::save()
{
    prefs().setString(kManifestKey, toJsonString(manifestJson(m_manifest)));
}

Task<> HymnStorageService::initialize()
{
    // Cleared before the first wait, so a decoding error further down leaves an empty list and not
    // the one of an earlier run.
    m_manifest.clear();
    auto reading = readStoredManifestList(&prefs(), kManifestKey, kFolderMarker, QStringLiteral("HymnStorage"));
    const std::optional<StoredManifestList> stored = co_await reading;
    if (!stored) {
        co_return;
    }
    m_manifest = decodeStoredManifestEntries<HymnalManifestEntry>(prefs(), kManifestKey, QStringLiteral("HymnStorage"), stored->list);
    // Rebased paths are saved before the file check, which looks the data files up under the new
    // paths.
    if (stored->rebased) {
        save();
    }
    QList<HymnalManifestEntry> kept;
    for (const HymnalManifestEntry &entry : std::as_const(m_manifest)) {
        if (QFileInfo::exists(entry.dataPath)) {
            kept.append(entry);
        } else {
            m_data.forget(entry.id);
        }
    }
    // Entries are only ever left out here, so equal sizes mean that nothing changed and no write
    // is needed.
    if (kept.size() != m_manifest.size()) {
        m_manifest = std::move(kept);
        save();
    }
}

Task<> HymnStorageService::install(HymnalManifestEntry entry)
{
    m_manifest
        = manifestWith(m_manifest, entry, [](const HymnalManifestEntry &a, const HymnalManifestEntry &b) { return a.name < b.name; });
    // A reinstall under the same id may bring a new data file, and the old decoded copy would
    // otherwise still be served.
    m_data.forget(entry.id);
    save();
    Q_EMIT changed();
    LibrarySyncService &sync = m_deps.librarySync ? *m_deps.librarySync : LibrarySyncService::instance();
    fireAndForget(sync.recordInstall(kContentType, entry.id), QStringLiteral("[HymnStorage] mirror"));
    // Nothing is awaited above, so this statement is what makes the function a coroutine.
    co_return;
}

Task<> HymnStorageService::uninstall(QString id)
{
    // A copy of the entry, so its path stays valid through the waits below even if the manifest
    // changes meanwhile.
    const std::optional<HymnalManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return;
    }
    // The hymn ids exist only in the data file, so they are collected before the files are
    // removed. If the file cannot be read the list stays empty and the uninstall goes on.
    auto loading = loadInstalledHymnal(id);
    const HymnalDataPtr data = co_await loading;
    QStringList hymnIds;
    if (data) {
        for (const Json &row : hymnRowsOfHymnalFile(*data)) {
            if (const std::optional<QString> hymnId = hymnRowId(row)) {
                hymnIds.append(*hymnId);
            }
        }
    }
    HymnScoreCache &scores = m_deps.scores ? *m_deps.scores : HymnScoreCache::instance();
    auto removing = scores.remove(hymnIds);
    co_await removing;
    // Deletion errors do not keep the entry: it goes in any case.
    removeInstalledFiles(entry->dataPath);
    // Taken from the manifest as it stands after the waits, so a hymnal installed in the meantime
    // is kept.
    m_manifest = manifestWithout(m_manifest, id);
    // Needed here because collecting the ids above has just loaded this data into memory.
    m_data.forget(id);
    save();
    Q_EMIT changed();
    LibrarySyncService &sync = m_deps.librarySync ? *m_deps.librarySync : LibrarySyncService::instance();
    fireAndForget(sync.recordUninstall(kContentType, id), QStringLiteral("[HymnStorage] mirror"));
}

Task<HymnalDataPtr> HymnStorageService::loadInstalledHymnal(QString id)
{
    std::function<Task<HymnalDataPtr>()> read = [this, id] { return readData(id); };
    auto loading = m_data.load(id, std::move(read));
    co_return co_await loading;
}

// Turns each failure into null: an id without an entry quietly, an unreadable or undecodable file
// with a log line. The error thrown for a failed read is caught in this same function, so both
// file failures share one message path.
Task<HymnalDataPtr> HymnStorageService::readData(QString id)
{
    const std::optional<HymnalManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return HymnalDataPtr();
    }
    try {
        QByteArray bytes;
        if (!FileWrites::readAll(entry->dataPath, &bytes)) {
            throw StateError(QStringLiteral("Cannot read %1").arg(entry->dataPath));
        }
        auto decoding = decodeJsonMap(QString::fromUtf8(bytes));
        Json data = co_await decoding;
        co_return std::make_shared<const Json>(std::move(data));
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnStorage] %1 unreadable: %2").arg(id, errorMessage(error)));
        co_return HymnalDataPtr();
    }
}
