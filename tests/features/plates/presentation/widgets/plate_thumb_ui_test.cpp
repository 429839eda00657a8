// A plate's thumbnail: the installed pack's file, else the pack's public storage, and the
// placeholder in every waiting and failed state.

#include "features/plates/presentation/widgets/plate_thumb.h"

#include "features/plates/application/plate_index.h"
#include "features/plates/application/plate_thumb_source.h"
#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/network/app_network_access.h"
#include "shared/widgets/picture_loader.h"

#include "../../plates_fixture.h"
#include "backend_emulator.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TestSupport;

namespace {

// Gives each test its own app paths, emulator and downloader, and makes that downloader the
// process-wide one. Tests install the pack first and then call `genesisOne`, which reads the index
// from it.
class PlateThumbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The emulator starts first because the downloader is built with its address.
        emu.start();
        downloader = std::make_unique<AssetPackDownloader>(emu.baseUrl(), &builtIn);
        AssetPackDownloader::setInstanceForTesting(downloader.get());
        PictureLoader::instance().clear();
    }

    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the global pointer is
        // cleared while the downloader still exists.
        AssetPackDownloader::setInstanceForTesting(nullptr);
        // The next test installs its own pack under other paths, so what is held about this one
        // must not outlast it.
        AssetPacks::invalidate(QStringLiteral("plates"));
        PictureLoader::instance().clear();
    }

    // The fixture's plates, read from the installed pack.
    QList<PlateEntry> genesisOne()
    {
        // The index is local, but the plates are returned by value and stay valid after it is
        // gone. runTask sees the load through before the chapter is looked up.
        PlateIndex index(PlateIndex::Deps{&builtIn, downloader.get()});
        runTask(index.ensureLoaded());
        return index.forChapter("genesis", 1);
    }

    // Counts requests for files beneath the thumbnails folder only, so fetching the index or the
    // captions would not add to it.
    int thumbFetches() { return emu.requestCount("GET", "/storage/v1/object/public/asset-packs/plates/assets/plates/thumbs"); }

    // Members are destroyed in reverse order: the downloader goes before the asset source it
    // points to and the emulator it talks to, and the paths go last.
    ScopedAppPaths paths;
    BackendEmulator emu;
    FakeAssetSource builtIn;
    std::unique_ptr<AssetPackDownloader> downloader;
};

} // namespace

TEST_F(PlateThumbTest, TheInstalledPackServesItsThumbnailsWithoutARequest)
{
    PlatesFixture::installPack();
    const QList<PlateEntry> plates = genesisOne();
    ASSERT_EQ(plates.size(), 4);
    // The log begins after the index has been read, so it covers the thumbnails alone.
    ScopedNetworkRequestLog requests;
    PlateThumb met(plates[0], 200.0);
    PlateThumb aic(plates[3], 200.0);
    // Even a picture from disk arrives later through the event loop, hence the wait instead of a
    // direct check.
    EXPECT_TRUE(waitFor([&] { return met.showsImage() && aic.showsImage(); }));
    EXPECT_TRUE(requests.sent().isEmpty());
    EXPECT_EQ(met.height(), 200);
}

TEST_F(PlateThumbTest, AThumbnailMissingFromThePackComesFromStorageAndAnUnsafeIdFetchesNothing)
{
    PlatesFixture::installPack(false);
    PlatesFixture::seedEmulator(emu);
    const QList<PlateEntry> plates = genesisOne();
    PlateThumb aic(plates[3], 200.0);
    // Neither shown nor failed is the loading state; both are checked before the wait gives the
    // event loop a chance to run.
    EXPECT_FALSE(aic.showsImage());
    EXPECT_FALSE(aic.failed()) << "loading first";
    EXPECT_TRUE(waitFor([&] { return aic.showsImage(); }));
    EXPECT_EQ(thumbFetches(), 1);
    // The source must be an address in the emulator's storage, not a path into the pack.
    EXPECT_TRUE(aic.source().startsWith(emu.baseUrl())) << aic.source().toStdString();

    // "../404" never reaches a path or an address.
    const PlateEntry unsafe = plates[1];
    ASSERT_EQ(unsafe.sourceId, "../404");
    EXPECT_FALSE(plateThumbIsSafe(unsafe));
    // The count is taken before the widget is created. An unsafe id must fail inside the
    // constructor, with no wait, and leave both this count and the number of thumbnail requests as
    // they were.
    const int before = PictureLoader::instance().loadsStarted();
    PlateThumb none(unsafe, 200.0);
    EXPECT_TRUE(none.failed());
    EXPECT_EQ(PictureLoader::instance().loadsStarted(), before);
    EXPECT_EQ(thumbFetches(), 1);
}

