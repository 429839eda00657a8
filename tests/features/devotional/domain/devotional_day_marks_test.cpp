// The devotional's days: date keys in the local zone, the lenient readers of the stored
// streak values, the streak that lives through the day after its last banked day, the
// longest run across month and year ends, and the week's and month's marks, which step by
// calendar dates through a daylight-saving change.

#include "features/devotional/domain/devotional_day_marks.h"

#include "utils/clock.h"

#include <QTimeZone>

#include <limits>

#include <gtest/gtest.h>

namespace {

// Takes the keys exactly as written, without parsing them, so that tests can also bank malformed
// ones such as "x" or "2024-05-xx".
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
    // Today is 2025-01-02. In the second case 2, 1 January and 31 December give 3, and the missing
    // 30th stops the count before the 29th. In the third, today is unbanked, so counting starts at
    // 1 January and reaches 4.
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
    // The 27th is banked without a count, while the 30th has both a key and a count but still lies
    // ahead. The two inputs are independent: the keys settle a past day's state, the counts its
    // number.
    const QSet<QString> banked = bankedKeys({"2024-03-25", "2024-03-27", "2024-03-28", "2024-03-30"});
    const QMap<QString, int> counts
        = {{QStringLiteral("2024-03-25"), 2}, {QStringLiteral("2024-03-28"), 9}, {QStringLiteral("2024-03-30"), 1}};
    const QList<DevotionalDayMark> marks = devotionalWeekMarks(banked, counts, now, {QStringLiteral("scripture")});

