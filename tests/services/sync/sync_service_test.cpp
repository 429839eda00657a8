/*
 * Checks how study data travels between a device's store and the backend: when a push may delete,
 * how failures are retried, and which account a waiting snapshot belongs to. A test changes a
 * store or queues a snapshot, lets the push settle, then compares log lines, emulator rows and
 * requests, and the store's own data. Scheduler time moves only when a test advances it, so a test
 * first waits for a failure to show and then skips the retry delay. A push may delete only after
 * its device has pulled, which makes the order of pulls and changes matter.
 */
#include "services/sync/sync_service.h"

#include "study_samples.h"
#include "study_store_test_access.h"
#include "sync_device_fixture.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace StudySamples;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

// Keeps the order of the ids, since several tests compare list order as well as content.
BibleStudySnapshot withPassages(const QStringList &ids)
{
    BibleStudySnapshot snapshot;
    for (const QString &id : ids) {
        snapshot.passages.append(passage(id));
    }
    return snapshot;
}

QStringList passageIds(const BibleStudySnapshot &snapshot)
{
    QStringList ids;
    for (const BiblePassage &passage : snapshot.passages) {
        ids.append(passage.id);
    }
    return ids;
}

// One signed-in device is ready before each test; tests that need more call newDevice(), which
// signs in to the same account unless given another email.
class SyncServiceTest : public BackendTest
{
protected:
    void SetUp() override
    {
        a = newDevice();
        UserSession::setFromSupabaseUserId(userId);
        // The SyncDevice constructor has already initialized the store once, before the user id
        // was known. Preference keys carry the session's namespace, so the store is initialized
        // again now that the account is set.
        runTask(a->store.initialize());
    }

    std::unique_ptr<SyncDevice> newDevice(const QString &email = QStringLiteral("reader@example.com"))
    {
        auto device = std::make_unique<SyncDevice>([this](SecretStore &store) { return makeClient(store); }, scheduler, clock);
        const QString id = signIn(*device->client, email);
        // The first sign-in fixes userId for the whole test; later devices leave it alone.
        if (userId.isEmpty()) {
            userId = id;
        }
        return device;
    }

    int count(const QString &prefix) const { return log.linesStartingWith(prefix).size(); }
    QStringList syncLines() const { return log.linesStartingWith(QStringLiteral("[SyncService]")); }

    // Waits without advancing the scheduler. A failed push that waits for its retry still counts
    // as pending, so a test must move the clock through the delay before calling this.
    void settle(SyncDevice &device)
    {
        ASSERT_TRUE(waitFor([&] { return device.pushSettled(); })) << syncLines().join('\n').toStdString();
    }

    // A pull that must succeed.
    void pull(SyncDevice &device)
    {
        // A pull whose load fails ends normally and only logs the failure, so success is read from
        // one more "pull OK" line and not from the task's result.
        const int before = count(QStringLiteral("[SyncService] pull OK"));
        runTask(device.sync.pullAndRefresh(device.store));
        ASSERT_EQ(count(QStringLiteral("[SyncService] pull OK")), before + 1) << syncLines().join('\n').toStdString();
    }

    // Replaces the store's whole data, so an id left out of `data` is a deletion made on this
    // device. Returns once the resulting push has settled.
    void change(SyncDevice &device, const BibleStudySnapshot &data)
    {
        runTask(BibleStudyStoreTestAccess::replaceData(device.store, data));
        settle(device);
    }

    // Reads the backend through the first device's client, so that device must still be signed in.
    BibleStudySnapshot remote() { return runTask(a->sync.repository().load()); }

    LogCapture log;
    // Declared after the log and so destroyed before it: the capture outlives the device that
    // writes to it.
    std::unique_ptr<SyncDevice> a;
};

