// Confession narration against the test's backend: which wording is fetched, what a failed
// file leaves, files already on the device, the playback queue, deletion, and ids that
// cannot name a file.

#include "features/confessions/application/confession_audio_download_service.h"

#include "services/confessions/downloaded_confession_audio_store.h"

#include "backend_test_fixture.h"
#include "services/network/app_network_access.h"
#include "services/preferences/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using TestSupport::runTask;

namespace {

// Both halves of the checks rest on this prefix: request counts match paths that begin with it,
// and cutting its length off a logged path leaves the object's path inside the bucket, such as
// "both/modern/s1.mp3".
const QString kAudioPublicPrefix = QStringLiteral("/storage/v1/object/public/confession-audio/");

// The folder is taken by value so that the coroutine frame owns its copy. A reference could dangle
// once the task is suspended and the caller's string is gone.
Task<std::optional<QString>> audioDocumentsAt(QString folder)
{
    co_return folder;
}

// One chapter of sections; a section with a modern text has one.
ConfessionDocument audioDocument(const QString &id, const QList<std::pair<QString, bool>> &sections)
{
    ConfessionChapter chapter;
    chapter.number = 1;
    for (const auto &[sectionId, modern] : sections) {
        ConfessionSection section;
        section.id = sectionId;
        section.chapter = 1;
        section.text = QStringLiteral("Text of ") + sectionId;
        // Without the flag modernText is left unset, and that absence is what makes a document
        // count as having originals only.
        if (modern) {
            section.modernText = QStringLiteral("Modern text of ") + sectionId;
        }
        chapter.sections.append(section);
    }
    ConfessionDocument document;
    document.meta.id = id;
    document.meta.title = QStringLiteral("Title of ") + id;
    document.chapters = {chapter};
    return document;
}

// Member order matters here: prefs comes before the store that points at it, and the service comes
// last so that it is destroyed first, while the store it was given still exists.
class ConfessionAudioDownloadTest : public BackendTest
{
protected:
    ConfessionAudioDownloadTest()
        : documents(paths.root() + QStringLiteral("/documents"))
    {
        // The client has to exist before the service, because the service receives only a raw
        // pointer to it.
        client = makeClient(secrets);
        service = makeService(client.get());
    }

    // Ownership of the backend stays with the caller, which must keep it alive as long as the
    // returned service. Services made here share the fixture's one store, so a record written
    // through one is visible to another.
    std::unique_ptr<ConfessionAudioDownloadService> makeService(SupabaseClient *backend)
    {
        ConfessionAudioDownloadDeps deps;
        deps.store = &store;
        deps.backend = BackendReader{backend};
        // The lambda keeps its own copy of the folder name and hands out a fresh task on each
        // call; it is not a coroutine itself, so no coroutine depends on the lifetime of its
        // captures.
        deps.documentsDir = [folder = documents] { return audioDocumentsAt(folder); };
        return std::make_unique<ConfessionAudioDownloadService>(deps);
    }

    // The object's bytes: its path, repeated `times` times.
    QByteArray put(const QString &path, int times = 1)
    {
        // Deriving the bytes from the path makes the length predictable: "doc/s1.mp3" has 10
        // characters, so with times = 5 the object is 50 bytes long. Summed sizes can then be
        // compared with a record exactly.
        const QByteArray bytes = path.toUtf8().repeated(times);
        emulator.putObject(QStringLiteral("confession-audio"), path, bytes, "audio/mpeg");
        return bytes;
    }

    // Spells out the layout on disk that the service must keep: a folder per document id, the
    // originals directly in it and the modern files in its "modern" subfolder.
    QString file(const QString &relative) const { return documents + QStringLiteral("/confession_audio_downloads/") + relative; }
    // Counts only requests for narration objects, and starts again from zero after
    // clearRequestLog, so a test clears the log before each run it wants to count alone.
    int gets() const { return emulator.requestCount(QStringLiteral("GET"), kAudioPublicPrefix); }
    int heads() const { return emulator.requestCount(QStringLiteral("HEAD"), kAudioPublicPrefix); }

