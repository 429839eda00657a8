/*
 * Reports one change on the first load and none after it; each refresh is counted first and then
 * runs that load.
 */
#include "services/asset_packs/built_in_asset_pack_store.h"

QCoro::Task<> BuiltInAssetPackStore::ensureLoaded()
{
    if (!m_loaded) {
        m_loaded = true;
        Q_EMIT changed();
    }
    co_return;
}

QCoro::Task<bool> BuiltInAssetPackStore::downloadOne(AssetPack)
{
    co_return false;
}

QCoro::Task<> BuiltInAssetPackStore::downloadMissing()
{
    ++m_refreshes;
    auto loading = ensureLoaded();
    co_await loading;
}
