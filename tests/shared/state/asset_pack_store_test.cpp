// The asset pack store over the downloader and the local backend: one download at a time,
// what a failure leaves, what counts as complete, the generation counter, and the lexicon
// service reading a dictionary that a download installed.

#include "shared/state/asset_pack_store.h"

#include "services/asset_packs/asset_pack_downloader.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/word_study/lexicon_service.h"
#include "shared/state/asset_pack_generation.h"

#include "backend_emulator.h"
#include "emu_local_run_storage.h"
#include "test_support.h"

#include <QFileInfo>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// The same relative path names the file in the published list, in the bucket folder and in the
// installed pack's folder.
const QString kDictionary = QStringLiteral("assets/lexicons/hebrew-bdb.json");

class AssetPackStoreTest : public ::testing::Test
{
protected:
    // The emulator has to run before its address is taken, and the downloader has to exist before
    // the store, which gets a bare pointer to it. Both look at the same built-in assets.
    void SetUp() override
    {
        emu.start();
        downloader = std::make_unique<AssetPackDownloader>(emu.baseUrl(), &builtIn);
        store = std::make_unique<AssetPackStore>(AssetPackStoreDeps{downloader.get(), &builtIn});
    }

    // AssetPacks is reached through static calls, so what it holds about a pack would outlive the
    // fixture; each pack is invalidated before the next test.
    void TearDown() override
    {
        for (const AssetPack &pack : assetPacks()) {
            AssetPacks::invalidate(pack.id);
        }
    }

    // The pack counts as built in.
    void buildIn(const char *packId) { builtIn.add(packById(QString::fromUtf8(packId))->probeAsset, "{}"); }
    // Every required pack but `packId` is built in.
    void buildInAllBut(const char *packId)
    {
        for (const AssetPack &pack : assetPacks()) {
            if (!pack.optional && pack.id != QString::fromUtf8(packId)) {
                buildIn(pack.id.toUtf8().constData());
            }
        }
    }
    // Puts a one-file list and the file itself under the pack's folder. For "plates" and
    // "assets/plates/index.json" the bucket gets plates/files.json and
    // plates/assets/plates/index.json.
    void publish(const char *packId, const QString &path, const QByteArray &bytes, int version = 1)
    {
        const QString folder = QString::fromUtf8(packId) + QLatin1Char('/');
        emu.putObject(AssetPackDownloader::kBucket, folder + "files.json",
            toJsonBytes(Json{{"version", version}, {"files", Json::array({ss(path)})}}));
        emu.putObject(AssetPackDownloader::kBucket, folder + path, bytes);
    }
    // Counts the downloads asked of the pack bucket, lists included; tests that expect none clear
    // the request log first.
    int bucketRequests() { return emu.requestCount("GET", "/storage/v1/object/public/asset-packs/"); }

    ScopedAppPaths paths;
    // Members are destroyed in reverse order, so the store goes before the downloader, and both go
    // before the built-in assets and the emulator they use. Keep this order.
    BackendEmulator emu;
    FakeAssetSource builtIn;
    std::unique_ptr<AssetPackDownloader> downloader;
    std::unique_ptr<AssetPackStore> store;
};

} // namespace

TEST_F(AssetPackStoreTest, AnInstalledPackIsNotDownloadedAgain)
{
    const AssetPack pack = *packById("tagged-corpus");
    // The manifest alone makes the pack count as installed; the file it lists is not written.
    AssetPacks::writeManifest(pack, {"assets/tagged_text/TAGNT_1-john.json"}, 1);
    // Version 7 is on offer against the installed 1, and still no request may be made:
    // downloadOne() does not upgrade.
    publish("tagged-corpus", "assets/tagged_text/TAGNT_1-john.json", "{}", 7);
    emu.clearRequestLog();
    bool everBusy = false;
    // Busy is sampled at every change, since a short busy spell would be over by the time the call
    // returns.
    QObject::connect(store.get(), &AssetPackStore::changed, [&] { everBusy = everBusy || store->busy(); });

    EXPECT_TRUE(runTask(store->downloadOne(pack)));

    // Nothing called a load beforehand, so downloadOne() has to read the installed state by
    // itself.
    EXPECT_TRUE(store->loaded());
    EXPECT_TRUE(store->isInstalled(pack.id));
    EXPECT_FALSE(everBusy);
    EXPECT_EQ(store->progress(), 0);
    EXPECT_EQ(bucketRequests(), 0);
}

