/*
 * Turns day marks, chapter counts and dates into the cells, fractions and bilingual lines that the
 * streak and coverage views show. The functions keep no state and can be called in any order.
 * Coverage builds up in layers: the clamp feeds the book fraction, the count line and the canon
 * totals, and those totals feed the summary line. Spanish is chosen for es alone; any other
 * language value gets English.
 */
#include "features/devotional/domain/devotional_streak_views_rules.h"

#include <algorithm>
#include <cmath>

namespace {

bool streakViewsSpanish(StudyLanguage language)
{
    return language == StudyLanguage::es;
}

} // namespace

QList<std::optional<DevotionalDayMark>> devotionalMonthCells(const QList<DevotionalDayMark> &marks)
{
    QList<std::optional<DevotionalDayMark>> cells;
    if (marks.isEmpty()) {
        return cells;
    }
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a month that starts on a Thursday
    // gets 4 - 1 = 3 blanks. An invalid date reports 0 and gets none.
    const int leading = std::max(0, marks.first().date.dayOfWeek() - 1);
    for (int i = 0; i < leading; ++i) {
        cells.append(std::nullopt);
    }
    for (const DevotionalDayMark &mark : marks) {
        cells.append(mark);
    }
    // Three blanks and 31 marks make 34 cells, so one blank is added to reach 35. A month that
    // already ends on a Sunday gets none.
    while (cells.size() % 7 != 0) {
        cells.append(std::nullopt);
    }
    return cells;
}

DevotionalCoinLook devotionalCoinLook(const DevotionalDayMark &mark)
{
    DevotionalCoinLook look;
    // Today counts as banked once it is done, so its coin shows the full ring and the check; while
    // pending it keeps its partial arc and its number.
    const bool banked = mark.state == DevotionalDayState::done || mark.state == DevotionalDayState::todayDone;
    look.progress = banked ? 1.0 : mark.progress();
    look.trackOpacity = mark.state == DevotionalDayState::future ? 0.16 : 0.24;
    look.check = banked;
    look.numberInTextColor = mark.state == DevotionalDayState::todayPending;
    look.numberOpacity = mark.state == DevotionalDayState::future ? 0.5 : 1.0;
    return look;
}

bool devotionalIsToday(DevotionalDayState state)
{
    return state == DevotionalDayState::todayDone || state == DevotionalDayState::todayPending;
}

int devotionalClampedCompleted(int completed, int chapterCount)
{
    // The inner max keeps the upper bound at 0 or more, because std::clamp is undefined with
    // reversed bounds. For 4 chapters, 6 becomes 4 and -1 becomes 0.
    return std::clamp(completed, 0, std::max(0, chapterCount));
}

bool devotionalBookFinished(int completed, int chapterCount)
{
    // Without the first test a book of no chapters would count as finished, since 0 >= 0 holds.
    return chapterCount >= 1 && completed >= chapterCount;
}

double devotionalBookFraction(int completed, int chapterCount)
{
    if (chapterCount <= 0) {
        return 0;
    }
    // The cast has to come before the division, or 3 of 4 would give 0 instead of 0.75.
    return static_cast<double>(devotionalClampedCompleted(completed, chapterCount)) / chapterCount;
}

QString devotionalBookCountLine(int completed, int chapterCount, StudyLanguage language)
{
    const int clamped = devotionalClampedCompleted(completed, chapterCount);
    if (clamped > 0) {
        return QString::number(clamped) + QLatin1Char('/') + QString::number(chapterCount);
    }
    return QString::number(chapterCount) + (streakViewsSpanish(language) ? QStringLiteral(" cap.") : QStringLiteral(" ch"));
}

