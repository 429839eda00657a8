#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The devotional's days: the local date keys ("2026-03-29") under which the streak, the
// plans and the telemetry count, the lenient readers of the stored streak values, the
// streak arithmetic over the banked days, and the marks the week strip, the month calendar
// and the celebration draw.
//
// Nothing here reads the clock: callers pass "now". A time in UTC (what a `Clock` answers)
// is taken in the machine's local zone; a time that carries a zone of its own is taken in
// that zone. Days are stepped as calendar dates, never as 24 hours, so a daylight-saving
// change neither skips nor repeats one.

enum class DevotionalDayState {
    done, // a banked day before today
    missed, // a day before today that is not banked
    todayDone,
    todayPending,
    future, // after today, banked or not
};

// One day of the week strip or the month calendar.
struct DevotionalDayMark
{
    QDate date;
    // "M", "T", "W", "T", "F", "S" or "S"; the views draw their own letters.
    QString label;
    DevotionalDayState state = DevotionalDayState::missed;
    // Steps done that day.
    int done = 0;
    // One step banks a day.
    int total = 1;

    // `done` over `total`, clamped to 0..1.
    double progress() const;

    bool operator==(const DevotionalDayMark &) const = default;
};

// The calendar date of `moment` as the devotional counts days (see above).
QDate devotionalLocalDate(const QDateTime &moment);

// The date's key: the year padded with "0" to at least four digits, the month and the day
// to two, joined by "-". For years 1000 to 9999 keys sort as text in calendar order.
QString devotionalDateKey(const QDate &date);
// The key of the local date of `moment`.
QString devotionalDateKey(const QDateTime &moment);
// Whether the two moments fall on the same local date.
bool devotionalSameDay(const QDateTime &a, const QDateTime &b);

// The readers of the stored streak values. Each starts from the empty value: a null or
// empty text, text that is not JSON and JSON of another shape give it; they never throw.
//
// The text elements of a JSON list.
QSet<QString> decodeBankedDays(const QString &stored);
// The numeric entries of a JSON object, truncated to integers; others are skipped.
QMap<QString, int> decodeDayStepCounts(const QString &stored);
// The list entries of a JSON object, each as the set of its text elements.
QMap<QString, QSet<QString>> decodeDayStepIds(const QString &stored);
// The text elements of "ids" of a stored {"date", "ids"} object, only when its "date" is
// `todayKey`: a value stored on an earlier day reads as nothing done yet.
QSet<QString> decodeTodaySteps(const QString &stored, const QString &todayKey);

// The entries of today and the 119 days before it (keys compared as text with the key of
// the day 119 days before now); `ids` itself is left as it is.
QMap<QString, QSet<QString>> pruneDayStepIds(const QMap<QString, QSet<QString>> &ids, const QDateTime &now);

// The banked days in a row up to today, or up to yesterday while today is not banked yet
// (a streak lives through the day after its last banked day); 0 when neither is banked.
int devotionalCurrentStreak(const QSet<QString> &bankedDays, const QDateTime &now);
// The longest run of consecutive banked days; keys that do not parse start no run.
int devotionalLongestStreak(const QSet<QString> &bankedDays);
// The keys that begin with the month's prefix ("2024-05-"), whatever follows it.
int devotionalDaysBankedInMonth(const QSet<QString> &bankedDays, const QDate &dayInMonth);

// The date of a key of three integer parts split at "-". A day beyond its month's end
// rolls on into the next month and a month beyond 12 into the next year ("2024-02-31" is
// 2024-03-02, "2024-13-01" is 2025-01-01; day 0 is the last day of the month before);
// none for anything else.
std::optional<QDate> parseDevotionalDateKey(const QString &key);

// Monday to Sunday of now's week. Today counts its own steps (`todaySteps`); every other
// day the stored count of its key; a day after today is `future` even when banked.
QList<DevotionalDayMark> devotionalWeekMarks(
    const QSet<QString> &bankedDays, const QMap<QString, int> &dayStepCounts, const QDateTime &now, const QSet<QString> &todaySteps);
// Day 1 to the last day of now's month, with the same marks.
QList<DevotionalDayMark> devotionalMonthMarks(
    const QSet<QString> &bankedDays, const QMap<QString, int> &dayStepCounts, const QDateTime &now, const QSet<QString> &todaySteps);
