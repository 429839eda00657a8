/*
 * Drives the streak store through days, merges and reloads with a clock the test sets and a
 * preference store that logs its writes. A step or a remote merge changes the banked days, the
 * counts and ids per day and today's steps together, then saves them and emits one change notice;
 * a call that adds nothing does neither. The day the store holds moves on with a step or a load,
 * while the banked and streak answers follow the clock. Tests therefore set the clock first, then
 * act, then look at both the store's answers and the saved text.
 */
#include "features/devotional/application/devotional_streak_store.h"

#include "recording_preference_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The store saves under the session's form of a key, so seeding or reading the bare base name
// would miss its values.
QString streakKey(const QString &base)
{
    return UserSession::key(base);
}

// A set, because the order in which steps were done is not part of what the store answers.
QSet<QString> streakIds(std::initializer_list<const char *> ids)
{
    QSet<QString> set;
    for (const char *id : ids) {
        set.insert(QString::fromLatin1(id));
    }
    return set;
}

// The clock and the preferences are declared before the store that holds their addresses: members
// are built in this order and destroyed in reverse, so the store never outlives them.
class DevotionalStreakStoreTest : public ::testing::Test
{
protected:
    // Local time, so the day boundary is where the test puts it whatever the machine's zone.
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    RecordingPreferenceStore prefs;
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};

    // The value is dereferenced unchecked, so ask only for a key that has already been written.
    Json stored(const QString &base) const { return parseJson(*prefs.getString(streakKey(base))); }
};

