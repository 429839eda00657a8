// Single hymns saved for offline playback, against the local backend: the catalogue row,
// the instruments it offers in their order with their progress, an update that keeps the
// audio on disk, the traditions, the score retries, a failed recording left out, the
// removal, the score kept into a download, ids that are not plain folder names and a
// write that never reaches the file's name.

#include "services/hymns/hymn_download_service.h"

#include "services/hymns/downloaded_hymns_store.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "utils/errors.h"

#include <QDir>
#include <QFile>

using TestSupport::runTask;

namespace {

// A file that cannot be opened reads as empty, so comparing with the expected bytes also fails
// when the file is missing.
QByteArray hymnDownloadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts each test with one catalogue row, h1, whose recordings and scores exist in the emulator's
// storage. Downloads go to real folders under the app's documents, so tests can look at the files
// as well as at the store's records.
class HymnDownloadTest : public BackendTest
{
protected:
    HymnDownloadTest()
    {
        signInAsServiceClient();
        for (const char *file : {"piano.mp3", "organ.mp3", "score.svg", "score.map.json"}) {
            emulator.putObject(QStringLiteral("hymns"), QStringLiteral("h1/") + QLatin1String(file), bytesOf(file));
        }
        // Two columns are there to be ignored: the choir recording has an empty address, and the
        // tradition "unknown" counts as none.
        seedRow(Json{{"id", "h1"}, {"title", "Abide with Me"}, {"author", "Henry F. Lyte"}, {"first_line", "Abide with me"},
            {"meter", "10.10.10.10"}, {"kind", "hymn"}, {"version", 1}, {"lyrics", "Abide with me; fast falls the eventide"},
            {"hymnal_tradition", "unknown"}, {"audio_url_piano", ss(url("h1/piano.mp3"))}, {"audio_url_organ", ss(url("h1/organ.mp3"))},
            {"audio_url_choir", ""}, {"score_svg_url", ss(url("h1/score.svg"))}, {"score_map_url", ss(url("h1/score.map.json"))}});
    }

    // The content includes the file's name, so a file saved under another one's name is noticed.
    static QByteArray bytesOf(const char *file) { return QByteArray("bytes of ") + file; }

    QString url(const QString &path) const { return emulator.baseUrl() + QStringLiteral("/storage/v1/object/public/hymns/") + path; }

    // Seeding an id again acts as an edit of the catalogue row: the next download reads the new
    // version.
    void seedRow(const Json &row) { emulator.seed(QStringLiteral("hymn_catalog"), Json::array({row})); }

    QString folder(const QString &id) const { return AppPaths::documents() + QStringLiteral("/hymn_downloads/") + id; }

    // Counts by the address fetched, not by the hymn it is fetched for. Rows of other hymns that
    // point at h1's files count here too.
    int requestsFor(const QString &path) const
    {
        return emulator.requestCount(QStringLiteral("GET"), QStringLiteral("/storage/v1/object/public/hymns/") + path);
    }

    // The callback runs for each file after its side file is written and before the rename to the
    // final name. By throwing there, a test can break off a write at that point.
    HymnDownloadService service(std::function<void(const QString &)> checkWritten = {})
    {
        return HymnDownloadService(HymnDownloadDeps{BackendReader{client.get(), &scheduler}, &downloads, std::move(checkWritten)});
    }

    // Uses a fixed time, so the stored time can be checked exactly. The result is empty when no
    // download was made. A progress list, if given, is written through its pointer and must
    // outlive the call.
    std::optional<DownloadedHymn> download(
        HymnDownloadService &with, const QString &id, QStringList traditions = {}, QList<double> *progress = nullptr)
    {
        std::function<void(double)> report;
        if (progress) {
            report = [progress](double fraction) { progress->append(fraction); };
        }
        return runTask(with.download(id, 1700000000000, std::move(traditions), report));
    }

    MemoryPreferenceStore prefs;
    // Holds a pointer to the preferences, so it has to be declared after them.
    DownloadedHymnsStore downloads{&prefs};
};

} // namespace

