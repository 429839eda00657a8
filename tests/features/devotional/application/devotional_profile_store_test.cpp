// The devotional profile store: what a first start and a stored profile load as, the plan
// start filled in and free order turned on once per user without counting as the user's
// change, saves that write nothing when nothing changed, and profiles pulled from another
// device merged by their change times.

#include "features/devotional/application/devotional_profile_store.h"

#include "recording_preference_store.h"
#include "services/preferences/kept_aside_values.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// The store reads and writes under keys of the current user, which UserSession holds for the whole
// process and not per fixture. The tests plant values in the recording preferences, run the store,
// then compare its memory, the stored values, the list of writes and the number of notifications.
class DevotionalProfileStoreTest : public ::testing::Test
{
protected:
    // Connected without a receiver object, so the connection lasts as long as the store, which is
    // itself a member. The body runs after the members are built, so notified already starts at 0.
    DevotionalProfileStoreTest()
    {
        QObject::connect(&store, &DevotionalProfileStore::changed, [this] { ++notified; });
    }
    // Without this reset the user set by one test would still be current in the next, which would
    // then look under other keys.
    ~DevotionalProfileStoreTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // A profile and change time as an earlier run left them for the current user.
    void storeProfile(const char *json, qint64 changedAt = 0)
    {
        // The key is worked out at the time of the call, so a test that switches users must do so
        // before it stores a profile.
        prefs.setString(UserSession::key(DevotionalProfileStore::kProfileKey), QString::fromUtf8(json));
        prefs.setInt(UserSession::key(DevotionalProfileStore::kChangedAtKey), changedAt);
        // Planting the values goes through the same recorder, so its writes are dropped and a
        // later look shows only the store's own.
        prefs.writes.clear();
    }

    // Gives a null Json when nothing is stored, which is how a test tells a missing profile from
    // an object.
    Json storedProfile() const
    {
        const auto text = prefs.getString(UserSession::key(DevotionalProfileStore::kProfileKey));
        return text ? parseJson(*text) : Json();
    }
    std::optional<qint64> storedChangedAt() const { return prefs.getInt(UserSession::key(DevotionalProfileStore::kChangedAtKey)); }

    // The writes since the last look, namespace left out.
    QStringList takeWrites()
    {
        // Each entry ends in an underscore and the namespace, which is cut off: "set
        // devotional_profile_" plus the namespace becomes "set devotional_profile". Expected lists
        // then fit every user. Taking the list also empties it, so a bare call serves to discard
        // what came before.
        QStringList writes = prefs.writes;
        writes.replaceInStrings(QStringLiteral("_") + UserSession::currentNamespace(), QString());
        prefs.writes.clear();
        return writes;
    }

    // Time stands still unless a test advances it, so a stamp can be compared exactly with
    // clock.nowMs(), and a plan start filled in here is 2026-03-29.
    FakeClock clock{QDateTime(QDate(2026, 3, 29), QTime(10, 0))};
    RecordingPreferenceStore prefs;
    DevotionalProfileStore store{DevotionalStoreDeps{&prefs, &clock}};
    int notified = 0;
};

TEST_F(DevotionalProfileStoreTest, AFirstStartHasTheSkippedDefaultAndOnlyMarksTheMigration)
{
    EXPECT_FALSE(store.isLoaded());
    runTask(store.initialize());
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(store.profile(), DevotionalProfile::defaultProfile());
    EXPECT_TRUE(store.profile().skipped);
    // A change time of 0 means the user has chosen nothing yet. As a merge goes by the later time,
    // a profile from another device with a time above 0 then wins.
    EXPECT_EQ(store.profileChangedAt(), 0);
    // The default profile is held in memory only. The one thing written is the marker, so a first
    // start leaves no profile behind that could pass for a choice.
    EXPECT_EQ(takeWrites(), QStringList{QStringLiteral("set devotional_free_order_default_v2")});
    EXPECT_EQ(prefs.getBool(UserSession::key(DevotionalProfileStore::kFreeOrderMigratedKey)), true);
    EXPECT_EQ(notified, 1);

    // Loading again reads again, and the marker is not written twice.
    runTask(store.initialize());
    EXPECT_TRUE(takeWrites().isEmpty());
    // A load notifies each time, even when it finds the same profile as before.
    EXPECT_EQ(notified, 2);
}

