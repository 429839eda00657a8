/*
 * Runs the devotional sync against an emulated backend, from attaching the three local stores to
 * the row that ends up on the server. Attaching while signed in pulls the user's row, merges it
 * into the profile, reading plan and streak stores, and pushes the merged state back; later local
 * changes push again. A failed pull leaves the stores alone and pushes nothing. The tests follow
 * that cycle through the log lines and the recorded requests, because pull and push run
 * asynchronously after attaching.
 */
#include "features/devotional/data/devotional_sync.h"

#include "backend_test_fixture.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "services/device/device_registration_service.h"
#include "services/preferences/preference_store.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Holds one device's stores and its sync, with no user signed in. Tests that need a reader use the
// derived fixture or sign in themselves.
class DevotionalSyncTest : public BackendTest
{
protected:
    void SetUp() override
    {
        client = makeClient(secrets);
        // The stores are initialized before a test attaches them, so a merge works on loaded
        // state.
        runTask(profile.initialize());
        runTask(plan.initialize());
        runTask(streak.initialize());
    }

    // Both steps are needed: the client gets its session, and the user session learns whose data
    // this is. The id is kept for building and comparing rows.
    void signInReader()
    {
        userId = signIn(*client);
        UserSession::setFromSupabaseUserId(userId);
    }

    // Reads the requests as they were sent, so a push that the server refused is counted too. Each
    // body is an array holding one row.
    QList<Json> upserts() const
    {
        QList<Json> rows;
        for (const auto &record : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_devotional_state"))) {
            rows.append(record.bodyJson()[0]);
        }
        return rows;
    }

    // The push starts after the pull has logged its result, so a single wait could end in the gap
    // between them. Pumping events for a moment lets the push start, and the second wait sees it
    // finish. The prefix matches successful and failed pulls alike, and a line left by an earlier
    // pull satisfies it at once.
    void waitForPullAndPush()
    {
        ASSERT_TRUE(
            waitFor([&] { return log.linesStartingWith(QStringLiteral("[DevotionalSync] pull")).size() > 0 && !sync.isPushRunning(); }));
        TestSupport::pumpEventsFor(30ms);
        ASSERT_TRUE(waitFor([&] { return !sync.isPushRunning(); }));
    }

    // Starts from a complete row of empty values and replaces whole columns with the given ones.
    // Nested objects are not merged, so a test must give a column in full.
    Json rowFor(const Json &extra) const
    {
        // The other device id lets a test tell a seeded row from one that this device has pushed.
        Json row = {{"user_id", ss(userId)}, {"banked_days", Json::array()}, {"day_step_counts", Json::object()}, {"today_key", nullptr},
            {"today_steps", Json::array()}, {"profile", nullptr}, {"profile_updated_at", 0}, {"device_id", "other-device"},
            {"reading_plan", nullptr}};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            row[it.key()] = it.value();
        }
        return row;
    }

    // Members are destroyed in reverse order, so the preferences outlive the stores that point to
    // them, and the sync goes before the stores it listens to. Keep that order when adding
    // members.
    MemoryPreferenceStore prefs;
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    DeviceRegistrationService devices{DeviceRegistrationService::Deps{&prefs, &clock, nullptr}};
    // No client is passed here; the tests set one on the shared service instead. A second device
    // in the same process therefore has to be given its own.
    DevotionalSync sync{DevotionalSyncDeps{nullptr, &devices}};
    LogCapture log;
};

class DevotionalSyncSignedIn : public DevotionalSyncTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the client that signing in uses.
        DevotionalSyncTest::SetUp();
        signInReader();
        SupabaseService::instance().setClientForTesting(client.get());
    }
};

