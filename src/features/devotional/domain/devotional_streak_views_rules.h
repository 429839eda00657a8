#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "services/bible_canon.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the week strip, the month calendar, the day coin, the coverage sheet and the
// streak celebration show, worked out away from the widgets.

// The month calendar's cells, Monday first: blanks (none) before day 1 for its weekday,
// the marks, then blanks up to a whole week. No marks, no cells.
QList<std::optional<DevotionalDayMark>> devotionalMonthCells(const QList<DevotionalDayMark> &marks);

// How a day coin looks for its mark.
struct DevotionalCoinLook
{
    // The green arc's share of the ring: 1 for a banked day, else the mark's progress.
    double progress = 0;
    // The muted colour's opacity for the track ring: fainter ahead.
    double trackOpacity = 0.24;
    // A green disc with a check instead of the day's number.
    bool check = false;
    // Without the check: the number in the text colour (today, pending) or the muted one
    // at `numberOpacity`.
    bool numberInTextColor = false;
    double numberOpacity = 1.0;

    bool operator==(const DevotionalCoinLook &) const = default;
};
DevotionalCoinLook devotionalCoinLook(const DevotionalDayMark &mark);
// Today's cell is highlighted in the strip and the month.
bool devotionalIsToday(DevotionalDayState state);

// A book's completed chapters as the sheet counts them: 0..count.
int devotionalClampedCompleted(int completed, int chapterCount);
bool devotionalBookFinished(int completed, int chapterCount);
double devotionalBookFraction(int completed, int chapterCount);
// "3/4" once a chapter is read, else "4 ch" / "4 cap.".
QString devotionalBookCountLine(int completed, int chapterCount, StudyLanguage language);

// The whole canon's coverage from the completed chapters per book id.
struct DevotionalCoverageTotals
{
    int chaptersRead = 0;
    int totalChapters = 0;
    // Rounded half away from zero; 0 for a canon of no chapters.
    int percent = 0;
    int booksFinished = 0;
    // chaptersRead / totalChapters, 0 for no chapters.
    double fraction = 0;

    bool operator==(const DevotionalCoverageTotals &) const = default;
};
DevotionalCoverageTotals devotionalCoverageTotals(const QList<CanonBook> &canon, const QHash<QString, int> &completed);
// "312 of 1189 chapters · 26% · 3 of 66 books finished" and its Spanish.
QString devotionalCoverageLine(const DevotionalCoverageTotals &totals, StudyLanguage language);

// "1 Day Streak", "7 Daily Streak"; "Racha de 1 día", "Racha de 7 días".
QString devotionalStreakTitle(int streak, StudyLanguage language);

// The weekday letters, Monday first, and the month names.
QStringList devotionalWeekdayLetters(StudyLanguage language);
QString devotionalMonthName(int month, StudyLanguage language);
// The letter of a date's weekday.
QString devotionalWeekdayLetter(const QDate &date, StudyLanguage language);
// "March 2026" / "Marzo 2026" for the month of `date`.
QString devotionalMonthTitle(const QDate &date, StudyLanguage language);

// The streak report's month bar: banked days over today's day of the month (a day of 0 or
// less counts as 1), clamped to 0..1.
double devotionalMonthBarFraction(int bankedThisMonth, int dayOfMonth);
// "12 / 29 days completed" / "12 / 29 días completados".
QString devotionalMonthCompletedLine(int bankedThisMonth, int dayOfMonth, StudyLanguage language);
