/*
 * Checks which passages of other books are shown beside a reference passage, how far apart they
 * are and under which headings they stand. A dated passage is compared by its years through
 * concurrentWith, one before the record by its count of years through beforeRecordWith.
 * meanwhileEntries then joins those rows with the parallels from the harmony index and puts the
 * headings between them. Both indexes must be loaded before the rows are asked for, except that a
 * harmony without data simply gives no parallels. The last test covers the label texts and
 * colours.
 */
#include "features/chronology/application/meanwhile_fixture.h"
#include "features/chronology/application/meanwhile_texts.h"

#include <gtest/gtest.h>

namespace {

// A reference passage of 1 Kings 6 (966 BC, era 1 of one 1100–800 BC era, reach 15) and
// whatever the case adds beside it.
class MeanwhileTest : public ::testing::Test
{
protected:
    MeanwhileTest() { chronology.eras = Json::array({fixtureEra(1, "The Kingdom", 1100, 800)}); }

    // Puts the reference first and the others after it in the given order. That keeps it at index
    // 0 for reference() and makes its book number 0, so the books a test adds count from 1. The
    // returned index belongs to the fixture and lives as long as the test.
    ChronologyIndex &load(Json others)
    {
        chronology.pericopes = Json::array({fixturePericope("1-kings", 6, 1, 6, 38, 966)});
        for (Json &other : others) {
            chronology.pericopes.push_back(std::move(other));
        }
        return chronology.loaded();
    }
    Pericope reference() const { return chronology.pericope(0); }

    // Names each row by book and start chapter only, which is enough to compare choice and order
    // in one list.
    static QStringList books(const QList<MeanwhileMatch> &matches)
    {
        QStringList ids;
        for (const MeanwhileMatch &match : matches) {
            ids.append(match.pericope.book + " " + QString::number(match.pericope.startChapter));
        }
        return ids;
    }

    // Flattens the list to texts, a heading as "# " and its words, a row as its book. An item
    // without a heading must carry a row, since row is read without a check.
    static QStringList shape(const QList<MeanwhileItem> &items)
    {
        QStringList out;
        for (const MeanwhileItem &item : items) {
            out.append(item.heading ? "# " + *item.heading : item.row->pericope.book);
        }
        return out;
    }

    ChronologyFixture chronology;
    HarmonyFixture harmony;
};

} // namespace

// Years BC are positive, so a larger number is earlier. With a reach of 15 around 966, the years
// 951 and 981 are in and 982, at 16 years, is out. Ecclesiastes has no year and cannot match.
TEST_F(MeanwhileTest, ReachIsInclusiveAndUndatedPassagesAreNeverConcurrent)
{
    const ChronologyIndex &index
        = load(Json::array({fixturePericope("psalms", 1, 1, 1, 6, 966 - 15), fixturePericope("proverbs", 1, 1, 1, 33, 966 + 16),
            fixturePericope("ecclesiastes", 1, 1, 1, 18), fixturePericope("song", 1, 1, 1, 17, 966 + 15)}));
    const QList<MeanwhileMatch> matches = index.concurrentWith(reference());
    EXPECT_EQ(books(matches), QStringList({"psalms 1", "song 1"}));
    // Psalms began 15 years after; the Song ended 15 years before.
    EXPECT_EQ(matches[0].apart, 15);
    EXPECT_EQ(matches[1].apart, -15);
    // The number of the match's book in order of first mention: 1 Kings 0, Psalms 1, Proverbs 2,
    // Ecclesiastes 3, Song 4. Books that gave no match still count.
    EXPECT_EQ(matches[0].canonIndex, 1);
    EXPECT_EQ(matches[1].canonIndex, 4);
    EXPECT_EQ(index.reachFor(reference()), 15);
    Pericope eraless = reference();
    // An era number the index does not hold must still give a reach, not fail.
    eraless.era = 9;
    EXPECT_EQ(index.reachFor(eraless), 15);
}

// Both Ruth passages have the same years, so they become one row that stands for the book, carries
// its first passage and counts the chapters: 1–2 and 3–4 make 4.
TEST_F(MeanwhileTest, ABookDatedAsOneBlockIsOneWholeBookRow)
{
    const ChronologyIndex &index = load(Json::array({fixturePericope("ruth", 1, 1, 2, 23, 966), fixturePericope("ruth", 3, 1, 4, 22, 966),
        fixturePericope("jonah", 1, 1, 4, 11, 966)}));
    const QList<MeanwhileMatch> matches = index.concurrentWith(reference());
    ASSERT_EQ(matches.size(), 2);
    EXPECT_EQ(matches[0].pericope, chronology.pericope(1));
    EXPECT_EQ(matches[0].bookChapters, 4);
    // A single passage is never a whole book.
    EXPECT_EQ(matches[1].pericope.book, "jonah");
    EXPECT_EQ(matches[1].bookChapters, std::nullopt);
}

