/*
 * Checks the single reading order the index builds over its passages, and the era openings and
 * first dated passage taken from it. Dated passages are sorted by year, and those before the
 * record are placed in front by their count from creation. The order is built from what is loaded,
 * so an answer given before the load must not be kept. Passages are compared by key, which is
 * book, start chapter and start verse.
 */
#include "features/chronology/application/chronology_fixture.h"

#include <gtest/gtest.h>

namespace {

// Leaves out the year, so the passage can be placed only by its count; without am it has no
// measure at all.
Json undated(const std::string &book, int chapter, std::optional<std::pair<int, int>> am)
{
    Json p = fixturePericope(book, chapter, 1, chapter, 9);
    p["confidence"] = "prehistory";
    if (am) {
        p["am"] = {am->first, am->second};
    }
    return p;
}

QStringList keysOf(const QList<Pericope> &passages)
{
    QStringList keys;
    for (const Pericope &p : passages) {
        keys.append(ChronologyIndex::key(p));
    }
    return keys;
}

} // namespace

TEST(ChronologySequenceTest, DatedPassagesRunFromTheEarliestYearAndTiesGoInBookOrder)
{
    ChronologyFixture chronology;
    Json range = fixturePericope("exodus", 12, 1, 12, 51, 1446);
    // A range is placed by its midpoint, (1446 + 1406) / 2 = 1426. By its first year it would come
    // before the passages of 1430 instead of after them.
    range["high"] = 1406; // counts as 1426
    // Three passages share 1430. Book order puts Exodus before Genesis, and inside Exodus chapter
    // 1 goes before chapter 20 although the asset lists them the other way round.
    chronology.pericopes = Json::array({fixturePericope("mark", 1, 1, 1, 8, -30), fixturePericope("exodus", 20, 1, 20, 26, 1430), range,
        fixturePericope("genesis", 12, 1, 12, 9, 2000), fixturePericope("exodus", 1, 1, 1, 22, 1430),
        fixturePericope("genesis", 1, 1, 1, 31, 1430)});
    const ChronologyIndex &index = chronology.loaded();
    // Books in the order the file first names them: mark, exodus, genesis.
    EXPECT_EQ(
        keysOf(index.sequence()), (QStringList{"genesis|12|1", "exodus|1|1", "exodus|20|1", "genesis|1|1", "exodus|12|1", "mark|1|1"}));
    EXPECT_EQ(ChronologyIndex::key(*index.firstDated()), "genesis|12|1");
}

// Genesis is the anchor: its passages keep their order and the others are fitted in after them by
// the year they start. Luke's start of 930 counts, not its end of 2000, which would put it after
// Genesis 11.
TEST(ChronologySequenceTest, PassagesBeforeTheRecordFollowTheAnchorBookByYearsFromCreation)
{
    ChronologyFixture chronology;
    chronology.pericopes = Json::array({
        undated("genesis", 1, std::pair(1, 1)),
        undated("genesis", 5, std::pair(130, 930)),
        undated("genesis", 11, std::pair(1656, 1657)),
        undated("job", 1, std::nullopt), // no count: year 1, with Genesis 1's end
        undated("1-chronicles", 1, std::pair(930, 930)), // after Genesis 5
        undated("luke", 3, std::pair(930, 2000)), // after Genesis 5 too, after Chronicles
        undated("jude", 1, std::pair(0, 0)), // below every anchor: first
        fixturePericope("genesis", 12, 1, 12, 9, 2091),
    });
    const ChronologyIndex &index = chronology.loaded();
    EXPECT_EQ(keysOf(index.sequence()),
        (QStringList{"jude|1|1", "genesis|1|1", "job|1|1", "genesis|5|1", "1-chronicles|1|1", "luke|3|1", "genesis|11|1", "genesis|12|1"}));
    // The seven passages without a year are passed over, although they come first in the sequence.
    EXPECT_EQ(ChronologyIndex::key(*index.firstDated()), "genesis|12|1");
}

TEST(ChronologySequenceTest, EachErasFirstPassageOpensIt)
{
    ChronologyFixture chronology;
    chronology.pericopes = Json::array();
    for (int era = 1; era <= 6; ++era) {
        for (int i = 0; i < 2; ++i) {
            // In era 3, chapter 30 is dated 2700 and chapter 31 is dated 2699, so the passage with
            // i = 0 is the earlier one and opens the era.
            chronology.pericopes.push_back(fixturePericope("kings", era * 10 + i, 1, era * 10 + i, 9, 3000 - era * 100 - i, era));
        }
    }
    const ChronologyIndex &index = chronology.loaded();
    const QSet<QString> openings = index.eraOpenings();
    EXPECT_EQ(openings.size(), 6);
    for (int era = 1; era <= 6; ++era) {
        EXPECT_TRUE(openings.contains(QStringLiteral("kings|%1|1").arg(era * 10)));
    }
    EXPECT_TRUE(index.opensEra(index.forBook("kings")[0]));
    EXPECT_FALSE(index.opensEra(index.forBook("kings")[1]));
    EXPECT_EQ(index.eraOpeningEras().value(QStringLiteral("kings|30|1")), 3);
}

TEST(ChronologySequenceTest, AVerseWhereTwoPassagesStartOpensTheEraOfItsOpeningPassage)
{
    // A life of the second era and a birth that opens the third start at one verse.
    ChronologyFixture chronology;
    chronology.eras = Json::array({fixtureEra(1, "First", 3000, 2501), fixtureEra(2, "Second", 2500, 2001), fixtureEra(3, "Third", 2000, 1500)});
    // By year the order is 2800, 2300, 2126, 1997. The life at 11:26 comes after 11:10 in the
    // second era and opens nothing, while the birth opens the third.
    chronology.pericopes = Json::array({fixturePericope("genesis", 5, 1, 5, 9, 2800, 1), fixturePericope("genesis", 11, 10, 11, 25, 2300, 2),
        fixturePericope("genesis", 11, 26, 11, 26, 1997, 3), fixturePericope("genesis", 11, 26, 11, 32, 2126, 2)});
    const ChronologyIndex &index = chronology.loaded();
    // Both passages at 11:26 have the same key, so the value must come from the one that opens an
    // era. Looking the key up among the passages could give 2 instead of 3.
    EXPECT_EQ(index.eraOpeningEras(),
        (QHash<QString, int>{{QStringLiteral("genesis|5|1"), 1}, {QStringLiteral("genesis|11|10"), 2}, {QStringLiteral("genesis|11|26"), 3}}));
}

TEST(ChronologySequenceTest, AnOrderAskedForBeforeTheLoadIsNotKeptEmpty)
{
    ChronologyFixture chronology;
    // These calls come before the load on purpose: if the empty order were stored as finished, the
    // checks after loaded() would still see it.
    EXPECT_TRUE(chronology.index.sequence().isEmpty());
    EXPECT_TRUE(chronology.index.eraOpenings().isEmpty());
    EXPECT_EQ(chronology.index.firstDated(), std::nullopt);
    const ChronologyIndex &index = chronology.loaded();
    EXPECT_EQ(index.sequence().size(), 5);
    EXPECT_EQ(index.eraOpenings(), (QSet<QString>{"exodus|1|1", "john|3|1"}));
    EXPECT_EQ(index.firstDated(), chronology.pericope(0));
}
