/*
 * Checks how a licensed recording gets onto disk: a grant lists files with address, digest and
 * size, the download checks each one, splits the timing file into chapter sidecars and registers
 * the book. The fixture puts the bytes into an emulated bucket and describes them in a scripted
 * grant, so a test decides which file fails. Disk contents, the request log and the installed
 * entry then show what was kept, fetched or refused.
 */
#include "services/licensed_bible/licensed_audio_timings.h"

#include "features/bible/application/audio/bible_audio_fixture.h"

#include "services/bible/bible_json_service.h"
#include "services/licensed_bible/licensed_bible_audio_service.h"

#include <QCryptographicHash>
#include <QFileInfo>

using TestSupport::runTask;

namespace {

const QString kLicensedBucketPrefix = QStringLiteral("/storage/v1/object/public/bible-audio/licensed/");

class LicensedAudioDownloadTest : public BibleAudioTest
{
protected:
    // Runs on the clock and scheduler of the fixture, so the expiry of grants follows test time.
    LicensedBibleAudioService licensed{LicensedBibleAudioService::Deps{{}, &clock, &scheduler}};

    // A file of the grant, served from the bucket; `digestOf` names the bytes its digest is
    // taken from (another file's to make it fail).
    Json grantedFile(const QString &name, const QByteArray &bytes, std::optional<QByteArray> digestOf = std::nullopt)
    {
        emulator.putObject("bible-audio", "licensed/" + name, bytes);
        const QByteArray digest = QCryptographicHash::hash(digestOf.value_or(bytes), QCryptographicHash::Sha256).toHex();
        // The token stands in every granted address so that a test can search the log for it. The
        // size is that of the served bytes even when the digest is taken from others, so such a
        // file fails on its digest alone.
        return Json{{"url", ss(bucketBase("licensed") + "/" + name + "?token=secret-grant")}, {"sha256", digest.toStdString()},
            {"bytes", bytes.size()}};
    }

    // Answers only requests with the download intent; a stream request would not match this
    // script.
    void scriptGrant(const Json &grant) { answerFunction(QStringLiteral("licensed-bible"), Json{{"intent", "download"}}, grant); }

    // Counts the downloads of one file since the request log was last cleared; the name is
    // relative to the licensed folder, as in grantedFile.
    int fetchCount(const QString &name) const { return emulator.requestCount("GET", kLicensedBucketPrefix + name); }

    static BibleAudioCatalogEntry esvEntry()
    {
        BibleAudioCatalogEntry entry;
        entry.id = "esv";
        entry.translation = "esv";
        entry.name = "English Standard Version — Audio";
        entry.license = "Licensed from Crossway";
        entry.version = 6;
        entry.isLicensed = true;
        return entry;
    }

    QString bookFile(const QString &name) const { return *BibleAudioStorageService::bookDir("esv", "john") + "/" + name; }
};

} // namespace

TEST(LicensedAudioTimingSidecars, ChaptersBecomeVerseTimingDocumentsOfTheirValidTriples)
{
    // Chapter 1 keeps only its first verse: the second ends at a fraction of a millisecond and the
    // third has no end. Chapters 2a, 4 and 5 drop out whole, for a key that is no number, a verse
    // number given as text and a list where an object belongs.
    const QByteArray book = R"({"format": "licensed-audio-timing-v1", "chapters": {
        "1": {"verses": [[1, 0, 5200], [2, 5200, 9800.5], [3, 9800]]},
        "2a": {"verses": [[1, 0, 10]]},
        "3": {"verses": [[1, 0, 10], [2, 10, 20]], "durationMs": 25000},
        "4": {"verses": [["1", 0, 10]]},
        "5": [[1, 0, 10]]
    }})";
    const QMap<int, QString> sidecars = LicensedAudioTimings::licensedTimingSidecars(book, "john", "esv");
    EXPECT_EQ(sidecars.keys(), (QList<int>{1, 3}));
    // Without a durationMs in the bundle the end of the last kept verse is used, here 5200;
    // chapter 3 states 25000 and keeps it although its verses end at 20.
    EXPECT_EQ(sidecars.value(1),
        QStringLiteral(R"({"format":"bible-verse-timing-v1","translation":"esv","book":"john","chapter":1,"durationMs":5200,)"
                       R"("verses":[{"v":1,"startMs":0,"endMs":5200}]})"));
    EXPECT_EQ(parseJson(sidecars.value(3))["durationMs"], 25000);

    // A wrong format name, chapters in a list, a list at the top and text that is not JSON each
    // give an empty map.
    for (const char *refused : {R"({"format": "bible-verse-timing-v1", "chapters": {"1": {"verses": [[1, 0, 10]]}}})",
             R"({"format": "licensed-audio-timing-v1", "chapters": [[1, 0, 10]]})", "[1, 0, 10]", "not json"}) {
        EXPECT_TRUE(LicensedAudioTimings::licensedTimingSidecars(refused, "john", "esv").isEmpty()) << refused;
    }
}

