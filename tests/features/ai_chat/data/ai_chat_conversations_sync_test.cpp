/*
 * Runs the conversation sync against an emulated backend and checks what is merged, what is pushed
 * and what is logged. Most tests fill the local store and seed backend rows first, then attach the
 * sync, which starts a pull; the merged list and the recorded POST bodies show which side won. The
 * store and the sync work asynchronously, so the tests wait on log lines and on the push state
 * before they look. The clock moves only when a test advances it, which makes every timestamp
 * comparison exact.
 */
#include "features/ai_chat/data/ai_chat_conversations_sync.h"

#include "backend_test_fixture.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"
#include "utils/iso_time.h"

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

class AiChatSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        signInAsServiceClient();
        runTask(store.initialize());
    }

    // Builds a backend row for the signed-in user. Members of extra replace the defaults by key,
    // which is how a test makes a tombstone or a malformed row. created_at is a number of
    // milliseconds while updated_at is ISO text.
    Json remoteRow(const QString &id, const QString &updatedAt, const Json &extra = Json::object()) const
    {
        Json row = {{"id", ss(id)}, {"user_id", ss(userId)}, {"title", "From the other device"}, {"messages", Json::array()},
            {"created_at", 1767268800000}, {"updated_at", ss(updatedAt)}, {"deleted_at", nullptr}, {"device_id", "other"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            row[it.key()] = it.value();
        }
        return row;
    }

    QList<Json> pushes() const
    {
        QList<Json> bodies;
        for (const auto &record : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_ai_conversations"))) {
            bodies.append(record.bodyJson());
        }
        return bodies;
    }

    // The awaited prefix matches both "pull OK" and "pull failed", so this also serves tests where
    // the pull fails. The push wait comes second because a push follows from the result of the
    // pull.
    void attachAndWait()
    {
        sync.attach(store);
        ASSERT_TRUE(waitFor([&] { return !log.linesStartingWith(QStringLiteral("[AiChatSync] pull")).isEmpty(); }));
        ASSERT_TRUE(waitFor([&] { return !sync.isPushRunning(); }));
    }

    // Declaration order matters: the store and the device service hold the address of prefs, and
    // the sync holds that of devices. Destruction runs in reverse, so the sync goes before what it
    // points to.
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    DeviceRegistrationService devices{DeviceRegistrationService::Deps{&prefs, &clock, nullptr}};
    AiChatConversationsSync sync{AiChatConversationsSyncDeps{nullptr, &devices}};
    LogCapture log;
};

TEST_F(AiChatSyncTest, APullAddsRemoteConversationsAndPushesOnlyWhatIsNewerHere)
{
    const AiChatConversation same = store.startConversation();
    const QString sameTime = IsoTime::utcFromMicros(same.updatedAtUs);
    // Without this step both conversations would share one update time and their order in the
    // merged list would not be fixed.
    clock.advance(1s);
    const AiChatConversation localOnly = store.startConversation();
    emulator.seed(QStringLiteral("user_ai_conversations"),
        Json::array({remoteRow(same.id, sameTime, {{"title", "Same time elsewhere"}}), remoteRow("chat_remote", "2026-01-01T08:00:00Z")}));
    attachAndWait();

    // Two remote rows and two local ones share one id, which gives three merged. Only localOnly is
    // unknown to the backend, so one is pushed.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[AiChatSync]")),
        QStringList{QStringLiteral("[AiChatSync] pull OK: remote 2, merged 3, pushing 1")});
    const QList<AiChatConversation> all = store.allRaw();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, localOnly.id);
    EXPECT_EQ(all[1].title, QStringLiteral("New chat")); // equal times keep the local copy
    EXPECT_EQ(all[2].id, QStringLiteral("chat_remote"));
    ASSERT_EQ(pushes().size(), 1);
    ASSERT_EQ(pushes()[0].size(), 1u);
    EXPECT_EQ(pushes()[0][0]["id"], ss(localOnly.id));
    EXPECT_EQ(pushes()[0][0]["device_id"], ss(devices.getDeviceId()));
}

TEST_F(AiChatSyncTest, AfterARestartAMicrosecondNewerBackendCopyWinsAndNothingIsPushed)
{
    // The backend keeps the push's microseconds; the device stored milliseconds.
    AiChatConversation pushed = store.startConversation();
    emulator.seed(QStringLiteral("user_ai_conversations"), remoteRow(pushed.id, IsoTime::utcFromMicros(pushed.updatedAtUs + 250)));
    AiChatConversationsStore restarted{AiChatConversationsStoreDeps{&prefs, &clock}};
    runTask(restarted.initialize());
    // The sync is attached to the second store, so attachAndWait, which uses the fixture's store,
    // cannot be used here.
    sync.attach(restarted);
    ASSERT_TRUE(waitFor([&] { return !log.linesStartingWith(QStringLiteral("[AiChatSync] pull")).isEmpty(); }));
    EXPECT_TRUE(log.contains(QStringLiteral("[AiChatSync] pull OK: remote 1, merged 1, pushing 0")));
    EXPECT_EQ(restarted.allRaw()[0].updatedAtUs, pushed.updatedAtUs + 250);
    EXPECT_TRUE(pushes().isEmpty());
}

