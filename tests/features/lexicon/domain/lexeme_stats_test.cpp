/*
 * Checks how a corpus, with its book order and word counts, and a word's record, with its uses by
 * book, are joined into one row per corpus book, and what is then derived from those rows. The
 * rows feed the rates, rankings, dispersion and the two summary lines, so most expectations turn
 * on corpus order, on books without words and on books that only one side knows. Two small
 * builders supply corpora and records for the later tests. The last two tests stand apart and
 * check how further renderings of a word are listed.
 */
#include "features/lexicon/domain/lexeme_connections.h"
#include "features/lexicon/domain/lexeme_stats.h"

#include <gtest/gtest.h>

TEST(LexemeStats, FollowsTheCorpusOrderAndNamesTheSpreadAndTheDensestBooks)
{
    LexemeCorpus corpus;
    corpus.id = "TAGNT";
    corpus.totalWords = 3000;
    corpus.order = {"matthew", "john", "1-john", "revelation"};
    corpus.books = {{"matthew", 1000}, {"john", 1000}, {"1-john", 500}, {"revelation", 500}};
    // The two numbers are 10 uses in 8 verses, as the spread line below reads them.
    LexemeRecord record{"G0025", 10, 8, {{"john", 6}, {"1-john", 4}}, {}};

    const LexemeStats stats = LexemeStats::from(corpus, record);
    EXPECT_EQ(stats.key, "G0025");
    ASSERT_EQ(stats.books.size(), 4);
    EXPECT_EQ(stats.books[0], (LexemeBookStat{"matthew", 0, 1000, BibleCanonDivision::gospelsAndActs}));
    EXPECT_EQ(stats.attestedBookCount(), 2);
    EXPECT_DOUBLE_EQ(stats.overallRate(), 10 * 1000.0 / 3000);
    // Corpus order decides which book is first: sorted by id, "1-john" would come ahead of "john".
    EXPECT_EQ(stats.firstAttested()->bookId, "john");
    EXPECT_EQ(stats.lastAttested()->bookId, "1-john");
    EXPECT_EQ(lexemeSpreadLine(stats), "10 times in 8 verses, in 2 of 4 books of the Greek New Testament");
    // 1 John: 8 per 1,000 words; John: 6.
    EXPECT_EQ(lexemeDensestLine(stats, [](const QString &id) { return id.toUpper(); }), "Densest in 1-JOHN and JOHN");

    LexemeCorpus hebrew;
    hebrew.id = "TAHOT";
    hebrew.order = {"genesis"};
    // Every count of one takes its singular form here: "Once", "1 verse" and "1 book". The corpus
    // has no word counts, which the spread line does not need.
    const LexemeStats once = LexemeStats::from(hebrew, LexemeRecord{"H7225", 1, 1, {{"genesis", 1}}, {}});
    EXPECT_EQ(lexemeSpreadLine(once), "Once in 1 verse, in 1 of 1 book of the Hebrew Old Testament");
    // A word without uses must give an empty line before any book name is asked for, because the
    // callback passed here holds no function.
    EXPECT_EQ(lexemeDensestLine(LexemeStats::from(hebrew, LexemeRecord{"H0001", 0, 0, {}, {}}), {}), "");
}

namespace {

// A corpus of books of the given word counts, in the given order.
LexemeCorpus statsCorpus(const QString &id, const QList<std::pair<QString, int>> &books)
{
    LexemeCorpus corpus;
    corpus.id = id;
    for (const auto &[bookId, words] : books) {
        corpus.order.append(bookId);
        corpus.books.insert(bookId, words);
        // The total is the sum of the books, so a book's rate and the overall rate rest on the
        // same figures unless a test changes them.
        corpus.totalWords += words;
    }
    return corpus;
}

LexemeRecord statsRecord(const QMap<QString, int> &byBook)
{
    int n = 0;
    for (const int count : byBook) {
        n += count;
    }
    // The number of uses also serves as the number of verses, so a test that reads verse counts
    // needs a record of its own.
    return LexemeRecord{"G0001", n, n, byBook, {}};
}

} // namespace