TEST_F(LicensedAudioDownloadTest, ABookIsCheckedFileByFileSplitIntoSidecarsAndInstalledWithWhatArrived)
{
    runTask(BibleJsonService::instance().loadBibleData("kjv"));
    const QByteArray timing = R"({"format": "licensed-audio-timing-v1", "chapters": {
        "1": {"verses": [[1, 0, 4000]]}, "3": {"verses": [[1, 0, 3000], [2, 3000, 7000]]}}})";
    // Chapter 2 carries the digest of other bytes and must fail, and the key ../4 is no chapter
    // number, so that file must not be stored under any name.
    const Json grant = {{"book", "john"}, {"revision", 6},
        {"chapters",
            {{"1", grantedFile("john/1.mp3", "chapter one")}, {"2", grantedFile("john/2.mp3", "chapter two", QByteArray("other"))},
                {"3", grantedFile("john/3.mp3", "chapter three")}, {"../4", grantedFile("john/4.mp3", "elsewhere")}}},
        {"title", grantedFile("john/title.mp3", "title")}, {"credits", grantedFile("credits.mp3", "credits!")},
        {"timing", grantedFile("john/timing.json", timing)}};
    scriptGrant(grant);

    LogCapture log;
    QList<double> progress;
    // The result counts the chapters on disk, 1 and 3; title, credits and timing do not add to it.
    EXPECT_EQ(runTask(downloadLicensedAudioBook(
                  esvEntry(), "john", [&](double f) { progress.append(f); }, &licensed)),
        2);
    // One report for each numbered chapter of the grant, the failed one included, so progress
    // still ends at 1.0.
    ASSERT_EQ(progress.size(), 3);
    EXPECT_DOUBLE_EQ(progress.last(), 1.0);

    EXPECT_TRUE(QFileInfo::exists(bookFile("1.mp3")));
    EXPECT_FALSE(QFileInfo::exists(bookFile("2.mp3")));
    EXPECT_FALSE(QFileInfo::exists(bookFile("2.mp3.tmp")));
    EXPECT_TRUE(QFileInfo::exists(bookFile("3.mp3")));
    EXPECT_TRUE(QFileInfo::exists(bookFile("title.mp3")));
    EXPECT_TRUE(QFileInfo::exists(*BibleAudioStorageService::creditsPath("esv")));
    // The timing file leaves only the sidecars of the chapters it covers, 1 and 3; the bundle
    // itself does not stay behind.
    EXPECT_FALSE(QFileInfo::exists(bookFile("timing.bundle")));
    EXPECT_TRUE(QFileInfo::exists(bookFile("1.timing.json")));
    EXPECT_TRUE(QFileInfo::exists(bookFile("3.timing.json")));
    EXPECT_FALSE(QFileInfo::exists(bookFile("2.timing.json")));
    EXPECT_EQ(QDir(*BibleAudioStorageService::bookDir("esv", "john")).entryList(QDir::Files).filter(".tmp"), QStringList());
    EXPECT_EQ(log.linesStartingWith("Licensed audio " + bookFile("2.mp3") + " failed its checksum").size(), 1);
    // The grant's addresses are never logged.
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains("secret-grant")) << qPrintable(line);
    }

    const auto installed = BibleAudioStorageService::instance().getEntry("esv", "john");
    ASSERT_TRUE(installed);
    // The entry counts three chapters although only two arrived, so the count is not a measure of
    // what can be played offline.
    EXPECT_EQ(installed->chapterCount, 3);
    EXPECT_EQ(installed->bookName, "John");
    EXPECT_EQ(installed->version, 6);
    // 11 + 13 + 5 = 29 bytes: the two chapters and the title. Credits, stored outside the book's
    // own files, and timing sidecars are left out.
    EXPECT_EQ(installed->fileSizeBytes, QByteArray("chapter one").size() + QByteArray("chapter three").size() + QByteArray("title").size());

    // Again: the files of the granted size stay, the failed one and the timing are fetched.
    emulator.clearRequestLog();
    // Chapters 1 and 3 count again though they are not fetched, so a repeated download reports the
    // same 2; chapter 2 is tried once more and fails again.
    EXPECT_EQ(runTask(downloadLicensedAudioBook(esvEntry(), "john", {}, &licensed)), 2);
    EXPECT_EQ(fetchCount("john/1.mp3"), 0);
    EXPECT_EQ(fetchCount("john/3.mp3"), 0);
    EXPECT_EQ(fetchCount("credits.mp3"), 0);
    EXPECT_EQ(fetchCount("john/2.mp3"), 1);
    EXPECT_EQ(fetchCount("john/timing.json"), 1);
}

TEST_F(LicensedAudioDownloadTest, AFileThatFailsItsCheckNeverReplacesOneOnDiskUnchecked)
{
    // Chapter 1 stands on disk at another size (a file of an older grant).
    placeFile("esv", "john", "1.mp3", "older recording");
    scriptGrant(Json{{"book", "john"}, {"chapters", {{"1", grantedFile("john/1.mp3", "new", QByteArray("tampered"))}}}});
    EXPECT_EQ(runTask(downloadLicensedAudioBook(esvEntry(), "john", {}, &licensed)), 0);
    // The older file is gone as well after the failed check. With no chapter left the result is 0
    // and the book is not registered.
    EXPECT_FALSE(QFileInfo::exists(bookFile("1.mp3")));
    EXPECT_FALSE(QFileInfo::exists(bookFile("1.mp3.tmp")));
    EXPECT_FALSE(BibleAudioStorageService::instance().isBookInstalled("esv", "john"));

    // Without a grant nothing is fetched or installed.
    emulator.clearFunctionScripts();
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(downloadLicensedAudioBook(esvEntry(), "john", {}, &licensed)), 0);
    EXPECT_EQ(emulator.requestCount("GET", "/storage/"), 0);
}