    // The 777 comes back as the last field of the record, which lets a test compare whole records.
    // The progress list is captured as a pointer and may be null, in which case the shares are
    // dropped.
    std::optional<DownloadedConfessionAudio> download(const ConfessionDocument &document, QList<double> *progress = nullptr)
    {
        return runTask(service->download(document, 777, [progress](double share) {
            if (progress) {
                progress->append(share);
            }
        }));
    }

    QString documents;
    MemoryPreferenceStore prefs;
    DownloadedConfessionAudioStore store{&prefs};
    std::unique_ptr<ConfessionAudioDownloadService> service;
};

TEST_F(ConfessionAudioDownloadTest, TheModernWordingIsFetchedOnlyWhenADocumentHasItAndItsFirstObjectExists)
{
    // No modern text anywhere: originals only, and no probe.
    const ConfessionDocument plain = audioDocument(QStringLiteral("plain"), {{"s1", false}, {"s2", false}, {"s3", false}});
    qint64 size = 0;
    for (const QString path : {"plain/s1.mp3", "plain/s2.mp3", "plain/s3.mp3"}) {
        size += put(path).size();
    }
    // A modern object is on offer although no section has a modern text, so the document alone
    // must rule the modern wording out, before the backend is asked.
    put(QStringLiteral("plain/modern/s1.mp3"));
    QList<double> progress;
    const std::optional<DownloadedConfessionAudio> record = download(plain, &progress);
    ASSERT_TRUE(record);
    // The size is the sum over the three files: each path has 12 characters, so 36 bytes.
    EXPECT_EQ(*record, (DownloadedConfessionAudio{"plain", "Title of plain", false, size, 777}));
    EXPECT_EQ(store.entryFor(QStringLiteral("plain")), record);
    // The doubles are compared exactly, so a share has to be the finished count divided by the
    // total, not a sum of thirds.
    EXPECT_EQ(progress, (QList<double>{1.0 / 3, 2.0 / 3, 1.0}));
    EXPECT_EQ(heads(), 0);
    EXPECT_EQ(gets(), 3);
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("plain/s2.mp3"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("plain/modern"))));

    // Modern texts, but the first section's modern object is missing: originals only.
    emulator.clearRequestLog();
    // Only s2 has a modern object. The single HEAD goes to the first section's modern file and
    // settles the wording for the whole document, so s2's modern file is not fetched even though
    // it exists.
    const ConfessionDocument unrecorded = audioDocument(QStringLiteral("unrecorded"), {{"s1", true}, {"s2", true}});
    put(QStringLiteral("unrecorded/s1.mp3"));
    put(QStringLiteral("unrecorded/s2.mp3"));
    put(QStringLiteral("unrecorded/modern/s2.mp3"));
    ASSERT_TRUE(download(unrecorded));
    EXPECT_FALSE(store.entryFor(QStringLiteral("unrecorded"))->hasModern);
    EXPECT_EQ(heads(), 1);
    EXPECT_EQ(gets(), 2);

    // Both wordings, each section's original before its modern file.
    emulator.clearRequestLog();
    // s2 has no modern text, yet its modern file is expected too: one modern text and a successful
    // probe switch the whole document to both wordings, giving 2 sections x 2 wordings = 4 files.
    const ConfessionDocument both = audioDocument(QStringLiteral("both"), {{"s1", true}, {"s2", false}});
    size = 0;
    // The paths have 11, 18, 11 and 18 characters and are repeated three times, so the record must
    // show 58 x 3 = 174 bytes.
    for (const QString path : {"both/s1.mp3", "both/modern/s1.mp3", "both/s2.mp3", "both/modern/s2.mp3"}) {
        size += put(path, 3).size();
    }
    progress.clear();
    ASSERT_TRUE(download(both, &progress));
    EXPECT_EQ(*store.entryFor(QStringLiteral("both")), (DownloadedConfessionAudio{"both", "Title of both", true, size, 777}));
    EXPECT_EQ(progress.size(), 4);
    QStringList fetched;
    // The request log keeps the order of arrival, so comparing it as a list checks the order of
    // the fetches and not just their number.
    for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("GET"), kAudioPublicPrefix)) {
        fetched << request.path.mid(kAudioPublicPrefix.size());
    }
    EXPECT_EQ(fetched, QStringList({"both/s1.mp3", "both/modern/s1.mp3", "both/s2.mp3", "both/modern/s2.mp3"}));
}

