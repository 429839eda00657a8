#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

// The streak arithmetic over the banked days (local date keys "2026-01-01", one per day on
// which a step was done). Nothing here reads the clock: callers pass "now". Days are
// stepped as calendar dates, never as 24 hours, so a daylight-saving change neither skips
// nor repeats one.
//
// Stand-in: the current streak and the week's marks; the longest streak, the month's
// marks, the decoders and the pruning of old days come with the streak views.

enum class DevotionalDayState {
    done, // a banked day before today
    missed, // a day before today that is not banked
    todayDone,
    todayPending,
    future, // after today, banked or not
};

// One day of the week strip.
struct DevotionalDayMark
{
    QDate date;
    // "M", "T", "W", "T", "F", "S" or "S".
    QString label;
    DevotionalDayState state = DevotionalDayState::missed;
    // Steps done that day.
    int done = 0;
    // One step banks a day.
    int total = 1;

    double progress() const { return done <= 0 ? 0.0 : 1.0; }

    bool operator==(const DevotionalDayMark &) const = default;
};

// The local date's key: four-digit year, two-digit month and day, joined by "-".
QString devotionalDateKey(const QDate &date);

// The banked days in a row ending today, or ending yesterday while today is not banked yet
// (a streak lives through the day after its last banked day); 0 when neither is banked.
int devotionalCurrentStreak(const QSet<QString> &bankedDays, const QDateTime &now);

// Monday to Sunday of now's week. Today counts its own steps; other days the stored count.
QList<DevotionalDayMark> devotionalWeekMarks(
    const QSet<QString> &bankedDays, const QMap<QString, int> &dayStepCounts, const QDateTime &now, const QSet<QString> &todaySteps);
