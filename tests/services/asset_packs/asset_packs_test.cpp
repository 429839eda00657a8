/*
 * Checks the catalogue of asset packs and the rules by which an asset is found, listed and counted
 * as installed. A read goes from the asset path to the pack that covers it, then to the file in
 * that pack's folder, and falls back to the built-in source. Install state hangs on the manifest
 * file alone, and its answer is remembered in the process until writeManifest, remove or
 * invalidate renews it. The tests therefore write files straight into pack folders when they want
 * to bypass that bookkeeping.
 */
#include "services/asset_packs/asset_packs.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

// Opening with WriteOnly truncates, so a shorter text leaves no tail of an earlier one. The file
// is closed on return, which puts the bytes on disk before the caller reads them. ASSERT_TRUE
// needs a void function and leaves only this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The path inside a pack folder repeats the full asset path, assets/ included. packId must be in
// the catalogue, as the optional is dereferenced.
QString packFile(const char *packId, const char *assetPath)
{
    return AssetPacks::packDir(*packById(QString::fromUtf8(packId))) + QLatin1Char('/') + QString::fromUtf8(assetPath);
}

class AssetPacksTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Clears the remembered install answers, which would otherwise carry over into the next
        // test of the process.
        for (const AssetPack &pack : assetPacks()) {
            AssetPacks::invalidate(pack.id);
        }
    }

    ScopedAppPaths paths;
    FakeAssetSource builtIn;
};

} // namespace

TEST(AssetPackCatalogue, HoldsTheFivePacksInOrderAndSplitsTheLexiconFolder)
{
    QStringList ids;
    QStringList optional;
    for (const AssetPack &pack : assetPacks()) {
        ids.append(pack.id);
        if (pack.optional) {
            optional.append(pack.id);
        }
        // The probe asset stands for the whole pack when missing looks at the built-in source, so
        // a pack has to cover its own probe.
        EXPECT_TRUE(pack.covers(pack.probeAsset)) << pack.id.toStdString();
    }
    // The order is part of the contract: missing and stale answer in it, and downloadMissing works
    // through the packs in it.
    EXPECT_EQ(ids, QStringList({"tagged-corpus", "lexicon-indexes", "lexicon-definitions", "word-study-sources", "plates"}));
    EXPECT_EQ(optional, QStringList({"plates"}));
    EXPECT_EQ(packById("lexicon-definitions")->title, "Greek & Hebrew dictionaries");
    EXPECT_EQ(packById("lexicon-definitions")->approxBytes, 26260829);
    EXPECT_FALSE(packById("other"));

    struct Case
    {
        const char *path;
        const char *pack;
    };
    // Two packs share assets/lexicons, so the folder alone does not settle the owner: the index
    // files go to lexicon-indexes and the dictionaries to lexicon-definitions.
    const Case cases[] = {
        {"assets/lexicons/hebrew-bdb.json", "lexicon-definitions"},
        {"assets/lexicons/greek-primary.json", "lexicon-definitions"},
        {"assets/lexicons/lexeme_index.json", "lexicon-indexes"},
        {"assets/lexicons/finder_index.json", "lexicon-indexes"},
        {"assets/tagged_text/TAGNT_1-john.json", "tagged-corpus"},
        {"assets/bible/sources/kjv/73-JHNeng-kjv2006.usfm", "word-study-sources"},
        {"assets/plates/index.json", "plates"},
        {"assets/readings/bsb_text_basis.json", ""},
        {"assets/bible/translations/kjv/index.json", ""},
    };
    for (const Case &c : cases) {
        const std::optional<AssetPack> pack = packFor(QString::fromUtf8(c.path));
        // A path that no pack covers gives no value, which becomes an empty id here so that every
        // row passes through one comparison.
        EXPECT_EQ(pack ? pack->id : QString(), QString::fromUtf8(c.pack)) << c.path;
    }
}

