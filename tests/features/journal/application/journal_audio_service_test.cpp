// Journal audio against the local backend: the upload into the user's own folder of the
// private bucket, the bucket's refusals, signed links with their cache and their expiry,
// playing a recording in the app-wide player, and the recorder the desktop lacks.

#include "features/journal/application/journal_audio_service.h"

#include "backend_test_fixture.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "test_support.h"
#include "utils/app_paths.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QCoroNetworkReply>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Runs JournalAudioService through the fixture's SupabaseClient against an emulator that records
// its requests, so the tests check both what a call answers and what was sent. Each coroutine is
// driven to its end by runTask before the next step starts. Two clocks are in play: the fixture's
// clock is handed to the service and decides when a cached link is renewed, while the emulator is
// advanced separately and decides when a link stops working. Links are fetched by a plain network
// manager beside the client, and recording goes to a fake recorder that only notes its calls.
struct JournalFetched
{
    int status = 0;
    QByteArray body;
};

// A link read as a player reads it: no key, no session.
Task<JournalFetched> journalFetchLink(QUrl link, QByteArray range = {})
{
    // Declared before the reply and so destroyed after it. The manager is the reply's parent, and
    // the reply must be deleted first or it would be deleted twice.
    QNetworkAccessManager network;
    QNetworkRequest request(link);
    if (!range.isEmpty()) {
        request.setRawHeader("Range", range);
    }
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    // An HTTP refusal doesn't throw here: the caller gets the status and body as they came.
    // Without any response the attribute is invalid and the status becomes 0.
    co_await qCoro(reply.get()).waitForFinished();
    co_return JournalFetched{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
}

// Answers the status carried by a BackendHttpError, or 0 when the task ends without one. An
// expected 403 therefore fails if the call unexpectedly succeeds, and an exception of another type
// passes through to the test.
int journalHttpStatusOf(Task<> task)
{
    try {
        runTask(std::move(task));
    } catch (const BackendHttpError &error) {
        return error.status();
    }
    return 0;
}

// Records nothing: it keeps the paths, the last settings and the number of cancels, so a test can
// tell which calls the service passed on and which it held back.
class RecordingJournalRecorder final : public JournalRecorder
{
public:
    Task<bool> hasPermission() override { co_return true; }
    Task<> start(JournalRecordingSettings settings, QString path) override
    {
        started.append(path);
        lastSettings = settings;
        recording = true;
        co_return;
    }
    Task<std::optional<QString>> stop() override
    {
        recording = false;
        // Answers the path of the latest start. The list is never cleared, so a stop after a
        // cancel would still name that path; nullopt means nothing was ever started.
        co_return started.isEmpty() ? std::nullopt : std::optional<QString>(started.last());
    }
    Task<> cancel() override
    {
        ++cancels;
        recording = false;
        co_return;
    }
    Task<bool> isRecording() override { co_return recording; }

    QStringList started;
    JournalRecordingSettings lastSettings;
    bool recording = false;
    int cancels = 0;
};

class JournalAudioServiceTest : public BackendTest
{
protected:
    JournalAudioServiceTest()
    {
        signInAsServiceClient();
        // The service gets plain pointers to the client and the clock. Both come from the base
        // class, whose members are destroyed after this class's own, so they outlive the service.
        audio = std::make_unique<JournalAudioService>(JournalAudioService::Deps{client.get(), &clock});
    }

    // Counts the requests for a signed link, refused ones included. An unchanged count is how the
    // tests tell a cached link from a newly signed one.
    int signings() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/storage/v1/object/sign/")); }

    // An uploaded recording with a fixed id, which the player test expects to find again in the
    // track's id.
    JournalEntry recordingEntry(const QString &path) const
    {
        JournalEntry entry;
        entry.id = QStringLiteral("journal-1767268800000001");
        entry.kind = JournalEntryKind::uploadAudio;
        entry.title = QStringLiteral("Sunday sermon");
        entry.sourceUrl = path;
        return entry;
    }

    std::unique_ptr<JournalAudioService> audio;
};

} // namespace