TEST_F(ConfessionAudioDownloadTest, AFailedFileRecordsNothingAndTheNextRunFetchesOnlyWhatIsMissing)
{
    const ConfessionDocument document = audioDocument(QStringLiteral("doc"), {{"s1", false}, {"s2", false}, {"s3", false}});
    // The two intact files are 50 and 20 bytes, so size holds 70 until the second run adds the
    // file that failed.
    qint64 size = put(QStringLiteral("doc/s1.mp3"), 5).size() + put(QStringLiteral("doc/s3.mp3"), 2).size();
    // The second file is cut off halfway: nothing may stand at its path.
    const QByteArray second = QByteArray("doc/s2.mp3").repeated(50);
    emulator.putObject(QStringLiteral("confession-audio"), QStringLiteral("doc/s2.mp3"), second);
    // The connection drops after 100 of the 500 bytes. With "times" at 1 the fault is used up by
    // the first run, so the second run can get the whole file.
    emulator.injectFault(
        Json::parse(R"({"match":{"method":"GET","path_re":"doc/s2\\.mp3"},"times":1,"action":{"type":"drop_after_bytes","bytes":100}})"));

    QList<double> progress;
    // One failed file makes the whole result empty, but the loop does not stop there: s3 is still
    // fetched and kept for the next run.
    EXPECT_FALSE(download(document, &progress));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("doc")));
    EXPECT_EQ(progress, (QList<double>{1.0 / 3, 2.0 / 3, 1.0})) << "a failed file still counts as done";
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("doc/s2.mp3"))));
    // Comparing the full listing also shows that no partial download is left in the folder under a
    // different name.
    EXPECT_TRUE(QDir(file(QStringLiteral("doc"))).entryList(QDir::Files) == QStringList({"s1.mp3", "s3.mp3"}));

    emulator.clearRequestLog();
    // 70 bytes already on disk plus the 500 fetched now make 570.
    size += second.size();
    const std::optional<DownloadedConfessionAudio> record = download(document);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->sizeBytes, size) << "files already there count with their lengths";
    // The one GET is for s2; s1 and s3 are taken from disk without asking the backend for them
    // again.
    EXPECT_EQ(gets(), 1);

    // A status other than 200 is a failure too.
    const ConfessionDocument missing = audioDocument(QStringLiteral("missing"), {{"s1", false}});
    // No object was stored for this document, so the GET is answered with an error status, and
    // neither a record nor a file may come of it.
    EXPECT_FALSE(download(missing));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("missing/s1.mp3"))));
}

