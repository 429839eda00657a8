/*
 * Covers the way from the list of recordings to books on disk. The catalog service joins licensed
 * recordings with table rows from an emulated backend, and an entry from that list then drives the
 * download of a book, chapter by chapter. The storage service keeps the manifest of installed
 * books, which a new instance reads back from preferences and checks against the files.
 */
#include "services/bible_audio/bible_audio_catalog.h"

#include "features/bible/application/audio/bible_audio_fixture.h"

#include "services/bible/bible_json_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"

#include <QFileInfo>

using TestSupport::runTask;

namespace {

class BibleAudioCatalogTest : public BibleAudioTest
{
protected:
    // Declared before the catalog, which is given its address.
    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    BibleAudioCatalogService catalog{&licensed};
};

} // namespace

TEST_F(BibleAudioCatalogTest, RowsReadWithTheirDefaultsInSortOrder)
{
    // Seeded out of order and with one row lacking a sort order, so the expected order cannot come
    // from insertion.
    emulator.seed("bible_audio_catalog",
        Json::array({Json{{"id", "low"}, {"name", "Low"}, {"base_url", "https://a.example/low//"}, {"sort_order", 10}},
            Json{{"id", "none"}, {"name", "None"}, {"base_url", "https://a.example/none"}},
            Json{{"id", "high"}, {"translation", "kjv"}, {"name", "High"}, {"base_url", "https://a.example/high"}, {"sort_order", 30},
                {"license", "CC0"}, {"version", 3}, {"reader", "A. Reader"}}}));
    const auto entries = runTask(catalog.fetchCatalog());
    ASSERT_EQ(entries.size(), 3);
    // Highest sort order first: 30, then 10, then the row without one.
    EXPECT_EQ(entries[0].id, "high");
    EXPECT_EQ(entries[1].id, "low");
    EXPECT_EQ(entries[2].id, "none");
    EXPECT_EQ(entries[0].translation, "kjv");
    EXPECT_EQ(entries[0].license, "CC0");
    EXPECT_EQ(entries[0].version, 3);
    // A row without a translation takes its own id for it.
    EXPECT_EQ(entries[1].translation, "low");
    EXPECT_EQ(entries[1].license, "Public Domain");
    EXPECT_EQ(entries[1].version, 1);
    // Both trailing slashes of the base address are dropped before the path is joined.
    EXPECT_EQ(entries[1].chapterUrl("ruth", 2), "https://a.example/low/ruth/2.mp3");
    EXPECT_EQ(entries[1].timingUrl("ruth", 2), "https://a.example/low/ruth/2.timing.json");
    // A book id that would climb out of the folder gets no address.
    EXPECT_EQ(entries[1].chapterUrl("../ruth", 2), std::nullopt);
    EXPECT_EQ(BibleAudioCatalogService::entryFor(entries, "low")->id, "low");
}

TEST_F(BibleAudioCatalogTest, LicensedRecordingsComeFirstAndWithoutABackendAloneAreListed)
{
    seedEdition("kjv-public", "kjv");
    // The reply's revision becomes the entry's version and its bytes the file size; the empty
    // reader reads as none.
    emulator.scriptFunction(QStringLiteral("licensed-bible"),
        Json{{"times", 0},
            {"reply", {{"body", {{"revision", 7}, {"reader", ""}, {"bytes", 900}, {"books", {{"john", {{"chapters", {1}}}}}}}}}}});
    const auto entries = runTask(catalog.fetchCatalog());
    ASSERT_EQ(entries.size(), 2);
    const BibleAudioCatalogEntry &esv = entries.first();
    EXPECT_EQ(esv.id, "esv");
    EXPECT_EQ(esv.translation, "esv");
    EXPECT_EQ(esv.name, QStringLiteral("English Standard Version") + QStringLiteral(" — Audio"));
    EXPECT_EQ(esv.license, QStringLiteral("Licensed from ") + QStringLiteral("Crossway"));
    EXPECT_EQ(esv.reader, std::nullopt);
    EXPECT_EQ(esv.baseUrl, "");
    EXPECT_EQ(esv.fileSizeBytes, 900);
    EXPECT_EQ(esv.version, 7);
    EXPECT_TRUE(esv.isLicensed);
    // A licensed entry has no base address, so no public chapter address can be built from it.
    EXPECT_EQ(esv.chapterUrl("john", 1), std::nullopt);
    EXPECT_EQ(entries[1].id, "kjv-public");

    // Without a backend nothing is asked and nothing is listed.
    SupabaseService::instance().setClientForTesting(nullptr);
    // New services are built after the client is gone, so no earlier answer held by the old ones
    // can be used.
    LicensedBibleAudioService offline{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};
    BibleAudioCatalogService unconfigured{&offline};
    // Emptied so that the count of zero covers only the fetch below.
    emulator.clearRequestLog();
    EXPECT_TRUE(runTask(unconfigured.fetchCatalog()).isEmpty());
    EXPECT_EQ(emulator.requestLog().size(), 0);
}