TEST_F(AssetPacksTest, ReadsTheInstalledFileFirstAndTheBuiltInAssetOtherwise)
{
    builtIn.add("assets/lexicons/hebrew-bdb.json", "built-in");
    builtIn.add("assets/lexicons/greek-primary.json", "built-in greek");
    builtIn.add("assets/readings/bsb_text_basis.json", "basis");
    // No manifest is written in this test, so the pack does not count as installed, yet its file
    // is read: reading goes by the file on disk, not by the install state.
    writeFile(packFile("lexicon-definitions", "assets/lexicons/hebrew-bdb.json"), "installed");
    // A stray file below a pack folder that no pack covers is never read from there.
    writeFile(packFile("lexicon-definitions", "assets/readings/bsb_text_basis.json"), "stray");

    EXPECT_EQ(runTask(AssetPacks::loadString("assets/lexicons/hebrew-bdb.json", &builtIn)), "installed");
    EXPECT_EQ(runTask(AssetPacks::loadString("assets/lexicons/greek-primary.json", &builtIn)), "built-in greek");
    EXPECT_EQ(runTask(AssetPacks::loadString("assets/readings/bsb_text_basis.json", &builtIn)), "basis");
    EXPECT_EQ(AssetPacks::readBytes("assets/lexicons/hebrew-bdb.json", &builtIn), "installed");
    // Only a file that lies in its pack's folder is answered. The Greek dictionary exists just as
    // a built-in asset, and the readings file belongs to no pack.
    EXPECT_TRUE(AssetPacks::installedFile("assets/lexicons/hebrew-bdb.json"));
    EXPECT_FALSE(AssetPacks::installedFile("assets/lexicons/greek-primary.json"));
    EXPECT_FALSE(AssetPacks::installedFile("assets/readings/bsb_text_basis.json"));
    // Neither on disk nor built in, so the read fails instead of giving an empty text.
    EXPECT_THROW(runTask(AssetPacks::loadString("assets/lexicons/hebrew-primary.json", &builtIn)), StateError);
}

TEST_F(AssetPacksTest, ListsInstalledAndBuiltInFilesOnceSorted)
{
    builtIn.add(AssetPacks::kBuiltInManifestPath, R"({"files": [
        {"path": "assets/bible/sources/kjv/b.usfm"}, {"path": "assets/bible/sources/kjv/d.usfm"},
        {"path": "assets/bible/translations/kjv/index.json"}]})");
    // b.usfm is both built in and on disk and must be listed once. The name ending in .tmp is a
    // half-written file and must not be listed at all.
    writeFile(packFile("word-study-sources", "assets/bible/sources/kjv/c.usfm"), "c");
    writeFile(packFile("word-study-sources", "assets/bible/sources/kjv/b.usfm"), "b");
    writeFile(packFile("word-study-sources", "assets/bible/sources/web/a.usfm"), "a");
    writeFile(packFile("word-study-sources", "assets/bible/sources/kjv/e.usfm.tmp"), "half");

    EXPECT_EQ(runTask(AssetPacks::listFiles("assets/bible/sources/kjv/", &builtIn)),
        QStringList({"assets/bible/sources/kjv/b.usfm", "assets/bible/sources/kjv/c.usfm", "assets/bible/sources/kjv/d.usfm"}));
    // The wider prefix gives b, c and d from kjv, a from web and the built-in translation index,
    // which makes 5.
    EXPECT_EQ(runTask(AssetPacks::listFiles("assets/bible/", &builtIn)).size(), 5);
}