TEST_F(ConfessionAudioDownloadTest, WithEveryFileOnDiskNothingIsFetchedAndTheSizesAreSummed)
{
    const ConfessionDocument document = audioDocument(QStringLiteral("doc"), {{"s1", true}, {"s2", true}});
    // This object is there only to let the modern probe succeed. The other three files do not
    // exist on the backend, so a needless GET for one of them would fail the download.
    put(QStringLiteral("doc/modern/s1.mp3"));
    // mkpath creates the missing parents as well, so the "doc" folder for the originals comes with
    // it.
    QDir().mkpath(file(QStringLiteral("doc/modern")));
    qint64 size = 0;
    for (const QString path : {"doc/s1.mp3", "doc/s2.mp3", "doc/modern/s1.mp3", "doc/modern/s2.mp3"}) {
        // The file object goes out of scope at the end of each pass, which flushes and closes it.
        // The lengths are therefore complete on disk before the download reads them.
        QFile out(file(path));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Seven times the path length differs from what put would store, so the sum (54 characters
        // x 7 = 378 bytes) can only come from the files on disk.
        size += out.write(QByteArray(int(path.size()) * 7, 'x'));
    }
    const std::optional<DownloadedConfessionAudio> record = download(document);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->sizeBytes, size);
    EXPECT_TRUE(record->hasModern);
    EXPECT_EQ(gets(), 0);
    // The probe still runs when every file is present, because the list of files to look for
    // depends on whether the modern wording exists.
    EXPECT_EQ(heads(), 1);
}

TEST_F(ConfessionAudioDownloadTest, TheQueueTakesDownloadedFilesOnlyForARecordedDocumentAndProbesOnlyWhenItMust)
{
    const ConfessionDocument document = audioDocument(QStringLiteral("doc"), {{"s1", true}, {"s2", true}});
    const QString base = emulator.baseUrl() + kAudioPublicPrefix;
    QDir().mkpath(file(QStringLiteral("doc/modern")));
    QFile on(file(QStringLiteral("doc/modern/s1.mp3")));
    ASSERT_TRUE(on.open(QIODevice::WriteOnly));
    on.write("mp3");
    // Closing flushes the three bytes now; the file object itself lives until the end of the test.
    on.close();

    // Files on disk without a record are not a download.
    ConfessionAudioQueue queue = runTask(service->resolveQueue(document, false));
    EXPECT_EQ(queue, (ConfessionAudioQueue{false, {base + "doc/s1.mp3", base + "doc/s2.mp3"}}));
    EXPECT_EQ(heads(), 0) << "the original wording needs no probe";

    // There is still no record, so the modern wording has to be probed. Nothing was stored on the
    // backend, and the queue falls back to the originals and reports modern as false.
    queue = runTask(service->resolveQueue(document, true));
    EXPECT_EQ(queue, (ConfessionAudioQueue{false, {base + "doc/s1.mp3", base + "doc/s2.mp3"}})) << "no modern object";
    EXPECT_EQ(heads(), 1);

    // The record is written straight to the store, without a download, so that it claims modern
    // files while s2's is absent from disk.
    runTask(store.put(DownloadedConfessionAudio{"doc", "Title", true, 3, 1}));
    emulator.clearRequestLog();
    queue = runTask(service->resolveQueue(document, true));
    // Each section is resolved on its own: s1 plays from its file, s2 from its address, and one
    // queue may mix the two.
    EXPECT_EQ(queue, (ConfessionAudioQueue{true, {file(QStringLiteral("doc/modern/s1.mp3")), base + "doc/modern/s2.mp3"}}));
    EXPECT_TRUE(emulator.requestLog().isEmpty()) << "the record says the modern files came";
    EXPECT_EQ(
        runTask(service->localPathIfExists(QStringLiteral("doc"), QStringLiteral("s1"), true)), file(QStringLiteral("doc/modern/s1.mp3")));
    // The lookup goes by the wording asked for. Only the modern s1 is on disk, so the original
    // gives nothing instead of the modern file.
    EXPECT_EQ(runTask(service->localPathIfExists(QStringLiteral("doc"), QStringLiteral("s1"), false)), std::nullopt);
}

TEST_F(ConfessionAudioDownloadTest, DeletingRemovesTheFolderAndTheRecordEvenWithNothingOnDisk)
{
    // This record has no folder behind it, so the deletion must go on to drop the record when
    // there is nothing to remove on disk.
    runTask(store.put(DownloadedConfessionAudio{"gone", "Gone", false, 3, 1}));
    runTask(service->deleteDownload(QStringLiteral("gone")));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("gone")));

    const ConfessionDocument document = audioDocument(QStringLiteral("doc"), {{"s1", true}});
    put(QStringLiteral("doc/s1.mp3"));
    put(QStringLiteral("doc/modern/s1.mp3"));
    ASSERT_TRUE(download(document));
    // A sibling folder stands in for another document's download: the deletion may take only the
    // folder of the id it is given.
    QDir().mkpath(file(QStringLiteral("other")));
    runTask(service->deleteDownload(QStringLiteral("doc")));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("doc"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("other"))));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("doc")));
}

