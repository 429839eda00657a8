#include "features/devotional/domain/church_year.h"

#include <algorithm>

namespace {

QString churchYearNumbered(const char *prefix, qint64 number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

// The Sundays from the first after Epiphany; "epiphany" before it.
QString epiphanyCollectId(const QDate &date)
{
    const QDate epiphany(date.year(), 1, 6);
    const QDate firstSunday = epiphany.addDays(7 - epiphany.dayOfWeek() % 7);
    if (date < firstSunday) {
        return QStringLiteral("epiphany");
    }
    const qint64 week = firstSunday.daysTo(date) / 7 + 1;
    return churchYearNumbered("epiphany-", std::clamp<qint64>(week, 1, 6));
}

QString beforeEasterCollectId(qint64 e)
{
    if (e < -56) {
        return QStringLiteral("septuagesima");
    }
    if (e < -49) {
        return QStringLiteral("sexagesima");
    }
    if (e < -46) {
        return QStringLiteral("quinquagesima");
    }
    if (e < -42) {
        return QStringLiteral("ash-wednesday");
    }
    if (e < -7) {
        return churchYearNumbered("lent-", (e + 42) / 7 + 1);
    }
    if (e < -2) {
        return QStringLiteral("palm-sunday");
    }
    if (e == -2) {
        return QStringLiteral("good-friday");
    }
    return QStringLiteral("easter-even");
}

QString eastertideCollectId(qint64 e)
{
    if (e < 7) {
        return QStringLiteral("easter");
    }
    if (e < 39) {
        return churchYearNumbered("easter-", e / 7);
    }
    if (e < 42) {
        return QStringLiteral("ascension");
    }
    if (e < 49) {
        return QStringLiteral("ascension-1");
    }
    if (e < 56) {
        return QStringLiteral("whitsunday");
    }
    return QStringLiteral("trinity");
}

// The Sunday next before Advent always takes "trinity-25"; in a long year the Sundays
// between the 24th and it borrow the last Sundays after Epiphany that the year skipped.
QString afterTrinityCollectId(qint64 e, int year)
{
    const qint64 week = e / 7 - 8;
    const int sundays = sundaysAfterTrinity(year);
    if (week >= sundays) {
        return QStringLiteral("trinity-25");
    }
    if (week > 24) {
        return churchYearNumbered("epiphany-", week - sundays + 7);
    }
    return churchYearNumbered("trinity-", week);
}

} // namespace

QDate easterDay(int year)
{
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int n = h + l - 7 * m + 114;
    return QDate(year, n / 31, n % 31 + 1);
}

QDate adventSunday(int year)
{
    const QDate earliest(year, 11, 27);
    return earliest.addDays((7 - earliest.dayOfWeek()) % 7);
}

int sundaysAfterTrinity(int year)
{
    const QDate trinity = easterDay(year).addDays(56);
    return int(trinity.daysTo(adventSunday(year)) / 7) - 1;
}

QString collectIdForDay(const QDate &date)
{
    const int year = date.year();
    const QDate advent = adventSunday(year);
    if (date >= advent) {
        if (date.month() == 12 && date.day() >= 25) {
            return QStringLiteral("christmas");
        }
        return churchYearNumbered("advent-", advent.daysTo(date) / 7 + 1);
    }
    if (date.month() == 1 && date.day() < 6) {
        return QStringLiteral("circumcision");
    }
    const qint64 e = easterDay(year).daysTo(date);
    if (e < -63) {
        return epiphanyCollectId(date);
    }
    if (e < 0) {
        return beforeEasterCollectId(e);
    }
    if (e < 63) {
        return eastertideCollectId(e);
    }
    return afterTrinityCollectId(e, year);
}
