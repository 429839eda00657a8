// Letter narration against the test's backend: clip naming, what a failed clip leaves,
// clips already on the device, two downloads of one body at once, the playback queue,
// deletion, and ids that cannot name a file.

#include "features/letters/application/letter_audio_download_service.h"

#include "backend_test_fixture.h"
#include "services/preferences/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

using TestSupport::runTask;

namespace {

const QString kLetterAudioPublicPrefix = QStringLiteral("/storage/v1/object/public/letter-audio/");

Task<std::optional<QString>> letterAudioDocumentsAt(QString folder)
{
    co_return folder;
}

// Sections s1, s2, … holding the given numbers of paragraphs.
LetterBody letterAudioBody(const QString &id, const QList<int> &paragraphs)
{
    LetterBody body;
    body.id = id;
    body.title = QStringLiteral("Title of ") + id;
    body.author = QStringLiteral("Polycarp");
    for (int i = 0; i < paragraphs.size(); ++i) {
        LetterSection section;
        section.id = QStringLiteral("s%1").arg(i + 1);
        for (int n = 0; n < paragraphs[i]; ++n) {
            section.paragraphs.append(QStringLiteral("Paragraph %1").arg(n + 1));
        }
        body.sections.append(section);
    }
    return body;
}

using MaybeAudio = std::optional<DownloadedLetterAudio>;

Task<std::pair<MaybeAudio, MaybeAudio>> letterAudioBoth(Task<MaybeAudio> first, Task<MaybeAudio> second)
{
    MaybeAudio a = co_await first;
    MaybeAudio b = co_await second;
    co_return std::pair<MaybeAudio, MaybeAudio>{a, b};
}

class LetterAudioDownloadTest : public BackendTest
{
protected:
    LetterAudioDownloadTest()
        : documents(paths.root() + QStringLiteral("/documents"))
    {
        client = makeClient(secrets);
        service = makeService(client.get());
    }

    std::unique_ptr<LetterAudioDownloadService> makeService(SupabaseClient *backend)
    {
        LetterAudioDownloadDeps deps;
        deps.store = &store;
        deps.backend = BackendReader{backend};
        deps.documentsDir = [folder = documents] { return letterAudioDocumentsAt(folder); };
        return std::make_unique<LetterAudioDownloadService>(deps);
    }

    // Every clip of the body in the bucket, each of its path's bytes; answers their sum.
    qint64 putClips(const LetterBody &body, const QString &except = {})
    {
        qint64 size = 0;
        for (const _Clip &clip : LetterAudioDownloadService::clipsOf(body)) {
            if (clip.path != except) {
                emulator.putObject(QStringLiteral("letter-audio"), clip.path, clip.path.toUtf8(), "audio/mpeg");
                size += clip.path.toUtf8().size();
            }
        }
        return size;
    }

    QString file(const QString &relative) const { return documents + QStringLiteral("/letter_audio_downloads/") + relative; }
    int gets() const { return emulator.requestCount(QStringLiteral("GET"), kLetterAudioPublicPrefix); }
    QStringList filesOf(const QString &bodyId) const { return QDir(file(bodyId)).entryList(QDir::Files, QDir::Name); }

    QString documents;
    MemoryPreferenceStore prefs;
    DownloadedLetterAudioStore store{&prefs};
    std::unique_ptr<LetterAudioDownloadService> service;
};

TEST(LetterAudioClips, FollowSectionsAndNumberEachSectionsParagraphsFromOne)
{
    const LetterBody body = letterAudioBody(QStringLiteral("B"), {3, 0, 2});
    QStringList paths;
    QStringList files;
    for (const _Clip &clip : LetterAudioDownloadService::clipsOf(body)) {
        paths << clip.path;
        files << clip.file();
    }
    EXPECT_EQ(paths, QStringList({"B/s1.1.mp3", "B/s1.2.mp3", "B/s1.3.mp3", "B/s3.1.mp3", "B/s3.2.mp3"}));
    EXPECT_EQ(files, QStringList({"s1.1.mp3", "s1.2.mp3", "s1.3.mp3", "s3.1.mp3", "s3.2.mp3"}));
}

TEST_F(LetterAudioDownloadTest, AFailedClipRecordsNothingAndTheNextAttemptFetchesOnlyIt)
{
    const LetterBody body = letterAudioBody(QStringLiteral("polycarp"), {4, 6});
    putClips(body, QStringLiteral("polycarp/s2.3.mp3"));
    QList<double> progress;
    EXPECT_FALSE(runTask(service->download(body, 100, [&progress](double share) { progress.append(share); })));
    EXPECT_EQ(filesOf(QStringLiteral("polycarp")).size(), 9);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("polycarp/s2.3.mp3"))));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("polycarp")));
    // Every clip counts, failed or not, one step at a time.
    ASSERT_EQ(progress.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_DOUBLE_EQ(progress[i], (i + 1) / 10.0);
    }

    // A clip left empty is fetched again too.
    QFile empty(file(QStringLiteral("polycarp/s1.2.mp3")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    const qint64 size = putClips(body);
    emulator.clearRequestLog();
    const std::optional<DownloadedLetterAudio> record = runTask(service->download(body, 200));
    EXPECT_EQ(gets(), 2);
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, (DownloadedLetterAudio{"polycarp", 10, size, 200}));
    EXPECT_EQ(store.entryFor(QStringLiteral("polycarp")), record);

    // Complete: nothing fetched, the record replaced with the sizes on disk and the new time.
    QFile grown(file(QStringLiteral("polycarp/s1.1.mp3")));
    ASSERT_TRUE(grown.open(QIODevice::Append));
    grown.write("more");
    grown.close();
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(service->download(body)), (DownloadedLetterAudio{"polycarp", 10, size + 4, 0}));
    EXPECT_EQ(gets(), 0);
    EXPECT_EQ(store.count(), 1);
}