TEST_F(SyncServiceTest, PushesBeforeTheFirstPullOnlyAddAndAfterItDeletesGo)
{
    // Written through the repository, not the service, so the row exists remotely while the device
    // still counts as not having pulled.
    runTask(a->sync.repository().save(withPassages({"acts_2_1"}), false));
    log.clear();
    // Request counts start here, so the single POST expected further down is the push of john_3_16
    // and not this setup.
    emulator.clearRequestLog();

    change(*a, withPassages({"john_3_16"}));
    EXPECT_EQ(syncLines(),
        (QStringList{
            QStringLiteral("[SyncService] push: upsert-only (no pull yet this session for %1); deletes deferred").arg(userId),
            QStringLiteral("[SyncService] push OK for %1: 1 passages, 0 notes, 0 refs, 0 topics").arg(userId),
        }));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("PATCH")), 0);
    // The local snapshot lacks acts_2_1, yet the row survives: without a pull, the device can't
    // tell a passage deleted here from one it has never seen.
    EXPECT_EQ(passageIds(remote()), (QStringList{"acts_2_1", "john_3_16"}));

    log.clear();
    pull(*a);
    EXPECT_EQ(syncLines(),
        QStringList{QStringLiteral("[SyncService] pull OK for %1: remote has 2 passages, 0 notes, 0 refs, 0 topics").arg(userId)});
    // Local passages keep their place and those new from the backend are added after them, hence
    // john_3_16 first.
    EXPECT_EQ(passageIds(a->data()), (QStringList{"john_3_16", "acts_2_1"}));
    EXPECT_FALSE(a->store.isSyncing());
    // This is what changes the next push: with the account pulled, the missing acts_2_1 counts as
    // a deletion and its row goes.
    EXPECT_EQ(a->sync.pulledUser(), userId);
    EXPECT_TRUE(a->prefs.contains(OfflineGraceService::kKeyPrefix + userId));
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST")), 1); // a pull never pushes

    log.clear();
    change(*a, withPassages({"john_3_16"}));
    EXPECT_EQ(syncLines(), QStringList{QStringLiteral("[SyncService] push OK for %1: 1 passages, 0 notes, 0 refs, 0 topics").arg(userId)});
    EXPECT_EQ(passageIds(remote()), QStringList{"john_3_16"});
    // A deletion leaves its id on record at the backend, so that other devices can learn of it.
    EXPECT_EQ(runTask(a->sync.repository().loadDeletedIds()).passages, QSet<QString>{"acts_2_1"});
}

TEST_F(SyncServiceTest, SnapshotsQueuedDuringAPushCoalesceIntoOneMorePushOfTheLatest)
{
    // Holding back the first POST's answer for 300 ms keeps that push running while three more
    // snapshots arrive.
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"times":1,"action":{"type":"delay_head_ms","ms":300}})"));
    a->sync.queuePush(withPassages({"gen_1_1"}));
    ASSERT_TRUE(a->sync.isPushRunning());
    a->sync.queuePush(withPassages({"gen_1_1", "gen_1_2"}));
    a->sync.queuePush(withPassages({"gen_1_1", "gen_1_3"}));
    a->sync.queuePush(withPassages({"gen_1_1", "gen_1_4"}));
    settle(*a);
    EXPECT_EQ(count(QStringLiteral("[SyncService] push OK")), 2);
    // Pushes here only add, as nothing was pulled, so gen_1_2 or gen_1_3 would have stayed on the
    // backend had either been sent. Their absence shows that each waiting snapshot was replaced by
    // the next.
    EXPECT_EQ(passageIds(remote()), (QStringList{"gen_1_1", "gen_1_4"}));
}

