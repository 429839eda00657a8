// The streak over banked days: a streak that lives through the day after its last banked
// day, gaps, month and year ends, and the week's marks from Monday to Sunday.

#include "features/devotional/domain/devotional_day_marks.h"

#include <gtest/gtest.h>

namespace {

QSet<QString> bankedKeys(std::initializer_list<const char *> keys)
{
    QSet<QString> set;
    for (const char *key : keys) {
        set.insert(QString::fromLatin1(key));
    }
    return set;
}

TEST(DevotionalCurrentStreak, CountsBackFromTodayOrYesterday)
{
    const QDateTime now(QDate(2025, 1, 2), QTime(9, 30));
    const struct
    {
        const char *name;
        QSet<QString> banked;
        int expected;
    } cases[] = {
        {"nothing banked", {}, 0},
        {"today banked, across a year end", bankedKeys({"2025-01-02", "2025-01-01", "2024-12-31", "2024-12-29"}), 3},
        {"only up to yesterday still counts", bankedKeys({"2025-01-01", "2024-12-31", "2024-12-30", "2024-12-29"}), 4},
        {"a gap of a day ends it", bankedKeys({"2024-12-31", "2024-12-30"}), 0},
        {"a day ahead does not count", bankedKeys({"2025-01-03"}), 0},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(devotionalCurrentStreak(testCase.banked, now), testCase.expected) << testCase.name;
    }
}

TEST(DevotionalWeekMarks, RunFromMondayToSundayWithTodaysOwnSteps)
{
    // Thursday 2024-03-28: the week holds the end of March and the start of April.
    const QDateTime now(QDate(2024, 3, 28), QTime(20, 0));
    const QSet<QString> banked = bankedKeys({"2024-03-25", "2024-03-27", "2024-03-28", "2024-03-30"});
    const QMap<QString, int> counts
        = {{QStringLiteral("2024-03-25"), 2}, {QStringLiteral("2024-03-28"), 9}, {QStringLiteral("2024-03-30"), 1}};
    const QList<DevotionalDayMark> marks = devotionalWeekMarks(banked, counts, now, {QStringLiteral("scripture")});

    ASSERT_EQ(marks.size(), 7);
    const DevotionalDayState expected[] = {DevotionalDayState::done, DevotionalDayState::missed, DevotionalDayState::done,
        DevotionalDayState::todayDone, DevotionalDayState::future, DevotionalDayState::future, DevotionalDayState::future};
    const int done[] = {2, 0, 0, 1, 0, 1, 0};
    QStringList labels;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(marks[i].date, QDate(2024, 3, 25).addDays(i)) << i;
        EXPECT_EQ(marks[i].state, expected[i]) << i;
        EXPECT_EQ(marks[i].done, done[i]) << i;
        labels << marks[i].label;
    }
    EXPECT_EQ(labels, (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
    EXPECT_EQ(marks[3].progress(), 1.0);
    EXPECT_EQ(marks[1].progress(), 0.0);

    // A Monday is its week's first day; a Sunday its last; today unbanked is pending.
    EXPECT_EQ(devotionalWeekMarks({}, {}, QDateTime(QDate(2024, 4, 1), QTime(8, 0)), {}).first().state, DevotionalDayState::todayPending);
    EXPECT_EQ(devotionalWeekMarks({}, {}, QDateTime(QDate(2024, 3, 31), QTime(8, 0)), {}).first().date, QDate(2024, 3, 25));
}

} // namespace
