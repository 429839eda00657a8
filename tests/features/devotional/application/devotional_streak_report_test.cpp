// What the streak store answers about today for the streak sheets: whether today is
// banked, the streak as of now, and a level's progress over the ids done today.

#include "features/devotional/application/devotional_level_progress.h"
#include "features/devotional/application/devotional_streak_store.h"

#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

class DevotionalStreakReportTest : public ::testing::Test
{
protected:
    FakeClock clock{QDateTime(QDate(2026, 4, 8), QTime(10, 0))};
    MemoryPreferenceStore prefs;
    DevotionalStreakStore store{DevotionalStoreDeps{&prefs, &clock}};
};

TEST_F(DevotionalStreakReportTest, TodayIsBankedOnlyForTodaysKey)
{
    runTask(store.mergeRemote({QStringLiteral("2026-04-07"), QStringLiteral("2026-04-09")}, {}, QString(), {}));
    EXPECT_FALSE(store.isTodayBanked());
    EXPECT_EQ(store.currentStreak(), 1);

    runTask(store.setStepDone(QStringLiteral("paths:trivia")));
    EXPECT_TRUE(store.isTodayBanked());
    EXPECT_EQ(store.currentStreak(), 2);
    EXPECT_EQ(store.weekMarks().at(2).state, DevotionalDayState::todayDone);

    // Two days on, the day held is no longer today and the streak has lapsed.
    clock.setNow(QDateTime(QDate(2026, 4, 11), QTime(7, 0)));
    EXPECT_FALSE(store.isTodayBanked());
    EXPECT_EQ(store.currentStreak(), 0);
}

TEST_F(DevotionalStreakReportTest, LevelProgressCountsTheLevelsOwnStepIds)
{
    const struct
    {
        QStringList doneToday;
        int level;
        std::pair<int, int> expected;
    } cases[] = {
        {{}, 1, {0, 1}},
        {{"scripture"}, 1, {1, 1}},
        {{"scripture~L2"}, 1, {0, 1}},
        {{"scripture~L2"}, 2, {1, 1}},
        {{"scripture~L5", "reflect~L5", "synthesis"}, 5, {2, 3}},
        {{"practice-vocab~L4"}, 4, {1, 3}},
    };
    for (const auto &testCase : cases) {
        MemoryPreferenceStore caseprefs;
        DevotionalStreakStore caseStore{DevotionalStoreDeps{&caseprefs, &clock}};
        runTask(caseStore.initialize());
        for (const QString &step : testCase.doneToday) {
            runTask(caseStore.setStepDone(step));
        }
        EXPECT_EQ(devotionalLevelProgress(caseStore, testCase.level), testCase.expected) << testCase.doneToday.join(',').toStdString();
    }
}

} // namespace