TEST_F(PlateThumbTest, TheCallersPlaceholderStandsInWhileLoadingAndWhenItFails)
{
    // The emulator is deliberately not seeded here, so the fallback to storage has nothing to
    // find.
    PlatesFixture::installPack(false);
    const QList<PlateEntry> plates = genesisOne();
    // Not in the pack and not in storage (404): loading, then failed.
    auto *placeholder = new QWidget;
    PlateThumb thumb(plates[3], 200.0, PlateThumb::Fit::cover, QPointF(0, 0), placeholder);
    thumb.resize(300, 200);
    thumb.show();
    EXPECT_FALSE(placeholder->isHidden());
    EXPECT_FALSE(thumb.failed());
    EXPECT_TRUE(waitFor([&] { return thumb.failed(); }));
    EXPECT_FALSE(placeholder->isHidden());
    // The placeholder has to fill the whole thumbnail, 300 by 200 here, and not keep a size of its
    // own.
    EXPECT_EQ(placeholder->geometry(), thumb.rect());

    // The failure is kept: another view of it asks nothing again.
    const int loads = PictureLoader::instance().loadsStarted();
    // The second widget has failed as soon as it is constructed, because the loader answers from
    // the result it kept for the same picture.
    PlateThumb again(plates[3], 200.0);
    EXPECT_TRUE(again.failed());
    EXPECT_EQ(PictureLoader::instance().loadsStarted(), loads);
}

TEST_F(PlateThumbTest, ARebuildLooksUpAgainOnlyForAnotherThumbnail)
{
    PlatesFixture::installPack();
    const QList<PlateEntry> plates = genesisOne();
    PlateThumb thumb(plates[0], 200.0);
    EXPECT_EQ(thumb.lookups(), 1);
    PlateEntry retitled = plates[0];
    // The title plays no part in finding the thumbnail, so this entry must not cause a second
    // lookup; the other plate below must.
    retitled.title = QStringLiteral("Another title");
    thumb.setEntry(retitled);
    EXPECT_EQ(thumb.lookups(), 1);
    thumb.setEntry(plates[3]);
    EXPECT_EQ(thumb.lookups(), 2);
}

TEST(PictureLoaderTest, ReadsAssetsFilesAndWebAddressesOnlyAndSharesOneFetchPerKey)
{
    const struct
    {
        const char *source;
        bool readable;
    } sources[] = {
        {"assets/plates/thumbs/met-101.jpg", true},
        {"assets/../etc/passwd", false},
        {"/tmp/picture.png", true},
        {"https://example.org/a.jpg", true},
        {"http://example.org/a.jpg", true},
        {"https:///a.jpg", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/a.jpg", false},
        {"javascript:alert(1)", false},
        {"relative/picture.png", false},
        {"", false},
    };
    for (const auto &c : sources) {
        EXPECT_EQ(PictureLoader::isReadable(QString::fromUtf8(c.source)), c.readable) << c.source;
    }

    FakeAssetSource assets;
    assets.add("assets/plates/thumbs/a.jpg", PlatesFixture::thumbnail("met-101"));
    // A loader of its own rather than the shared one, so its counts start at zero. The asset
    // source is declared first because the loader is handed a pointer to it.
    PictureLoader loader(&assets);
    QStringList changed;
    QObject::connect(&loader, &PictureLoader::changed, [&](const QString &key) { changed.append(key); });
    loader.request("assets/plates/thumbs/a.jpg", 32);
    // Asked while the first request is still under way: it must join that fetch and not start
    // another.
    loader.request("assets/plates/thumbs/a.jpg", 32);
    EXPECT_EQ(loader.loadsStarted(), 1) << "one fetch per key in flight or cached";
    EXPECT_TRUE(waitFor([&] { return !changed.isEmpty(); }));
    const PictureLoader::Picture picture = loader.request("assets/plates/thumbs/a.jpg", 32);
    ASSERT_EQ(picture.status, PictureLoader::Status::ready);
    EXPECT_EQ(picture.image.width(), 32) << "scaled down to the decode width";
    // The proportions are kept: 64 by 48 at a decode width of 32 gives 48 * 32 / 64 = 24.
    EXPECT_EQ(picture.image.height(), 24);
    // A width of 0 means no scaling, so the picture comes back 64 wide. The width is part of the
    // key, which makes this the second load.
    loader.request("assets/plates/thumbs/a.jpg", 0);
    EXPECT_TRUE(waitFor([&] { return changed.size() == 2; })) << "another width, another key";
    EXPECT_EQ(loader.peek("assets/plates/thumbs/a.jpg", 0).image.width(), 64);
    // An unreadable source fails in the call itself and starts no load, so the count below stays
    // at 2.
    EXPECT_EQ(loader.request("file:///etc/passwd", 0).status, PictureLoader::Status::failed);
    EXPECT_EQ(loader.loadsStarted(), 2);
    loader.request("assets/plates/thumbs/missing.jpg", 0);
    // A failed load also emits `changed`; without that a waiting view would not learn of it.
    EXPECT_TRUE(waitFor([&] { return changed.size() == 3; }));
    EXPECT_EQ(loader.request("assets/plates/thumbs/missing.jpg", 0).status, PictureLoader::Status::failed);
    EXPECT_EQ(loader.loadsStarted(), 3) << "a failure is not asked for again";
}
