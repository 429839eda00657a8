#include "features/devotional/domain/church_year.h"

#include <gtest/gtest.h>

namespace {

struct ChurchYearDay
{
    int month;
    int day;
    const char *id;
};

void expectChurchYearDays(int year, std::initializer_list<ChurchYearDay> days)
{
    for (const ChurchYearDay &day : days) {
        const QDate date(year, day.month, day.day);
        EXPECT_EQ(collectIdForDay(date), QLatin1String(day.id)) << qPrintable(date.toString(Qt::ISODate));
    }
}

} // namespace

TEST(ChurchYear, EasterAndAdventAnchors)
{
    const std::pair<int, QDate> easters[] = {{2024, QDate(2024, 3, 31)}, {2025, QDate(2025, 4, 20)}, {2026, QDate(2026, 4, 5)},
        {2038, QDate(2038, 4, 25)}, {2285, QDate(2285, 3, 22)}, {2008, QDate(2008, 3, 23)}};
    for (const auto &[year, easter] : easters) {
        EXPECT_EQ(easterDay(year), easter) << year;
    }
    const std::pair<int, QDate> advents[] = {{2024, QDate(2024, 12, 1)}, {2025, QDate(2025, 11, 30)}, {2026, QDate(2026, 11, 29)},
        // 27 November itself a Sunday.
        {2022, QDate(2022, 11, 27)}};
    for (const auto &[year, advent] : advents) {
        EXPECT_EQ(adventSunday(year), advent) << year;
    }
    EXPECT_EQ(sundaysAfterTrinity(2008), 27);
    EXPECT_EQ(sundaysAfterTrinity(2025), 23);
}

// A long year: the surplus Sundays borrow the last Sundays after Epiphany, and the Sunday
// next before Advent still takes "Stir up".
TEST(ChurchYear, ALongYearAfterTrinity2008)
{
    expectChurchYearDays(2008,
        {{1, 13, "epiphany-1"}, {1, 20, "septuagesima"}, {11, 2, "trinity-24"}, {11, 9, "epiphany-5"}, {11, 16, "epiphany-6"},
            {11, 23, "trinity-25"}, {11, 29, "trinity-25"}, {11, 30, "advent-1"}});
}

TEST(ChurchYear, EveryListedDayOf2025)
{
    expectChurchYearDays(2025,
        {{1, 1, "circumcision"}, {1, 5, "circumcision"}, {1, 6, "epiphany"}, {1, 11, "epiphany"}, {1, 12, "epiphany-1"},
            {2, 15, "epiphany-5"}, {2, 16, "septuagesima"}, {2, 23, "sexagesima"}, {3, 2, "quinquagesima"}, {3, 4, "quinquagesima"},
            {3, 5, "ash-wednesday"}, {3, 8, "ash-wednesday"}, {3, 9, "lent-1"}, {4, 12, "lent-5"}, {4, 13, "palm-sunday"},
            {4, 17, "palm-sunday"}, {4, 18, "good-friday"}, {4, 19, "easter-even"}, {4, 20, "easter"}, {4, 26, "easter"},
            {4, 27, "easter-1"}, {5, 28, "easter-5"}, {5, 29, "ascension"}, {5, 31, "ascension"}, {6, 1, "ascension-1"},
            {6, 8, "whitsunday"}, {6, 15, "trinity"}, {6, 22, "trinity-1"}, {11, 16, "trinity-22"}, {11, 23, "trinity-25"},
            {11, 30, "advent-1"}, {12, 24, "advent-4"}, {12, 25, "christmas"}, {12, 27, "st-john-evangelist"}, {12, 28, "christmas-1"},
            {12, 31, "christmas-1"}});
}