TEST(LexemeStats, DispersionReadsTheSpreadOverEveryBookOfTheCorpus)
{
    // Both books have 1,000 words, so a count is also its rate, and the last divisor, the root of
    // the number of books less one, is 1.
    const QList<std::pair<QString, int>> two{{"john", 1000}, {"acts", 1000}};
    // Unequal sizes show that rates are compared, not counts: 4, 2, 8 and 4 uses are all 4 per
    // 1,000 words. With Luke alone, the deviation is √3 times the mean and the divisor is √3 too,
    // so the result is 1 − 1 = 0.
    const QList<std::pair<QString, int>> four{{"matthew", 1000}, {"mark", 500}, {"luke", 2000}, {"john", 1000}};
    const struct
    {
        const char *name;
        QList<std::pair<QString, int>> books;
        QMap<QString, int> counts;
        double dispersion;
        const char *word;
        const char *note;
    } cases[] = {
        {"one-book corpus", {{"john", 1000}}, {{"john", 40}}, 0.0, "Narrow", "Concentrated — largely one writer or one book"},
        {"same rate everywhere", four, {{"matthew", 4}, {"mark", 2}, {"luke", 8}, {"john", 4}}, 1.0, "Wide",
            "Used across most of the canon, not just one writer"},
        {"one book only", four, {{"luke", 9}}, 0.0, "Narrow", "Concentrated — largely one writer or one book"},
        // Rates 7 and 3: 1 − (2 ÷ 5) ÷ 1.
        {"exactly 0.6", two, {{"john", 7}, {"acts", 3}}, 0.6, "Wide", "Used across most of the canon, not just one writer"},
        // Rates 33 and 7: 1 − (13 ÷ 20) ÷ 1.
        {"exactly 0.35", two, {{"john", 33}, {"acts", 7}}, 0.35, "Moderate", "Clusters in some books more than others"},
        {"no uses", two, {}, 0.0, "Narrow", "Concentrated — largely one writer or one book"},
    };
    for (const auto &c : cases) {
        const LexemeStats stats = LexemeStats::from(statsCorpus("TAGNT", c.books), statsRecord(c.counts));
        EXPECT_DOUBLE_EQ(stats.dispersion(), c.dispersion) << c.name;
        // The word is taken from the computed value, so rounding in the arithmetic must not push
        // the two boundary cases just under their limits.
        EXPECT_EQ(stats.dispersionInWords(), c.word) << c.name;
        EXPECT_EQ(stats.dispersionNote(), c.note) << c.name;
    }
    // Both limits belong to the higher word: 0.6 is already "Wide" and 0.35 already "Moderate".
    EXPECT_EQ(LexemeStats::dispersionWordFor(0.6), "Wide");
    EXPECT_EQ(LexemeStats::dispersionWordFor(0.35), "Moderate");
    EXPECT_EQ(LexemeStats::dispersionWordFor(0.3499), "Narrow");
}

TEST(LexemeStats, RankingsAndMaximaFollowTheMeasureWhileTheCountsStay)
{
    // "acts" has no words in the corpus yet a use; "mark" is missing from the corpus's sizes.
    LexemeCorpus corpus = statsCorpus("TAGNT", {{"matthew", 2000}, {"mark", 0}, {"luke", 1000}, {"john", 500}, {"acts", 0}});
    // The book stays in the order, so it keeps its row, with 0 words.
    corpus.books.remove("mark");
    // Replaces the sum of 3,500, so that 12 uses give a round 3 per 1,000 words.
    corpus.totalWords = 4000;
    LexemeRecord record{"G0002", 12, 9, {{"matthew", 6}, {"luke", 2}, {"john", 1}, {"acts", 3}, {"romans", 5}}, {}};
    const LexemeStats stats = LexemeStats::from(corpus, record);

    // Romans is in the record but not in the corpus order, so it gets no row.
    ASSERT_EQ(stats.books.size(), 5);
    EXPECT_EQ(stats.books[1], (LexemeBookStat{"mark", 0, 0, BibleCanonDivision::gospelsAndActs}));
    EXPECT_EQ(stats.books[4], (LexemeBookStat{"acts", 3, 0, BibleCanonDivision::gospelsAndActs}));
    // n, not the sum of the books (which holds a book outside the corpus).
    EXPECT_DOUBLE_EQ(stats.overallRate(), 3.0);
    // Acts counts as attested although it has no words, since attestation looks at uses and not at
    // the rate.
    EXPECT_EQ(stats.attestedBookCount(), 4);
    ASSERT_EQ(stats.absentBooks().size(), 1);
    EXPECT_EQ(stats.absentBooks()[0].bookId, "mark");

    const auto ids = [](const QList<LexemeBookStat> &books) {
        QStringList out;
        for (const LexemeBookStat &book : books) {
            out.append(book.bookId);
        }
        return out;
    };
    // Rates: matthew 3, luke 2, john 2, acts 0 (no words); equal values keep corpus order.
    EXPECT_EQ(ids(stats.ranked(LexemeMeasure::ratePerThousand, 10)), (QStringList{"matthew", "luke", "john", "acts"}));
    // By raw count Acts, with 3 uses, rises from last place to second, and the limit of 2 cuts off
    // Luke and John.
    EXPECT_EQ(ids(stats.ranked(LexemeMeasure::raw, 2)), (QStringList{"matthew", "acts"}));
    EXPECT_TRUE(stats.ranked(LexemeMeasure::raw, 0).isEmpty());
    EXPECT_DOUBLE_EQ(stats.maxValueFor(LexemeMeasure::ratePerThousand), 3.0);
    EXPECT_DOUBLE_EQ(stats.maxValueFor(LexemeMeasure::raw), 6.0);
    EXPECT_DOUBLE_EQ(stats.books[0].valueFor(LexemeMeasure::raw), 6.0);
    EXPECT_DOUBLE_EQ(stats.books[0].valueFor(LexemeMeasure::ratePerThousand), 3.0);

    // Matthew is densest at the overall rate; of two books of one rate the earlier wins.
    ASSERT_TRUE(stats.mostConcentrated());
    EXPECT_EQ(stats.mostConcentrated()->bookId, "matthew");
    // Matthew's 3 per 1,000 divided by the overall 3 per 1,000.
    EXPECT_DOUBLE_EQ(stats.concentrationFactor(), 1.0);
    // The record names Luke first, but the corpus order settles the tie for Mark.
    const LexemeStats tie = LexemeStats::from(statsCorpus("TAGNT", {{"mark", 1000}, {"luke", 1000}}), statsRecord({{"luke", 2}, {"mark", 2}}));
    EXPECT_EQ(tie.mostConcentrated()->bookId, "mark");
    EXPECT_DOUBLE_EQ(tie.concentrationFactor(), 1.0);
}