TEST_F(DevotionalStreakStoreTest, TheFirstStepOfADayBanksItAndLaterStepsOnlyCount)
{
    runTask(store.initialize());
    // Attached after the load, so that only notices from the steps below are counted.
    QSignalSpy changes(&store, &DevotionalStreakStore::changed);

    // True means that this step banked the day, not merely that it was recorded; the second step
    // below is recorded and answers false.
    EXPECT_TRUE(runTask(store.setStepDone(QStringLiteral("scripture"))));
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(store.isTodayBanked());
    EXPECT_TRUE(store.isStepDone(QStringLiteral("scripture")));
    EXPECT_EQ(store.dayStepCounts(), (QMap<QString, int>{{"2026-04-08", 1}}));
    // The four values go in one batch, in this order.
    EXPECT_EQ(prefs.writes,
        (QStringList{QStringLiteral("batch"), QStringLiteral("set ") + streakKey(DevotionalStreakStore::kBankedKey),
            QStringLiteral("set ") + streakKey(DevotionalStreakStore::kCountsKey),
            QStringLiteral("set ") + streakKey(DevotionalStreakStore::kIdsKey),
            QStringLiteral("set ") + streakKey(DevotionalStreakStore::kTodayKey)}));
    EXPECT_EQ(stored(DevotionalStreakStore::kBankedKey), Json::array({"2026-04-08"}));
    EXPECT_EQ(stored(DevotionalStreakStore::kCountsKey), Json({{"2026-04-08", 1}}));
    EXPECT_EQ(stored(DevotionalStreakStore::kIdsKey), Json({{"2026-04-08", {"scripture"}}}));
    EXPECT_EQ(stored(DevotionalStreakStore::kTodayKey), Json({{"date", "2026-04-08"}, {"ids", {"scripture"}}}));

    // Another step of the same day: counted, but the day was banked already.
    EXPECT_FALSE(runTask(store.setStepDone(QStringLiteral("paths:trivia"))));
    EXPECT_EQ(store.dayStepCounts().value(QStringLiteral("2026-04-08")), 2);
    // The ids are saved sorted, not in the order done: paths:trivia came second but stands first.
    // JSON arrays compare by position, so an unsorted save would fail here.
    EXPECT_EQ(stored(DevotionalStreakStore::kIdsKey), Json({{"2026-04-08", {"paths:trivia", "scripture"}}}));
    EXPECT_EQ(changes.size(), 2);

    // A step done again writes and tells nothing.
    prefs.writes.clear();
    EXPECT_FALSE(runTask(store.setStepDone(QStringLiteral("scripture"))));
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(DevotionalStreakStoreTest, AStepLoadsTheStoreFirstAndADayBankedByAMergeAnswersFalse)
{
    // Yesterday is put into the preferences behind the store's back. If the step did not load
    // first, its save would overwrite this day and the streak would be 1 instead of 2.
    prefs.setString(streakKey(DevotionalStreakStore::kBankedKey), QStringLiteral(R"(["2026-04-07"])"));
    EXPECT_FALSE(store.isLoaded());
    EXPECT_TRUE(runTask(store.setStepDone(QStringLiteral("scripture"))));
    EXPECT_EQ(store.bankedDays(), streakIds({"2026-04-07", "2026-04-08"}));
    EXPECT_EQ(store.currentStreak(), 2);

    // Another device banked the next day before this one did anything on it.
    clock.setNow(QDateTime(QDate(2026, 4, 9), QTime(8, 0)));
    // The merge answers true because it changed something. It banks the 9th, so the step after it
    // is new to today's ids but no longer the one that banks the day.
    EXPECT_TRUE(runTask(store.mergeRemote({QStringLiteral("2026-04-09")}, {{QStringLiteral("2026-04-09"), 1}}, QString(), {})));
    EXPECT_FALSE(runTask(store.setStepDone(QStringLiteral("scripture"))));
    EXPECT_EQ(store.todaySteps(), streakIds({"scripture"}));
    // The 7th from the preferences, the 8th from the step and the 9th from the merge.
    EXPECT_EQ(store.currentStreak(), 3);
}

TEST_F(DevotionalStreakStoreTest, TheReturnCelebrationIsClaimedOncePerBankedDay)
{
    // Not loaded yet: nothing to celebrate.
    EXPECT_FALSE(runTask(store.claimReturnCelebration()));
    runTask(store.initialize());
    // Cleared so that the empty log below speaks for the claim alone.
    prefs.writes.clear();
    // Loaded, but today is not banked: the claim is refused and leaves no mark, so it can still
    // succeed later the same day.
    EXPECT_FALSE(runTask(store.claimReturnCelebration()));
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_FALSE(prefs.contains(streakKey(DevotionalStreakStore::kReturnCelebratedKey)));

    runTask(store.setStepDone(QStringLiteral("scripture")));
    EXPECT_TRUE(runTask(store.claimReturnCelebration()));
    EXPECT_FALSE(runTask(store.claimReturnCelebration()));
    // Plain text, not a JSON string.
    EXPECT_EQ(prefs.getString(streakKey(DevotionalStreakStore::kReturnCelebratedKey)), QStringLiteral("2026-04-08"));

    // The next day, once it is banked too.
    clock.setNow(QDateTime(QDate(2026, 4, 9), QTime(7, 0)));
    // The mark still names the 8th, but a new date alone is not enough; the claim opens again only
    // when the 9th is banked.
    EXPECT_FALSE(runTask(store.claimReturnCelebration()));
    runTask(store.setStepDone(QStringLiteral("hymn")));
    EXPECT_TRUE(runTask(store.claimReturnCelebration()));
}

TEST_F(DevotionalStreakStoreTest, LoadingDropsYesterdaysTodayAndOldIdsWithoutWritingBack)
{
    const QString old = QStringLiteral("2025-12-09"); // 120 days before 2026-04-08
    const QString oldest = QStringLiteral("2025-12-10"); // 119 days: kept
    // The number 7 is not a day string and is skipped without losing the days beside it.
    prefs.setString(streakKey(DevotionalStreakStore::kBankedKey), QStringLiteral(R"(["2025-12-09","2026-04-07","2026-04-08", 7])"));
    // A fractional count is cut down, 2.9 to 2, and the entry whose value is text is dropped.
    prefs.setString(
        streakKey(DevotionalStreakStore::kCountsKey), QStringLiteral(R"({"2025-12-09":1,"2026-04-07":2.9,"2026-04-08":3,"x":"3"})"));
    // The two December days sit on either side of the age limit, and the entry that is not a list
    // must not spoil the others.
    prefs.setString(streakKey(DevotionalStreakStore::kIdsKey),
        QStringLiteral(R"({"2025-12-09":["a"],"2025-12-10":["b"],"2026-04-07":["a","b"],"2026-04-08":["a"],"bad":5})"));
    // Yesterday's date makes these ids stale: they must not show up as steps done today.
    prefs.setString(streakKey(DevotionalStreakStore::kTodayKey), QStringLiteral(R"({"date":"2026-04-07","ids":["a","b"]})"));
    const QString idsBefore = *prefs.getString(streakKey(DevotionalStreakStore::kIdsKey));
    prefs.writes.clear();

    runTask(store.initialize());
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_TRUE(store.todaySteps().isEmpty());
    // Today's key follows today's (empty) steps; the banked set keeps it.
    EXPECT_EQ(store.dayStepCounts(), (QMap<QString, int>{{"2025-12-09", 1}, {"2026-04-07", 2}}));
    // Only the ids are pruned by age. The 9th of December keeps its count and its place among the
    // banked days, so old streak history survives.
    EXPECT_EQ(store.dayStepIds().keys(), (QStringList{oldest, QStringLiteral("2026-04-07")}));
    EXPECT_EQ(store.bankedDays(), streakIds({"2025-12-09", "2026-04-07", "2026-04-08"}));
    EXPECT_EQ(*prefs.getString(streakKey(DevotionalStreakStore::kIdsKey)), idsBefore);

    // The next write leaves the old day out.
    runTask(store.setStepDone(QStringLiteral("scripture")));
    // The 8th holds only the new step. The "a" saved for it earlier was dropped on load, because
    // the saved today belonged to the 7th.
    EXPECT_EQ(
        stored(DevotionalStreakStore::kIdsKey), Json({{"2025-12-10", {"b"}}, {"2026-04-07", {"a", "b"}}, {"2026-04-08", {"scripture"}}}));
    EXPECT_FALSE(stored(DevotionalStreakStore::kIdsKey).contains(ss(old)));
}

// Each row gives one key the wrong shape: an object where a list is expected, a list where an
// object is expected, or text that is no JSON. The load must still finish and count as loaded.
TEST_F(DevotionalStreakStoreTest, UnreadableValuesLoadAsEmptyAndEveryInitializeReadsAgain)
{
    const struct
    {
        const QString *key;
        const char *text;
    } cases[] = {
        {&DevotionalStreakStore::kBankedKey, R"({"2026-04-08":true})"},
        {&DevotionalStreakStore::kCountsKey, R"(["2026-04-08"])"},
        {&DevotionalStreakStore::kIdsKey, "not json"},
        {&DevotionalStreakStore::kTodayKey, R"(["scripture"])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // One store is loaded again and again, so the previous row's value has to go first;
        // whatever it left in memory must be replaced by the next load.
        prefs.clear();
        prefs.setString(streakKey(*c.key), QString::fromLatin1(c.text));
        runTask(store.initialize());
        EXPECT_TRUE(store.isLoaded());
        EXPECT_TRUE(store.bankedDays().isEmpty());
        EXPECT_TRUE(store.dayStepCounts().isEmpty());
        EXPECT_TRUE(store.dayStepIds().isEmpty());
        EXPECT_TRUE(store.todaySteps().isEmpty());
    }

    // Another store of the same user wrote meanwhile (a second window, or the user came back).
    DevotionalStreakStore other{DevotionalStoreDeps{&prefs, &clock}};
    runTask(other.setStepDone(QStringLiteral("scripture")));
    // This store was already loaded, and empty. It can know the other store's step only by reading
    // the preferences a second time.
    runTask(store.initialize());
    EXPECT_TRUE(store.isStepDone(QStringLiteral("scripture")));
}

TEST_F(DevotionalStreakStoreTest, AMergeUnitesAndRaisesAndJoinsTodayOnlyForTheSameDay)
{
    runTask(store.setStepDone(QStringLiteral("scripture")));
    // Gives the 1st of April a local count of 4 before the spy is attached. The merge below offers
    // 2 for that day and must lose, since the higher count wins.
    runTask(store.mergeRemote({}, {{QStringLiteral("2026-04-01"), 4}}, QString(), {}));
    QSignalSpy changes(&store, &DevotionalStreakStore::changed);

    // A remote today of another day: only the banked days and counts.
    EXPECT_TRUE(runTask(
        store.mergeRemote(streakIds({"2026-04-06", "2026-04-07"}), {{QStringLiteral("2026-04-01"), 2}, {QStringLiteral("2026-04-07"), 3}},
            QStringLiteral("2026-04-07"), streakIds({"hymn", "letter"}))));
    EXPECT_EQ(store.bankedDays(), streakIds({"2026-04-06", "2026-04-07", "2026-04-08"}));
    EXPECT_EQ(store.dayStepCounts(), (QMap<QString, int>{{"2026-04-01", 4}, {"2026-04-07", 3}, {"2026-04-08", 1}}));
    EXPECT_EQ(store.todaySteps(), streakIds({"scripture"}));
    // A remote today of another day gives no ids: the 7th has a count of 3, but which steps those
    // were stays unknown.
    EXPECT_FALSE(store.dayStepIds().contains(QStringLiteral("2026-04-07")));
    EXPECT_EQ(changes.size(), 1);

    // The same day: the ids join, today's count is their number.
    EXPECT_TRUE(runTask(store.mergeRemote({}, {}, QStringLiteral("2026-04-08"), streakIds({"scripture", "hymn"}))));
    EXPECT_EQ(store.todaySteps(), streakIds({"scripture", "hymn"}));
    // Scripture is on both sides and counts once, so one local and two remote ids make 2, not 3.
    EXPECT_EQ(store.dayStepCounts().value(QStringLiteral("2026-04-08")), 2);
    EXPECT_EQ(store.dayStepIds().value(QStringLiteral("2026-04-08")), streakIds({"scripture", "hymn"}));
    EXPECT_EQ(stored(DevotionalStreakStore::kTodayKey), Json({{"date", "2026-04-08"}, {"ids", {"hymn", "scripture"}}}));

    // Nothing new: no write, no notice.
    prefs.writes.clear();
    // Everything offered is already covered: the 6th is banked, 1 is below the 3 held for the 7th,
    // and hymn is among today's steps.
    EXPECT_FALSE(runTask(store.mergeRemote(
        streakIds({"2026-04-06"}), {{QStringLiteral("2026-04-07"), 1}}, QStringLiteral("2026-04-08"), streakIds({"hymn"}))));
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_EQ(changes.size(), 2);
}

TEST_F(DevotionalStreakStoreTest, AMergeOfTodaysStepsBanksAnUnbankedToday)
{
    runTask(store.initialize());
    // No banked days and no counts are passed. The day is banked, and its count of 1 derived, from
    // today's ids alone.
    EXPECT_TRUE(runTask(store.mergeRemote({}, {}, QStringLiteral("2026-04-08"), streakIds({"paths:trivia"}))));
    EXPECT_TRUE(store.isTodayBanked());
    EXPECT_EQ(store.dayStepCounts(), (QMap<QString, int>{{"2026-04-08", 1}}));
    // The week starts on Monday, and 8 April 2026 is a Wednesday, hence index 2.
    EXPECT_EQ(store.weekMarks().at(2).state, DevotionalDayState::todayDone);
}

TEST_F(DevotionalStreakStoreTest, AfterMidnightTheFirstStepStartsTheNewDayEmpty)
{
    clock.setNow(QDateTime(QDate(2026, 4, 8), QTime(23, 59)));
    runTask(store.setStepDone(QStringLiteral("scripture")));
    runTask(store.setStepDone(QStringLiteral("hymn")));
    clock.setNow(QDateTime(QDate(2026, 4, 9), QTime(0, 1)));
    // The day held moves on only with the next step (or load).
    EXPECT_EQ(store.todayKey(), QStringLiteral("2026-04-08"));
    // Asked of the clock's date, the 9th, not of the day still held. The streak stays 1 because a
    // day not yet banked does not break a run that ended yesterday.
    EXPECT_FALSE(store.isTodayBanked());
    EXPECT_EQ(store.currentStreak(), 1);

    // Hymn was done on the 8th too. It banks the 9th only because the held day is changed before
    // the step is looked up; otherwise it would pass for a repeat.
    EXPECT_TRUE(runTask(store.setStepDone(QStringLiteral("hymn"))));
    EXPECT_EQ(store.todayKey(), QStringLiteral("2026-04-09"));
    EXPECT_EQ(store.todaySteps(), streakIds({"hymn"}));
    EXPECT_FALSE(store.isStepDone(QStringLiteral("scripture")));
    EXPECT_EQ(store.dayStepCounts(), (QMap<QString, int>{{"2026-04-08", 2}, {"2026-04-09", 1}}));
    // The finished day keeps its ids in the history although today's steps were emptied.
    EXPECT_EQ(store.dayStepIds().value(QStringLiteral("2026-04-08")), streakIds({"scripture", "hymn"}));
    EXPECT_EQ(store.currentStreak(), 2);
}

TEST_F(DevotionalStreakStoreTest, TheMonthsMarksCoverTheMonthWithTodaysOwnSteps)
{
    runTask(store.mergeRemote(streakIds({"2026-04-01", "2026-04-20"}), {{QStringLiteral("2026-04-01"), 3}}, QString(), {}));
    runTask(store.setStepDone(QStringLiteral("scripture")));
    const QList<DevotionalDayMark> marks = store.monthMarks();
    // April has 30 days and the index is the day less one, so marks[7] is the 8th. The test stops
    // here on a wrong size, before indexing.
    ASSERT_EQ(marks.size(), 30);
    EXPECT_EQ(marks[0].state, DevotionalDayState::done);
    EXPECT_EQ(marks[0].done, 3);
    EXPECT_EQ(marks[1].state, DevotionalDayState::missed);
    EXPECT_EQ(marks[7].state, DevotionalDayState::todayDone);
    EXPECT_EQ(marks[7].done, 1);
    // The 20th was banked by the merge, but a day after today is shown as future all the same.
    EXPECT_EQ(marks[19].state, DevotionalDayState::future);
}

} // namespace
