/*
 * Checks the data behind the canon card: book counts are grouped into divisions, both lists are
 * sorted for display, counts become bar lengths and book ids become readable names. Every helper
 * is a plain function of its arguments, so the tests share no state and can run in any order.
 */
#include "shared/state/canon_card_rows.h"

#include "shared/state/canon_distribution.h"

#include <gtest/gtest.h>

TEST(CanonCardRows, DistributionGroupsBooksByDivisionInTheOrderMet)
{
    // Counts of zero or less are dropped before grouping, so exodus at -1 takes nothing from
    // genesis and pentateuch stays 2. John and luke add up to 5 + 3 = 8, and their division comes
    // first because john is met first.
    const CanonDistribution distribution
        = CanonDistribution::fromCounts({{"john", 5}, {"genesis", 2}, {"romans", 0}, {"luke", 3}, {"exodus", -1}, {"tobit", 4}});
    ASSERT_EQ(distribution.divisionCounts.size(), 3);
    EXPECT_EQ(distribution.divisionCounts.at(0), std::make_pair(BibleCanonDivision::gospelsAndActs, 8));
    EXPECT_EQ(distribution.divisionCounts.at(1), std::make_pair(BibleCanonDivision::pentateuch, 2));
    EXPECT_EQ(distribution.divisionCounts.at(2), std::make_pair(BibleCanonDivision::other, 4));
    EXPECT_EQ(distribution.booksOf(BibleCanonDivision::gospelsAndActs), (CanonDistribution::BookCounts{{"john", 5}, {"luke", 3}}));
    EXPECT_TRUE(distribution.booksOf(BibleCanonDivision::paulineEpistles).isEmpty());
    EXPECT_TRUE(CanonDistribution::fromCounts({}).isEmpty());
    EXPECT_TRUE(CanonDistribution::fromCounts({{"john", 0}}).isEmpty());
}

TEST(CanonCardRows, DivisionsInCanonOrderAndBooksByCountStably)
{
    const auto divisions = sortedDivisionRows(
        {{BibleCanonDivision::other, 1}, {BibleCanonDivision::gospelsAndActs, 9}, {BibleCanonDivision::pentateuch, 3}});
    EXPECT_EQ(divisions.at(0).first, BibleCanonDivision::pentateuch);
    EXPECT_EQ(divisions.at(1).first, BibleCanonDivision::gospelsAndActs);
    EXPECT_EQ(divisions.at(2).first, BibleCanonDivision::other);
    // Higher counts come first and ties keep their input order, so john stays ahead of matthew at
    // 7 and mark ahead of luke at 2.
    const auto books = sortedBookRows({{"mark", 2}, {"john", 7}, {"luke", 2}, {"matthew", 7}});
    EXPECT_EQ(books, (QList<std::pair<QString, int>>{{"john", 7}, {"matthew", 7}, {"mark", 2}, {"luke", 2}}));
}

TEST(CanonCardRows, BarsAreFractionsOfTheLargestCount)
{
    struct Case
    {
        int count;
        int largest;
        double fraction;
    };
    // A largest count of 0 gives an empty bar instead of a division by zero, and results stay
    // within 0 to 1: 12 of 10 gives 1, -3 of 10 gives 0.
    for (const Case &c : std::vector<Case>{{0, 0, 0}, {5, 0, 0}, {10, 10, 1}, {5, 10, 0.5}, {12, 10, 1}, {-3, 10, 0}}) {
        EXPECT_DOUBLE_EQ(canonBarFraction(c.count, c.largest), c.fraction) << c.count << "/" << c.largest;
    }
    EXPECT_EQ(largestCount(QList<std::pair<QString, int>>{}), 0);
    EXPECT_EQ(largestCount(QList<std::pair<QString, int>>{{"a", 0}, {"b", 0}}), 0);
    EXPECT_EQ(largestCount(QList<std::pair<QString, int>>{{"a", 4}, {"b", 9}}), 9);
}

TEST(CanonCardRows, BookNamesFallBackToTheIdInTitleCase)
{
    struct Case
    {
        const char *id;
        const char *name;
    };
    for (const Case &c : std::vector<Case>{{"1-samuel", "1 Samuel"}, {"song-of-solomon", "Song Of Solomon"}, {"john", "John"}, {"", ""}}) {
        EXPECT_EQ(bookIdTitleCase(QString::fromLatin1(c.id)), QString::fromLatin1(c.name)) << c.id;
    }
    // A name in the map wins over the one built from the id.
    EXPECT_EQ(canonBookName("song-of-solomon", {{"song-of-solomon", "Song of Songs"}}), "Song of Songs");
    EXPECT_EQ(canonBookName("song-of-solomon", {}), "Song Of Solomon");
}