TEST_F(DevotionalProfileStoreTest, ACalendarPlanWithoutAStartStartsTodayWithoutCountingAsTheUsersChange)
{
    const struct
    {
        const char *stored;
        const char *key;
        // The start expected in storage afterwards. No value means that the key must not be there
        // at all, as for a mode that follows no calendar.
        std::optional<QString> start;
    } cases[] = {
        {R"({"readingMode": "ntYear", "skipped": false})", "weeklyPlanStart", QStringLiteral("2026-03-29")},
        {R"({"readingMode": "psalmsProverbs", "weeklyPlanStart": "2026-01-05"})", "weeklyPlanStart", QStringLiteral("2026-01-05")},
        {R"({"readingMode": "rovoder"})", "rovoderPlanStart", QStringLiteral("2026-03-29")},
        {R"({"readingMode": "canonical"})", "weeklyPlanStart", std::nullopt},
    };
    UserSession::setFromSupabaseUserId(QStringLiteral("plans"));
    // With the marker already set, the free order migration stays out of the way and its writes do
    // not mix with those counted below. The user is switched first because the marker's key
    // depends on the user.
    prefs.setBool(UserSession::key(DevotionalProfileStore::kFreeOrderMigratedKey), true);
    for (const auto &c : cases) {
        storeProfile(c.stored, 500);
        runTask(store.initialize());
        const Json stored = storedProfile();
        // The key is looked for first, because operator[] on a const Json must not be given a key
        // that is missing.
        const std::optional<QString> kept
            = stored.contains(c.key) ? std::optional<QString>(qs(stored[c.key].get<std::string>())) : std::nullopt;
        EXPECT_EQ(kept, c.start) << c.stored;
        EXPECT_EQ(DevotionalProfile::fromJson(stored), store.profile()) << c.stored;
        // The start is filled in by the program, so the time stays at 500. Stamped with the
        // present, it would beat a real change made later than 500 on another device.
        EXPECT_EQ(store.profileChangedAt(), 500) << c.stored;
        EXPECT_EQ(storedChangedAt(), 500) << c.stored;
        const bool filledIn = c.start == QStringLiteral("2026-03-29");
        // Only the two rows that end with today's date write anything. The unchanged time is
        // written again along with the profile, in one batch.
        EXPECT_EQ(takeWrites(), filledIn ? QStringList({"batch", "set devotional_profile", "set devotional_profile_at"}) : QStringList())
            << c.stored;
    }
}

TEST_F(DevotionalProfileStoreTest, FreeOrderIsTurnedOnOncePerUser)
{
    storeProfile(R"({"freeOrder": false, "skipped": false})", 700);
    runTask(store.initialize());
    EXPECT_TRUE(store.profile().freeOrder);
    EXPECT_EQ(storedProfile()["freeOrder"], true);
    EXPECT_EQ(store.profileChangedAt(), 700);
    // The marker goes before the profile.
    EXPECT_EQ(takeWrites(),
        QStringList({"set devotional_free_order_default_v2", "batch", "set devotional_profile", "set devotional_profile_at"}));

    // A pulled profile with free order off stays so through later loads.
    const DevotionalProfile pulled = DevotionalProfile::fromJson({{"freeOrder", false}});
    // 900 is later than the stored 700, so the remote profile is taken whole, including free order
    // turned off.
    EXPECT_TRUE(runTask(store.applyRemoteProfile(pulled, 900)));
    // This load would turn free order back on if it went by the field alone. The marker from the
    // first load prevents that.
    runTask(store.initialize());
    EXPECT_FALSE(store.profile().freeOrder);

    // Another user has a migration of their own.
    UserSession::setFromSupabaseUserId(QStringLiteral("second"));
    // Stored after the switch, so it lands under the second user's key, where no marker exists
    // yet.
    storeProfile(R"({"freeOrder": false})");
    runTask(store.initialize());
    EXPECT_TRUE(store.profile().freeOrder);
}

TEST_F(DevotionalProfileStoreTest, SavingTheCurrentProfileWritesAndNotifiesNothing)
{
    storeProfile(R"({"depth": "verse", "skipped": false, "laterKey": {"a": 1}})", 100);
    prefs.setBool(UserSession::key(DevotionalProfileStore::kFreeOrderMigratedKey), true);
    runTask(store.initialize());
    takeWrites();
    notified = 0;

    // The same content with its keys in another order. Profiles are compared by value, unknown
    // keys included, not by their text.
    runTask(
        store.save(DevotionalProfile::fromJson(parseJson(QByteArray(R"({"laterKey": {"a": 1}, "skipped": false, "depth": "verse"})")))));
    // Counted apart from the list of writes, so that opening a batch without putting anything in
    // it would show as well.
    EXPECT_EQ(prefs.batches, 0);
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(store.profileChangedAt(), 100);

    // A change is stamped and written as one batch.
    clock.advance(1min);
    // update hands the current profile to the function and saves what it returns, so fields the
    // function leaves alone keep their values.
    runTask(store.update([](const DevotionalProfile &profile) { return profile.copyWith({.depth = DevotionalDepth::passage}); }));
    EXPECT_EQ(takeWrites(), QStringList({"batch", "set devotional_profile", "set devotional_profile_at"}));
    EXPECT_EQ(store.profile().depth, DevotionalDepth::passage);
    EXPECT_EQ(store.profileChangedAt(), clock.nowMs());
    EXPECT_EQ(storedChangedAt(), clock.nowMs());
    // A key this program does not know comes through a load, a change and a save untouched, so
    // data from elsewhere is not lost.
    EXPECT_EQ(storedProfile()["laterKey"], Json({{"a", 1}}));
    EXPECT_EQ(notified, 1);
}

