/*
 * Keeps sets of pack ids that refresh() brings up to date from the catalogue, and runs downloads
 * under one busy flag. Both download paths load the state first, mark the store busy and pass
 * progress on through changed(). They go idle before a closing refresh, so that its signal shows
 * the idle state together with the new sets. The queries read the sets alone and are only as fresh
 * as the last refresh.
 */
#include "shared/state/asset_pack_store.h"

#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "utils/errors.h"
#include "utils/log.h"

AssetPackStore::AssetPackStore()
    : AssetPackStore(AssetPackStoreDeps{})
{
}

AssetPackStore::AssetPackStore(AssetPackStoreDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(deps)
{
}

AssetPackStore::~AssetPackStore() = default;

const AssetPackDownloader &AssetPackStore::downloader() const
{
    return m_deps.downloader ? *m_deps.downloader : AssetPackDownloader::instance();
}

Task<> AssetPackStore::refresh()
{
    if (m_refreshing) {
        co_return;
    }
    m_refreshing = true;
    // Clears the flag on every way out, an exception included; a flag left set would turn each
    // later refresh into an immediate return.
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_refreshing};
    // Ids are removed as well as inserted because the sets outlive a refresh: a pack deleted since
    // the last one has to leave.
    for (const AssetPack &pack : assetPacks()) {
        if (AssetPacks::isInstalled(pack.id)) {
            m_installed.insert(pack.id);
        } else {
            m_installed.remove(pack.id);
        }
        if (AssetPackBundleProbe::isBundled(pack, m_deps.builtIn)) {
            m_inBundle.insert(pack.id);
        } else {
            m_inBundle.remove(pack.id);
        }
    }
    m_loaded = true;
    Q_EMIT changed();
}

Task<> AssetPackStore::ensureLoaded()
{
    if (m_loaded || m_refreshing) {
        co_return;
    }
    auto refreshing = refresh();
    co_await refreshing;
}

bool AssetPackStore::isOfflineReady(const QString &packId) const
{
    return m_installed.contains(packId) || m_inBundle.contains(packId);
}

bool AssetPackStore::complete() const
{
    return missing().isEmpty();
}

QList<AssetPack> AssetPackStore::missing() const
{
    QList<AssetPack> packs;
    for (const AssetPack &pack : assetPacks()) {
        // Optional packs are skipped, so they never keep complete() from being true.
        if (!pack.optional && !isOfflineReady(pack.id)) {
            packs.append(pack);
        }
    }
    return packs;
}

Task<bool> AssetPackStore::downloadOne(AssetPack pack)
{
    // Without a load first an installed pack would look missing and be asked for again.
    auto loading = ensureLoaded();
    co_await loading;
    // Only an installed pack ends here; one that is merely built in is still downloaded.
    if (m_installed.contains(pack.id)) {
        co_return true;
    }
    // Tested after the await, since another download may have begun while this one was suspended.
    // Nothing suspends between this test and setting the flag, so two calls can't both pass.
    if (m_busy) {
        co_return false;
    }
    m_busy = true;
    m_current = pack;
    m_progress = 0;
    // Forgets the last outcome, so a retry doesn't show the old failure while it runs.
    m_failed.remove(pack.id);
    m_unpublished.remove(pack.id);
    Q_EMIT changed();
    bool finished = false;
    try {
        auto downloading = downloader().download(pack, [this](double fraction) {
            m_progress = fraction;
            Q_EMIT changed();
        });
        finished = co_await downloading;
    } catch (const std::exception &error) {
        // Nothing published is recorded apart from a failure, but both leave `finished` false, so
        // the caller gets false either way.
        if (publishesNothing(error)) {
            debugPrint(QStringLiteral("[AssetPackStore] ") + pack.id + QStringLiteral(": nothing published to download"));
            m_unpublished.insert(pack.id);
        } else {
            debugPrint(QStringLiteral("[AssetPackStore] ") + pack.id + QStringLiteral(" not downloaded: ") + errorMessage(error));
            m_failed.insert(pack.id);
        }
    }
    // Has to come before the refresh, whose changed() is how watchers learn that the download has
    // ended.
    m_busy = false;
    m_current.reset();
    auto refreshing = refresh();
    co_await refreshing;
    co_return finished;
}

Task<> AssetPackStore::downloadMissing()
{
    if (m_busy) {
        co_return;
    }
    auto refreshing = refresh();
    co_await refreshing;
    // Installed packs are compared with the published version only when something else
    // has to be downloaded anyway.
    if (complete() || m_busy) {
        co_return;
    }
    m_busy = true;
    m_failed.clear();
    m_progress = 0;
    Q_EMIT changed();
    auto downloading = downloader().downloadMissing([this](double fraction, const AssetPack &pack) {
        m_progress = fraction;
        m_current = pack;
        Q_EMIT changed();
    });
    QList<AssetPack> failed;
    try {
        failed = co_await downloading;
    } catch (const std::exception &error) {
        // It answers its failures as a list; should anything escape, the store still goes idle.
        debugPrint(QStringLiteral("[AssetPackStore] download of the missing packs stopped: ") + errorMessage(error));
    }
    for (const AssetPack &pack : failed) {
        m_failed.insert(pack.id);
    }
    m_busy = false;
    m_current.reset();
    m_progress = 1;
    auto again = refresh();
    co_await again;
}

Task<> AssetPackStore::remove(AssetPack pack)
{
    AssetPacks::remove(pack.id);
    auto refreshing = refresh();
    co_await refreshing;
}
