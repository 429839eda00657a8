// The plate index over the fixture pack: installed, built in or fetched, and the three
// questions it answers.

#include "features/plates/application/plate_index.h"

#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/network/app_network_access.h"

#include "../plates_fixture.h"
#include "backend_emulator.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TestSupport;

namespace {

// Reduces plates to their titles in the order given, so a comparison checks both the selection and
// the sorting.
QStringList plateTitles(const QList<PlateEntry> &plates)
{
    QStringList titles;
    for (const PlateEntry &plate : plates) {
        titles.append(plate.title);
    }
    return titles;
}

// Gives each test an index with three possible sources: an installed pack, a fake built-in source
// that starts empty, and storage played by a local emulator. The index and the downloader point
// into the members declared above them, so they come last and are destroyed first.
class PlateIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to run before baseUrl() is read for the downloader on the next line.
        emu.start();
        downloader = std::make_unique<AssetPackDownloader>(emu.baseUrl(), &builtIn);
        index = std::make_unique<PlateIndex>(PlateIndex::Deps{&builtIn, downloader.get()});
    }

    // Pack state is reached through static calls, so it is dropped here to keep a pack installed
    // by one test from showing up in the next.
    void TearDown() override { AssetPacks::invalidate(QStringLiteral("plates")); }

    // The path stops at the plates folder, so requests for the index and for the captions both
    // count.
    int fetches() { return emu.requestCount("GET", "/storage/v1/object/public/asset-packs/plates"); }

    ScopedAppPaths paths;
    BackendEmulator emu;
    FakeAssetSource builtIn;
    std::unique_ptr<AssetPackDownloader> downloader;
    std::unique_ptr<PlateIndex> index;
};

} // namespace

TEST(PlateIndexDecodeTest, RowsAndCaptionsKeepOnlyWhatTheFilesShapeAllows)
{
    // Two of the four entries are objects and are kept, even the empty one; the number and the
    // string are dropped.
    EXPECT_EQ(decodePlateIndexRows(R"({"plates": [{"ref": "A 1"}, 3, "x", {}]})").size(), 2);
    EXPECT_TRUE(decodePlateIndexRows(R"({"plates": null})").isEmpty());
    EXPECT_TRUE(decodePlateIndexRows(R"({"other": []})").isEmpty());
    // A missing or null list means no rows, but a top level that is not an object, or text that is
    // not JSON, is an error.
    EXPECT_ANY_THROW(decodePlateIndexRows(R"([{"ref": "A 1"}])"));
    EXPECT_ANY_THROW(decodePlateIndexRows("not json"));

    const QHash<QString, QString> captions = decodePlateCaptions(QString::fromUtf8(PlatesFixture::captionsJson()));
    EXPECT_EQ(captions, (QHash<QString, QString>{{QStringLiteral("Genesis 1:3"), QStringLiteral("And there was light.")}}));
    EXPECT_ANY_THROW(decodePlateCaptions("[]"));
}

TEST_F(PlateIndexTest, OrdersAChaptersPlatesBestFirstAndAnswersMarkersAndCaptions)
{
    PlatesFixture::installPack();
    // Starts after the pack is installed, so it logs only what the load itself sends.
    ScopedNetworkRequestLog requests;
    runTask(index->ensureLoaded());
    ASSERT_TRUE(index->isLoaded());
    EXPECT_TRUE(requests.sent().isEmpty()) << "the installed pack is read, nothing fetched";
    EXPECT_EQ(fetches(), 0);

    // A named maker first, by year; "Unknown" and an empty maker after, by title.
    EXPECT_EQ(plateTitles(index->forChapter("genesis", 1)),
        (QStringList{"Let There Be Light", "Light over the Waters", "Adam in the Garden", "The Creation"}));
    EXPECT_TRUE(index->forChapter("genesis", 0).isEmpty()) << "a reference without a chapter is left out";
    EXPECT_TRUE(index->forChapter("exodus", 3).isEmpty());
    EXPECT_TRUE(index->forChapter("", 3).isEmpty()) << "a plate without a book is left out";

    // Light over the Waters shares the caption of Genesis 1:3 with Let There Be Light, yet verse 3
    // answers with a single marker. A verse without a plate gives an empty list.
    const struct
    {
        int verse;
        QStringList titles;
    } markers[] = {
        {3, {"Let There Be Light"}},
        {1, {"Adam in the Garden"}},
        {2, {}},
    };
    for (const auto &c : markers) {
        EXPECT_EQ(plateTitles(index->markersForVerse("genesis", 1, c.verse)), c.titles) << c.verse;
    }
    EXPECT_TRUE(index->markersForVerse("genesis", 2, 1).isEmpty());

    const QList<PlateEntry> plates = index->forChapter("genesis", 1);
    EXPECT_EQ(index->captionFor(plates[0]), "And there was light.");
    EXPECT_EQ(index->captionFor(plates[1]), "And there was light.") << "plates of one reference share its caption";
    EXPECT_EQ(index->captionFor(plates[2]), std::nullopt) << "a caption that is a number is ignored";
}