TEST_F(BibleAudioCatalogTest, OneBadRowDropsEveryTableRowAndIsLogged)
{
    // The second row's version is the text "2" where a number is expected. That one row fails the
    // read, and the good row before it is lost too.
    emulator.seed("bible_audio_catalog",
        Json::array({Json{{"id", "good"}, {"name", "Good"}, {"base_url", "https://a.example/good"}},
            Json{{"id", "bad"}, {"name", "Bad"}, {"base_url", "https://a.example/bad"}, {"version", "2"}}}));
    LogCapture log;
    const auto read = runTask(catalog.readCatalog());
    EXPECT_TRUE(read.entries.isEmpty());
    // Tells a failed read from a table that is really empty.
    EXPECT_FALSE(read.complete);
    ASSERT_EQ(log.linesStartingWith("BibleAudioCatalogService.fetchCatalog failed: ").size(), 1);
}

TEST_F(BibleAudioCatalogTest, ABookDownloadsItsChaptersAndInstallsWhenAnyArrived)
{
    runTask(BibleJsonService::instance().loadBibleData("kjv"));
    seedEdition("kjv-public", "kjv", Json{{"version", 2}});
    // Ruth has four chapters; the third is left out so that one download fails.
    for (const char *chapter : {"1", "2", "4"}) {
        emulator.putObject("bible-audio", QStringLiteral("kjv-public/ruth/%1.mp3").arg(chapter), "audio " + QByteArray(chapter));
    }
    emulator.putObject("bible-audio", "kjv-public/ruth/1.timing.json", timingDocument(22));
    const auto entry = runTask(catalog.fetchCatalog()).first();

    LogCapture log;
    QList<double> progress;
    EXPECT_EQ(runTask(catalog.downloadAndInstallBook(entry, "ruth", [&](double f) { progress.append(f); })), 3);
    // Progress advances per chapter tried, not per chapter stored, so the missing third still
    // moves it from 0.5 to 0.75.
    EXPECT_EQ(progress, (QList<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(log.linesStartingWith("Bible audio kjv/ruth ch3 failed: ").size(), 1);
    const auto installed = BibleAudioStorageService::instance().getEntry("kjv", "ruth");
    ASSERT_TRUE(installed);
    // Counts the chapters of the book, not the three recordings that arrived.
    EXPECT_EQ(installed->chapterCount, 4);
    EXPECT_EQ(installed->version, 2);
    EXPECT_EQ(installed->bookName, "Ruth");
    // Three recordings of seven bytes each ("audio 1" and so on); the timing file is not included.
    EXPECT_EQ(installed->fileSizeBytes, 21);
    EXPECT_TRUE(QFileInfo::exists(*BibleAudioStorageService::localPathForTiming("kjv", "ruth", 1)));
    // Chapter 2 has no timing file, which does not stop its recording from being installed.
    EXPECT_FALSE(QFileInfo::exists(*BibleAudioStorageService::localPathForTiming("kjv", "ruth", 2)));

    // A second run fetches only what is missing.
    emulator.clearRequestLog();
    // The result again counts the chapters already on disk.
    EXPECT_EQ(runTask(catalog.downloadAndInstallBook(entry, "ruth", {})), 3);
    EXPECT_EQ(emulator.requestCount("GET", "/storage/v1/object/public/bible-audio/kjv-public/ruth/1.mp3"), 0);
    EXPECT_EQ(emulator.requestCount("GET", "/storage/v1/object/public/bible-audio/kjv-public/ruth/3.mp3"), 1);

    // A book of which nothing can be had installs nothing.
    progress.clear();
    EXPECT_EQ(runTask(catalog.downloadAndInstallBook(entry, "jude", [&](double f) { progress.append(f); })), 0);
    // Progress reaches its end even when nothing was stored.
    EXPECT_EQ(progress.last(), 1.0);
    EXPECT_FALSE(BibleAudioStorageService::instance().isBookInstalled("kjv", "jude"));
}

TEST_F(BibleAudioCatalogTest, TheManifestKeepsBooksWhoseFilesAreThere)
{
    installBook("kjv", "john");
    installBook("kjv", "mark");
    QFile credits(*BibleAudioStorageService::creditsPath("kjv"));
    ASSERT_TRUE(credits.open(QIODevice::WriteOnly));
    credits.close();
    // The manifest still lists mark, but its recording is gone, so the next start has to drop it.
    QFile::remove(*BibleAudioStorageService::bookDir("kjv", "mark") + "/1.mp3");

    // A second instance over the same preferences stands for a restart.
    BibleAudioStorageService fresh(&prefs);
    runTask(fresh.initialize());
    ASSERT_EQ(fresh.manifest().size(), 1);
    EXPECT_EQ(fresh.manifest().first().id, "kjv:john");

    runTask(fresh.uninstall("kjv", "john"));
    EXPECT_FALSE(fresh.hasAnyInstalled("kjv"));
    EXPECT_FALSE(QFileInfo::exists(*BibleAudioStorageService::bookDir("kjv", "john")));
    // John was the last kjv book, so the translation's credits go with it.
    EXPECT_FALSE(QFileInfo::exists(*BibleAudioStorageService::creditsPath("kjv")));
}