TEST_F(AiChatSyncTest, LocalChangesArePushedWholeLatestListOnly)
{
    attachAndWait();
    // Holding the first POST for 200 ms keeps a push running while the next changes arrive. Three
    // changes then make two requests: the first, and one more with the latest state.
    emulator.injectFault(Json::parse(R"({"match":{"method":"POST"},"times":1,"action":{"type":"delay_head_ms","ms":200}})"));
    const AiChatConversation first = store.startConversation();
    runTask(store.appendMessage(AiChatMessage::user(QStringLiteral("What does   John 3:16 mean?"), clock)));
    clock.advance(1s);
    runTask(store.deleteConversation(first.id));
    ASSERT_TRUE(waitFor([&] { return pushes().size() == 2 && !sync.isPushRunning(); }));
    const Json last = pushes()[1][0];
    EXPECT_EQ(last["title"], "What does John 3:16 mean?");
    // The fake clock has not moved since the deletion, so now is still the deletion time.
    EXPECT_EQ(last["deleted_at"], ss(IsoTime::utcMs(clock.now())));
    EXPECT_EQ(last["updated_at"], last["deleted_at"]);
    EXPECT_TRUE(emulator.rows(QStringLiteral("user_ai_conversations")).at(0)["deleted_at"].is_string());
}

TEST_F(AiChatSyncTest, AnUnreadableRowFailsThePullAndTheLocalListStays)
{
    const AiChatConversation mine = store.startConversation();
    emulator.seed(QStringLiteral("user_ai_conversations"), remoteRow("chat_bad", "2026-01-01T08:00:00Z", {{"created_at", "yesterday"}}));
    attachAndWait();
    const QStringList lines = log.linesStartingWith(QStringLiteral("[AiChatSync]"));
    // A single line means that no push was logged after the failed pull.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[AiChatSync] pull failed: "))) << lines[0].toStdString();
    ASSERT_EQ(store.allRaw().size(), 1);
    EXPECT_EQ(store.allRaw()[0].id, mine.id);
    EXPECT_TRUE(pushes().isEmpty());
}

TEST_F(AiChatSyncTest, SignedOutTheHookIsInstalledButNothingIsQueued)
{
    runTask(client->signOut(SignOutScope::local));
    // Drops the requests made by signing in and out, so that whatever is left would come from the
    // sync.
    emulator.clearRequestLog();
    sync.attach(store);
    store.startConversation();
    // Nothing happens that could be waited for, so the event loop simply gets 30 ms in which a
    // queued request would show up.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

} // namespace

namespace {

TEST_F(AiChatSyncTest, TheNewerTombstoneWinsOnEitherSide)
{
    const AiChatConversation hiddenHere = store.startConversation();
    clock.advance(1s);
    const AiChatConversation deletedHere = store.startConversation();
    clock.advance(1s);
    runTask(store.deleteConversation(deletedHere.id));
    const QString older = IsoTime::utcFromMicros(hiddenHere.updatedAtUs - 1'000'000);
    // With t as the first start, hiddenHere is at t locally and t+3s remotely, so the remote
    // tombstone wins. deletedHere was deleted at t+2s and its remote copy is from t-1s, so the
    // local tombstone wins and is pushed.
    emulator.seed(QStringLiteral("user_ai_conversations"),
        Json::array(
            {remoteRow(hiddenHere.id, IsoTime::utcFromMicros(clock.nowUs() + 1'000'000), {{"deleted_at", ss(IsoTime::utcMs(clock.now()))}}),
                remoteRow(deletedHere.id, older)}));
    attachAndWait();

    EXPECT_TRUE(store.conversations().isEmpty());
    EXPECT_FALSE(store.current());
    ASSERT_EQ(pushes().size(), 1);
    ASSERT_EQ(pushes()[0].size(), 1u);
    EXPECT_EQ(pushes()[0][0]["id"], ss(deletedHere.id));
    // Both tombstones carry the same deletion time, t+2s, so the check does not depend on which of
    // them comes first in allRaw.
    EXPECT_EQ(pushes()[0][0]["deleted_at"], ss(IsoTime::utcFromMicros(*store.allRaw()[0].deletedAtUs)));
}

} // namespace