TEST_F(JournalAudioServiceTest, AnUploadGoesToTheUsersFolderAndASecondOneReplacesIt)
{
    const QString entryId = QStringLiteral("journal-1767268800000001");
    const QString path = runTask(audio->uploadAudioBytes(QByteArray("ID3first"), entryId));
    // The name is built from the user id, the entry id and a fixed extension. The same entry thus
    // maps to the same object each time, which is what lets the second upload replace the first.
    EXPECT_EQ(path, userId + QStringLiteral("/journal-1767268800000001.m4a"));
    EXPECT_EQ(runTask(audio->uploadAudioBytes(QByteArray("ID3second"), entryId)), path);

    const QList<EmuRequestRecord> uploads = emulator.requests(QStringLiteral("POST"), QStringLiteral("/storage/v1/object/journal-audio/"));
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_EQ(uploads[1].path, QStringLiteral("/storage/v1/object/journal-audio/") + path);
    EXPECT_EQ(uploads[1].header("Content-Type"), QByteArray("audio/mp4"));
    EXPECT_EQ(uploads[1].header("cache-control"), QByteArray("max-age=3600"));
    // This header permits the overwrite; without upsert the bucket answers 400 when the object
    // exists, as the next test shows.
    EXPECT_EQ(uploads[1].header("x-upsert"), QByteArray("true"));
    EXPECT_EQ(uploads[1].status, 200);
    EXPECT_EQ(runTask(client->downloadObject(JournalAudioService::kBucket, path)), QByteArray("ID3second"));

    // Ids that are not one plain segment never become a path.
    for (const QString &unsafe : {QStringLiteral("../journal-1"), QStringLiteral("journal-1/x"), QString()}) {
        EXPECT_THROW(runTask(audio->uploadAudioBytes(QByteArray("x"), unsafe)), ArgumentError) << unsafe.toStdString();
    }
    // Still the two uploads from above: the bad ids were refused before any request went out.
    EXPECT_EQ(emulator.requests(QStringLiteral("POST"), QStringLiteral("/storage/v1/object/journal-audio/")).size(), 2);

    // The service stays the same object, so it has to notice the missing session at the time of
    // the upload, not when it was built.
    runTask(client->signOut(SignOutScope::local));
    try {
        runTask(audio->uploadAudioBytes(QByteArray("x"), entryId));
        ADD_FAILURE() << "uploaded signed out";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Sign in to upload audio."));
    }
}

TEST_F(JournalAudioServiceTest, ThePrivateBucketRefusesAnotherUsersFolder)
{
    const QString path = runTask(audio->uploadAudioBytes(QByteArray("ID3mine"), QStringLiteral("journal-1")));
    MemorySecretStore otherSecrets;
    std::unique_ptr<SupabaseClient> other = makeClient(otherSecrets);
    const QString otherId = signIn(*other, QStringLiteral("other@example.com"));

    const QString bucket = JournalAudioService::kBucket;
    // The lambda drops the downloaded bytes, because journalHttpStatusOf takes a Task without a
    // result. Bucket and path are parameters, not captures, so the coroutine frame holds its own
    // copies instead of depending on the closure object.
    EXPECT_EQ(journalHttpStatusOf(
                  [](SupabaseClient &c, QString b, QString p) -> Task<> { co_await c.downloadObject(b, p); }(*other, bucket, path)),
        403);
    // Upsert is on here, so the refusal is about the folder and not about the object already being
    // there.
    EXPECT_EQ(
        journalHttpStatusOf(other->uploadObject(bucket, path, QByteArray("ID3theirs"), QStringLiteral("audio/mp4"), 3600, true)), 403);
    EXPECT_EQ(journalHttpStatusOf([](SupabaseClient &c, QString b, QString p) -> Task<> { co_await c.createSignedUrl(b, p, 60); }(
                                                                                  *other, bucket, path)),
        403);
    // Without upsert an object already there stays.
    EXPECT_EQ(
        journalHttpStatusOf(client->uploadObject(bucket, path, QByteArray("ID3again"), QStringLiteral("audio/mp4"), 3600, false)), 400);
    EXPECT_EQ(runTask(client->downloadObject(bucket, path)), QByteArray("ID3mine"));
    // Nor does the service sign a path outside the user's folder, a synced entry's included.
    EXPECT_THROW(runTask(audio->signedPlaybackUrl(otherId + QStringLiteral("/journal-1.m4a"))), ArgumentError);
    // The one request counted is the other client's refused one. The service threw before asking
    // the backend.
    EXPECT_EQ(signings(), 1);

    // Only its owner removes it; a path that climbs out of the bucket is never sent.
    EXPECT_EQ(runTask(other->removeObjects(bucket, {path})), QStringList());
    EXPECT_EQ(runTask(client->downloadObject(bucket, path)), QByteArray("ID3mine"));
    // Taken after the other client's removal, so the comparison below covers only the calls in the
    // loop.
    const int removals = emulator.requestCount(QStringLiteral("DELETE"), QStringLiteral("/storage/v1/object/"));
    for (const QString &unsafe : {QStringLiteral("../") + path, QString(), QStringLiteral("/")}) {
        // One bad path refuses the whole batch, the valid path beside it included, and nothing is
        // sent.
        EXPECT_THROW(runTask(client->removeObjects(bucket, {path, unsafe})), ArgumentError) << unsafe.toStdString();
    }
    EXPECT_EQ(emulator.requestCount(QStringLiteral("DELETE"), QStringLiteral("/storage/v1/object/")), removals);
    // A missing object is left out of the answer without an error: two paths are asked for and one
    // comes back.
    EXPECT_EQ(runTask(client->removeObjects(bucket, {path, path + QStringLiteral(".gone")})), QStringList{path});
    EXPECT_FALSE(emulator.object(bucket, path));
}