TEST_F(ConfessionAudioDownloadTest, IdsThatAreNoPlainNameAreRefusedAndNameNoOtherObject)
{
    // Joined as it stands, the id ".." would name the documents folder, which holds this one. That
    // the folder is still there after the loop shows that no deletion climbed upwards.
    QDir().mkpath(file(QStringLiteral("victim")));
    const QString base = emulator.baseUrl() + kAudioPublicPrefix;
    for (const auto &[documentId, sectionId] :
        std::vector<std::pair<QString, QString>>{{"../victim", "s1"}, {"..", "s1"}, {"doc", "../../s1"}, {"doc", "a/b"}, {"doc", ".."}}) {
        SCOPED_TRACE((documentId + QLatin1Char(' ') + sectionId).toStdString());
        const ConfessionDocument document = audioDocument(documentId, {{sectionId, false}});
        // The record is set first because the queue looks for local files only when a document is
        // recorded. Without it the check for a local path would pass without testing anything.
        runTask(store.put(DownloadedConfessionAudio{documentId, "Title", false, 1, 1}));
        EXPECT_FALSE(download(document));
        const ConfessionAudioQueue queue = runTask(service->resolveQueue(document, false));
        // The queue keeps one entry per section even when the id is refused, so positions in the
        // queue still match the sections.
        ASSERT_EQ(queue.urls.size(), 1);
        EXPECT_FALSE(queue.urls.first().startsWith(documents)) << "no local path";
        runTask(service->deleteDownload(documentId));
        // The record goes away although the id yields no folder to delete.
        EXPECT_FALSE(store.isDownloaded(documentId));
    }
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("victim"))));
    EXPECT_TRUE(emulator.requestLog().isEmpty());
    // In a section id the slash is escaped to %2F and so stays within one path segment. Escaping
    // does not change dots, so an id of ".." gets an empty address instead.
    EXPECT_EQ(service->objectUrl(QStringLiteral("doc"), QStringLiteral("a/b"), false).toString(), base + "doc/a%2Fb.mp3");
    EXPECT_TRUE(service->objectUrl(QStringLiteral(".."), QStringLiteral("s1"), false).isEmpty());
}

TEST_F(ConfessionAudioDownloadTest, WithoutABackendOrSectionsNothingIsDownloaded)
{
    SupabaseClient::Deps deps;
    deps.secrets = &secrets;
    deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    // Declared before the service that points at it, so it is destroyed after it.
    SupabaseClient nowhere(deps);
    auto offline = makeService(&nowhere);
    // Has to be in place before the first call, since it reports what is sent or refused while it
    // exists.
    ScopedNetworkRequestLog requests;
    const ConfessionDocument document = audioDocument(QStringLiteral("doc"), {{"s1", true}});
    put(QStringLiteral("doc/s1.mp3"));
    // The object is available on the emulator, so the empty result comes from the unconfigured
    // client and not from a missing file.
    EXPECT_FALSE(runTask(offline->download(document, 1, {})));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("doc"))));
    EXPECT_FALSE(runTask(offline->resolveQueue(document, true)).modern);
    EXPECT_TRUE(requests.sent().isEmpty());
    EXPECT_TRUE(requests.refused().isEmpty()) << "not even asked for the placeholder's address";

    // A document without sections counts as a failure, not as a finished download of 0 bytes, and
    // is turned down before a request is made.
    EXPECT_FALSE(download(audioDocument(QStringLiteral("empty"), {})));
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

} // namespace