TEST_F(DevotionalProfileStoreTest, ASkippedSetUpKeepsTheOldChangeTimeAndAnUpdateEndsTheSkip)
{
    runTask(store.initialize());
    runTask(store.save(DevotionalProfile::defaultProfile().copyWith({.depth = DevotionalDepth::verse, .skipped = false})));
    // Taken before the clock moves on, as the next steps compare against this earlier moment.
    const qint64 chosenAt = clock.nowMs();
    EXPECT_EQ(store.profileChangedAt(), chosenAt);

    clock.advance(1h);
    runTask(store.save(DevotionalProfile::defaultProfile()));
    EXPECT_TRUE(store.profile().skipped);
    EXPECT_EQ(storedProfile()["skipped"], true);
    // The skip is stored but not dated. The choice was made at 10:00 and the skip at 11:00, so a
    // profile changed on another device at 10:30 is still newer than the kept 10:00 and wins.
    EXPECT_EQ(store.profileChangedAt(), chosenAt);
    EXPECT_EQ(storedChangedAt(), chosenAt);

    clock.advance(1h);
    runTask(store.update([](const DevotionalProfile &profile) { return profile.withReadingMode(ScriptureReadingMode::rovoder); }));
    // The function names only the reading mode, yet the skip is over and the change is dated
    // 12:00, because this counts as a choice.
    EXPECT_FALSE(store.profile().skipped);
    EXPECT_EQ(store.profileChangedAt(), clock.nowMs());
}

TEST_F(DevotionalProfileStoreTest, ARemoteProfileWinsOnlyWhenStrictlyNewer)
{
    // shared and localOnly are keys the profile has no field for. They follow rules of their own
    // in the merges below.
    storeProfile(R"({"depth": "verse", "skipped": false, "shared": "local", "localOnly": 1})", 5000);
    runTask(store.initialize());
    takeWrites();
    const DevotionalProfile local = store.profile();

    // Equal times: the local fields stay and only keys the remote alone has come over.
    const DevotionalProfile sameKeys
        = DevotionalProfile::fromJson({{"depth", "passage"}, {"language", "es"}, {"shared", "remote"}, {"localOnly", 2}});
    // False means that nothing changed. The remote's language does not come over although the
    // local text has no such key: it is a known field, and known fields go to the newer side.
    EXPECT_FALSE(runTask(store.applyRemoteProfile(sameKeys, 5000)));
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_EQ(store.profile(), local);

    const DevotionalProfile moreKeys
        = DevotionalProfile::fromJson({{"depth", "passage"}, {"shared", "remote"}, {"remoteOnly", true}, {"readingMode", "later"}});
    // The remote is older here and still gives something, remoteOnly, so the result is true and
    // the profile is written. Being older costs it the fields and the shared key, not the keys it
    // alone has.
    EXPECT_TRUE(runTask(store.applyRemoteProfile(moreKeys, 4000)));
    EXPECT_EQ(store.profile().depth, DevotionalDepth::verse);
    EXPECT_EQ(store.profile().readingMode, ScriptureReadingMode::curated);
    // The remote's kept mode text sits under a key the record knows: a merge into the local
    // profile leaves it out rather than let it write over the local mode.
    EXPECT_EQ(store.profile().unknownJson, Json({{"shared", "local"}, {"remoteOnly", true}, {"localOnly", 1}}));
    // Taking over a key is not a change by the user, so the local time stays and is not replaced
    // by 4000 or the present.
    EXPECT_EQ(store.profileChangedAt(), 5000);
    EXPECT_EQ(takeWrites(), QStringList({"batch", "set devotional_profile", "set devotional_profile_at"}));

    // A newer remote replaces every field and keeps local keys it lacks.
    const DevotionalProfile newer = DevotionalProfile::fromJson({{"depth", "passage"}, {"faithStage", "mature"}, {"skipped", true},
        {"language", "es"}, {"freeOrder", false}, {"shuffleSalt", 9}, {"shared", "newer"}});
    // A difference of one is enough: 5001 against 5000. On equal times the local fields stayed, as
    // seen above.
    EXPECT_TRUE(runTask(store.applyRemoteProfile(newer, 5001)));
    const DevotionalProfile &now = store.profile();
    EXPECT_EQ(now.depth, DevotionalDepth::passage);
    EXPECT_EQ(now.faithStage, FaithStage::mature);
    // Even a skip is taken over when it is the newer state.
    EXPECT_TRUE(now.skipped);
    EXPECT_EQ(now.language, QStringLiteral("es"));
    EXPECT_FALSE(now.freeOrder);
    EXPECT_EQ(now.shuffleSalt, 9);
    // For unknown keys the newer side wins where both have one, so shared changes. remoteOnly from
    // the merge before and localOnly are missing in this remote and stay.
    EXPECT_EQ(now.unknownJson, Json({{"shared", "newer"}, {"remoteOnly", true}, {"localOnly", 1}}));
    EXPECT_EQ(store.profileChangedAt(), 5001);
    EXPECT_EQ(storedChangedAt(), 5001);
    EXPECT_EQ(storedProfile()["language"], "es");
    // One for the load and one for each of the two merges that returned true. The merge that
    // changed nothing did not notify.
    EXPECT_EQ(notified, 3);
}