// 3:9 is dropped because 3:1 already stands for chapter 3, and it must not use up one of the four
// places: chapter 6 still gets in, and only chapter 7 is cut.
TEST_F(MeanwhileTest, ABookGivesFourPassagesOfDistinctChaptersNearestFirst)
{
    // By nearness: 3:1 (0), 3:9 (1), 4 (2), 5 (3), 6 (4), 7 (5) years apart.
    const ChronologyIndex &index
        = load(Json::array({fixturePericope("psalms", 7, 1, 7, 9, 966 + 5), fixturePericope("psalms", 5, 1, 5, 9, 966 + 3),
            fixturePericope("psalms", 3, 9, 3, 12, 966 + 1), fixturePericope("psalms", 6, 1, 6, 9, 966 + 4),
            fixturePericope("psalms", 3, 1, 3, 8, 966), fixturePericope("psalms", 4, 1, 4, 9, 966 + 2)}));
    EXPECT_EQ(books(index.concurrentWith(reference())), QStringList({"psalms 3", "psalms 4", "psalms 5", "psalms 6"}));
}

// Amos is 2 years away and comes first although it stands last in the asset. Psalms and Proverbs
// are both 6 years away with the same midpoint, so the asset's book order decides.
TEST_F(MeanwhileTest, BooksTiedOnDistanceAndMidpointKeepTheBookOrder)
{
    const ChronologyIndex &index = load(Json::array({fixturePericope("psalms", 1, 1, 1, 6, 960),
        fixturePericope("proverbs", 1, 1, 1, 33, 960), fixturePericope("amos", 1, 1, 1, 15, 964)}));
    EXPECT_EQ(books(index.concurrentWith(reference())), QStringList({"amos 1", "psalms 1", "proverbs 1"}));
}

TEST_F(MeanwhileTest, MoreThanTwentyFourMatchesAreCutAfterTheBookOrder)
{
    Json others = Json::array();
    // Ten books of three passages, nearer books later in the asset.
    for (int book = 0; book < 10; ++book) {
        for (int chapter = 1; chapter <= 3; ++chapter) {
            // All ten books lie within the reach of 15: book 0 is at 976, 10 years away, and book
            // 9 at 967, 1 year away.
            Json passage = fixturePericope("book-" + std::to_string(book), chapter, 1, chapter, 9, 966 + 10 - book);
            if (chapter > 1) {
                // Not one block: each book keeps three rows.
                passage["high"] = 966 + 9 - book;
            }
            others.push_back(std::move(passage));
        }
    }
    // The 30 candidate rows must be sorted by book before the cut. Cutting first would keep the
    // far books, which stand at the front of the asset.
    const QList<MeanwhileMatch> matches = load(others).concurrentWith(reference());
    ASSERT_EQ(matches.size(), 24);
    EXPECT_EQ(matches.first().pericope.book, "book-9");
    // 24 = 8 books of 3: books 9 down to 2 are listed, 1 and 0 cut.
    EXPECT_EQ(matches.last().pericope.book, "book-2");
}

TEST_F(MeanwhileTest, ParallelsComeFirstAndLeaveTheConcurrentRows)
{
    const ChronologyIndex &index = load(Json::array({fixturePericope("2-chronicles", 3, 1, 3, 17, 966),
        fixturePericope("psalms", 1, 1, 1, 6, 966), fixturePericope("proverbs", 1, 1, 1, 33, 960)}));
    // Without parallels the same years open the list without a heading.
    EXPECT_EQ(shape(meanwhileEntries(reference(), index, harmony.index)),
        QStringList({"2-chronicles", "psalms", "# Within 15 years", "proverbs"}));

    // The entry's span has to equal the reference's, 6:1 to 6:38, and the target's span that of
    // the Chronicles passage, because parallels are looked up by exact span.
    harmony.loaded(harmonyOf({harmonyEntry("1-kings", {6, 1}, {6, 38}, Json::array({harmonyTarget("2-chronicles", 3, 1, 3, 17)}))}));
    const QList<MeanwhileItem> items = meanwhileEntries(reference(), index, harmony.index);
    // 2 Chronicles has the reference's year as well, but once it is listed as a parallel it must
    // not appear again under the same years. That group now needs its own heading, as it no longer
    // opens the list.
    EXPECT_EQ(shape(items), QStringList({"# Also told in", "2-chronicles", "# The same years", "psalms", "# Within 15 years", "proverbs"}));
    EXPECT_EQ(items[1].row->canonIndex, 1);
    // Headings are not counted: six items hold three rows.
    EXPECT_EQ(meanwhileRowCount(items), 3);
}

