/*
 * Runs the pack downloader against a local storage emulator and checks what it fetches, writes,
 * reports and refuses. A test publishes a pack's files.json and the files it lists, runs the
 * download task to its end, then looks at the emulator's request log, the pack folder on disk and
 * the answers of AssetPacks. Install answers outlive a test, so the fixture drops them afterwards.
 * The fake built-in source decides which packs downloadMissing finds absent.
 */
#include "services/asset_packs/asset_pack_downloader.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include "backend_emulator.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace TestSupport;

namespace {


class AssetPackDownloaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        emu.start();
        downloader = std::make_unique<AssetPackDownloader>(emu.baseUrl(), &builtIn);
    }

    void TearDown() override
    {
        // AssetPacks keeps an install answer until it is invalidated, so a pack installed by one
        // test would still look installed to the next one in the same process.
        for (const AssetPack &pack : assetPacks()) {
            AssetPacks::invalidate(pack.id);
        }
    }

    // Publishing again for the same pack replaces its list, which is how a test offers another
    // version.
    void publish(const char *packId, const QByteArray &filesJson) { emu.putObject(AssetPackDownloader::kBucket, QString::fromUtf8(packId) + "/files.json", filesJson); }
    void publishFile(const char *packId, const QString &path, const QByteArray &bytes)
    {
        emu.putObject(AssetPackDownloader::kBucket, QString::fromUtf8(packId) + "/" + path, bytes);
    }
    // packId has to be an id from the catalogue, because the optional is dereferenced. The asset
    // path stays whole below the pack folder, with its leading assets/ part.
    QString onDisk(const char *packId, const QString &path) const
    {
        return AssetPacks::packDir(*packById(QString::fromUtf8(packId))) + "/" + path;
    }
    // Matches on the part of the address that a pack's objects share, so the list and the files
    // are counted together.
    int fetches(const char *packId) { return emu.requestCount("GET", "/storage/v1/object/public/asset-packs/" + QString::fromUtf8(packId)); }

    ScopedAppPaths paths;
    BackendEmulator emu;
    FakeAssetSource builtIn;
    // Declared last and so destroyed first, before the emulator and the built-in source it was
    // given.
    std::unique_ptr<AssetPackDownloader> downloader;
};

} // namespace

TEST(AssetPackDownloaderAddress, JoinsTheBaseBucketPackAndPath)
{
    // The base ends in a slash, and the joined address must still have a single one before
    // "storage".
    const AssetPackDownloader downloader(QStringLiteral("https://backend.example/"));
    EXPECT_EQ(downloader.publicUrl(*packById("tagged-corpus"), "assets/tagged_text/TAGNT_1-john.json"),
        "https://backend.example/storage/v1/object/public/asset-packs/tagged-corpus/assets/tagged_text/TAGNT_1-john.json");
}

