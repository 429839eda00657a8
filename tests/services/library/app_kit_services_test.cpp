#include "services/asset_packs/asset_pack_downloader.h"
#include "services/library/library_starter_kit.h"

#include "fake_asset_pack_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

// Two writers never write one pack's files: a pack the asset pack store is fetching right
// now is left to it, and only another one goes to the downloader (here without a backend,
// so it fails).
TEST(AppKitServices, APackTheStoreIsFetchingIsLeftToIt)
{
    TestSupport::ScopedAppPaths paths;
    AssetPackDownloader downloader(QStringLiteral("https://YOUR_PROJECT.supabase.co"));
    AssetPackDownloader::setInstanceForTesting(&downloader);
    FakeAssetPackStore store;
    store.isLoaded = true;
    store.isDownloading = true;
    store.currentPack = *packById(QStringLiteral("plates"));
    auto services = makeAppKitServices(&store);

    EXPECT_NO_THROW(runTask(services->downloadPack(*packById(QStringLiteral("plates")), {})));
    EXPECT_ANY_THROW(runTask(services->downloadPack(*packById(QStringLiteral("lexicon-definitions")), {})));
    store.isDownloading = false;
    EXPECT_ANY_THROW(runTask(services->downloadPack(*packById(QStringLiteral("plates")), {})));
    AssetPackDownloader::setInstanceForTesting(nullptr);
}