TEST_F(LetterAudioDownloadTest, TwoDownloadsOfOneBodyAtOnceFetchEachClipOnce)
{
    const LetterBody body = letterAudioBody(QStringLiteral("ignatius"), {5, 3});
    putClips(body);
    QList<double> first;
    auto a = service->download(body, 1, [&first](double share) { first.append(share); });
    auto b = service->download(body, 2);
    const auto [one, two] = runTask(letterAudioBoth(std::move(a), std::move(b)));
    ASSERT_TRUE(one);
    EXPECT_EQ(one, two) << "the second call got the first's result";
    EXPECT_EQ(gets(), 8);
    EXPECT_EQ(first.size(), 8);

    // Once it ended, a later call runs again (and fetches nothing).
    EXPECT_EQ(runTask(service->download(body, 3))->downloadedAtMs, 3);
    EXPECT_EQ(gets(), 8);
}

TEST_F(LetterAudioDownloadTest, TheQueueUsesFilesOnlyOfARecordedNarrationWhoseFilesAreThere)
{
    const LetterBody body = letterAudioBody(QStringLiteral("clement"), {2, 1});
    putClips(body);
    const QString base = emulator.baseUrl() + kLetterAudioPublicPrefix;
    const QStringList urls = {base + "clement/s1.1.mp3", base + "clement/s1.2.mp3", base + "clement/s2.1.mp3"};

    // Files from an attempt that was never recorded are not a download.
    QDir().mkpath(file(QStringLiteral("clement")));
    QFile stray(file(QStringLiteral("clement/s1.1.mp3")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("x");
    stray.close();
    EXPECT_EQ(runTask(service->resolveQueue(body)), urls);

    ASSERT_TRUE(runTask(service->download(body, 5)));
    EXPECT_EQ(
        runTask(service->resolveQueue(body)), QStringList({file("clement/s1.1.mp3"), file("clement/s1.2.mp3"), file("clement/s2.1.mp3")}));

    // Emptied behind the store's back: the addresses again.
    for (const QString &name : filesOf(QStringLiteral("clement"))) {
        QFile::remove(file(QStringLiteral("clement/") + name));
    }
    EXPECT_EQ(runTask(service->resolveQueue(body)), urls);
    EXPECT_TRUE(runTask(service->resolveQueue(letterAudioBody(QStringLiteral("none"), {0}))).isEmpty());

    // Deleting takes the folder and then the record.
    ASSERT_TRUE(runTask(service->download(body, 6)));
    runTask(service->deleteDownload(QStringLiteral("clement")));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("clement"))));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("clement")));

    // Neither folder nor record: nothing changes, nobody hears of it.
    QSignalSpy notified(&store, &DownloadedRecordsStore::changed);
    runTask(service->deleteDownload(QStringLiteral("clement")));
    EXPECT_EQ(notified.count(), 0);
}

TEST_F(LetterAudioDownloadTest, WithoutABackendParagraphsOrPlainIdsNothingIsWritten)
{
    SupabaseClient::Deps deps;
    deps.secrets = &secrets;
    deps.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    SupabaseClient nowhere(deps);
    const LetterBody body = letterAudioBody(QStringLiteral("doc"), {2});
    putClips(body);
    EXPECT_FALSE(runTask(makeService(&nowhere)->download(body)));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("doc"))));

    EXPECT_FALSE(runTask(service->download(letterAudioBody(QStringLiteral("silent"), {0, 0}))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("silent"))));
    EXPECT_EQ(gets(), 0);

    // A body or section id that is not one plain name names no folder and no file.
    QDir().mkpath(documents + QStringLiteral("/victim"));
    QFile victim(documents + QStringLiteral("/victim/keep.txt"));
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.close();
    LetterBody climbing = letterAudioBody(QStringLiteral("../victim"), {1});
    LetterBody sideways = letterAudioBody(QStringLiteral("fine"), {1});
    sideways.sections[0].id = QStringLiteral("../../victim/s");
    for (const LetterBody &unsafe : {climbing, sideways}) {
        EXPECT_FALSE(runTask(service->download(unsafe)));
    }
    EXPECT_FALSE(QFileInfo::exists(documents + QStringLiteral("/letter_audio_downloads")));
    runTask(store.put(DownloadedLetterAudio{"../victim", 1, 1, 1}));
    runTask(service->deleteDownload(QStringLiteral("../victim")));
    EXPECT_TRUE(QFileInfo::exists(documents + QStringLiteral("/victim/keep.txt")));
    EXPECT_FALSE(store.isDownloaded(QStringLiteral("../victim")));
    EXPECT_EQ(gets(), 0);
    // The queue of an unsafe body holds addresses, encoded segment by segment; one that would
    // climb out of the bucket has none.
    EXPECT_EQ(runTask(service->resolveQueue(sideways)), QStringList{QString()});
    LetterBody spaced = letterAudioBody(QStringLiteral("two words"), {1});
    EXPECT_EQ(runTask(service->resolveQueue(spaced)),
        QStringList{emulator.baseUrl() + kLetterAudioPublicPrefix + QStringLiteral("two%20words/s1.1.mp3")});
}

} // namespace