TEST_F(PlateIndexTest, ConcurrentCallersShareOneReadAndALoadedIndexNeverReloads)
{
    builtIn.add(PlateIndex::kIndexAsset, PlatesFixture::indexJson());
    EXPECT_TRUE(index->forChapter("genesis", 1).isEmpty());
    EXPECT_TRUE(index->markersForVerse("genesis", 1, 3).isEmpty());
    EXPECT_FALSE(index->isLoading()) << "asking before a load starts none";
    EXPECT_EQ(builtIn.totalReads(), 0);

    // Both calls are made before either task is run to its end, so the second arrives while the
    // first load is still under way and has to join it.
    auto first = index->ensureLoaded();
    auto second = index->ensureLoaded();
    EXPECT_TRUE(index->isLoading());
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_TRUE(index->isLoaded());
    EXPECT_EQ(builtIn.readCount(PlateIndex::kIndexAsset), 1);

    // Captions missing everywhere (404 from storage): the plates stay loaded.
    EXPECT_EQ(index->forChapter("genesis", 1).size(), 4);
    EXPECT_EQ(index->captionFor(index->forChapter("genesis", 1).first()), std::nullopt);
    EXPECT_FALSE(index->remoteFailed()) << "only the index file's fetch marks the network as failed";

    PlatesFixture::installPack();
    // The index is already loaded, so this call returns without looking at the new pack or reading
    // the built-in file again.
    runTask(index->ensureLoaded());
    EXPECT_EQ(builtIn.readCount(PlateIndex::kIndexAsset), 1) << "installing the pack later changes nothing in the run";
}

TEST_F(PlateIndexTest, WithoutPackOrBuiltInTheStoredCopyIsFetchedOnce)
{
    // No pack is installed and the built-in source is empty, which leaves the emulator as the only
    // place to find the two files.
    PlatesFixture::seedEmulator(emu);
    runTask(index->ensureLoaded());
    ASSERT_TRUE(index->isLoaded());
    EXPECT_EQ(plateTitles(index->markersForVerse("genesis", 1, 3)), QStringList{"Let There Be Light"});
    EXPECT_EQ(index->captionFor(index->forChapter("genesis", 1).first()), "And there was light.");
    EXPECT_EQ(fetches(), 2) << "the index and the captions";
}

TEST_F(PlateIndexTest, AMissingIndexMarksTheNetworkFailedForTheRun)
{
    // Nothing is seeded, so the index request fails. The count of one below also shows that the
    // captions are not asked for once the index is missing.
    runTask(index->ensureLoaded());
    EXPECT_FALSE(index->isLoaded());
    EXPECT_TRUE(index->remoteFailed());
    EXPECT_EQ(fetches(), 1);

    // The next load reads the local copies only; once there is one, it loads.
    runTask(index->ensureLoaded());
    EXPECT_EQ(fetches(), 1);
    EXPECT_FALSE(index->isLoaded());
    // The same index object can still load after a failure, but the failed mark outlives the
    // success, so the captions are not fetched either.
    builtIn.add(PlateIndex::kIndexAsset, PlatesFixture::indexJson());
    runTask(index->ensureLoaded());
    EXPECT_TRUE(index->isLoaded());
    EXPECT_EQ(fetches(), 1) << "not even for the captions";
}

TEST_F(PlateIndexTest, BadIndexFilesLeaveItEmptyAndUnloaded)
{
    // In order: text that is not JSON, an array at the top, a row whose title is a number, and a
    // well-formed file without plates. The last one counts as not loaded too.
    const char *bad[] = {
        "not json",
        R"(["plates"])",
        R"({"plates": [{"ref": "Genesis 1", "book_id": "genesis", "title": 3}]})",
        R"({"plates": []})",
    };
    for (const char *text : bad) {
        // A new index for each text, so that a result or failure from one cannot affect the next.
        PlateIndex fresh(PlateIndex::Deps{&builtIn, downloader.get()});
        builtIn.add(PlateIndex::kIndexAsset, QByteArray(text));
        runTask(fresh.ensureLoaded());
        EXPECT_FALSE(fresh.isLoaded()) << text;
        EXPECT_TRUE(fresh.forChapter("genesis", 1).isEmpty()) << text;
    }
}