    ASSERT_EQ(marks.size(), 7);
    const DevotionalDayState expected[] = {DevotionalDayState::done, DevotionalDayState::missed, DevotionalDayState::done,
        DevotionalDayState::todayDone, DevotionalDayState::future, DevotionalDayState::future, DevotionalDayState::future};
    // Today's 1 is the size of the set of step ids passed in, which wins over the 9 stored for the
    // 28th. Saturday keeps its stored 1 although its state is future, and the banked Wednesday
    // shows 0.
    const int done[] = {2, 0, 0, 1, 0, 1, 0};
    QStringList labels;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(marks[i].date, QDate(2024, 3, 25).addDays(i)) << i;
        EXPECT_EQ(marks[i].state, expected[i]) << i;
        EXPECT_EQ(marks[i].done, done[i]) << i;
        labels << marks[i].label;
    }
    // Tuesday and Thursday share a letter, as do Saturday and Sunday, so a label can't identify a
    // day; only the position or the date can.
    EXPECT_EQ(labels, (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
    EXPECT_EQ(marks[3].progress(), 1.0);
    EXPECT_EQ(marks[1].progress(), 0.0);

    // A Monday is its week's first day; a Sunday its last; today unbanked is pending.
    EXPECT_EQ(devotionalWeekMarks({}, {}, QDateTime(QDate(2024, 4, 1), QTime(8, 0)), {}).first().state, DevotionalDayState::todayPending);
    // 31 March 2024 is a Sunday, so its week opens six days earlier. A week counted from Sunday
    // would begin on the 31st itself.
    EXPECT_EQ(devotionalWeekMarks({}, {}, QDateTime(QDate(2024, 3, 31), QTime(8, 0)), {}).first().date, QDate(2024, 3, 25));
}

TEST(DevotionalDateKey, IsTheLocalDatePaddedAndStepsByCalendarDays)
{
    const QTimeZone berlin("Europe/Berlin");
    // The zone comes from the system's time zone data. Where that lacks Berlin, the test stops
    // here instead of comparing dates built on an invalid zone.
    ASSERT_TRUE(berlin.isValid());
    EXPECT_EQ(devotionalDateKey(QDateTime(QDate(2026, 3, 29), QTime(10, 0))), QStringLiteral("2026-03-29"));
    // Years are padded to four digits, which keeps keys in date order as text for years up to
    // 9999. A five-digit year is written whole, not cut.
    EXPECT_EQ(devotionalDateKey(QDate(987, 1, 5)), QStringLiteral("0987-01-05"));
    EXPECT_EQ(devotionalDateKey(QDate(12345, 11, 30)), QStringLiteral("12345-11-30"));
    // A time that carries its zone is that zone's date: half past midnight in Berlin is
    // still the evening before in UTC.
    const QDateTime berlinNight(QDate(2025, 3, 30), QTime(0, 30), berlin);
    // Berlin is still one hour ahead of UTC at this moment, so the same instant is 23:30 on the
    // 29th there. A key made after converting to UTC would name the wrong day.
    EXPECT_EQ(devotionalDateKey(berlinNight), QStringLiteral("2025-03-30"));
    EXPECT_TRUE(devotionalSameDay(berlinNight, QDateTime(QDate(2025, 3, 30), QTime(23, 59), berlin)));
    // Only 31 minutes separate these two times, but midnight falls between them: the date decides,
    // not the time elapsed.
    EXPECT_FALSE(devotionalSameDay(berlinNight, QDateTime(QDate(2025, 3, 29), QTime(23, 59), berlin)));
    // What a clock answers is UTC, taken in the machine's zone.
    const QDateTime utc(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC);
    // The expected key is computed through toLocalTime rather than written out, so the check holds
    // in whatever zone the tests run.
    EXPECT_EQ(devotionalDateKey(utc), devotionalDateKey(utc.toLocalTime().date()));
}

TEST(DevotionalCurrentStreak, LivesThroughTheDayAfterTheLastBankedDay)
{
    const QDateTime now(QDate(2026, 3, 29), QTime(10, 0));
    // The 28th back to the 25th makes 4. The 24th is missing, so the older run of 28 February and
    // 1 March adds nothing.
    const QSet<QString> toYesterday = bankedKeys({"2026-03-25", "2026-03-26", "2026-03-27", "2026-03-28", "2026-03-01", "2026-02-28"});
    EXPECT_EQ(devotionalCurrentStreak(toYesterday, now), 4);
    QSet<QString> withToday = toYesterday;
    withToday.insert(QStringLiteral("2026-03-29"));
    EXPECT_EQ(devotionalCurrentStreak(withToday, now), 5);
    // Two days on, today is the 31st and yesterday the 30th. Neither is banked, so the run that
    // ended on the 28th has lapsed.
    EXPECT_EQ(devotionalCurrentStreak(toYesterday, now.addDays(2)), 0) << "an older run does not count";
    EXPECT_EQ(devotionalCurrentStreak({}, now), 0);
}

TEST(DevotionalLongestStreak, CountsRunsAcrossMonthAndYearEndsAndSkipsKeysThatDoNotParse)
{
    // Holds a run of 4 from 30 January to 2 February, one of 5 from 30 December to 3 January, and
    // the single 4 July. The three malformed keys neither count as days nor disturb the runs.
    const QSet<QString> banked = bankedKeys({"2024-01-30", "2024-01-31", "2024-02-01", "2024-02-02", "2024-12-30", "2024-12-31",
        "2025-01-01", "2025-01-02", "2025-01-03", "x", "2024-05", "2024-05-xx", "2024-07-04"});
    EXPECT_EQ(devotionalLongestStreak(banked), 5);
    EXPECT_EQ(devotionalLongestStreak(bankedKeys({"2024-01-30", "2024-01-31", "2024-02-01", "2024-07-04"})), 3);
    EXPECT_EQ(devotionalLongestStreak(bankedKeys({"x", "2024-05"})), 0);
    EXPECT_EQ(devotionalLongestStreak({}), 0);
}

TEST(DevotionalDateKeyParse, RollsOverLikeACalendarAndRefusesOtherShapes)
{
    // Three numeric parts are required, but not a real calendar date. February 2024 has 29 days,
    // so the 31st runs two days over to 2 March; month 13 becomes the next January; day 0 is the
    // day before the 1st. An empty part, as in "2024--01", is refused.
    const struct
    {
        const char *key;
        std::optional<QDate> date;
    } cases[] = {
        {"2024-05-01", QDate(2024, 5, 1)},
        {"2024-02-31", QDate(2024, 3, 2)},
        {"2024-13-01", QDate(2025, 1, 1)},
        {"2024-03-00", QDate(2024, 2, 29)},
        {"0987-01-05", QDate(987, 1, 5)},
        {"2024-05", std::nullopt},
        {"2024-05-01-02", std::nullopt},
        {"2024-05-xx", std::nullopt},
        {"2024--01", std::nullopt},
        {"x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(parseDevotionalDateKey(QString::fromLatin1(c.key)), c.date) << c.key;
    }
}

TEST(DevotionalDaysBankedInMonth, ComparesTheMonthsPrefixOnly)
{
    // Keys are matched as text, not parsed, so "2024-05-xx" counts and May comes to 3. "2024-5-02"
    // lacks the padded month and is left out, as is May of another year.
    const QSet<QString> banked = bankedKeys({"2024-05-01", "2024-05-31", "2024-05-xx", "2024-06-01", "2023-05-01", "2024-5-02"});
    EXPECT_EQ(devotionalDaysBankedInMonth(banked, QDate(2024, 5, 17)), 3);
    EXPECT_EQ(devotionalDaysBankedInMonth(banked, QDate(2024, 6, 1)), 1);
    EXPECT_EQ(devotionalDaysBankedInMonth(banked, QDate(2024, 7, 1)), 0);
}

TEST(DevotionalMonthMarks, RunFromDayOneToTheMonthsLastDay)
{
    // February of a leap year, today the 10th, with a banked day after today.
    const QSet<QString> banked = bankedKeys({"2024-02-01", "2024-02-10", "2024-02-20"});
    // The 7 stored for today must lose to the two step ids passed below, while the 3 for the 1st
    // is used as it stands.
    const QMap<QString, int> counts = {{QStringLiteral("2024-02-01"), 3}, {QStringLiteral("2024-02-10"), 7}};
    const QList<DevotionalDayMark> february
        = devotionalMonthMarks(banked, counts, QDateTime(QDate(2024, 2, 10), QTime(9, 0)), {QStringLiteral("a"), QStringLiteral("b")});
    // The list has one mark per day and no padding for weekdays, so index i is day i + 1:
    // february[9] is the 10th.
    ASSERT_EQ(february.size(), 29);
    EXPECT_EQ(february.first().date, QDate(2024, 2, 1));
    EXPECT_EQ(february.last().date, QDate(2024, 2, 29));
    EXPECT_EQ(february[0].state, DevotionalDayState::done);
    EXPECT_EQ(february[0].done, 3);
    EXPECT_EQ(february[1].state, DevotionalDayState::missed);
    EXPECT_EQ(february[9].state, DevotionalDayState::todayDone);
    EXPECT_EQ(february[9].done, 2) << "today counts its own steps";
    EXPECT_EQ(february[19].state, DevotionalDayState::future) << "banked, but after today";
    for (const DevotionalDayMark &mark : february) {
        EXPECT_EQ(mark.total, 1);
        // Done may exceed the total: the 1st has 3 of 1 and the 10th 2 of 1, yet progress stops at
        // 1.0. The banked 20th has no count and stays at 0.0.
        EXPECT_EQ(mark.progress(), mark.done > 0 ? 1.0 : 0.0) << mark.date.toString(Qt::ISODate).toStdString();
    }

    // December 2024 starts on a Sunday and still starts at day 1.
    const QList<DevotionalDayMark> december = devotionalMonthMarks({}, {}, QDateTime(QDate(2024, 12, 31), QTime(22, 0)), {});
    ASSERT_EQ(december.size(), 31);
    EXPECT_EQ(december.first().date, QDate(2024, 12, 1));
    EXPECT_EQ(december.first().label, QStringLiteral("S"));
    EXPECT_EQ(december[1].label, QStringLiteral("M"));
    EXPECT_EQ(december.last().state, DevotionalDayState::todayPending);
}

TEST(DevotionalWeekMarks, AWeekWithTheClocksGoingForwardHasSevenConsecutiveDates)
{
    // Berlin moves to summer time on Sunday 2025-03-30; the clock runs in that zone.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    FakeClock clock(QDateTime(QDate(2025, 3, 30), QTime(23, 30), berlin));
    // The clock's time is converted to Berlin before it is passed on, because the functions under
    // test take the date from the zone that the time carries.
    const QDateTime now = clock.now().toTimeZone(berlin);
    const QSet<QString> banked = bankedKeys({"2025-03-28", "2025-03-29", "2025-03-30"});
    const QList<DevotionalDayMark> marks = devotionalWeekMarks(banked, {}, now, {QStringLiteral("scripture")});
    ASSERT_EQ(marks.size(), 7);
    for (int i = 0; i < 7; ++i) {
        // The Sunday of this week lasts only 23 hours, so steps of 24 hours taken near midnight
        // could skip or repeat a date. Each mark must be exactly one calendar day after the last.
        EXPECT_EQ(marks[i].date, QDate(2025, 3, 24).addDays(i)) << i;
    }
    EXPECT_EQ(marks.last().state, DevotionalDayState::todayDone);
    EXPECT_EQ(devotionalCurrentStreak(banked, now), 3);

    // Just after midnight, still the evening before in UTC, it is Monday in Berlin: a new
    // week, and the streak counts from yesterday.
    clock.setNow(QDateTime(QDate(2025, 3, 31), QTime(1, 30), berlin));
    // 01:30 summer time is 23:30 UTC on the 30th. In Berlin today is the unbanked 31st, so the run
    // from the 28th to the 30th still gives 3.
    EXPECT_EQ(devotionalCurrentStreak(banked, clock.now().toTimeZone(berlin)), 3);
    // This is the check that notices a lost conversion: read in UTC it would still be Sunday and
    // the week would start on the 24th, whereas the streak would be 3 either way.
    EXPECT_EQ(devotionalWeekMarks(banked, {}, clock.now().toTimeZone(berlin), {}).first().date, QDate(2025, 3, 31));
}

TEST(DevotionalStoredStreakValues, DecodeLenientlyFromTheEmptyValue)
{
    // Covers a null string, an empty one, plain text and JSON cut off midway. Each decoder must
    // answer with an empty container, so a damaged stored value reads like one with no entries.
    for (const QString &notJson : {QString(), QStringLiteral(""), QStringLiteral("not json"), QStringLiteral("[\"cut")}) {
        EXPECT_TRUE(decodeBankedDays(notJson).isEmpty()) << notJson.toStdString();
        EXPECT_TRUE(decodeDayStepCounts(notJson).isEmpty()) << notJson.toStdString();
        EXPECT_TRUE(decodeDayStepIds(notJson).isEmpty()) << notJson.toStdString();
        EXPECT_TRUE(decodeTodaySteps(notJson, QStringLiteral("2024-05-01")).isEmpty()) << notJson.toStdString();
    }
    // JSON of another shape.
    EXPECT_TRUE(decodeBankedDays(QStringLiteral("{\"2024-05-01\": 1}")).isEmpty());
    EXPECT_TRUE(decodeDayStepCounts(QStringLiteral("[1, 2]")).isEmpty());
    EXPECT_TRUE(decodeDayStepIds(QStringLiteral("[[\"a\"]]")).isEmpty());
    EXPECT_TRUE(decodeTodaySteps(QStringLiteral("[\"2024-05-01\"]"), QStringLiteral("2024-05-01")).isEmpty());

    // Only the type of an entry is checked here, so "x" survives as a key. Sorting out keys that
    // are no dates is left to later readers, such as devotionalLongestStreak.
    EXPECT_EQ(decodeBankedDays(QStringLiteral("[\"2024-05-01\", 5, null, \"x\"]")), bankedKeys({"2024-05-01", "x"}));
    // Fractions are cut toward zero, so 2.9 gives 2 and, below, -7.5 gives -7. A number written as
    // text is dropped, not converted.
    EXPECT_EQ(decodeDayStepCounts(QStringLiteral("{\"2024-05-01\": 2.9, \"x\": \"3\"}")), (QMap<QString, int>{{"2024-05-01", 2}}));
    // A count no int holds is held at the edge instead of overflowing.
    EXPECT_EQ(decodeDayStepCounts(QStringLiteral("{\"a\": 1e300, \"b\": -7.5, \"c\": 99999999999}")),
        (QMap<QString, int>{{"a", std::numeric_limits<int>::max()}, {"b", -7}, {"c", std::numeric_limits<int>::max()}}));
    // A wrong entry inside a list is dropped alone, but a day whose value is no list disappears
    // whole, leaving no empty set under its key.
    EXPECT_EQ(decodeDayStepIds(QStringLiteral("{\"2024-05-01\": [\"a\", 1, \"b\"], \"2024-05-02\": \"a\"}")),
        (QMap<QString, QSet<QString>>{{"2024-05-01", {"a", "b"}}}));

    // The ids are stored together with the day they belong to. A reader passes its own date key
    // and gets them only if the two match, so yesterday's steps never show as today's.
    const QString today = QStringLiteral("{\"date\": \"2024-05-02\", \"ids\": [\"scripture\", 3]}");
    EXPECT_EQ(decodeTodaySteps(today, QStringLiteral("2024-05-02")), bankedKeys({"scripture"}));
    EXPECT_TRUE(decodeTodaySteps(today, QStringLiteral("2024-05-03")).isEmpty()) << "stored yesterday";
    EXPECT_TRUE(
        decodeTodaySteps(QStringLiteral("{\"date\": \"2024-05-02\", \"ids\": \"scripture\"}"), QStringLiteral("2024-05-02")).isEmpty());
}

TEST(DevotionalDayStepIds, ArePrunedToTodayAndThe119DaysBefore)
{
    // 2024 is a leap year, so 31 May is day 152 and 119 days earlier is day 33, 2 February. That
    // day is the oldest kept; 1 February falls just outside. The cut works on the old side only,
    // so 1 June stays although it is after today.
    const QMap<QString, QSet<QString>> ids = {{"2024-02-01", {"a"}}, {"2024-02-02", {"b"}}, {"2024-05-31", {"c"}}, {"2024-06-01", {"d"}}};
    const QMap<QString, QSet<QString>> kept = pruneDayStepIds(ids, QDateTime(QDate(2024, 5, 31), QTime(21, 0)));
    // QMap returns its keys in ascending order, so the list can be compared directly.
    EXPECT_EQ(kept.keys(), (QStringList{"2024-02-02", "2024-05-31", "2024-06-01"}));
    EXPECT_EQ(ids.size(), 4) << "the input is left as it was";
}

} // namespace
