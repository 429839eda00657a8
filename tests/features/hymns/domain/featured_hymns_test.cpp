/*
 * Checks which hymns are featured on a given day and in what order. featuredHymns leaves out
 * Catholic hymns, splits the rest into reformed and others, and interleaves the two up to six
 * places. hymnDailyWindow supplies a day's choice from one pool, and is also tested directly with
 * plain day numbers. Clocks are fixed at chosen local times, because the picks depend on the local
 * date and on nothing random. The helpers build hymns whose id alone tells their group.
 */
#include "features/hymns/domain/featured_hymns.h"

#include "services/daily/daily_rotation.h"
#include "utils/clock.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

Hymn featuredHymn(const QString &id)
{
    Hymn hymn;
    hymn.id = id;
    hymn.title = id;
    return hymn;
}

// Numbers are padded to two digits so that id order equals number order: "o-02" sorts before
// "o-10", which "o-2" would not. The pool is thus already sorted by id, for up to 100 hymns.
QList<Hymn> featuredPool(const QString &prefix, int count)
{
    QList<Hymn> pool;
    for (int i = 0; i < count; ++i) {
        pool.append(featuredHymn(QStringLiteral("%1-%2").arg(prefix).arg(i, 2, 10, QLatin1Char('0'))));
    }
    return pool;
}

QStringList featuredIdsOf(const QList<Hymn> &hymns)
{
    QStringList ids;
    for (const Hymn &hymn : hymns) {
        ids.append(hymn.id);
    }
    return ids;
}

// Hymns whose id starts with "r" are reformed, the rest of no tradition.
QStringList featuredTraditions(const Hymn &hymn)
{
    return hymn.id.startsWith(QLatin1Char('r')) ? QStringList{QStringLiteral("reformed")} : QStringList{};
}

// The clock holds a UTC instant, so local noon is converted. Its local date is then the given one
// in whatever time zone the test runs.
FakeClock featuredLocalNoon(const QDate &date)
{
    return FakeClock(QDateTime(date, QTime(12, 0), Qt::LocalTime).toUTC());
}

} // namespace

TEST(FeaturedHymns, CatholicHymnsAreNeverFeaturedAndReformedIgnoresCase)
{
    // "both" is reformed as well as Roman Catholic and must still be left out: the exclusion wins.
    const QHash<QString, QStringList> traditions{
        {QStringLiteral("both"), {QStringLiteral("Roman Catholic"), QStringLiteral("reformed")}},
        {QStringLiteral("old"), {QStringLiteral("Old Catholic")}},
        {QStringLiteral("capital"), {QStringLiteral("Reformed")}},
        {QStringLiteral("plain"), {}},
    };
    const QList<Hymn> hymns{featuredHymn(QStringLiteral("both")), featuredHymn(QStringLiteral("old")),
        featuredHymn(QStringLiteral("capital")), featuredHymn(QStringLiteral("plain"))};
    // Ten days in a row show that the exclusion doesn't hang on one day's rotation. With one hymn
    // left in each group, the order can't vary either.
    for (int day = 0; day < 10; ++day) {
        const FakeClock clock = featuredLocalNoon(QDate(2026, 3, 1).addDays(day));
        const QList<Hymn> picks = featuredHymns(
            hymns, [&](const Hymn &h) { return traditions.value(h.id); }, &clock);
        // One reformed and one other: R then O.
        EXPECT_EQ(featuredIdsOf(picks), (QStringList{QStringLiteral("capital"), QStringLiteral("plain")}));
    }
}

TEST(FeaturedHymns, TheInterleaveTakesAnOtherHymnEveryThirdPlace)
{
    struct Case
    {
        int reformed;
        int others;
        const char *shape;
    };
    const FakeClock clock = featuredLocalNoon(QDate(2026, 5, 17));
    // The pattern is two reformed, then one other. When a group runs out, the other fills the
    // places left: 6 and 1 give RRO and then RRR, 2 and 2 give RRO and a last O. Fewer than six
    // hymns give a shorter list, not repeats.
    for (const Case &test :
        QList<Case>{{6, 6, "RRORRO"}, {6, 1, "RRORRR"}, {2, 2, "RROO"}, {1, 6, "ROOOOO"}, {0, 9, "OOOOOO"}, {9, 0, "RRRRRR"}, {0, 0, ""}}) {
        SCOPED_TRACE(test.shape);
        // The others come first in the library, so a leading R can't be owed to library order.
        const QList<Hymn> hymns = featuredPool(QStringLiteral("o"), test.others) + featuredPool(QStringLiteral("r"), test.reformed);
        QString shape;
        for (const Hymn &hymn : featuredHymns(hymns, featuredTraditions, &clock)) {
            shape += hymn.id.startsWith(QLatin1Char('r')) ? QLatin1Char('R') : QLatin1Char('O');
        }
        EXPECT_EQ(shape, QLatin1String(test.shape));
    }
    // With no reformed hymns the picks are the first six of the others' window.
    const QList<Hymn> others = featuredPool(QStringLiteral("o"), 20);
    const qint64 day = dailyRotationDayIndex(QDate(2026, 5, 17));
    EXPECT_EQ(featuredIdsOf(featuredHymns(others, featuredTraditions, &clock)), featuredIdsOf(hymnDailyWindow(others, day, 2021)));
}