TEST_F(SyncServiceTest, AFailingPushRetriesEveryTwentySecondsWithTheNewestSnapshot)
{
    // The fault covers two POSTs: the first push and the first retry fail, and the second retry
    // gets through.
    emulator.injectFault(
        Json::parse(R"({"match":{"method":"POST"},"times":2,"action":{"type":"status","status":500,"body":{"message":"database down"}}})"));
    a->sync.queuePush(withPassages({"gen_1_1"}));
    a->sync.queuePush(withPassages({"gen_1_2"})); // arrives while the first push is failing
    ASSERT_TRUE(waitFor([&] { return count(QStringLiteral("[SyncService] push failed")) == 1 && !a->sync.isPushRunning(); }));
    EXPECT_EQ(syncLines().mid(0, 4),
        (QStringList{
            QStringLiteral("[SyncService] push: upsert-only (no pull yet this session for %1); deletes deferred").arg(userId),
            QStringLiteral("[SyncService] push failed: database down"),
            QStringLiteral("[SyncService] no stack trace in this build; error type: BackendHttpError"),
        }));
    EXPECT_TRUE(a->sync.isRetryScheduled());
    EXPECT_TRUE(a->sync.hasPendingPush());

    for (int failure = 2; failure <= 3; ++failure) {
        const int posts = emulator.requestCount(QStringLiteral("POST"));
        // 19900 ms stops just short of the 20 s delay, and the pumped events give a retry sent too
        // early time to reach the emulator. The last 100 ms completes the delay.
        scheduler.advance(19900ms);
        TestSupport::pumpEventsFor(30ms);
        EXPECT_EQ(emulator.requestCount(QStringLiteral("POST")), posts) << "retried early";
        scheduler.advance(100ms);
        // A new POST must be seen as well, because isPushRunning() is also false before the retry
        // has begun.
        ASSERT_TRUE(waitFor([&] { return emulator.requestCount(QStringLiteral("POST")) > posts && !a->sync.isPushRunning(); }));
    }
    settle(*a);
    EXPECT_EQ(count(QStringLiteral("[SyncService] push failed")), 2);
    EXPECT_EQ(count(QStringLiteral("[SyncService] push OK")), 1);
    // gen_1_1 was only in the snapshot that failed; the retry sent the newer one, so it never
    // reached the backend.
    EXPECT_EQ(passageIds(remote()), QStringList{"gen_1_2"});
    EXPECT_FALSE(a->sync.isRetryScheduled());
}

