// How a commentator's coverage strip splits the canon and shades its books.

#include "features/insights/domain/canon_coverage.h"

#include <gtest/gtest.h>

namespace {

QList<CanonBook> coverageBooks(const QStringList &ids)
{
    // The books keep the order of the ids, which is what the split depends on. The second value is
    // just the id in capitals, so no check rests on a real title.
    QList<CanonBook> books;
    for (const QString &id : ids) {
        books.append(CanonBook{id, id.toUpper(), 1});
    }
    return books;
}

} // namespace

TEST(CanonCoverageTest, TheCanonSplitsAtItsFirstMatthew)
{
    // 39 books before Matthew and 26 after it; Matthew itself belongs to the second half, which
    // makes 27.
    QStringList canon;
    for (int i = 0; i < 39; ++i) {
        canon << QStringLiteral("ot%1").arg(i);
    }
    canon << QStringLiteral("matthew");
    for (int i = 0; i < 26; ++i) {
        canon << QStringLiteral("nt%1").arg(i);
    }
    // The entry of 0 for nt2 does not count as covered, so the second half reports 1 of 27 and not
    // 2.
    const QHash<QString, int> counts{{QStringLiteral("ot3"), 12}, {QStringLiteral("matthew"), 4}, {QStringLiteral("nt2"), 0}};
    const QList<CanonCoverageHalf> halves = canonCoverageHalves(coverageBooks(canon), counts);
    ASSERT_EQ(halves.size(), 2);
    EXPECT_EQ(halves[0].books.size(), 39);
    EXPECT_EQ(halves[1].books.size(), 27);
    EXPECT_EQ(halves[1].books.first().id, QStringLiteral("matthew"));
    EXPECT_EQ(halves[0].header(), QStringLiteral("Old Testament · 1 of 39"));
    EXPECT_EQ(halves[1].header(), QStringLiteral("New Testament · 1 of 27"));

    // Without a Matthew, or with it first: one Old Testament half of every book.
    const struct
    {
        const char *name;
        QStringList ids;
    } single[] = {
        {"no matthew", {QStringLiteral("genesis"), QStringLiteral("exodus")}},
        {"matthew first", {QStringLiteral("matthew"), QStringLiteral("mark")}},
    };
    for (const auto &c : single) {
        SCOPED_TRACE(c.name);
        // With no counts at all the header is still written, with 0 covered.
        const QList<CanonCoverageHalf> one = canonCoverageHalves(coverageBooks(c.ids), {});
        ASSERT_EQ(one.size(), 1);
        EXPECT_EQ(one[0].books.size(), 2);
        EXPECT_EQ(one[0].header(), QStringLiteral("Old Testament · 0 of 2"));
    }
    // Counts without any books produce no halves.
    EXPECT_TRUE(canonCoverageHalves({}, counts).isEmpty());
}

TEST(CanonCoverageTest, ShadesTooltipsAndSpokenLabels)
{
    // Both shades fit 0.28 + 0.62 × √(count / max): 400 of 400 gives 0.9, and 4 of 400 gives 0.28
    // + 0.062 = 0.342, so a small count stays visible.
    EXPECT_DOUBLE_EQ(canonCoverageOpacity(400, 400), 0.9);
    EXPECT_NEAR(canonCoverageOpacity(4, 400), 0.342, 1e-9);
    // A book with no entries gets 0 and not the faintest shade.
    EXPECT_EQ(canonCoverageOpacity(0, 400), 0);
    // A maximum of 0, which is what canonCoverageMax returns for no counts, gives 0 instead of a
    // division by zero.
    EXPECT_EQ(canonCoverageOpacity(3, 0), 0);
    EXPECT_EQ(canonCoverageMax({}), 0);
    EXPECT_EQ(canonCoverageMax({{QStringLiteral("a"), 3}, {QStringLiteral("b"), 9}}), 9);
    EXPECT_EQ(canonCoverageTooltip(QStringLiteral("Romans"), 1), QStringLiteral("Romans · 1 entry"));
    EXPECT_EQ(canonCoverageTooltip(QStringLiteral("Romans"), 2), QStringLiteral("Romans · 2 entries"));
    EXPECT_EQ(canonCoverageTooltip(QStringLiteral("Jude"), 0), QStringLiteral("Jude · not covered"));
    // The spoken label has a comma where the tooltip has a dot.
    EXPECT_EQ(canonCoverageSpoken(QStringLiteral("Romans"), 12), QStringLiteral("Romans, 12 entries"));
    EXPECT_EQ(canonCoverageSpoken(QStringLiteral("Jude"), 0), QStringLiteral("Jude, not covered"));
}
