/*
 * Installs hosted hymnals and keeps them up to date. An install runs in a fixed order: folder,
 * data file, cover, manifest entry, then scores, because the score step reads the hymn ids back
 * from the installed hymnal. A preference flag for each hymnal and version records that the scores
 * were fetched. The refresh compares manifest versions with the catalogue, reinstalls what is
 * behind and ends with the back-fill, which goes by those flags. Both loops use the try variants,
 * so one failing hymnal does not stop the rest.
 */
#include "services/hymns/hymn_collection_catalog_service.h"

#include "models/hymns/hymn_row.h"
#include "services/backend/backend_config.h"
#include "services/backend/postgrest_query.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/downloads/content_storage_root.h"
#include "services/downloads/installed_content.h"
#include "services/hymns/hymn_score_remote.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/preferences/preference_store.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

HymnCollectionCatalogService &HymnCollectionCatalogService::instance()
{
    static HymnCollectionCatalogService service;
    return service;
}

HymnCollectionCatalogService::HymnCollectionCatalogService()
    : HymnCollectionCatalogService(HymnCollectionCatalogDeps{})
{ }

HymnCollectionCatalogService::HymnCollectionCatalogService(HymnCollectionCatalogDeps deps)
    : m_deps(std::move(deps))
{ }

HymnStorageService &HymnCollectionCatalogService::storage() const
{
    return m_deps.storage ? *m_deps.storage : HymnStorageService::instance();
}

PreferenceStore &HymnCollectionCatalogService::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

// The version is part of the key, so a hymnal going from version 2 to 3 finds no flag and has its
// scores fetched again.
QString HymnCollectionCatalogService::scoresFlagKey(const QString &hymnalId, int version)
{
    return QStringLiteral("hymnal_scores_cached.%1.v%2").arg(hymnalId).arg(version);
}

Task<QList<HymnalCatalogEntry>> HymnCollectionCatalogService::fetchCatalog()
{
    PostgrestQuery query(QStringLiteral("hymnal_catalog"));
    query.select(QStringLiteral("*")).order(QStringLiteral("sort_order"), false, true).order(QStringLiteral("name"), false, true);
    auto fetching = fetchCatalogEntries<HymnalCatalogEntry>(m_deps.backend, std::move(query), kCatalogReadLimit);
    co_return co_await fetching;
}

Task<> HymnCollectionCatalogService::downloadAndInstall(HymnalCatalogEntry entry, std::function<void(double)> onProgress)
{
    // The id becomes a folder name: text from the backend must not lead the files elsewhere.
    if (!CommentaryCatalogDetail::isPlainFolderName(entry.id)) {
        throw ArgumentError(QStringLiteral("Invalid hymnal folder name: \"%1\"").arg(entry.id));
    }
    auto creating = createContentFolder(HymnStorageService::kFolderMarker + QLatin1Char('/') + entry.id, QStringLiteral("hymnals"));
    const QString folder = co_await creating;

    const QString dataPath = folder + QStringLiteral("/index.compact.json");
    std::function<void(double)> dataProgress;
    // An empty std::function throws when called, so the wrapper is made only when the caller gave
    // a callback. Half of the data file reports 0.3 * 0.5 = 0.15.
    if (onProgress) {
        dataProgress = [onProgress](double p) { onProgress(kDataShare * p); };
    }
    auto storing = storeCatalogFile(QUrl(entry.dataUrl), dataPath, dataProgress);
    co_await storing;

    auto fetchingCover = storeCatalogPicture(entry.coverUrl, folder, QStringLiteral("cover.png"));
    const std::optional<QString> coverPath = co_await fetchingCover;

    // Filled in only after the downloads, since the size is read from the finished data file and
    // the cover path is known only now; without a cover the path stays unset.
    HymnalManifestEntry installed;
    installed.id = entry.id;
    installed.name = entry.name;
    installed.shortCode = entry.shortCode;
    installed.tradition = entry.tradition;
    installed.yearPublished = entry.yearPublished;
    installed.description = entry.description;
    installed.coverPath = coverPath;
    installed.dataPath = dataPath;
    installed.hymnCount = entry.hymnCount;
    installed.installedAt = (m_deps.clock ? *m_deps.clock : Clock::system()).nowMs();
    installed.version = entry.version;
    installed.fileSizeBytes = QFileInfo(dataPath).size();
    // Must come before cacheScores, which loads the hymnal from storage by its id. If the scores
    // then throw, the hymnal stays installed without its flag, and a later back-fill tries them
    // again.
    auto installing = storage().install(installed);
    co_await installing;

    std::function<void(double)> scoreProgress;
    if (onProgress) {
        // Maps the scores' own 0 to 1 onto the rest of the bar: half of them reports 0.3 + 0.7 *
        // 0.5 = 0.65.
        scoreProgress = [onProgress](double p) { onProgress(kDataShare + (1.0 - kDataShare) * p); };
    }
    auto caching = cacheScores(entry.id, entry.version, scoreProgress);
    co_await caching;
    if (onProgress) {
        onProgress(1.0);
    }
}