TEST_F(SyncServiceTest, PullsRetryTransientFailuresTwiceThenReportThem)
{
    const auto line = [this](int k) { return count(QStringLiteral("[SyncService] transient pull error (attempt %1)").arg(k)); };

    // A stalled request is one failed attempt: it times out after 30 s.
    emulator.injectFault(Json::parse(R"({"match":{"method":"GET"},"times":1,"action":{"type":"hang"}})"));
    auto pulling = start(a->sync.pullAndRefresh(a->store));
    // The request must be under way before the clock moves, or the 30 s would pass without
    // counting against it.
    ASSERT_TRUE(waitFor([&] { return emulator.requestCount(QStringLiteral("GET")) == 1; }));
    EXPECT_TRUE(a->store.isSyncing());
    scheduler.advance(30s);
    ASSERT_TRUE(waitFor([&] { return line(1) == 1; }));
    EXPECT_TRUE(
        log.contains(QStringLiteral("[SyncService] transient pull error (attempt 1), retrying: user_passages did not answer within 30 s")));
    scheduler.advance(400ms);
    ASSERT_TRUE(TestSupport::waitUntilReady(pulling, 5s));
    EXPECT_EQ(count(QStringLiteral("[SyncService] pull OK")), 1);

    // Three network failures: waits of 400 and 900 ms, then the failure line.
    log.clear();
    // Without "times" the fault stays until clearFaults(), so all three attempts fail.
    emulator.injectFault(Json::parse(R"({"match":{"method":"GET"},"action":{"type":"drop_before_head"}})"));
    pulling = start(a->sync.pullAndRefresh(a->store));
    ASSERT_TRUE(waitFor([&] { return line(1) == 1; }));
    scheduler.advance(399ms);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(line(2), 0);
    scheduler.advance(1ms);
    ASSERT_TRUE(waitFor([&] { return line(2) == 1; }));
    scheduler.advance(899ms);
    TestSupport::pumpEventsFor(30ms);
    // The third failure writes no attempt line, so the unfinished task is what shows that 899 ms
    // is too short for the 900 ms wait.
    EXPECT_FALSE(pulling.isReady());
    scheduler.advance(1ms);
    ASSERT_TRUE(TestSupport::waitUntilReady(pulling, 5s));
    const QStringList lines = syncLines();
    // Two attempt lines, the failure line and the error type.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_THAT(
        lines[2].toStdString(), testing::StartsWith(QStringLiteral("[SyncService] pull FAILED for %1: ").arg(userId).toStdString()));
    EXPECT_EQ(lines[3], QStringLiteral("[SyncService] no stack trace in this build; error type: NetworkError"));
    EXPECT_FALSE(a->store.isSyncing());
    emulator.clearFaults();

    // Signed out before the load: skipped at once, no retry.
    log.clear();
    // The store's change signal, sent while the syncing flag is up, gives a moment after the pull
    // has started and before it loads. The isSignedIn() check stops a second sign-out, also in the
    // later pull, since the connection stays in place.
    QObject::connect(&a->store, &BibleStudyStore::changed, &a->store, [this] {
        if (a->store.isSyncing() && a->client->isSignedIn()) {
            fireAndForget(a->client->signOut(SignOutScope::local));
        }
    });
    // Nobody advances the clock here, so a pull that waited to retry would not finish.
    runTask(a->sync.pullAndRefresh(a->store));
    EXPECT_EQ(syncLines(), QStringList{QStringLiteral("[SyncService] pull skipped for %1: User not authenticated").arg(userId)});
    EXPECT_FALSE(a->store.isSyncing());

    // Signed out: nothing at all; a push is dropped with its counts.
    log.clear();
    emulator.clearRequestLog();
    runTask(a->sync.pullAndRefresh(a->store));
    a->sync.queuePush(everyKind());
    EXPECT_TRUE(emulator.requestLog().isEmpty());
    EXPECT_EQ(
        syncLines(), QStringList{QStringLiteral("[SyncService] push SKIPPED: no auth session (1 notes / 1 refs staying local-only)")});
    EXPECT_FALSE(a->sync.hasPendingPush());
}

TEST_F(SyncServiceTest, ABadRemoteRowFailsThePullAndTheLocalDataStays)
{
    runTask(a->sync.initialize()); // registers this device for the account
    ASSERT_EQ(emulator.rows(QStringLiteral("user_devices")).size(), 1u);
    EXPECT_EQ(emulator.rows(QStringLiteral("user_devices"))[0]["id"], ss(a->devices.getDeviceId()));

    change(*a, withPassages({"john_3_16"}));
    // Seeded straight into the table: the name is a number where text is expected, so the row
    // can't be read.
    emulator.seed(QStringLiteral("user_topics"), Json{{"id", "t-bad"}, {"user_id", ss(userId)}, {"name", 5}});
    log.clear();
    // Like any failure of a load, it is tried three times.
    auto pulling = start(a->sync.pullAndRefresh(a->store));
    // The clock moves only after each attempt has logged its failure, so the 400 and 900 ms are
    // spent on the waits. mid(2) below then skips those two attempt lines.
    ASSERT_TRUE(waitFor([&] { return syncLines().size() == 1; }));
    scheduler.advance(400ms);
    ASSERT_TRUE(waitFor([&] { return syncLines().size() == 2; }));
    scheduler.advance(900ms);
    ASSERT_TRUE(TestSupport::waitUntilReady(pulling, 5s));
    const QStringList lines = syncLines().mid(2);
    ASSERT_EQ(lines.size(), 2) << syncLines().join('\n').toStdString();
    EXPECT_THAT(lines[0].toStdString(),
        testing::StartsWith(QStringLiteral("[SyncService] pull FAILED for %1: Bad user_topics row t-bad: ").arg(userId).toStdString()));
    EXPECT_EQ(lines[1], QStringLiteral("[SyncService] no stack trace in this build; error type: FormatError"));
    EXPECT_EQ(passageIds(a->data()), QStringList{"john_3_16"});
    // A failed pull doesn't count as pulled, so later pushes still may not delete.
    EXPECT_EQ(a->sync.pulledUser(), std::nullopt);
}