TEST_F(JournalAudioServiceTest, ASignedLinkIsCachedElevenHoursAndRefusedOnceExpired)
{
    const QString path = runTask(audio->uploadAudioBytes(QByteArray("ID3-0123456789"), QStringLiteral("journal-1")));
    const QUrl link = runTask(audio->signedPlaybackUrl(path));
    EXPECT_EQ(runTask(audio->signedPlaybackUrl(path)), link);
    EXPECT_EQ(signings(), 1);
    // 43200 seconds are 12 hours, one more than the link stays cached. A link handed out just
    // before the cache runs out, at 10 h 59 min, still works for over an hour.
    EXPECT_EQ(emulator.requests(QStringLiteral("POST"), QStringLiteral("/storage/v1/object/sign/")).first().bodyJson(),
        (Json{{"expiresIn", 43200}}));

    const JournalFetched whole = runTask(journalFetchLink(link));
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, QByteArray("ID3-0123456789"));
    // Both ends of the range count: in ID3-0123456789 the bytes 4 to 7 are 0123, and the partial
    // answer has status 206.
    const JournalFetched part = runTask(journalFetchLink(link, "bytes=4-7"));
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, QByteArray("0123"));

    // A link for another object, or a token changed by a character, reads nothing.
    QUrl forged = link;
    // Only the path changes; the token in the query is still the one signed for journal-1.
    forged.setPath(forged.path().replace(QStringLiteral("journal-1"), QStringLiteral("journal-2")));
    EXPECT_EQ(runTask(journalFetchLink(forged)).status, 400);

    clock.advance(10h + 59min);
    EXPECT_EQ(runTask(audio->signedPlaybackUrl(path)), link);
    EXPECT_EQ(signings(), 1);
    // This reaches exactly 11 hours, where the cached link is already too old and a second signing
    // follows. One minute earlier it was still reused.
    clock.advance(1min);
    const QUrl fresh = runTask(audio->signedPlaybackUrl(path));
    EXPECT_EQ(signings(), 2);
    EXPECT_EQ(runTask(journalFetchLink(fresh)).status, 200);

    // Moves the emulator's time, not the service's: 43201 seconds, one past the lifetime of the
    // fresh link.
    emulator.advanceClock(12h + 1s);
    EXPECT_EQ(runTask(journalFetchLink(fresh)).status, 400);
}