DevotionalCoverageTotals devotionalCoverageTotals(const QList<CanonBook> &canon, const QHash<QString, int> &completed)
{
    DevotionalCoverageTotals totals;
    for (const CanonBook &book : canon) {
        // A book missing from the hash counts as unread.
        const int done = completed.value(book.id, 0);
        totals.totalChapters += std::max(0, book.chapterCount);
        // Clamping book by book stops a surplus in one from covering unread chapters in another: 6
        // of 4 and 0 of 10 add up to 4 of 14.
        totals.chaptersRead += devotionalClampedCompleted(done, book.chapterCount);
        if (devotionalBookFinished(done, book.chapterCount)) {
            ++totals.booksFinished;
        }
    }
    if (totals.totalChapters > 0) {
        totals.fraction = static_cast<double>(totals.chaptersRead) / totals.totalChapters;
        // The factor 100.0 makes this a floating-point division: 312 of 1189 is 26.24, which
        // rounds to 26.
        totals.percent = static_cast<int>(std::lround(totals.chaptersRead * 100.0 / totals.totalChapters));
    }
    return totals;
}

QString devotionalCoverageLine(const DevotionalCoverageTotals &totals, StudyLanguage language)
{
    const QString read = QString::number(totals.chaptersRead);
    const QString total = QString::number(totals.totalChapters);
    const QString percent = QString::number(totals.percent);
    const QString finished = QString::number(totals.booksFinished);
    if (streakViewsSpanish(language)) {
        return read + QStringLiteral(" de ") + total + QStringLiteral(" capítulos · ") + percent + QStringLiteral(" % · ") + finished
            + QStringLiteral(" de 66 libros terminados");
    }
    return read + QStringLiteral(" of ") + total + QStringLiteral(" chapters · ") + percent + QStringLiteral("% · ") + finished
        + QStringLiteral(" of 66 books finished");
}

QString devotionalStreakTitle(int streak, StudyLanguage language)
{
    if (streakViewsSpanish(language)) {
        return streak == 1 ? QStringLiteral("Racha de 1 día")
                           : QStringLiteral("Racha de ") + QString::number(streak) + QStringLiteral(" días");
    }
    // Only a streak of exactly 1 takes the singular form; 0 reads like the larger numbers.
    return QString::number(streak) + (streak == 1 ? QStringLiteral(" Day Streak") : QStringLiteral(" Daily Streak"));
}

QStringList devotionalWeekdayLetters(StudyLanguage language)
{
    if (streakViewsSpanish(language)) {
        return {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("X"), QStringLiteral("J"), QStringLiteral("V"),
            QStringLiteral("S"), QStringLiteral("D")};
    }
    return {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S"),
        QStringLiteral("S")};
}

QString devotionalMonthName(int month, StudyLanguage language)
{
    static const char *const kEnglishMonths[]
        = {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"};
    static const char *const kSpanishMonths[]
        = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // Guards the array index, as months count from 1 and the arrays from 0.
    if (month < 1 || month > 12) {
        return QString();
    }
    return QString::fromUtf8(streakViewsSpanish(language) ? kSpanishMonths[month - 1] : kEnglishMonths[month - 1]);
}

QString devotionalWeekdayLetter(const QDate &date, StudyLanguage language)
{
    // An invalid date has weekday 0, which would make the index below -1, outside the list.
    if (!date.isValid()) {
        return QString();
    }
    return devotionalWeekdayLetters(language).at(date.dayOfWeek() - 1);
}

QString devotionalMonthTitle(const QDate &date, StudyLanguage language)
{
    return devotionalMonthName(date.month(), language) + QLatin1Char(' ') + QString::number(date.year());
}

double devotionalMonthBarFraction(int bankedThisMonth, int dayOfMonth)
{
    // The conversion to double keeps the fraction: 12 banked days on day 29 fill about 0.41 of the
    // bar.
    return std::clamp(double(bankedThisMonth) / std::max(1, dayOfMonth), 0.0, 1.0);
}

QString devotionalMonthCompletedLine(int bankedThisMonth, int dayOfMonth, StudyLanguage language)
{
    const QString tail = language == StudyLanguage::es ? QStringLiteral(" días completados") : QStringLiteral(" days completed");
    return QString::number(bankedThisMonth) + QStringLiteral(" / ") + QString::number(dayOfMonth) + tail;
}
