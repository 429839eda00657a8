// How often each step kind got done over the last 30 days: the window's edges, which days
// count as active, and which ids count for a kind.

#include "features/devotional/domain/devotional_kind_stats.h"

#include <gtest/gtest.h>

namespace {

// The window ends on this day and counts it, so its 30 days run from 2026-04-01 (29 days back) to
// 2026-04-30. The two edge rows of the table below are written against this date and must move
// with it.
const QDateTime kKindStatsNow(QDate(2026, 4, 30), QTime(9, 0));

QSet<QString> kindIds(std::initializer_list<const char *> ids)
{
    QSet<QString> set;
    for (const char *id : ids) {
        set.insert(QString::fromLatin1(id));
    }
    return set;
}

TEST(DevotionalKindStats, CountsScriptureDaysAmongTheActiveDaysOfTheWindow)
{
    // A day is active once its set holds an id of whatever kind, and done once one of those ids
    // counts as scripture. So done never exceeds active here: the row with a plain id, a level id
    // and a hymn gives 2 of 3.
    const struct
    {
        const char *name;
        QMap<QString, QSet<QString>> ids;
        int done;
        int active;
    } cases[] = {
        {"no ids", {}, 0, 0},
        {"empty sets are not active", {{"2026-04-29", {}}, {"2026-04-30", {}}}, 0, 0},
        {"plain, level id and another kind",
            {{"2026-04-10", kindIds({"scripture"})}, {"2026-04-11", kindIds({"scripture~L3"})}, {"2026-04-12", kindIds({"hymn"})}}, 2, 3},
        {"an id that only starts alike", {{"2026-04-20", kindIds({"scriptures"})}, {"2026-04-21", kindIds({"scripture-x"})}}, 0, 2},
        {"29 days ago is inside", {{"2026-04-01", kindIds({"scripture"})}}, 1, 1},
        {"30 days ago is outside", {{"2026-03-31", kindIds({"scripture"})}, {"2026-04-30", kindIds({"paths:trivia"})}}, 0, 1},
        {"several ids on one day count once", {{"2026-04-30", kindIds({"scripture", "scripture~L2", "synthesis"})}}, 1, 1},
    };
    for (const auto &c : cases) {
        // One stat comes back even for an empty map. The size is asserted because first() on an
        // empty list is undefined.
        const QList<DevotionalKindStat> stats = devotionalKindStats(c.ids, kKindStatsNow);
        ASSERT_EQ(stats.size(), 1) << c.name;
        EXPECT_EQ(stats.first().key, QStringLiteral("scripture")) << c.name;
        EXPECT_EQ(stats.first().daysDone, c.done) << c.name;
        EXPECT_EQ(stats.first().daysActive, c.active) << c.name;
    }
    const DevotionalKindStat scripture = devotionalKindStats({}, kKindStatsNow).first();
    EXPECT_EQ(scripture.label, QStringLiteral("Scripture"));
    EXPECT_EQ(scripture.icon, QStringLiteral("menu_book_outlined"));
}

TEST(DevotionalKindStats, HasKindTakesTheKindAndItsLevelIdsOnly)
{
    EXPECT_TRUE(hasKind(kindIds({"scripture"}), QStringLiteral("scripture")));
    EXPECT_TRUE(hasKind(kindIds({"hymn", "scripture~L12"}), QStringLiteral("scripture")));
    // The bare kind must be followed by nothing or by the level suffix, so a longer word, another
    // separator or a leading tilde does not match.
    EXPECT_FALSE(hasKind(kindIds({"scriptures", "scripture_x", "~scripture"}), QStringLiteral("scripture")));
    EXPECT_FALSE(hasKind({}, QStringLiteral("scripture")));
}

TEST(DevotionalKindStats, TheWindowStepsByCalendarDaysAcrossAYearEnd)
{
    // 29 days before 2027-01-10 is 2026-12-12.
    const QDateTime now(QDate(2027, 1, 10), QTime(0, 5));
    // 2026-12-11 is 30 days back and drops out. Were it counted, the result would be 2 done and 3
    // active.
    const QMap<QString, QSet<QString>> ids{
        {"2026-12-11", kindIds({"scripture"})}, {"2026-12-12", kindIds({"scripture"})}, {"2027-01-10", kindIds({"reflect"})}};
    const DevotionalKindStat stat = devotionalKindStats(ids, now).first();
    EXPECT_EQ(stat.daysDone, 1);
    EXPECT_EQ(stat.daysActive, 2);
}

} // namespace