TEST_F(AssetPackDownloaderTest, FetchesOnlyTheFilesNotOnDiskAndReportsEachStep)
{
    const AssetPack pack = *packById("tagged-corpus");
    const QStringList files = {"assets/tagged_text/TAGNT_a.json", "assets/tagged_text/TAGNT_b.json", "assets/tagged_text/deep/TAGOT_c.txt"};
    // A fractional version is cut, not rounded: 2.9 is installed as 2. The cut has to come before
    // the manifest is written, since installedVersion answers nothing for a number such as 3.0.
    publish("tagged-corpus", R"({"version": 2.9, "files": ["assets/tagged_text/TAGNT_a.json", "assets/tagged_text/TAGNT_b.json",
        "assets/tagged_text/deep/TAGOT_c.txt"]})");
    publishFile("tagged-corpus", files[0], "{\"a\": 1}");
    publishFile("tagged-corpus", files[1], "{\"b\": 2}");
    publishFile("tagged-corpus", files[2], "c");
    QDir().mkpath(QFileInfo(onDisk("tagged-corpus", files[1])).path());
    // These bytes differ from the published ones, so reading the file back tells a kept copy from
    // one fetched again.
    QFile present(onDisk("tagged-corpus", files[1]));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.write("{\"kept\": true}");
    present.close();

    QList<double> reported;
    EXPECT_TRUE(runTask(downloader->download(pack, [&](double fraction) { reported.append(fraction); })));

    // Three listed files give four reports in quarter steps, although only three requests go out.
    // The last one is exactly 1.0.
    EXPECT_EQ(reported, QList<double>({0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(fetches("tagged-corpus"), 3); // the list and two files
    EXPECT_TRUE(AssetPacks::isInstalled("tagged-corpus"));
    EXPECT_EQ(AssetPacks::installedVersion("tagged-corpus"), 2);
    EXPECT_EQ(runTask(AssetPacks::loadString(files[1], &builtIn)), "{\"kept\": true}");
    EXPECT_EQ(runTask(AssetPacks::loadString(files[2], &builtIn)), "c");

    // The same version again, or no answer at all: the installed pack is left alone.
    emu.clearRequestLog();
    // The installed 2 equals this 2, so the work ends after the list: one request and a single
    // report of 1.0. TAGNT_x.json is not published and must not be asked for.
    publish("tagged-corpus", R"({"version": 2, "files": ["assets/tagged_text/TAGNT_x.json"]})");
    reported.clear();
    EXPECT_TRUE(runTask(downloader->download(pack, [&](double fraction) { reported.append(fraction); })));
    EXPECT_EQ(reported, QList<double>({1.0}));
    EXPECT_EQ(fetches("tagged-corpus"), 1);
    emu.injectFault(Json::parse(R"({"match": {"path_re": "asset-packs"}, "action": {"type": "drop_before_head"}})"));
    EXPECT_TRUE(runTask(downloader->download(pack)));
}

TEST_F(AssetPackDownloaderTest, RefusesWhatIsNotValidBeforeWritingIt)
{
    struct Case
    {
        const char *name;
        const char *list;
        const char *body;
        const char *packId = "lexicon-definitions";
    };
    // Each row breaks one rule: a .json body that is not JSON, an empty body, a path that leaves
    // the pack folder or is empty, a path belonging to another pack, or a list without usable
    // entries. lexeme_index.json lies in the same folder but is covered by lexicon-indexes, so
    // lexicon-definitions must refuse it.
    const Case cases[] = {
        {"html error page as JSON", R"({"files": ["assets/lexicons/hebrew-bdb.json"]})", "<html>Bad gateway</html>"},
        {"empty non-JSON file", R"({"files": ["assets/bible/sources/kjv/73-JHN.usfm"]})", "", "word-study-sources"},
        {"parent segment", R"({"files": ["assets/lexicons/../../x/hebrew-bdb.json"]})", "{}"},
        {"bare parent", R"({"files": ["../x"]})", "{}"},
        {"absolute path", R"({"files": ["/tmp/hebrew-bdb.json"]})", "{}"},
        {"other pack's file", R"({"files": ["assets/lexicons/lexeme_index.json"]})", "{}"},
        {"empty path", R"({"files": [""]})", "{}"},
        {"empty list", R"({"files": []})", "{}"},
        {"list not an object", R"(["assets/lexicons/hebrew-bdb.json"])", "{}"},
    };
    for (const Case &c : cases) {
        const AssetPack pack = *packById(QString::fromUtf8(c.packId));
        publish(c.packId, c.list);
        const Json list = Json::parse(c.list);
        // The last row is an array, which has no "files" key to look up.
        if (list.is_object()) {
            for (const Json &file : list["files"]) {
                const QString path = qs(file.get<std::string>());
                // A well-formed path is really published, so refusing lexeme_index.json cannot be
                // put down to a missing object.
                if (AssetSource::isSafePath(path)) {
                    publishFile(c.packId, path, c.body);
                }
            }
        }
        EXPECT_THROW(runTask(downloader->download(pack)), VellumarError) << c.name;
        // Rows share a pack and nothing is cleaned between them, so a refused download must leave
        // neither a manifest nor a file behind.
        EXPECT_FALSE(AssetPacks::isInstalled(pack.id)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(AssetPacks::manifestFile(AssetPacks::packDir(pack)))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(onDisk(c.packId, "assets/lexicons/hebrew-bdb.json"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(onDisk(c.packId, "assets/bible/sources/kjv/73-JHN.usfm"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(AssetPacks::packDir(pack) + "/../x")) << c.name;
    }
}

TEST_F(AssetPackDownloaderTest, AMissingStatusNamesThePackAndPath)
{
    // Nothing is published for plates, so the list itself is what answers 404.
    EXPECT_EQ(failureOf(downloader->download(*packById("plates"))), "asset pack fetch failed (404) plates/files.json");
    const AssetPackDownloader offline(QStringLiteral("https://YOUR_PROJECT.supabase.co"));
    EXPECT_THROW(runTask(offline.download(*packById("plates"))), StateError);
    // The one request is the 404 above; the second downloader raised StateError without reaching
    // the emulator.
    EXPECT_EQ(emu.requestCount("GET"), 1);
}

TEST_F(AssetPackDownloaderTest, DownloadMissingGoesOnAfterAFailedPack)
{
    // Built in: the indexes and the sources. Missing: the tagged text (unpublished) and the
    // dictionaries.
    builtIn.add(packById("lexicon-indexes")->probeAsset, "{}");
    // Having the probe asset built in is enough for a pack not to count as missing.
    builtIn.add(packById("word-study-sources")->probeAsset, "x");
    publish("lexicon-definitions", R"({"version": 1, "files": ["assets/lexicons/hebrew-bdb.json", "assets/lexicons/greek-primary.json"]})");
    publishFile("lexicon-definitions", "assets/lexicons/hebrew-bdb.json", "{}");
    publishFile("lexicon-definitions", "assets/lexicons/greek-primary.json", "{}");

    QList<double> secondPack;
    const QList<AssetPack> failed = runTask(downloader->downloadMissing([&](double fraction, const AssetPack &pack) {
        if (pack.id == "lexicon-definitions") {
            secondPack.append(fraction);
        }
    }));

    EXPECT_EQ(idsOf(failed), QStringList({"tagged-corpus"}));
    EXPECT_TRUE(AssetPacks::isInstalled("lexicon-definitions"));
    EXPECT_FALSE(AssetPacks::isInstalled("plates"));
    ASSERT_FALSE(secondPack.isEmpty());
    // Two packs are missing and share the range from 0 to 1, so the second one reports between 0.5
    // and 1.0 even though the first failed.
    for (double fraction : secondPack) {
        EXPECT_GE(fraction, 0.5);
        EXPECT_LE(fraction, 1.0);
    }
    EXPECT_EQ(secondPack.last(), 1.0);
    // plates is optional, so it is neither fetched nor listed as failed.
    EXPECT_EQ(fetches("plates"), 0);
}