TEST_F(DevotionalProfileStoreTest, EachUserReadsTheirOwnKeys)
{
    storeProfile(R"({"depth": "verse"})", 10);
    runTask(store.initialize());
    EXPECT_EQ(store.profile().depth, DevotionalDepth::verse);

    UserSession::setFromSupabaseUserId(QStringLiteral("second"));
    storeProfile(R"({"depth": "passage", "language": "es"})", 20);
    runTask(store.initialize());
    EXPECT_EQ(store.profile().depth, DevotionalDepth::passage);
    EXPECT_EQ(store.profile().language, QStringLiteral("es"));
    EXPECT_EQ(store.profileChangedAt(), 20);

    UserSession::setFromSupabaseUserId(QStringLiteral("third"));
    runTask(store.initialize());
    // Nothing is stored for this user, so the load must put both the profile and the time back and
    // not leave the second user's values in memory.
    EXPECT_EQ(store.profile(), DevotionalProfile::defaultProfile());
    EXPECT_EQ(store.profileChangedAt(), 0);
}

TEST_F(DevotionalProfileStoreTest, AnUnreadableProfileIsKeptAsideOnceAndReadAsTheDefault)
{
    // Three ways to be unreadable: text that is not JSON, JSON that is not an object, and an
    // object with a field of the wrong type.
    for (const char *stored : {"not json", "[1, 2]", R"({"skipped": "yes"})"}) {
        // Copies and markers of the previous case are removed, so the count of one below is this
        // case's own.
        prefs.clear();
        storeProfile(stored, 30);
        runTask(store.initialize());
        EXPECT_EQ(store.profile(), DevotionalProfile::defaultProfile()) << stored;
        // The second load is the point of the test: a value already kept aside must not be copied
        // again at each start.
        runTask(store.initialize());
        const QList<KeptAsideCopy> copies = KeptAsideValues::copies(prefs);
        ASSERT_EQ(copies.size(), 1) << stored;
        EXPECT_EQ(copies[0].key, UserSession::key(DevotionalProfileStore::kProfileKey));
    }
}

TEST_F(DevotionalProfileStoreTest, AFailedWriteReachesTheCallerAfterTheProfileChangedInMemory)
{
    runTask(store.initialize());
    // Compared by prefix because the real key has the namespace behind it. The key of the change
    // time begins with the same text, so that write would fail too.
    prefs.failWrite = [](const QString &key) { return key.startsWith(DevotionalProfileStore::kProfileKey); };
    const DevotionalProfile chosen = DevotionalProfile::defaultProfile().copyWith({.depth = DevotionalDepth::verse, .skipped = false});
    EXPECT_THROW(runTask(store.save(chosen)), std::runtime_error);
    // Memory is changed before the write and not rolled back, so the user's choice holds for this
    // run although storage has nothing of it. The caller learns of the failure through the
    // exception.
    EXPECT_EQ(store.profile(), chosen);
    EXPECT_FALSE(storedProfile().is_object());
}

} // namespace