TEST(LexemeStats, AWordOrCorpusWithoutFiguresGivesZeros)
{
    // A word without uses still gets a row for each corpus book, so both count as absent.
    const LexemeStats absent = LexemeStats::from(statsCorpus("TAHOT", {{"genesis", 1000}, {"exodus", 800}}), statsRecord({}));
    EXPECT_EQ(absent.books[1].division, BibleCanonDivision::pentateuch);
    EXPECT_FALSE(absent.mostConcentrated());
    EXPECT_DOUBLE_EQ(absent.concentrationFactor(), 0.0);
    EXPECT_DOUBLE_EQ(absent.maxValueRate(), 0.0);
    EXPECT_EQ(absent.absentBooks().size(), 2);

    // The record has 4 uses, yet an empty corpus has no rows and 0 words, so each figure must be 0
    // and not a division by zero.
    const LexemeStats empty = LexemeStats::from(LexemeCorpus(), LexemeRecord{"H0001", 4, 4, {{"genesis", 4}}, {}});
    EXPECT_TRUE(empty.books.isEmpty());
    EXPECT_DOUBLE_EQ(empty.overallRate(), 0.0);
    EXPECT_DOUBLE_EQ(empty.dispersion(), 0.0);
    EXPECT_DOUBLE_EQ(empty.concentrationFactor(), 0.0);
    EXPECT_TRUE(empty.ranked(LexemeMeasure::ratePerThousand, 5).isEmpty());
}

TEST(ConnectionOtherRenderings, NamesTheFoldedRenderingsTheirSumAndEachCount)
{
    const ConnectionOtherRenderings other{{{"lovest", 2}, {"dear", 1}}};
    // The label counts different renderings, here two, while the detail adds up their uses: 2 + 1
    // = 3.
    EXPECT_EQ(other.label(), "+2 other");
    EXPECT_EQ(other.detail(), "3×");
    EXPECT_EQ(other.lines(), QStringList({"Also in your Bible:", "“lovest” — 2 times", "“dear” — once"}));
}

TEST(ConnectionOtherRenderings, ListsTwelveFurtherRenderingsAndCountsTheRest)
{
    QList<WordRenderingStat> further;
    for (int i = 0; i < 14; ++i) {
        further.append(WordRenderingStat{QString("r%1").arg(i), 1});
    }
    const QStringList lines = ConnectionOtherRenderings{further}.lines();
    // One heading, twelve renderings and the closing line make 14, so index 12 holds the twelfth
    // rendering, "r11".
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[12], "“r11” — once");
    EXPECT_EQ(lines.last(), "and 2 more.");
}