TEST_F(HymnDownloadTest, EachOfferedInstrumentInItsOrderThenBothScoresIntoTheHymnsFolder)
{
    HymnDownloadService downloader = service();
    QList<double> progress;
    const std::optional<DownloadedHymn> hymn = download(downloader, QStringLiteral("h1"), {}, &progress);
    ASSERT_TRUE(hymn);
    // Four files but three reports: one for each of the two recordings, and one for both scores
    // together. The skipped choir address has no share in the fractions.
    EXPECT_EQ(progress, (QList<double>{1.0 / 3, 2.0 / 3, 1.0}));
    EXPECT_EQ(hymn->instruments.labels(), QStringList({"Piano", "Organ"})) << "an empty audio address is skipped";
    // The record holds the path on disk, not the address the file came from.
    EXPECT_EQ(hymn->instruments.sourceFor(QStringLiteral("Piano")), folder(QStringLiteral("h1")) + QStringLiteral("/piano.mp3"));
    EXPECT_EQ(hymnDownloadFileBytes(folder(QStringLiteral("h1")) + QStringLiteral("/organ.mp3")), bytesOf("organ.mp3"));
    EXPECT_EQ(hymn->scoreSvgPath, folder(QStringLiteral("h1")) + QStringLiteral("/score.svg"));
    EXPECT_EQ(hymnDownloadFileBytes(*hymn->scoreMapPath), bytesOf("score.map.json"));
    // Scores count towards the size as well as recordings: 18 + 18 + 18 + 23 = 77 bytes.
    qint64 expectedSize = 0;
    for (const char *file : {"piano.mp3", "organ.mp3", "score.svg", "score.map.json"}) {
        expectedSize += bytesOf(file).size();
    }
    EXPECT_EQ(hymn->sizeBytes, expectedSize);
    EXPECT_EQ(hymn->title, QStringLiteral("Abide with Me"));
    EXPECT_EQ(hymn->firstLine, QStringLiteral("Abide with me"));
    EXPECT_EQ(hymn->downloadedAtMs, 1700000000000) << "the time it is given";
    EXPECT_TRUE(hymn->traditions.isEmpty()) << "\"unknown\" and no traditions given: none";
    // What the caller receives is also what was stored, so either can be used afterwards.
    EXPECT_EQ(downloads.entryFor(QStringLiteral("h1")), hymn);

    // An update keeps the recording on disk, fetches the scores again and stores the row's
    // newer version.
    emulator.clearRequestLog();
    seedRow(Json{{"id", "h1"}, {"title", "Abide with Me"}, {"version", 2}, {"hymnal_tradition", "anglican"},
        {"audio_url_piano", ss(url("h1/piano.mp3"))}, {"score_svg_url", ss(url("h1/score.svg"))},
        {"score_map_url", ss(url("h1/score.map.json"))}});
    // The stored version is still 1 here. Only the download that follows brings it to 2, after
    // which the same question is answered with no.
    EXPECT_TRUE(downloads.hasUpdate(QStringLiteral("h1"), 2));
    const std::optional<DownloadedHymn> updated = download(downloader, QStringLiteral("h1"));
    ASSERT_TRUE(updated);
    // A recording already at its file name is taken as complete and not requested. That is why a
    // partly written one must not be left under that name.
    EXPECT_EQ(requestsFor(QStringLiteral("h1/piano.mp3")), 0);
    EXPECT_EQ(requestsFor(QStringLiteral("h1/score.svg")), 1);
    EXPECT_EQ(requestsFor(QStringLiteral("h1/score.map.json")), 1);
    EXPECT_EQ(updated->version, 2);
    EXPECT_EQ(updated->traditions, QStringList({"anglican"})) << "the row's tradition when none is given";
    EXPECT_EQ(downloads.entryFor(QStringLiteral("h1"))->version, 2);
    EXPECT_FALSE(downloads.hasUpdate(QStringLiteral("h1"), 2));

    // Traditions the caller knows win over the row's.
    EXPECT_EQ(download(downloader, QStringLiteral("h1"), {QStringLiteral("reformed")})->traditions, QStringList({"reformed"}));
}