TEST(FeaturedHymns, APoolOfSixOrFewerIsShownWholeEveryDayInADailyOrder)
{
    const QList<Hymn> pool = featuredPool(QStringLiteral("h"), 5);
    // Collects each day's order as one string; more than one entry after thirty days proves that
    // the order changes.
    QSet<QString> orders;
    for (qint64 day = 2000; day < 2030; ++day) {
        QStringList ids = featuredIdsOf(hymnDailyWindow(pool, day, 2021));
        orders.insert(ids.join(QLatin1Char(',')));
        // Sorting removes the day's order, so the comparison only asks whether each pool hymn
        // appears exactly once.
        ids.sort();
        EXPECT_EQ(ids, featuredIdsOf(pool));
    }
    EXPECT_GT(orders.size(), 1);
    EXPECT_TRUE(hymnDailyWindow({}, 5, 2021).isEmpty());
    EXPECT_EQ(hymnDailyWindow({featuredHymn(QStringLiteral("only"))}, 5, 2021).size(), 1);
}

TEST(FeaturedHymns, AWindowOfALargePoolIsSixDistinctHymnsAndIgnoresThePoolsOrder)
{
    QList<Hymn> pool = featuredPool(QStringLiteral("h"), 40);
    const QStringList window = featuredIdsOf(hymnDailyWindow(pool, 2300, 24304));
    EXPECT_EQ(window.size(), 6);
    EXPECT_EQ(QSet<QString>(window.cbegin(), window.cend()).size(), 6);
    // Reversing the pool must not change the window, so the window can't depend on the order in
    // which the library was loaded.
    std::reverse(pool.begin(), pool.end());
    EXPECT_EQ(featuredIdsOf(hymnDailyWindow(pool, 2300, 24304)), window);
    EXPECT_NE(featuredIdsOf(hymnDailyWindow(pool, 2301, 24304)), window);
}

TEST(FeaturedHymns, PicksHoldForALocalDateAndChangeAtLocalMidnight)
{
    const QList<Hymn> hymns = featuredPool(QStringLiteral("r"), 30) + featuredPool(QStringLiteral("o"), 30);
    const QDate date(2026, 10, 24);
    // The times lie 30 seconds inside either end of one local date. The third, a minute after the
    // second, is already the next date.
    FakeClock clock(QDateTime(date, QTime(0, 0, 30), Qt::LocalTime).toUTC());
    const QList<Hymn> morning = featuredHymns(hymns, featuredTraditions, &clock);
    clock.setNow(QDateTime(date, QTime(23, 59, 30), Qt::LocalTime).toUTC());
    EXPECT_EQ(featuredHymns(hymns, featuredTraditions, &clock), morning);
    clock.setNow(QDateTime(date.addDays(1), QTime(0, 0, 30), Qt::LocalTime).toUTC());
    EXPECT_NE(featuredHymns(hymns, featuredTraditions, &clock), morning);
}

TEST(FeaturedHymns, TheWindowWalksThePoolInIdOrderHoweverTheIdsBegin)
{
    // Ids sharing long beginnings, prefixes of one another, capitals and accents.
    const QStringList ids{QStringLiteral("amazing_grace-new_britain"), QStringLiteral("amazing_grace-amazing"), QStringLiteral("a"),
        QStringLiteral("ab"), QStringLiteral("Zion"), QStringLiteral("\u00e9glise"), QStringLiteral("amazing_"),
        QStringLiteral("amazing_g"), QStringLiteral("hymn_10"), QStringLiteral("hymn_9"), QStringLiteral("hymn_100")};
    QList<Hymn> pool;
    for (const QString &id : ids) {
        pool.append(featuredHymn(id));
    }
    // The order is by code unit and not by language: "Zion" comes before "a", "église" comes last,
    // and "hymn_100" stands between "hymn_10" and "hymn_9".
    QStringList sorted = ids;
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return QString::compare(a, b) < 0; });
    for (qint64 day = 0; day < 40; ++day) {
        SCOPED_TRACE(day);
        QStringList expected;
        QSet<qint64> taken;
        // Works out the window independently. Day 3 starts at step 18; an index already taken is
        // skipped and the next step tried, so a window may read past its own six steps. The loop
        // needs at least six ids to end, and there are eleven.
        for (qint64 c = 0; expected.size() < 6; ++c) {
            const qint64 i = shuffledIndexForStep(day * 6 + c, 2021, sorted.size());
            if (!taken.contains(i)) {
                taken.insert(i);
                expected.append(sorted[i]);
            }
        }
        EXPECT_EQ(featuredIdsOf(hymnDailyWindow(pool, day, 2021)), expected);
    }
}