// Loads as empty and fails each save, which makes a pull succeed on the network and fail while the
// store takes in the result.
class FailingSaves : public BibleStudyRepository
{
public:
    Task<BibleStudySnapshot> load() override { co_return BibleStudySnapshot(); }
    Task<> save(BibleStudySnapshot) override
    {
        throw StateError(QStringLiteral("disk full"));
        // Never reached, but it makes the function a coroutine: the error is then carried by the
        // task and not thrown at the call itself.
        co_return;
    }
};

TEST_F(SyncServiceTest, AFailedRefreshReachesTheCallerWithTheSyncingFlagCleared)
{
    // Gives the pull a passage that the empty store has to take in and save.
    runTask(a->sync.repository().save(withPassages({"acts_2_1"}), false));
    FailingSaves repository;
    BibleStudyStore store({&repository, &a->sync});
    runTask(store.initialize());
    EXPECT_THROW(runTask(a->sync.pullAndRefresh(store)), StateError);
    EXPECT_FALSE(store.isSyncing());
}

// The service lives for the process, a store only as long as its app: a store closed while
// its pull waits to try again is never touched when the pull goes on.
TEST_F(SyncServiceTest, AStoreClosedWhileItsPullWaitsIsLeftAlone)
{
    FailingSaves repository;
    auto store = std::make_unique<BibleStudyStore>(BibleStudyStoreDeps{&repository, &a->sync});
    runTask(store->initialize());
    log.clear();
    emulator.injectFault(Json::parse(R"({"match":{"method":"GET"},"action":{"type":"drop_before_head"}})"));
    auto pulling = start(a->sync.pullAndRefresh(*store));
    ASSERT_TRUE(waitFor([&] { return count(QStringLiteral("[SyncService] transient pull error (attempt 1)")) == 1; }))
        << syncLines().join('\n').toStdString();
    store.reset();
    // With the faults gone, the second attempt can't end in a network failure, so the outcome
    // depends on the closed store alone.
    emulator.clearFaults();
    scheduler.advance(400ms);
    ASSERT_TRUE(TestSupport::waitUntilReady(pulling, 5s));
    EXPECT_EQ(count(QStringLiteral("[SyncService] pull for %1 dropped: its study store has closed").arg(userId)), 1);
    EXPECT_EQ(a->sync.pulledUser(), std::nullopt);
}

TEST_F(SyncServiceTest, ASnapshotHeldForOneAccountIsNeverWrittenIntoTheNext)
{
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"times":1,"action":{"type":"delay_head_ms","ms":200}})"));
    change(*a, withPassages({"john_3_16"}));
    runTask(BibleStudyStoreTestAccess::replaceData(a->store, withPassages({"john_3_16", "acts_2_1"})));
    a->sync.queuePush(withPassages({"john_3_16", "acts_2_1", "gen_1_1"}));
    // Still in the first push when the account signs out.
    ASSERT_TRUE(a->sync.isPushRunning());
    runTask(a->client->signOut(SignOutScope::local));
    ASSERT_TRUE(waitFor([&] { return !a->sync.isPushRunning(); }));
    // A snapshot queued while signed in is kept through the sign-out, unlike one queued with no
    // session, which is dropped at once.
    EXPECT_TRUE(a->sync.hasPendingPush());
    EXPECT_EQ(count(QStringLiteral("[SyncService] push HELD")), 1);

    // Read before the session switches, because the first account's data stays under this
    // namespace.
    const QString readerNamespace = UserSession::currentNamespace();
    const QString other = signIn(*a->client, QStringLiteral("second@example.com"));
    UserSession::setFromSupabaseUserId(other);
    log.clear();
    a->sync.resumePendingPush();
    settle(*a);
    EXPECT_EQ(syncLines(),
        QStringList{QStringLiteral("[SyncService] push DROPPED: snapshot of %1 held while %2 is signed in; it stays local in %3")
                        .arg(userId, other, readerNamespace)});
    for (const Json &row : emulator.rows(QStringLiteral("user_passages"))) {
        EXPECT_EQ(row["user_id"], ss(userId));
    }
    // The data stays on the device under the first account.
    EXPECT_THAT(a->prefs.getString(QStringLiteral("bible_passages_") + readerNamespace)->toStdString(), testing::HasSubstr("acts_2_1"));
}