TEST_F(AssetPackStoreTest, AFailedDownloadIsRememberedUntilTheNextAttempt)
{
    // Leaves exactly one required pack missing, so the run of everything missing has a single pack
    // to try.
    buildInAllBut("lexicon-definitions");
    const AssetPack pack = *packById("lexicon-definitions");

    // Nothing published: the run of everything missing fails that pack and goes idle.
    runTask(store->downloadMissing());
    EXPECT_TRUE(store->didFail(pack.id));
    EXPECT_FALSE(store->busy());
    EXPECT_EQ(store->current(), std::nullopt);
    // Progress measures how far the run has come, not its success: it ends at 1.0 although its
    // only pack failed.
    EXPECT_EQ(store->progress(), 1.0);
    EXPECT_FALSE(store->complete());
    EXPECT_EQ(idsOf(store->missing()), QStringList({"lexicon-definitions"}));
    // The plates are optional, so the run neither tries them nor marks them as failed.
    EXPECT_FALSE(store->didFail("plates"));
    EXPECT_EQ(emu.requestCount("GET", "/storage/v1/object/public/asset-packs/plates"), 0);

    // A server error on the list is a failure of its own.
    emu.injectFault(Json::parse(R"({"match":{"path_re":"files\\.json$"},"times":1,"action":{"type":"status","status":500}})"));
    EXPECT_FALSE(runTask(store->downloadOne(pack)));
    EXPECT_TRUE(store->didFail(pack.id));
    // An answer of 500 says nothing about whether the pack is published, so it must not count as
    // unpublished.
    EXPECT_FALSE(store->isUnpublished(pack.id));

    // Published now: while it downloads, other requests are refused rather than queued.
    publish("lexicon-definitions", kDictionary, R"({"H7225": {"gloss": "beginning"}})");
    QList<double> seen;
    // Progress is noted only while busy, which leaves out the final change to idle.
    QObject::connect(store.get(), &AssetPackStore::changed, [&] {
        if (store->busy()) {
            seen.append(store->progress());
        }
    });
    // The task is kept and not yet run to its end. The store is busy as soon as the call returns,
    // which is what lets the next requests meet a download in progress.
    auto running = store->downloadOne(pack);
    ASSERT_TRUE(store->busy());
    EXPECT_EQ(store->current()->id, pack.id);
    // The earlier failure is cleared when the new attempt starts, not when it succeeds.
    EXPECT_FALSE(store->didFail(pack.id));
    EXPECT_FALSE(runTask(store->downloadOne(*packById("plates"))));
    // This returns while the first download still holds the store, as the busy check after it
    // shows.
    runTask(store->downloadMissing());
    EXPECT_TRUE(store->busy());
    EXPECT_TRUE(runTask(std::move(running)));

    // The exact list also shows that the two refused requests did not disturb the progress of the
    // running one.
    EXPECT_EQ(seen, QList<double>({0.0, 0.5, 1.0}));
    EXPECT_FALSE(store->busy());
    EXPECT_FALSE(store->didFail(pack.id));
    EXPECT_TRUE(store->isInstalled(pack.id));
    EXPECT_TRUE(store->complete());
    // The refused request for the plates was dropped, not sent later.
    EXPECT_EQ(emu.requestCount("GET", "/storage/v1/object/public/asset-packs/plates"), 0);
}

TEST_F(AssetPackStoreTest, NothingPublishedIsAnEmptyStateAndARealFailureStaysAFailure)
{
    const AssetPack plates = *packById("plates");
    const QString list = QStringLiteral("plates/files.json");
    // Each case prepares the emulator and says whether the outcome counts as unpublished; the
    // others have to count as failed.
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        bool unpublished;
    };
    const QList<Case> cases{
        {"the local run's empty list", [&] { EmuLocalRunStorage::seed(emu); }, true},
        {"a hosted bucket without a list (404)", [] {}, true},
        {"a server error on the list",
            [&] {
                // The same seed gave the empty state in the first case; the fault on the list
                // turns it into a failure. It has no "times", and the reset before the next case
                // removes it.
                EmuLocalRunStorage::seed(emu);
                emu.injectFault(Json::parse(R"({"match":{"path_re":"plates/files\\.json$"},"action":{"type":"status","status":503}})"));
            },
            false},
        {"the connection drops", [&] { emu.injectFault(Json::parse(R"({"action":{"type":"drop_before_head"}})")); }, false},
        {"a listed file is missing",
            [&] {
                // The list exists but the file it names was never put in the bucket. A missing
                // list means nothing is published; a missing listed file is a failure.
                emu.putObject(AssetPackDownloader::kBucket, list, toJsonBytes(Json{{"files", Json::array({"assets/plates/index.json"})}}));
            },
            false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the objects and faults of the case before, so it has to come before arrange().
        emu.reset();
        // A new store for each case, because a store remembers failed and unpublished packs
        // between attempts.
        AssetPackStore fresh(AssetPackStoreDeps{downloader.get(), &builtIn});
        c.arrange();
        EXPECT_FALSE(runTask(fresh.downloadOne(plates)));
        EXPECT_EQ(fresh.isUnpublished(plates.id), c.unpublished);
        // Exactly one of the two states is set after an unsuccessful attempt, never both and never
        // neither.
        EXPECT_EQ(fresh.didFail(plates.id), !c.unpublished);
        EXPECT_FALSE(fresh.isInstalled(plates.id));
        EXPECT_FALSE(fresh.busy());
    }
    // Published later: the next attempt installs it and clears the empty state.
    emu.reset();
    // This local store hides the fixture's pointer of the same name, and is kept for both attempts
    // so that the remembered empty state can be seen to clear.
    AssetPackStore store(AssetPackStoreDeps{downloader.get(), &builtIn});
    EmuLocalRunStorage::seed(emu);
    EXPECT_FALSE(runTask(store.downloadOne(plates)));
    ASSERT_TRUE(store.isUnpublished(plates.id));
    // Replaces the seeded empty list with one that names a file, and adds that file.
    publish("plates", "assets/plates/index.json", R"({"plates": []})");
    EXPECT_TRUE(runTask(store.downloadOne(plates)));
    EXPECT_FALSE(store.isUnpublished(plates.id));
    EXPECT_TRUE(store.isInstalled(plates.id));
}