TEST_F(DevotionalSyncSignedIn, AFirstSyncCreatesTheRowWithANeverSavedProfileAsNull)
{
    sync.attach(profile, plan, streak);
    waitForPullAndPush();
    // The list is compared whole, which also shows that a successful push logs nothing.
    EXPECT_EQ(
        log.linesStartingWith(QStringLiteral("[DevotionalSync]")), QStringList{QStringLiteral("[DevotionalSync] pull OK (remote absent)")});
    const auto rows = upserts();
    ASSERT_EQ(rows.size(), 1);
    // A profile that was never saved goes up as null with time 0, so that mere defaults cannot
    // look newer than a profile saved on another device.
    EXPECT_TRUE(rows[0]["profile"].is_null());
    EXPECT_EQ(rows[0]["profile_updated_at"], 0);
    EXPECT_EQ(rows[0]["device_id"], ss(devices.getDeviceId()));
    EXPECT_EQ(rows[0]["reading_plan"], Json({{"completed", Json::object()}, {"activeBookId", nullptr}}));
    // The row is keyed by user, so a second device updates the same row and does not add one.
    EXPECT_THAT(emulator.requests(QStringLiteral("POST")).last().query.toStdString(), testing::HasSubstr("on_conflict=user_id"));

    // A change the user makes goes up with its change time.
    runTask(profile.save(DevotionalProfile::defaultProfile().copyWith({.depth = DevotionalDepth::verse, .skipped = false})));
    ASSERT_TRUE(waitFor([&] { return upserts().size() == 2 && !sync.isPushRunning(); }));
    EXPECT_EQ(upserts()[1]["profile"]["depth"], "verse");
    // The test clock does not move by itself, so the change time can be compared exactly.
    EXPECT_EQ(upserts()[1]["profile_updated_at"], clock.nowMs());
}

TEST_F(DevotionalSyncSignedIn, APulledRowMergesByEachStoresRulesAndGoesBackMerged)
{
    const QString today = DevotionalStreakStore::dateKey(clock.now());
    // These changes are made before attaching, when nothing listens yet, so they reach the server
    // by way of the merge and not by pushes of their own.
    runTask(streak.setStepDone(QStringLiteral("prayer")));
    runTask(plan.markChapterRead(QStringLiteral("ruth"), 3));
    // The row mixes good and bad entries: the number 5 among the days and the text among the
    // counts are skipped one by one, without failing the pull.
    emulator.seed(QStringLiteral("user_devotional_state"),
        rowFor({{"banked_days", Json::array({"2025-12-30", 5})}, {"day_step_counts", {{"2025-12-30", 2}, {"bad", "x"}}},
            {"today_key", ss(today)}, {"today_steps", Json::array({"scripture"})},
            {"profile", {{"depth", "passage"}, {"skipped", false}, {"laterField", 1}}}, {"profile_updated_at", 5000},
            {"reading_plan", {{"completed", {{"ruth", 1}, {"mark", 5}}}, {"activeBookId", "mark"}}}}));
    sync.attach(profile, plan, streak);
    waitForPullAndPush();
    EXPECT_TRUE(log.contains(QStringLiteral("[DevotionalSync] pull OK (remote present)")));

    EXPECT_EQ(streak.bankedDays(), (QSet<QString>{QStringLiteral("2025-12-30"), today}));
    // The row's day key equals the local day, so the two sets of steps are joined.
    EXPECT_EQ(streak.todaySteps(), (QSet<QString>{QStringLiteral("prayer"), QStringLiteral("scripture")}));
    // The row carries no count for today. The 2 comes from the joined steps, prayer and scripture.
    EXPECT_EQ(streak.dayStepCounts().value(today), 2);
    // The local profile was never saved and has time 0, so the row's 5000 wins and is kept as the
    // change time, not replaced by the time of the merge.
    EXPECT_EQ(profile.profileChangedAt(), 5000);
    EXPECT_EQ(profile.profile().depth, DevotionalDepth::passage);
    // A field this program does not know is kept and pushed back, so an older program does not
    // erase what a newer one has stored.
    EXPECT_EQ(profile.profile().unknownJson, Json({{"laterField", 1}}));
    // For each book the larger chapter wins: ruth is 3 here and 1 in the row, so 3 stays, and mark
    // is taken over from the row.
    EXPECT_EQ(plan.completedChapters(), (QMap<QString, int>{{"ruth", 3}, {"mark", 5}}));
    EXPECT_EQ(plan.activeBookId(), QStringLiteral("mark"));

    const Json row = emulator.rows(QStringLiteral("user_devotional_state")).at(0);
    // JSON arrays are compared element by element, so these checks also fix the order in which the
    // sets are written.
    EXPECT_EQ(row["banked_days"], Json::array({"2025-12-30", ss(today)}));
    EXPECT_EQ(row["today_steps"], Json::array({"prayer", "scripture"}));
    EXPECT_EQ(row["profile_updated_at"], 5000);
    EXPECT_EQ(row["profile"]["laterField"], 1);
    EXPECT_EQ(row["reading_plan"]["completed"], Json({{"mark", 5}, {"ruth", 3}}));
}

