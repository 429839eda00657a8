#include "features/lexicon/domain/lexeme_connections.h"
#include "features/lexicon/domain/lexeme_stats.h"

#include <gtest/gtest.h>

namespace {

WordStudyOccurrence occurrence(const QString &bookId, int chapter, int verse, const QStringList &renderings)
{
    WordStudyOccurrence o;
    o.bookId = bookId;
    o.chapter = chapter;
    o.verse = verse;
    o.renderings = renderings;
    return o;
}

} // namespace

TEST(LexemeStats, FollowsTheCorpusOrderAndNamesTheSpreadAndTheDensestBooks)
{
    LexemeCorpus corpus;
    corpus.id = "TAGNT";
    corpus.totalWords = 3000;
    corpus.order = {"matthew", "john", "1-john", "revelation"};
    corpus.books = {{"matthew", 1000}, {"john", 1000}, {"1-john", 500}, {"revelation", 500}};
    LexemeRecord record{"G0025", 10, 8, {{"john", 6}, {"1-john", 4}}, {}};

    const LexemeStats stats = LexemeStats::from(corpus, record);
    ASSERT_EQ(stats.books.size(), 4);
    EXPECT_EQ(stats.books[0], (LexemeBookStat{"matthew", 0, 1000, BibleCanonDivision::gospelsAndActs}));
    EXPECT_EQ(stats.attestedBookCount(), 2);
    EXPECT_DOUBLE_EQ(stats.overallRate(), 10 * 1000.0 / 3000);
    EXPECT_EQ(stats.firstAttested()->bookId, "john");
    EXPECT_EQ(stats.lastAttested()->bookId, "1-john");
    EXPECT_EQ(lexemeSpreadLine(stats), "10 times in 8 verses, in 2 of 4 books of the Greek New Testament");
    // 1 John: 8 per 1,000 words; John: 6.
    EXPECT_EQ(lexemeDensestLine(stats, [](const QString &id) { return id.toUpper(); }), "Densest in 1-JOHN and JOHN");

    LexemeCorpus hebrew;
    hebrew.id = "TAHOT";
    hebrew.order = {"genesis"};
    const LexemeStats once = LexemeStats::from(hebrew, LexemeRecord{"H7225", 1, 1, {{"genesis", 1}}, {}});
    EXPECT_EQ(lexemeSpreadLine(once), "Once in 1 verse, in 1 of 1 books of the Hebrew Old Testament");
    EXPECT_EQ(lexemeDensestLine(LexemeStats::from(hebrew, LexemeRecord{"H0001", 0, 0, {}, {}}), {}), "");
}

TEST(LexemeConnections, KeepsFourRenderingsWithTwoVersesFromOtherBooksAndFoldsTheRest)
{
    WordStudyResult result;
    result.renderings = {{"loved", 12}, {"love", 40}, {"lovest", 2}, {"beloved", 12}, {"loveth", 5}, {"dear", 1}};
    const QList<WordStudyOccurrence> occurrences = {
        occurrence("john", 3, 16, {"loved"}),
        occurrence("john", 3, 35, {"loveth"}),
        occurrence("john", 13, 34, {"Love", "loved"}),
        occurrence("romans", 8, 37, {"loved"}),
        occurrence("ephesians", 5, 2, {"loved"}),
        occurrence("matthew", 5, 44, {"love"}),
    };
    const LexemeConnections connections = LexemeConnections::fromWordStudy(result, occurrences);

    QStringList order;
    for (const ConnectionRendering &r : connections.renderings) {
        order.append(r.rendering);
    }
    // By count, equal counts keeping their order.
    EXPECT_EQ(order, QStringList({"love", "loved", "beloved", "loveth"}));
    EXPECT_EQ(connections.renderings[0].label(), "“love”");
    EXPECT_EQ(connections.renderings[0].detail(), "40×");
    // "Love" counts for "love", compared without case; one verse per book.
    ASSERT_EQ(connections.renderings[0].verses.size(), 2);
    EXPECT_EQ(connections.renderings[0].verses[0].bookId, "john");
    EXPECT_EQ(connections.renderings[0].verses[1].bookId, "matthew");
    ASSERT_EQ(connections.renderings[1].verses.size(), 2);
    EXPECT_EQ(connections.renderings[1].verses[0], (ConnectionVerse{"john", 3, 16, connections.renderings[1].verses[0].label}));
    EXPECT_EQ(connections.renderings[1].verses[1].bookId, "romans");
    EXPECT_TRUE(connections.renderings[1].verses[0].label.endsWith(" 3:16"));
    EXPECT_TRUE(connections.renderings[2].verses.isEmpty());

    ASSERT_TRUE(connections.otherRenderings);
    EXPECT_EQ(connections.otherRenderings->label(), "+2 other");
    EXPECT_EQ(connections.otherRenderings->detail(), "3×");
    EXPECT_EQ(connections.otherRenderings->lines(), QStringList({"Also in your Bible:", "“lovest” — 2 times", "“dear” — once"}));

    WordStudyResult few;
    few.renderings = {{"word", 3}};
    EXPECT_FALSE(LexemeConnections::fromWordStudy(few, {}).otherRenderings);
    EXPECT_TRUE(LexemeConnections::fromWordStudy(WordStudyResult(), occurrences).isEmpty());
}

TEST(LexemeConnections, ListsTwelveFurtherRenderingsAndCountsTheRest)
{
    QList<WordRenderingStat> further;
    for (int i = 0; i < 14; ++i) {
        further.append(WordRenderingStat{QString("r%1").arg(i), 1});
    }
    const QStringList lines = ConnectionOtherRenderings{further}.lines();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[12], "“r11” — once");
    EXPECT_EQ(lines.last(), "and 2 more.");
}