TEST_F(AssetPackStoreTest, CompleteCountsTheRequiredPacksOnlyAndEachOnce)
{
    // The tagged corpus is built in here and gets a manifest below, so it is available twice but
    // must count once.
    buildIn("tagged-corpus");
    buildIn("lexicon-indexes");
    AssetPacks::writeManifest(*packById("tagged-corpus"), {"assets/tagged_text/TAGNT_1-john.json"}, 1);
    AssetPacks::writeManifest(*packById("lexicon-definitions"), {kDictionary}, 1);
    AssetPacks::writeManifest(*packById("word-study-sources"), {"assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm"}, 1);
    // A newer version is published, but nothing is missing, so nothing is compared.
    publish("lexicon-definitions", kDictionary, "{}", 2);
    emu.clearRequestLog();

    runTask(store->downloadMissing());

    EXPECT_TRUE(store->complete());
    EXPECT_TRUE(store->missing().isEmpty());
    EXPECT_TRUE(store->isOfflineReady("tagged-corpus"));
    EXPECT_TRUE(store->isInstalled("tagged-corpus"));
    EXPECT_TRUE(store->isBundled("tagged-corpus"));
    // The plates are on neither side, and the store is complete all the same because they are
    // optional.
    EXPECT_FALSE(store->isOfflineReady("plates"));
    EXPECT_EQ(bucketRequests(), 0);
    // Still the version written above: version 2 in the bucket was not fetched.
    EXPECT_EQ(AssetPacks::installedVersion("lexicon-definitions"), 1);
    EXPECT_EQ(store->progress(), 0);
}

TEST_F(AssetPackStoreTest, TheGenerationRisesOnceForEachInstallAndRemoval)
{
    // It is not handed to the store, so the two meet only through shared state. Created before the
    // first install, it counts from zero.
    AssetPackGeneration generation;
    buildInAllBut("lexicon-definitions");
    const AssetPack pack = *packById("lexicon-definitions");
    publish("lexicon-definitions", kDictionary, "{}");

    EXPECT_TRUE(runTask(store->downloadOne(pack)));
    EXPECT_EQ(generation.generation(), 1);

    runTask(store->remove(pack));
    // Removal counts as a change of its own, as a reader may still hold data from the files that
    // are gone.
    EXPECT_EQ(generation.generation(), 2);
    EXPECT_FALSE(store->isInstalled(pack.id));
    EXPECT_FALSE(QFileInfo::exists(AssetPacks::packDir(pack)));
    // Since the pack is not built in, removing it puts it back among the missing.
    EXPECT_EQ(idsOf(store->missing()), QStringList({"lexicon-definitions"}));

    // Nothing left on disk: the caches are still told.
    runTask(store->remove(pack));
    EXPECT_EQ(generation.generation(), 3);
}

TEST_F(AssetPackStoreTest, TheLexiconServiceReadsTheDictionaryOnceItIsInstalled)
{
    buildInAllBut("lexicon-definitions");
    LexiconServiceDeps deps;
    // The service gets only the built-in assets and no store, so it has to find an installed pack
    // by itself.
    deps.assets = &builtIn;
    LexiconService lexicon(deps);
    const QStringList bdb = {QStringLiteral("hebrew-bdb")};
    // Looks the number up in the one dictionary and accepts only an entry that came from it; an
    // answer from another source counts as none.
    const auto bdbEntry = [&]() -> std::optional<LexiconEntryRecord> {
        const std::optional<LexiconEntryRecord> entry = runTask(lexicon.lookupByStrong("H7225", bdb));
        if (entry && entry->sourceId == "hebrew-bdb") {
            return entry;
        }
        return std::nullopt;
    };
    // Asking before the install matters: the empty answer must not be kept once the dictionary is
    // there.
    EXPECT_EQ(bdbEntry(), std::nullopt);

    // The marker text appears nowhere else in the test's data, so finding it proves that the entry
    // came from the downloaded file.
    publish("lexicon-definitions", kDictionary,
        toJsonBytes(Json{{"H7225", {{"strong_number", "H7225"}, {"lemma", "רֵאשִׁית"}, {"gloss", "marker: the installed pack's entry"}}}}));
    ASSERT_TRUE(runTask(store->downloadOne(*packById("lexicon-definitions"))));

    const std::optional<LexiconEntryRecord> entry = bdbEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->gloss.value_or(QString()), "marker: the installed pack's entry");
    // The installed file keeps its full relative path below the pack's folder.
    EXPECT_EQ(AssetPacks::installedFile(kDictionary), AssetPacks::packDir(*packById("lexicon-definitions")) + "/" + kDictionary);
}