TEST_F(DevotionalSyncSignedIn, AnUnreadableRowFailsThePullAndLeavesEverythingAsItWas)
{
    // A day key of the wrong type fails the whole pull, unlike a bad entry inside a list. The
    // valid banked day beside it must not be merged either.
    emulator.seed(QStringLiteral("user_devotional_state"), rowFor({{"today_key", 20260101}, {"banked_days", Json::array({"2025-01-01"})}}));
    sync.attach(profile, plan, streak);
    ASSERT_TRUE(waitFor([&] { return !log.linesStartingWith(QStringLiteral("[DevotionalSync]")).isEmpty(); }));
    // Gives a push the time to show itself, so that the empty request list below means something.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[DevotionalSync]")),
        QStringList{QStringLiteral("[DevotionalSync] pull failed: today_key is not text: 20260101")});
    EXPECT_TRUE(streak.bankedDays().isEmpty());
    // Pushing after a failed pull could overwrite the server's row with state that was never
    // merged with it.
    EXPECT_TRUE(upserts().isEmpty());
}

TEST_F(DevotionalSyncSignedIn, APulledProfileOfTheWrongTypeIsLoggedAndLeavesTheProfileAsItWas)
{
    runTask(profile.save(DevotionalProfile::defaultProfile().copyWith({.depth = DevotionalDepth::verse, .skipped = false})));
    const DevotionalProfile before = profile.profile();
    const qint64 changedAt = profile.profileChangedAt();
    emulator.seed(QStringLiteral("user_devotional_state"),
        rowFor({{"profile", {{"depth", "passage"}, {"skipped", "yes"}}}, {"profile_updated_at", changedAt + 1000}}));
    sync.attach(profile, plan, streak);
    ASSERT_TRUE(waitFor([&] { return !log.linesStartingWith(QStringLiteral("[DevotionalSync]")).isEmpty(); }));
    TestSupport::pumpEventsFor(30ms);
    const QStringList lines = log.linesStartingWith(QStringLiteral("[DevotionalSync]"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[DevotionalSync] pull failed: "))) << lines[0].toStdString();
    EXPECT_EQ(profile.profile(), before);
    // The change time must stay as well: with the newer one, the unchanged local profile would
    // later pass for the row's.
    EXPECT_EQ(profile.profileChangedAt(), changedAt);
}

TEST_F(DevotionalSyncSignedIn, AFailedPushIsLoggedAndNotRetried)
{
    // The fault matches any POST and works once. Signing in is already over by now, so the push is
    // the request it hits.
    emulator.injectFault(
        Json::parse(R"({"match":{"method":"POST"},"times":1,"action":{"type":"status","status":500,"body":{"message":"nope"}}})"));
    sync.attach(profile, plan, streak);
    waitForPullAndPush();
    EXPECT_TRUE(log.contains(QStringLiteral("[DevotionalSync] push failed: nope")));
    // Moves the scheduled timers far ahead, so a retry waiting on one would run and be counted.
    scheduler.advance(5min);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(upserts().size(), 1);
    EXPECT_TRUE(emulator.rows(QStringLiteral("user_devotional_state")).empty());
}

TEST_F(DevotionalSyncSignedIn, TwoDevicesOfOneUserEndWithTheUnionOfDaysAndTheLargerCounts)
{
    const QDate todayDate = devotionalLocalDate(clock.now());
    const QString today = devotionalDateKey(todayDate);
    const QString yesterday = devotionalDateKey(todayDate.addDays(-1));
    // Yesterday's three steps are put in through a merge, because the clock stands at today. The
    // empty day key leaves today's steps out of it.
    runTask(streak.mergeRemote({yesterday}, {{yesterday, 3}}, QString(), {}));
    runTask(streak.setStepDone(QStringLiteral("scripture")));
    runTask(streak.setStepDone(QStringLiteral("hymn")));
    sync.attach(profile, plan, streak);
    waitForPullAndPush();
    ASSERT_EQ(upserts().size(), 1);

    // The other device, signed in as the same reader, did one step yesterday.
    MemorySecretStore otherSecrets;
    std::unique_ptr<SupabaseClient> otherClient = makeClient(otherSecrets);
    ASSERT_EQ(signIn(*otherClient), userId);
    // Its clock runs one day behind, so what this device calls today is yesterday for the first
    // one.
    FakeClock otherClock{clock.now().addDays(-1)};
    MemoryPreferenceStore otherPrefs;
    DevotionalProfileStore otherProfile{DevotionalStoreDeps{&otherPrefs, &otherClock}};
    DevotionalReadingPlanStore otherPlan{DevotionalStoreDeps{&otherPrefs, &otherClock}};
    DevotionalStreakStore otherStreak{DevotionalStoreDeps{&otherPrefs, &otherClock}};
    DeviceRegistrationService otherDevices{DeviceRegistrationService::Deps{&otherPrefs, &otherClock, nullptr}};
    // The client is given directly, because the shared service still holds that of the first
    // device.
    DevotionalSync otherSync{DevotionalSyncDeps{otherClient.get(), &otherDevices}};
    runTask(otherProfile.initialize());
    runTask(otherPlan.initialize());
    runTask(otherStreak.setStepDone(QStringLiteral("scripture")));
    EXPECT_EQ(otherStreak.dayStepCounts(), (QMap<QString, int>{{yesterday, 1}}));
    otherSync.attach(otherProfile, otherPlan, otherStreak);
    // Both devices write to the same log, and the first one's line is already there, so the wait
    // is for the second.
    ASSERT_TRUE(waitFor([&] { return log.linesStartingWith(QStringLiteral("[DevotionalSync] pull OK")).size() == 2; }));
    TestSupport::pumpEventsFor(30ms);
    ASSERT_TRUE(waitFor([&] { return !otherSync.isPushRunning(); }));
    EXPECT_EQ(emulator.rows(QStringLiteral("user_devotional_state")).at(0)["device_id"], ss(otherDevices.getDeviceId()));

    // The first device does not learn of the other's push by itself, so it is asked to pull again.
    runTask(sync.pullAndMerge());
    TestSupport::pumpEventsFor(30ms);
    ASSERT_TRUE(waitFor([&] { return !sync.isPushRunning(); }));

    // Yesterday was 3 on one device and 1 on the other, and the larger stays; adding them would
    // give 4. Today's 2 comes from the first device alone.
    const QMap<QString, int> counts{{yesterday, 3}, {today, 2}};
    for (const DevotionalStreakStore *store : {&streak, &otherStreak}) {
        EXPECT_EQ(store->bankedDays(), (QSet<QString>{yesterday, today}));
        EXPECT_EQ(store->dayStepCounts(), counts);
    }
    // Each device keeps its own day's steps: the other's "today" was another day.
    EXPECT_EQ(streak.todaySteps(), (QSet<QString>{QStringLiteral("scripture"), QStringLiteral("hymn")}));
    EXPECT_EQ(otherStreak.todaySteps(), QSet<QString>{QStringLiteral("scripture")});
    const Json row = emulator.rows(QStringLiteral("user_devotional_state")).at(0);
    EXPECT_EQ(row["day_step_counts"], Json({{ss(yesterday), 3}, {ss(today), 2}}));
    // The id is that of the first device again, so its second pull was followed by a push.
    EXPECT_EQ(row["device_id"], ss(devices.getDeviceId()));
}

TEST_F(DevotionalSyncTest, SignedOutAttachListensButNeitherPullsNorPushes)
{
    SupabaseService::instance().setClientForTesting(client.get());
    sync.attach(profile, plan, streak);
    runTask(streak.setStepDone(QStringLiteral("scripture")));
    TestSupport::pumpEventsFor(30ms);
    // With no user there is not even a pull, although a client is set and a step was recorded.
    EXPECT_TRUE(emulator.requestLog().isEmpty());

    // Signing in queues nothing by itself; the next change is pushed.
    signInReader();
    emulator.clearRequestLog();
    TestSupport::pumpEventsFor(30ms);
    EXPECT_TRUE(upserts().isEmpty());
    // The listeners added while signed out are still in place, so this change is enough to start a
    // push.
    runTask(plan.markChapterRead(QStringLiteral("john"), 1));
    ASSERT_TRUE(waitFor([&] { return upserts().size() == 1 && !sync.isPushRunning(); }));

    // Attached again with other stores: the push reads the new ones, and no second set of
    // listeners is added to the old ones.
    MemoryPreferenceStore otherPrefs;
    DevotionalProfileStore otherProfile{DevotionalStoreDeps{&otherPrefs, &clock}};
    DevotionalReadingPlanStore otherPlan{DevotionalStoreDeps{&otherPrefs, &clock}};
    DevotionalStreakStore otherStreak{DevotionalStoreDeps{&otherPrefs, &clock}};
    runTask(otherPlan.markChapterRead(QStringLiteral("acts"), 28));
    sync.attach(otherProfile, otherPlan, otherStreak);
    // The attach made while signed out logged no pull, so the line awaited here can only come from
    // the second attach.
    waitForPullAndPush();
    // (the pull brought the row's John into the new plan before the push)
    EXPECT_EQ(upserts().last()["reading_plan"]["completed"], Json({{"acts", 28}, {"john", 1}}));
}

} // namespace