TEST_F(SyncServiceTest, ARecreatedPassageIdLivesOnTheBackendAndOnBothDevices)
{
    auto b = newDevice();
    runTask(b->store.initialize());
    const BibleStudySnapshot with = withPassages({"john_3_16", "acts_2_1"});
    const BibleStudySnapshot without = withPassages({"acts_2_1"});
    // Both devices pull before the loop, so A's pushes may delete. Each round ends with the
    // passage on both, which is the state the next round starts from.
    pull(*a);
    change(*a, with);
    pull(*b);

    for (const bool pullBetween : {false, true}) {
        SCOPED_TRACE(pullBetween ? "re-created after A's next pull" : "re-created before A's next pull");
        change(*a, without);
        pull(*b);
        EXPECT_EQ(passageIds(b->data()), QStringList{"acts_2_1"});
        if (pullBetween) {
            pull(*a);
        }
        change(*a, withPassages({"acts_2_1", "john_3_16"}));
        EXPECT_EQ(passageIds(remote()), (QStringList{"acts_2_1", "john_3_16"}));
        pull(*a);
        pull(*b);
        EXPECT_EQ(passageIds(a->data()), (QStringList{"acts_2_1", "john_3_16"}));
        EXPECT_EQ(passageIds(b->data()), (QStringList{"acts_2_1", "john_3_16"}));
        // One more pull must not apply the old deletion again to the passage that was made anew.
        pull(*a);
        EXPECT_EQ(passageIds(a->data()), (QStringList{"acts_2_1", "john_3_16"}));
    }

    // A stale device that never pulled the deletion cannot bring the passage back.
    change(*a, without);
    auto stale = newDevice();
    runTask(stale->store.initialize());
    change(*stale, with);
    EXPECT_EQ(passageIds(remote()), QStringList{"acts_2_1"});
    pull(*stale);
    EXPECT_EQ(passageIds(stale->data()), QStringList{"acts_2_1"});
}

TEST_F(SyncServiceTest, APushNeverDeletesWhatAnotherDeviceAddedSinceThisOnesPull)
{
    auto b = newDevice();
    runTask(b->store.initialize());
    // Both devices see an empty backend. A's later push has only {gen_1_1}; rom_8_28 is missing
    // from it but was not there at A's pull either, so it stays. After A's next pull the same
    // snapshot does delete it.
    pull(*a);
    pull(*b);
    change(*b, withPassages({"rom_8_28"}));
    // A has not pulled since: its push must not take B's passage for one deleted here.
    change(*a, withPassages({"gen_1_1"}));
    EXPECT_EQ(passageIds(remote()), (QStringList{"gen_1_1", "rom_8_28"}));
    pull(*a);
    EXPECT_EQ(passageIds(a->data()), (QStringList{"gen_1_1", "rom_8_28"}));
    // Once A has seen it, deleting it here does delete it.
    change(*a, withPassages({"gen_1_1"}));
    EXPECT_EQ(passageIds(remote()), QStringList{"gen_1_1"});
}

} // namespace