TEST(MeanwhileBeforeRecordTest, APassageBeforeTheRecordIsMeasuredByTheCount)
{
    ChronologyFixture chronology;
    useDatedChronology(chronology);
    const ChronologyIndex &index = chronology.loaded();
    HarmonyFixture harmony;
    const Pericope flood = chronology.pericope(2);
    // The flood has no year to compare, so the search by years finds nothing and only the search
    // before the record can answer.
    EXPECT_TRUE(index.concurrentWith(flood).isEmpty());
    // Job's undated trial is the only early passage of another book.
    const QList<MeanwhileMatch> before = index.beforeRecordWith(flood);
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(before[0].pericope.book, "job");
    EXPECT_EQ(before[0].apart, 0);
    // Books are counted here, not passages: passage 1 is still Genesis, yet Job is book 1.
    EXPECT_EQ(before[0].canonIndex, 1);
    EXPECT_TRUE(index.beforeRecordWith(chronology.pericope(3)).isEmpty());

    // A parallel is still told for a passage before the record.
    harmony.loaded(harmonyOf({harmonyEntry("genesis", {6, 9}, {9, 29}, Json::array({harmonyTarget("job", 1, 1, 2, 13)}))}));
    EXPECT_EQ(meanwhileEntries(flood, index, harmony.index).first().heading, "Also told in");
}

// The count runs forward, unlike years BC, but the sign keeps its meaning: positive is later.
// Against 130–930, Job's 935 gives 935 - 930 = 5, Chronicles' 100 gives 100 - 130 = -30, and
// Jude's 622 lies inside and gives 0.
TEST(MeanwhileBeforeRecordTest, CountGapsAreSignedByWhichComesFirst)
{
    ChronologyFixture chronology;
    chronology.eras = Json::array({fixtureEra(1, "Before the Flood", 4000, 2350)});
    chronology.pericopes = Json::array({countedPericope("genesis", 5, 1, 5, 32, Json::array({130, 930})),
        countedPericope("job", 1, 1, 1, 5, Json::array({935, 940})), countedPericope("chronicles", 1, 1, 1, 4, 100),
        countedPericope("jude", 1, 14, 1, 15, 622), countedPericope("luke", 3, 23, 3, 38, nullptr)});
    const ChronologyIndex &index = chronology.loaded();
    const QList<MeanwhileMatch> before = index.beforeRecordWith(chronology.pericope(0));
    ASSERT_EQ(before.size(), 4);
    EXPECT_EQ(before[0].apart, 5);
    EXPECT_EQ(before[1].apart, -30);
    EXPECT_EQ(before[2].apart, 0);
    // Without a count the gap cannot be measured.
    EXPECT_EQ(before[3].apart, 0);
}

TEST(MeanwhileTextsTest, LabelsAndShades)
{
    // Uses the sign of MeanwhileMatch::apart: negative is earlier, positive later. The unit turns
    // singular for 1 in both directions.
    EXPECT_EQ(MeanwhileTexts::gapLabel(-3), "3 years earlier");
    EXPECT_EQ(MeanwhileTexts::gapLabel(1), "1 year later");
    EXPECT_EQ(MeanwhileTexts::gapLabel(-1), "1 year earlier");
    EXPECT_EQ(MeanwhileTexts::withinYears(1), "Within 1 years");
    EXPECT_EQ(MeanwhileTexts::wholeBook(1), "The whole book");
    EXPECT_EQ(MeanwhileTexts::wholeBook(5), "All 5 chapters");
    EXPECT_EQ(MeanwhileTexts::bookShade(7, false), Color::rgb(0xC25A16));
    EXPECT_EQ(MeanwhileTexts::bookShade(7, true), Color::rgb(0xC46C2E));
    // An index of -1 has a shade too, for either value of the flag.
    EXPECT_EQ(MeanwhileTexts::bookShade(-1, false), Color::rgb(0x1F6FB2));
    EXPECT_EQ(MeanwhileTexts::bookShade(-1, true), Color::rgb(0x3E86C4));

    ChronologyFixture chronology;
    useDatedChronology(chronology);
    const Pericope creation = chronology.pericope(0);
    // The first passage gets neither the opening "While" nor a passage count, though 3 is passed
    // in.
    EXPECT_EQ(MeanwhileTexts::subtitle(creation, 3), "Genesis 1–2 · Before the record");
    const Pericope seth = chronology.pericope(1);
    EXPECT_TRUE(MeanwhileTexts::subtitle(seth, 0).startsWith("While Genesis 4 · "));
    const Pericope passover = chronology.pericope(5);
    // With no rows the count is left out rather than shown as 0 passages.
    EXPECT_EQ(MeanwhileTexts::subtitle(passover, 0), "While Exodus 12 · 1446 BC");
    EXPECT_EQ(MeanwhileTexts::subtitle(passover, 1), "While Exodus 12 · 1446 BC · 1 passage");
    EXPECT_EQ(MeanwhileTexts::subtitle(passover, 4), "While Exodus 12 · 1446 BC · 4 passages");
    EXPECT_TRUE(MeanwhileTexts::beforeRecordExplanation(creation).startsWith("This passage sits before any date"));
    EXPECT_FALSE(MeanwhileTexts::beforeRecordExplanation(seth).startsWith("This passage sits before any date"));
}