// The holy days of fixed date take their own collects, and the Sunday after Christmas Day
// its own, except where the season outranks them.
TEST(ChurchYear, SaintsDaysAndTheSundayAfterChristmasTakeTheirCollects)
{
    // 2026: Easter 5 April, Christmas Day a Friday.
    expectChurchYearDays(2026,
        {{1, 25, "epiphany-3"}, // the Conversion of St Paul on a Sunday: the Sunday's
            {1, 26, "epiphany-3"}, {2, 2, "purification"}, {2, 24, "st-matthias"}, {3, 25, "annunciation"},
            // St Mark in the week after Low Sunday; St Philip and St James, St Barnabas.
            {4, 25, "st-mark"}, {5, 1, "st-philip-st-james"}, {6, 11, "st-barnabas"}, {6, 24, "st-john-baptist"}, {6, 29, "st-peter"},
            {7, 25, "st-james"}, {8, 24, "st-bartholomew"}, {9, 21, "st-matthew"}, {9, 29, "st-michael"}, {10, 18, "trinity-20"},
            {10, 28, "st-simon-st-jude"}, {11, 1, "trinity-22"}, {11, 30, "st-andrew"}, {12, 21, "st-thomas"}, {12, 25, "christmas"},
            {12, 26, "st-stephen"}, {12, 27, "christmas-1"}, {12, 28, "holy-innocents"}, {12, 29, "christmas-1"},
            {12, 31, "christmas-1"}});
    // 2025: St Mark in Easter week, St Luke and All Saints on weekdays.
    expectChurchYearDays(2025, {{4, 25, "easter"}, {10, 18, "st-luke"}, {11, 1, "all-saints"}});
    // A leap year keeps St Matthias on 25 February: 2032's a Wednesday; 2024's a Sunday, which
    // keeps its own. The Annunciation in Holy Week gives way.
    expectChurchYearDays(2024, {{2, 24, "lent-1"}, {2, 25, "lent-2"}, {3, 25, "palm-sunday"}});
    expectChurchYearDays(2032, {{2, 24, "lent-2"}, {2, 25, "st-matthias"}});
    // Christmas Day on a Sunday: the Sunday after it is 1 January, the Circumcision.
    expectChurchYearDays(2022, {{12, 25, "christmas"}, {12, 30, "christmas"}, {12, 31, "christmas"}});
    expectChurchYearDays(2023, {{1, 1, "circumcision"}});
    // Ash Wednesday on St Matthias's day, Ascension Day on St Philip and St James's, St
    // Barnabas in Whitsun week: the season's.
    expectChurchYearDays(2077, {{2, 24, "ash-wednesday"}});
    expectChurchYearDays(2008, {{5, 1, "ascension"}});
    expectChurchYearDays(2025, {{6, 11, "whitsunday"}});
}

// Over two centuries of Easter dates every day gets an id of the table, each number in its
// range (no week counted from the wrong anchor, none below 1).
TEST(ChurchYear, EveryDayOfTwoCenturiesHasAWellFormedId)
{
    static const QStringList plain{"christmas", "christmas-1", "circumcision", "epiphany", "septuagesima", "sexagesima", "quinquagesima",
        "ash-wednesday", "palm-sunday", "good-friday", "easter-even", "easter", "ascension", "ascension-1", "whitsunday", "trinity",
        "st-andrew", "st-thomas", "st-stephen", "st-john-evangelist", "holy-innocents", "conversion-st-paul", "purification", "st-matthias",
        "annunciation", "st-mark", "st-philip-st-james", "st-barnabas", "st-john-baptist", "st-peter", "st-james", "st-bartholomew",
        "st-matthew", "st-michael", "st-luke", "st-simon-st-jude", "all-saints"};
    const std::pair<const char *, std::pair<int, int>> numbered[]
        = {{"advent-", {1, 4}}, {"epiphany-", {1, 6}}, {"lent-", {1, 5}}, {"easter-", {1, 5}}, {"trinity-", {1, 25}}};
    for (QDate day(1900, 1, 1); day.year() <= 2100; day = day.addDays(1)) {
        const QString id = collectIdForDay(day);
        if (plain.contains(id)) {
            continue;
        }
        bool known = false;
        for (const auto &[prefix, range] : numbered) {
            if (id.startsWith(QLatin1String(prefix))) {
                bool ok = false;
                const int n = id.mid(int(strlen(prefix))).toInt(&ok);
                known = ok && n >= range.first && n <= range.second;
            }
        }
        ASSERT_TRUE(known) << qPrintable(day.toString(Qt::ISODate)) << " " << qPrintable(id);
    }
}