TEST_F(AssetPacksTest, InstallStateFollowsTheManifestAndNotifiesEveryChange)
{
    builtIn.add("assets/lexicons/lexeme_index.json", "{}");
    QSignalSpy changes(&AssetPackChanges::instance(), &AssetPackChanges::changed);
    const auto ids = [](const QList<AssetPack> &packs) { return idsOf(packs); };

    // lexicon-indexes is absent from the answer because its probe is built in, and plates because
    // it is optional.
    EXPECT_EQ(ids(AssetPacks::missing(&builtIn)), QStringList({"tagged-corpus", "lexicon-definitions", "word-study-sources"}));
    EXPECT_TRUE(AssetPacks::stale().isEmpty());

    // The listed file does not exist on disk; the manifest by itself makes the pack installed.
    AssetPacks::writeManifest(*packById("tagged-corpus"), {"assets/tagged_text/TAGNT_1-john.json"}, 3);
    AssetPacks::writeManifest(*packById("plates"), {"assets/plates/index.json"}, 1);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_TRUE(AssetPacks::isInstalled("tagged-corpus"));
    // No temporary file may stay beside the finished manifest.
    EXPECT_FALSE(QFileInfo::exists(AssetPacks::manifestFile(AssetPacks::packDir(*packById("tagged-corpus"))) + ".tmp"));
    EXPECT_EQ(AssetPacks::installedVersion("tagged-corpus"), 3);
    EXPECT_EQ(ids(AssetPacks::missing(&builtIn)), QStringList({"lexicon-definitions", "word-study-sources"}));
    // Version 3 makes tagged-corpus stale, while plates at version 1 is not. A stale pack still
    // counts as installed and is not missing.
    EXPECT_EQ(ids(AssetPacks::stale()), QStringList({"tagged-corpus"}));

    AssetPacks::remove("tagged-corpus");
    AssetPacks::remove("word-study-sources"); // never installed: still tells the caches
    AssetPacks::remove("not-a-pack");
    // Two signals came from the manifests and one from each removal of a known pack; the unknown
    // id sends none.
    EXPECT_EQ(changes.size(), 4);
    // This was true before the removal, so remove has to renew the remembered answer without a
    // call to invalidate.
    EXPECT_FALSE(AssetPacks::isInstalled("tagged-corpus"));
    EXPECT_FALSE(QFileInfo::exists(AssetPacks::packDir(*packById("tagged-corpus"))));
    EXPECT_FALSE(AssetPacks::isInstalled("not-a-pack"));
}

TEST_F(AssetPacksTest, InstalledVersionIsAnIntegerOrNothing)
{
    struct Case
    {
        const char *manifest;
        std::optional<int> version;
    };
    // The JSON type decides, not the value: 4 is a version, while the text "3" and the fractional
    // form 3.0 are not. A missing key or broken JSON gives no value and does not throw.
    const Case cases[] = {
        {R"({"id": "plates", "version": 4, "files": []})", 4},
        {R"({"id": "plates", "version": "3", "files": []})", std::nullopt},
        {R"({"id": "plates", "version": 3.0, "files": []})", std::nullopt},
        {R"({"id": "plates", "files": []})", std::nullopt},
        {"not json", std::nullopt},
    };
    const QString manifest = AssetPacks::manifestFile(AssetPacks::packDir(*packById("plates")));
    for (const Case &c : cases) {
        writeFile(manifest, c.manifest);
        // The version is read from the file each time: the manifest changes between rows with no
        // invalidate in between.
        EXPECT_EQ(AssetPacks::installedVersion("plates"), c.version) << c.manifest;
    }
    // An unreadable manifest still marks the pack installed.
    EXPECT_TRUE(AssetPacks::isInstalled("plates"));
}

TEST_F(AssetPacksTest, AnInstalledAnswerIsKeptUntilInvalidated)
{
    EXPECT_FALSE(AssetPacks::isInstalled("plates"));
    // Written by hand and not through writeManifest, so nothing tells AssetPacks about it and the
    // earlier "no" stands. An empty object is enough to count as installed once the answer is
    // dropped.
    writeFile(AssetPacks::manifestFile(AssetPacks::packDir(*packById("plates"))), "{}");
    EXPECT_FALSE(AssetPacks::isInstalled("plates"));
    AssetPacks::invalidate("plates");
    EXPECT_TRUE(AssetPacks::isInstalled("plates"));
}