TEST_F(JournalAudioServiceTest, PlayingARecordingSeeksALoadedOneAndSignsANewOne)
{
    const QString path = runTask(audio->uploadAudioBytes(QByteArray("ID3"), QStringLiteral("journal-1767268800000001")));
    // The blanks around the path must not matter: the recording still has to be signed and played.
    const JournalEntry entry = recordingEntry(QStringLiteral("  ") + path + QStringLiteral(" "));
    HymnAudioPlaybackStore player;
    // Created before the first play, so that the lines logged while signing and loading are among
    // those searched at the end.
    LogCapture log;

    EXPECT_TRUE(runTask(playJournalRecording(player, entry, 75s, audio.get())));
    ASSERT_TRUE(player.currentTrack());
    EXPECT_EQ(player.currentTrack()->id, QStringLiteral("journal:journal-1767268800000001"));
    EXPECT_EQ(player.currentTrack()->kind, QStringLiteral("journal"));
    EXPECT_EQ(player.currentTrack()->author, QStringLiteral("Journal recording"));
    EXPECT_EQ(player.currentTrack()->title, QStringLiteral("Sunday sermon"));
    EXPECT_EQ(player.position(), 75s);
    EXPECT_EQ(signings(), 1);

    // Loaded and paused: a seek and play, without a link.
    player.pause();
    EXPECT_TRUE(runTask(playJournalRecording(player, entry, 12s, audio.get())));
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.position(), 12s);
    EXPECT_EQ(signings(), 1);

    JournalEntry video = entry;
    video.id = QStringLiteral("journal-2");
    video.kind = JournalEntryKind::youtube;
    video.sourceUrl = QStringLiteral("https://youtu.be/x");
    EXPECT_FALSE(runTask(playJournalRecording(player, video, 0s, audio.get())));
    JournalEntry foreign = entry;
    foreign.id = QStringLiteral("journal-3");
    // The folder isn't the user's own. signedPlaybackUrl throws for such a path, but playing
    // reports it as false, and the track loaded before stays in the player.
    foreign.sourceUrl = QStringLiteral("someone-else/journal-3.m4a");
    EXPECT_FALSE(runTask(playJournalRecording(player, foreign, 0s, audio.get())));
    EXPECT_EQ(player.currentTrack()->id, QStringLiteral("journal:journal-1767268800000001"));

    const QString token = player.currentTrack()->uri.section(QStringLiteral("token="), 1);
    // Must hold before the loop, since every line contains an empty string and the search would
    // prove nothing.
    ASSERT_FALSE(token.isEmpty());
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
    }
}

TEST_F(JournalAudioServiceTest, RecordingNeedsARecorderAndUsesTheTemporaryFolder)
{
    // Without a recorder only starting is an error. The permission is answered with false,
    // stopping gives nullopt and cancelling does nothing, so a page can call these without asking
    // first.
    EXPECT_FALSE(runTask(audio->hasPermission()));
    try {
        runTask(audio->startRecording(QStringLiteral("rec_1")));
        ADD_FAILURE() << "recorded without a recorder";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Recording isn't available here — try Upload Audio."));
    }
    EXPECT_EQ(runTask(audio->stopRecording()), std::nullopt);
    runTask(audio->cancelRecording());

    auto owned = std::make_unique<RecordingJournalRecorder>();
    // Taken before the pointer is moved into the service. The reference stays valid for as long as
    // the service keeps this recorder.
    RecordingJournalRecorder &recorder = *owned;
    audio->setRecorder(std::move(owned));
    EXPECT_TRUE(runTask(audio->hasPermission()));
    // Nothing is being recorded yet, so the cancel isn't passed on; after the start below it is,
    // and the count becomes 1.
    runTask(audio->cancelRecording());
    EXPECT_EQ(recorder.cancels, 0);
    const QString path = runTask(audio->startRecording(QStringLiteral("rec_1")));
    EXPECT_EQ(path, AppPaths::temporary() + QStringLiteral("/journal_rec_1.m4a"));
    EXPECT_EQ(recorder.lastSettings, JournalRecordingSettings{});
    // Pins the default itself: the comparison above would hold for any default value.
    EXPECT_EQ(recorder.lastSettings.bitRate, 64000);
    runTask(audio->cancelRecording());
    EXPECT_EQ(recorder.cancels, 1);
}

TEST_F(JournalAudioServiceTest, PickingAsksTheInstalledPicker)
{
    // With no picker installed the answer is nullopt, the same type a picker can return for no
    // file.
    EXPECT_FALSE(runTask(audio->pickAudioFile()).has_value());
    JournalAudioService::setPicker([]() -> Task<std::optional<PickedAudio>> {
        co_return PickedAudio{QByteArray("ID3"), QStringLiteral("sermon.mp3")};
    });
    const std::optional<PickedAudio> picked = runTask(audio->pickAudioFile());
    // The picker is static and shared by all services, so it is taken out before the ASSERT, which
    // could end the test early and leave it installed for later tests.
    JournalAudioService::setPicker({});
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name, QStringLiteral("sermon.mp3"));
    EXPECT_EQ(picked->bytes, QByteArray("ID3"));
}
