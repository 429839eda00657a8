#include "services/hymns/hymn_storage_service.h"

#include "features/hymns/application/hymn_score_cache.h"
#include "models/hymns/hymn_row.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/stored_manifest.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "shared/state/per_user_json_store.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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
    for (const HymnalManifestEntry &entry : m_manifest) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

void HymnStorageService::save()
{
    Json list = Json::array();
    for (const HymnalManifestEntry &entry : m_manifest) {
        list.push_back(entry.toJson());
    }
    prefs().setString(kManifestKey, toJsonString(list));
}

void HymnStorageService::forget(const QString &id)
{
    m_data.remove(id);
    m_inFlight.remove(id);
}

QCoro::Task<> HymnStorageService::initialize()
{
    m_manifest.clear();
    auto reading = readStoredManifestList(&prefs(), kManifestKey, kFolderMarker, QStringLiteral("HymnStorage"));
    const std::optional<StoredManifestList> stored = co_await reading;
    if (!stored) {
        co_return;
    }
    m_manifest = decodeStoredManifestEntries<HymnalManifestEntry>(prefs(), kManifestKey, QStringLiteral("HymnStorage"), stored->list);
    if (stored->rebased) {
        save();
    }
    QList<HymnalManifestEntry> kept;
    for (const HymnalManifestEntry &entry : std::as_const(m_manifest)) {
        if (QFileInfo::exists(entry.dataPath)) {
            kept.append(entry);
        } else {
            forget(entry.id);
        }
    }
    if (kept.size() != m_manifest.size()) {
        m_manifest = std::move(kept);
        save();
    }
}

QCoro::Task<> HymnStorageService::install(HymnalManifestEntry entry)
{
    QList<HymnalManifestEntry> next;
    for (const HymnalManifestEntry &existing : std::as_const(m_manifest)) {
        if (existing.id != entry.id) {
            next.append(existing);
        }
    }
    next.append(entry);
    std::stable_sort(next.begin(), next.end(), [](const HymnalManifestEntry &a, const HymnalManifestEntry &b) { return a.name < b.name; });
    m_manifest = std::move(next);
    forget(entry.id);
    save();
    Q_EMIT changed();
    LibrarySyncService &sync = m_deps.librarySync ? *m_deps.librarySync : LibrarySyncService::instance();
    fireAndForget(sync.recordInstall(kContentType, entry.id), QStringLiteral("[HymnStorage] mirror"));
    co_return;
}

QCoro::Task<> HymnStorageService::uninstall(QString id)
{
    const std::optional<HymnalManifestEntry> entry = getEntry(id);
    if (!entry) {
        co_return;
    }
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
    if (QFileInfo::exists(entry->dataPath)) {
        QFile::remove(entry->dataPath);
    }
    const QString folder = QFileInfo(entry->dataPath).absolutePath();
    if (QFileInfo::exists(folder)) {
        QDir(folder).removeRecursively();
    }
    QList<HymnalManifestEntry> next;
    for (const HymnalManifestEntry &existing : std::as_const(m_manifest)) {
        if (existing.id != id) {
            next.append(existing);
        }
    }
    m_manifest = std::move(next);
    forget(id);
    save();
    Q_EMIT changed();
    LibrarySyncService &sync = m_deps.librarySync ? *m_deps.librarySync : LibrarySyncService::instance();
    fireAndForget(sync.recordUninstall(kContentType, id), QStringLiteral("[HymnStorage] mirror"));
}

QCoro::Task<HymnalDataPtr> HymnStorageService::loadInstalledHymnal(QString id)
{
    if (const auto cached = m_data.constFind(id); cached != m_data.constEnd()) {
        co_return HymnalDataPtr(*cached);
    }
    if (const auto running = m_inFlight.constFind(id); running != m_inFlight.constEnd()) {
        const SharedFuture<HymnalDataPtr> shared = *running;
        co_return co_await shared;
    }
    const SharedFuture<HymnalDataPtr> started = share(readData(id));
    m_inFlight.insert(id, started);
    const HymnalDataPtr data = co_await started;
    // An install or uninstall while it read replaced this read: its result is stale.
    if (const auto current = m_inFlight.constFind(id); current != m_inFlight.constEnd() && current->state() == started.state()) {
        m_inFlight.remove(id);
        if (data) {
            m_data.insert(id, data);
        }
    }
    co_return data;
}

QCoro::Task<HymnalDataPtr> HymnStorageService::readData(QString id)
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
