/*
 * Implements the kit's service interface on top of the process-wide content services. Fetches and
 * installs are forwarded to them, and the installed lists are rebuilt from their manifests on each
 * call. Pack downloads carry logic of their own, because they share the pack files with the asset
 * pack store handed in at construction. Callers outside get an instance through the factory at the
 * end, typed as the interface.
 */
#include "services/library/library_starter_kit.h"

#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "shared/state/asset_pack_store.h"

namespace {

// The kit over the content services of the process.
class AppKitServices final : public KitServices
{
public:
    // The store may be null: packs are then downloaded without looking for a running download and
    // without refreshing anything afterwards.
    explicit AppKitServices(AssetPackStore *assetPacks)
        : m_assetPacks(assetPacks)
    { }

    // The service's own task is handed back as it is, so its result or its error reaches the
    // caller with nothing added here.
    Task<QList<ConfessionCatalogEntry>> fetchConfessions() override { return ConfessionCatalogService::instance().fetchCatalog(); }
    Task<QList<HymnalCatalogEntry>> fetchHymnals() override { return HymnCollectionCatalogService::instance().fetchCatalog(); }
    Task<QList<LetterCollectionCatalogEntry>> fetchLetters() override
    {
        return LetterCollectionCatalogService::instance().fetchCatalog();
    }
    Task<QList<CatalogEntry>> fetchCommentaries() override { return CommentaryCatalogService::instance().fetchCatalog(); }

    Task<> installConfession(ConfessionCatalogEntry entry, KitProgress onProgress) override
    {
        // Confessions are installed by their storage service, while the other three kinds go
        // through their catalogue service. The entry and the callback are taken by value and moved
        // on, so the caller need not keep them alive.
        return ConfessionStorageService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
    }
    Task<> installHymnal(HymnalCatalogEntry entry, KitProgress onProgress) override
    {
        return HymnCollectionCatalogService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
    }
    Task<> installLetters(LetterCollectionCatalogEntry entry, KitProgress onProgress) override
    {
        return LetterCollectionCatalogService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
    }
    Task<> installCommentary(CatalogEntry entry, KitProgress onProgress) override
    {
        return CommentaryCatalogService::instance().downloadAndInstall(std::move(entry), std::move(onProgress));
    }

    // Maps each installed id to its version. An empty manifest gives an empty map, and if an id
    // occurred twice the later entry's version would win, because insert replaces.
    QMap<QString, int> installedConfessions() override
    {
        QMap<QString, int> versions;
        for (const auto &entry : ConfessionStorageService::instance().manifest()) {
            versions.insert(entry.id, entry.version);
        }
        return versions;
    }
    QMap<QString, int> installedHymnals() override
    {
        QMap<QString, int> versions;
        for (const auto &entry : HymnStorageService::instance().manifest()) {
            versions.insert(entry.id, entry.version);
        }
        return versions;
    }
    QMap<QString, int> installedLetters() override
    {
        QMap<QString, int> versions;
        for (const auto &entry : LetterStorageService::instance().manifest()) {
            versions.insert(entry.id, entry.version);
        }
        return versions;
    }
    // Commentaries are reported by id alone, so a caller can tell whether one is installed but not
    // which version it is.
    QSet<QString> installedCommentaries() override
    {
        QSet<QString> ids;
        for (const auto &entry : CommentaryStorageService::instance().manifest()) {
            ids.insert(entry.id);
        }
        return ids;
    }

    QList<AssetPack> missingPacks() override { return AssetPacks::missing(); }
    bool isPackInstalled(const QString &packId) override { return AssetPacks::isInstalled(packId); }
    Task<> downloadPack(AssetPack pack, KitProgress onProgress) override
    {
        // The helper is a static coroutine that gets the store as an argument, so the pointer
        // lives in the coroutine's own frame and is not read through this object after a
        // suspension.
        return downloadPackBesideStore(m_assetPacks, std::move(pack), std::move(onProgress));
    }

    Task<> holdCommentaryNotifications(std::function<Task<>()> action) override
    {
        return CommentaryStorageService::instance().holdNotifications<void>(std::move(action));
    }

private:
    // A pack the asset pack store is fetching right now stays its own, so that two writers
    // never write one pack's files; the kit counts it as done. A pack the kit fetched is
    // announced through the store as the store's own downloads are.
    static Task<> downloadPackBesideStore(AssetPackStore *store, AssetPack pack, KitProgress onProgress)
    {
        const auto current = store ? store->current() : std::nullopt;
        // All the conditions are needed: a store busy with another pack does not stop this
        // download. On a match the task completes at once without reporting progress, possibly
        // while the store is still fetching, so completion does not prove that the files are
        // there.
        if (store && store->busy() && current && current->id == pack.id) {
            co_return;
        }
        auto downloading = AssetPackDownloader::instance().download(pack, std::move(onProgress));
        // A failed download throws here and skips the refresh, so the store is refreshed only
        // after a success.
        co_await downloading;
        if (store) {
            auto refreshing = store->refresh();
            co_await refreshing;
        }
    }

    // Not owned: it has to outlive this object and any pack download still running.
    AssetPackStore *m_assetPacks;
};

} // namespace

std::shared_ptr<KitServices> makeAppKitServices(AssetPackStore *assetPacks)
{
    return std::make_shared<AppKitServices>(assetPacks);
}