TEST_F(HymnDownloadTest, NothingWithoutABackendARowOrARecordingAndFailedFilesLeftOut)
{
    // A build whose backend address still holds the placeholder has no backend.
    SupabaseClient::Deps placeholderDeps;
    // The address still leads to the emulator, so a request sent in spite of the placeholder would
    // show up in the count below.
    placeholderDeps.config = BackendConfig{emulator.baseUrl() + QStringLiteral("/YOUR_PROJECT"), emulator.publishableKey()};
    placeholderDeps.scheduler = &scheduler;
    placeholderDeps.clock = &clock;
    placeholderDeps.secrets = &secrets;
    SupabaseClient placeholder(placeholderDeps);
    HymnDownloadService offline(HymnDownloadDeps{BackendReader{&placeholder, &scheduler}, &downloads, {}});
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(offline.download(QStringLiteral("h1"), 1, {})), std::nullopt) << "no backend";
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET")), 0);
    HymnDownloadService downloader = service();
    EXPECT_EQ(download(downloader, QStringLiteral("missing")), std::nullopt) << "no row";
    // Limited to one failure, so only the next catalogue read is hit and later downloads find the
    // row again.
    emulator.injectFault(
        Json{{"match", {{"path_re", "^/rest/v1/hymn_catalog"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    EXPECT_EQ(download(downloader, QStringLiteral("h1")), std::nullopt) << "the read failed";

    // A recording whose request fails is left out; the others still make the download.
    emulator.injectFault(Json{{"match", {{"path_re", "piano\\.mp3$"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The drawing fails once and answers on its second try; the map fails both.
    emulator.injectFault(Json{{"match", {{"path_re", "score\\.svg$"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 503}}}});
    emulator.injectFault(Json{{"match", {{"path_re", "score\\.map\\.json$"}}}, {"action", {{"type", "status"}, {"status", 404}}}});
    // No download since the log was cleared got past the catalogue row, so the storage counts
    // below belong to this one alone.
    const std::optional<DownloadedHymn> partial = download(downloader, QStringLiteral("h1"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->instruments.labels(), QStringList({"Organ"}));
    EXPECT_FALSE(QFile::exists(folder(QStringLiteral("h1")) + QStringLiteral("/piano.mp3")));
    EXPECT_EQ(partial->scoreSvgPath, folder(QStringLiteral("h1")) + QStringLiteral("/score.svg")) << "its second try answered";
    EXPECT_EQ(partial->scoreMapPath, std::nullopt);
    EXPECT_EQ(requestsFor(QStringLiteral("h1/piano.mp3")), 1) << "audio is tried once";
    EXPECT_EQ(requestsFor(QStringLiteral("h1/score.map.json")), 2) << "scores twice";
    emulator.clearFaults();

    // No recording obtained: nothing is recorded, and the files written stay.
    emulator.injectFault(Json{{"match", {{"path_re", "\\.mp3$"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The row borrows h1's files, but they are saved under h2's own folder. The recording fails
    // while the drawing succeeds, which shows that a score alone does not make a download.
    seedRow(Json{{"id", "h2"}, {"audio_url_piano", ss(url("h1/piano.mp3"))}, {"score_svg_url", ss(url("h1/score.svg"))}});
    EXPECT_EQ(download(downloader, QStringLiteral("h2")), std::nullopt);
    EXPECT_FALSE(downloads.isDownloaded(QStringLiteral("h2")));
    EXPECT_TRUE(QFile::exists(folder(QStringLiteral("h2")) + QStringLiteral("/score.svg")));
    // The folder is made before it is known whether there is anything to put in it.
    seedRow(Json{{"id", "h3"}, {"audio_url_piano", ""}});
    EXPECT_EQ(download(downloader, QStringLiteral("h3")), std::nullopt) << "no recording offered";
    EXPECT_TRUE(QDir(folder(QStringLiteral("h3"))).exists()) << "its folder stays, empty";
}

TEST_F(HymnDownloadTest, RemovalScoresIntoADownloadAndIdsThatAreNotPlainFolderNames)
{
    HymnDownloadService downloader = service();
    ASSERT_TRUE(download(downloader, QStringLiteral("h1")));
    ASSERT_TRUE(QDir(folder(QStringLiteral("h1"))).exists());
    runTask(downloader.remove(QStringLiteral("h1")));
    EXPECT_FALSE(QDir(folder(QStringLiteral("h1"))).exists()) << "the folder with everything in it";
    EXPECT_FALSE(downloads.isDownloaded(QStringLiteral("h1")));

    // Put straight into the store, so there is an entry with no folder behind it. Removal must not
    // depend on finding the folder.
    DownloadedHymn folderless;
    folderless.id = QStringLiteral("gone");
    runTask(downloads.put(folderless));
    runTask(downloader.remove(QStringLiteral("gone")));
    EXPECT_FALSE(downloads.isDownloaded(QStringLiteral("gone"))) << "a hymn without a folder loses its entry";

    // A score saved into a download adds its bytes once, when the record had none.
    runTask(downloads.put(folderless));
    runTask(downloader.saveScore(QStringLiteral("gone"), QStringLiteral("<svg/>"), QStringLiteral("{}")));
    const std::optional<DownloadedHymn> scored = downloads.entryFor(QStringLiteral("gone"));
    ASSERT_TRUE(scored && scored->scoreSvgPath && scored->scoreMapPath);
    EXPECT_EQ(hymnDownloadFileBytes(*scored->scoreSvgPath), "<svg/>");
    // Six bytes of drawing and two of map.
    EXPECT_EQ(scored->sizeBytes, 8);
    // The new drawing is 12 bytes long, but the size stays at 8: bytes are added only when the
    // record had no path for that score, not measured again on replacement.
    runTask(downloader.saveScore(QStringLiteral("gone"), QStringLiteral("<svg>2</svg>"), QStringLiteral("{}")));
    EXPECT_EQ(downloads.entryFor(QStringLiteral("gone"))->sizeBytes, 8) << "replaced files were counted already";

    runTask(downloader.saveScore(QStringLiteral("never"), QStringLiteral("<svg/>"), QStringLiteral("{}")));
    EXPECT_FALSE(QDir(folder(QStringLiteral("never"))).exists()) << "a hymn that is not downloaded: nothing written";
    EXPECT_FALSE(downloads.isDownloaded(QStringLiteral("never")));

    // An id that climbs out of "hymn_downloads" never names a folder.
    const QString outside = AppPaths::documents() + QStringLiteral("/x");
    ASSERT_TRUE(QDir().mkpath(outside));
    QFile kept(outside + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("mine");
    kept.close();
    const QString climbing = QStringLiteral("../x");
    // The row exists and offers a recording, so the refusal can only come from the id.
    seedRow(Json{{"id", ss(climbing)}, {"audio_url_piano", ss(url("h1/piano.mp3"))}});
    emulator.clearRequestLog();
    EXPECT_EQ(download(downloader, climbing), std::nullopt);
    EXPECT_EQ(emulator.requestCount(QStringLiteral("GET")), 0) << "refused before any request";
    // Without an entry, saving a score would stop because the hymn is not downloaded. With one in
    // the store, the id itself has to be what stops the write and the folder's deletion.
    DownloadedHymn stray;
    stray.id = climbing;
    runTask(downloads.put(stray));
    runTask(downloader.saveScore(climbing, QStringLiteral("<svg/>"), QStringLiteral("{}")));
    EXPECT_FALSE(QFile::exists(outside + QStringLiteral("/score.svg")));
    // The id gives no folder to delete, yet the entry must still go, or it could not be cleared
    // from the store.
    runTask(downloader.remove(climbing));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt"))) << "only the store entry goes";
    EXPECT_FALSE(downloads.isDownloaded(climbing));
}

TEST_F(HymnDownloadTest, AWriteInterruptedAfterItsSideFileLeavesNothingAtTheFilesName)
{
    // As a crash or a full disk would, between the side file and the rename.
    HymnDownloadService interrupted = service([](const QString &) { throw StateError(QStringLiteral("disk full")); });
    EXPECT_EQ(download(interrupted, QStringLiteral("h1")), std::nullopt);
    // Looks only at files, because the hymn's folder itself may remain.
    EXPECT_EQ(QDir(folder(QStringLiteral("h1"))).entryList(QDir::Files), QStringList()) << "neither the files nor their side files";
    EXPECT_FALSE(downloads.isDownloaded(QStringLiteral("h1")));

    // So the next download fetches the recordings again instead of keeping a cut one.
    emulator.clearRequestLog();
    HymnDownloadService downloader = service();
    const std::optional<DownloadedHymn> hymn = download(downloader, QStringLiteral("h1"));
    ASSERT_TRUE(hymn);
    // One request shows that nothing from the interrupted attempt was taken for a finished
    // recording.
    EXPECT_EQ(requestsFor(QStringLiteral("h1/piano.mp3")), 1);
    EXPECT_EQ(hymnDownloadFileBytes(folder(QStringLiteral("h1")) + QStringLiteral("/piano.mp3")), bytesOf("piano.mp3"));
}

// These names decide whether a recording is found on disk again. Changing one would make existing
// downloads fetch that recording anew and leave the old file beside it.
TEST(HymnDownloadService, InstrumentFileNames)
{
    QStringList names;
    for (const HymnInstrumentColumn &column : hymnInstrumentColumns()) {
        names.append(HymnDownloadService::instrumentFileName(column.label));
    }
    EXPECT_EQ(names, QStringList({"acappella.mp3", "piano.mp3", "piano-choir.mp3", "organ.mp3", "organ-choir.mp3"}));
}
