#include "features/devotional/domain/church_year.h"

#include <QHash>

#include <algorithm>
#include <optional>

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

// The holy days of the prayer book's calendar that keep a fixed date, each with a collect
// of its own. St Matthias moves to 25 February in a leap year, as the calendar's rule for
// the leap day has it.
std::optional<QString> saintsDayCollectId(const QDate &date)
{
    static const QHash<int, QString> days = {
        {1130, QStringLiteral("st-andrew")},
        {1221, QStringLiteral("st-thomas")},
        {1226, QStringLiteral("st-stephen")},
        {1227, QStringLiteral("st-john-evangelist")},
        {1228, QStringLiteral("holy-innocents")},
        {125, QStringLiteral("conversion-st-paul")},
        {202, QStringLiteral("purification")},
        {325, QStringLiteral("annunciation")},
        {425, QStringLiteral("st-mark")},
        {501, QStringLiteral("st-philip-st-james")},
        {611, QStringLiteral("st-barnabas")},
        {624, QStringLiteral("st-john-baptist")},
        {629, QStringLiteral("st-peter")},
        {725, QStringLiteral("st-james")},
        {824, QStringLiteral("st-bartholomew")},
        {921, QStringLiteral("st-matthew")},
        {929, QStringLiteral("st-michael")},
        {1018, QStringLiteral("st-luke")},
        {1028, QStringLiteral("st-simon-st-jude")},
        {1101, QStringLiteral("all-saints")},
    };
    if (date.month() == 2 && date.day() == (QDate::isLeapYear(date.year()) ? 25 : 24)) {
        return QStringLiteral("st-matthias");
    }
    // Keyed by month and day: 30 November is 1130.
    const auto found = days.constFind(date.month() * 100 + date.day());
    if (found == days.cend()) {
        return std::nullopt;
    }
    return *found;
}

// The days a holy day gives way to: Sundays, Ash Wednesday, Holy Week and Easter week,
// Ascension Day and Whitsun week keep the collect of the season.
bool churchYearOutranksSaints(const QDate &date)
{
    if (date.dayOfWeek() == Qt::Sunday) {
        return true;
    }
    const qint64 e = easterDay(date.year()).daysTo(date);
    return e == -46 || (e >= -7 && e < 7) || e == 39 || (e >= 49 && e < 56);
}

// The collect of the season: the Sundays and their weeks, the great days.
QString seasonCollectId(const QDate &date)
{
    const int year = date.year();
    const QDate advent = adventSunday(year);
    if (date >= advent) {
        if (date.month() == 12 && date.day() >= 25) {
            // From the Sunday after Christmas Day its own collect; before it Christmas Day's.
            const QDate christmas(year, 12, 25);
            const QDate sundayAfter = christmas.addDays(7 - christmas.dayOfWeek() % 7);
            return date >= sundayAfter ? QStringLiteral("christmas-1") : QStringLiteral("christmas");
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
    if (!churchYearOutranksSaints(date)) {
        if (const std::optional<QString> saint = saintsDayCollectId(date)) {
            return *saint;
        }
    }
    return seasonCollectId(date);
}