namespace {

// Sorted, so comparisons don't depend on the order in which a device or the backend lists notes.
QStringList noteIds(const BibleStudySnapshot &snapshot)
{
    QStringList ids;
    for (const StudyNote &note : snapshot.notes) {
        ids.append(note.id);
    }
    ids.sort();
    return ids;
}

// How many upserts of user_notes carried the note.
int notePushesOf(const BackendEmulator &emulator, const std::string &id)
{
    int pushes = 0;
    for (const EmuRequestRecord &record : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_notes"))) {
        for (const Json &row : record.bodyJson()) {
            // The comparison adds 1 for a match and 0 otherwise; a row without an id compares as
            // an empty string.
            pushes += row.value("id", std::string()) == id;
        }
    }
    return pushes;
}

} // namespace

// A note larger than the backend keeps can never be pushed: it is left out (and said once),
// the rest of the data syncs, no retry follows, and it goes once it is under the limit.
TEST_F(SyncServiceTest, ARowTooLargeToKeepIsLeftOutAndTheRestSyncs)
{
    pull(*a);
    BibleStudySnapshot data = withPassages({"john_3_16"});
    // 1100 * 1024 is 1,126,400 one-byte characters, above the 1,048,576 bytes that the test later
    // sets as the backend's row limit.
    data.notes = {note("n-small", "on grace"), note("n-huge", QString(1100 * 1024, QLatin1Char('x')))};
    change(*a, data);
    EXPECT_FALSE(a->sync.isRetryScheduled());
    EXPECT_EQ(count(QStringLiteral("[SyncService] push OK")), 1);
    EXPECT_EQ(count(QStringLiteral("[Sync] user_notes/n-huge: too large to sync")), 1);
    EXPECT_EQ(noteIds(remote()), QStringList{"n-small"});
    EXPECT_EQ(notePushesOf(emulator, "n-huge"), 0) << "never sent: it cannot be kept";

    // A row the backend counts as too large though it measured under the limit here: the
    // rest of its request goes on its own, and the refused row is not sent again unchanged.
    emulator.setMaxRowBytes(20000);
    // 30,000 characters pass the check on the device but exceed the 20,000 bytes now allowed by
    // the backend, so this row is sent and refused. n-beside must still arrive.
    data.notes.append(note("n-long", QString(30000, QLatin1Char('y'))));
    data.notes.append(note("n-beside", "beside it"));
    change(*a, data);
    EXPECT_FALSE(a->sync.isRetryScheduled());
    EXPECT_EQ(noteIds(remote()), (QStringList{"n-beside", "n-small"}));
    // Finding the refused row may take more than one request, so the count is taken as it stands
    // and must merely not grow with the next change.
    const int longPushes = notePushesOf(emulator, "n-long");
    data.notes.append(note("n-later", "later"));
    change(*a, data);
    EXPECT_EQ(notePushesOf(emulator, "n-long"), longPushes);
    EXPECT_EQ(count(QStringLiteral("[Sync] user_notes/n-long: too large to sync")), 1);
    EXPECT_EQ(noteIds(remote()), (QStringList{"n-beside", "n-later", "n-small"}));

    // Shortened under the limit, both sync again; nothing was lost on the device.
    EXPECT_EQ(noteIds(a->data()), (QStringList{"n-beside", "n-huge", "n-later", "n-long", "n-small"}));
    emulator.setMaxRowBytes(1024 * 1024);
    // Index 1 is n-huge and index 2 is n-long, in the order they were added. Their changed content
    // makes them eligible to be sent again.
    data.notes[1] = note("n-huge", "shorter now", 2);
    data.notes[2] = note("n-long", "shorter too", 2);
    change(*a, data);
    EXPECT_EQ(noteIds(remote()), (QStringList{"n-beside", "n-huge", "n-later", "n-long", "n-small"}));
    EXPECT_EQ(count(QStringLiteral("[SyncService] push failed")), 0);
}