// Takes the ids from the installed file rather than from the catalogue, which carries only the
// hymnal's own data. Rows without an id are left out, as there is nothing to fetch a score by.
Task<> HymnCollectionCatalogService::cacheScores(QString hymnalId, int version, std::function<void(double)> onProgress)
{
    auto loading = storage().loadInstalledHymnal(hymnalId);
    const HymnalDataPtr data = co_await loading;
    QStringList ids;
    if (data) {
        for (const Json &row : hymnRowsOfHymnalFile(*data)) {
            if (const std::optional<QString> id = hymnRowId(row)) {
                ids.append(*id);
            }
        }
    }
    std::optional<int> stored;
    if (m_deps.prefetchScores) {
        auto fetching = m_deps.prefetchScores(ids, onProgress);
        stored = co_await fetching;
    } else {
        HymnScoreSourceDeps sources;
        sources.backend = m_deps.backend;
        sources.connectivity = m_deps.connectivity;
        auto fetching = prefetchHymnScores(ids, onProgress, sources);
        stored = co_await fetching;
    }
    // Tests whether there is a result, not its value: a count of 0 still sets the flag, while
    // nullopt leaves it unset so that the back-fill tries again.
    if (stored) {
        prefs().setBool(scoresFlagKey(hymnalId, version), true);
    }
}

// Turns an exception into false, so the refresh loop goes on to the next hymnal. The entry is
// taken by value because the coroutine still needs it after it has been suspended.
Task<bool> HymnCollectionCatalogService::tryDownloadAndInstall(HymnalCatalogEntry entry)
{
    try {
        auto installing = downloadAndInstall(entry);
        co_await installing;
        co_return true;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnCatalog] refresh of %1 failed: %2").arg(entry.id, errorMessage(error)));
        co_return false;
    }
}

Task<bool> HymnCollectionCatalogService::tryCacheScores(QString hymnalId, int version)
{
    try {
        auto caching = cacheScores(hymnalId, version);
        co_await caching;
        co_return true;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnCatalog] scores of %1 failed: %2").arg(hymnalId, errorMessage(error)));
        co_return false;
    }
}

Task<> HymnCollectionCatalogService::refreshOutdatedInstalls()
{
    const QList<HymnalManifestEntry> installed = storage().manifest();
    if (!m_deps.backend.isConfigured() || installed.isEmpty()) {
        co_return;
    }
    QList<HymnalCatalogEntry> catalog;
    // A failed catalogue read ends the whole refresh, the score back-fill included.
    try {
        auto fetching = fetchCatalog();
        catalog = co_await fetching;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[HymnCatalog] catalogue read failed: %1").arg(errorMessage(error)));
        co_return;
    }
    QHash<QString, HymnalCatalogEntry> byId;
    for (const HymnalCatalogEntry &entry : catalog) {
        byId.insert(entry.id, entry);
    }
    // A hymnal the catalogue no longer lists is left as it is. With version 3 installed, a
    // catalogue version of 3 or lower is skipped and 4 is installed over it.
    for (const HymnalManifestEntry &entry : installed) {
        const auto newer = byId.constFind(entry.id);
        if (newer == byId.constEnd() || newer->version <= entry.version) {
            continue;
        }
        auto refreshing = tryDownloadAndInstall(*newer);
        co_await refreshing;
    }
    auto backfilling = backfillScores();
    co_await backfilling;
}

Task<> HymnCollectionCatalogService::backfillScores()
{
    ConnectivityService &connectivity = m_deps.connectivity ? *m_deps.connectivity : ConnectivityService::instance();
    if (connectivity.currentType() != NetworkType::wifi) {
        co_return;
    }
    // Read afresh rather than passed in, so hymnals just reinstalled are looked up under their new
    // version's flag.
    const QList<HymnalManifestEntry> installed = storage().manifest();
    for (const HymnalManifestEntry &entry : installed) {
        if (prefs().getBool(scoresFlagKey(entry.id, entry.version)).value_or(false)) {
            continue;
        }
        auto caching = tryCacheScores(entry.id, entry.version);
        co_await caching;
    }
}
