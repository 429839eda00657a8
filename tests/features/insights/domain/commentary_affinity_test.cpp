// Who reads with whom: the units of a book or chapter, the commentators' rows in chain
// order, the two kinds of reader and the closest and furthest pairs.

#include "features/insights/domain/commentary_affinity.h"

#include <gtest/gtest.h>

namespace {

// Commentator i ("a0", "a1", ...) covers unit j when coverage[i][j] is '1'. In a book each
// unit is a chapter of one verse (chapters 1..n); in a chapter each is a verse of chapter 1.
// Every unit has an entry, a mask of 0 too.
BookCommentary affinityCommentary(const QStringList &coverage, bool book)
{
    BookCommentary commentary;
    // The longest string sets the number of units. A shorter one counts as not covering the units
    // past its end, so the strings may differ in length.
    qsizetype units = 0;
    for (qsizetype i = 0; i < coverage.size(); ++i) {
        commentary.byAuthor.append(BookCommentaryAuthor{QStringLiteral("a%1").arg(i), 10});
        units = std::max(units, coverage.at(i).size());
    }
    for (qsizetype j = 0; j < units; ++j) {
        qint64 mask = 0;
        // Bit i belongs to the commentator at position i of byAuthor, so names and bits must keep
        // the same order. With {"1000", "0111"} unit 1 gets the mask 0b01 and units 2 to 4 get
        // 0b10.
        for (qsizetype i = 0; i < coverage.size(); ++i) {
            if (j < coverage.at(i).size() && coverage.at(i).at(j) == QLatin1Char('1')) {
                // The 1 is widened to 64 bits before the shift, because a plain int has no room
                // for the bits of later commentators.
                mask |= qint64(1) << i;
            }
        }
        if (book) {
            // The outer key is the chapter and the inner key the verse, both counted from 1, hence
            // the + 1 on the zero-based index.
            commentary.authorBits[int(j) + 1][1] = mask;
        } else {
            commentary.authorBits[1][int(j) + 1] = mask;
        }
    }
    commentary.total = int(coverage.size());
    return commentary;
}

InsightsScope affinityScope(bool book)
{
    // Without a chapter the scope is the whole book. Chapter 1 is where affinityCommentary puts
    // its verses, so a test must pass the same flag to both helpers.
    return book ? InsightsScope{QStringLiteral("romans"), std::nullopt} : InsightsScope{QStringLiteral("romans"), 1};
}

QString affinityPairText(const std::optional<AffinityPair> &pair)
{
    if (!pair) {
        return QStringLiteral("none");
    }
    // The similarity is fixed at three decimals so that a fraction can be compared as text: 2
    // shared units of 12 read as 0.167.
    return QStringLiteral("%1-%2 %3 shared %4 apart %5")
        .arg(pair->authorA, pair->authorB, QString::number(pair->similarity, 'f', 3))
        .arg(pair->shared)
        .arg(pair->apart);
}

QStringList affinityChain(const CommentaryAffinity &affinity)
{
    QStringList ids;
    for (const AffinityRow &row : affinity.rows) {
        ids << row.authorId;
    }
    return ids;
}

} // namespace

TEST(CommentaryAffinity, TooLittleToCompareIsTheEmptyAffinity)
{
    struct Case
    {
        const char *name;
        QStringList coverage;
        bool book;
    };
    // Each case misses one of two minimums: three units, and two commentators who each cover
    // something. The last case has three chapters and two names, but a1 covers nothing, which
    // leaves one reader to compare.
    const std::vector<Case> cases = {
        {"no bits at all", {"", "", ""}, true},
        {"a single commentator", {"111"}, true},
        {"two commented chapters", {"11", "11"}, true},
        {"two commented verses", {"11", "11"}, false},
        {"only one commentator covers a unit", {"111", "000"}, true},
    };
    const CommentaryAffinityService &service = CommentaryAffinityService::instance();
    for (const Case &c : cases) {
        const CommentaryAffinity affinity = service.build(affinityCommentary(c.coverage, c.book), affinityScope(c.book));
        EXPECT_TRUE(affinity.isEmpty()) << c.name;
        // Equality with empty() also rules out a result that has no rows but still carries counts
        // or a pair.
        EXPECT_EQ(affinity, CommentaryAffinity::empty()) << c.name;
    }
    // The same two verses are enough in a book of three chapters.
    BookCommentary three = affinityCommentary({"111", "011"}, true);
    EXPECT_FALSE(service.build(three, affinityScope(true)).isEmpty());
}

TEST(CommentaryAffinity, CountsTheKindsOfReaderAndPicksTheChainAndPairs)
{
    // Similarity is the units two rows share divided by the units either covers, and apart is the
    // number only one of them covers. For 1111111110 and 1100000000 that is 2 of 9, or 0.222, and
    // 7 apart. A row is through from nine tenths of the units and selective up to a quarter.
    struct Case
    {
        const char *name;
        QStringList coverage;
        int through;
        int selective;
        QStringList chain;
        QString closest;
        QString furthest;
    };
    // The closest pair is sought among selective rows that share a unit, so 0110 and 0100 give
    // none although they are 0.5 alike: 0110 covers half. The furthest pair may be of any kind;
    // the lowest similarity wins, then the larger apart, then the earlier pair. The chain starts
    // at the row covering most, and more similar rows follow first: after a0 in the first case
    // comes a1 with 2/9, then a2 with 2/10.
    const std::vector<Case> cases = {
        // 9 >= 9.0 goes straight through; 2 <= 2.5 is selective; 3 is neither.
        {"ten units with 9, 2 and 3 covered", {"1111111110", "1100000000", "0000000111"}, 1, 1, {"a0", "a1", "a2"}, "none",
            "a1-a2 0.000 shared 0 apart 5"},
        {"four units, one covered is selective", {"1000", "0111"}, 0, 1, {"a1", "a0"}, "none", "a0-a1 0.000 shared 0 apart 4"},
        {"selective rows that share nothing", {"10000000", "01000000", "11111111"}, 1, 2, {"a2", "a0", "a1"}, "none",
            "a0-a1 0.000 shared 0 apart 2"},
        // a0 and a2, a1 and a2 are equally far and equally apart: the first pair stays.
        {"identical coverage", {"110000000000", "110000000000", "111111111111"}, 1, 2, {"a2", "a0", "a1"}, "a0-a1 1.000 shared 2 apart 0",
            "a0-a2 0.167 shared 2 apart 10"},
        {"0.0, 0.0, 0.5: the first 0.0 pair", {"1000", "0110", "0100"}, 0, 2, {"a1", "a2", "a0"}, "none", "a0-a1 0.000 shared 0 apart 3"},
        {"0.0, 0.0, 0.5: the second is further apart", {"1000", "0100", "0110"}, 0, 2, {"a2", "a1", "a0"}, "none",
            "a0-a2 0.000 shared 0 apart 3"},
        // (a0, a1) and (a0, a2) are equally alike: the first stays; (a1, a2) share nothing.
        {"equally close selective pairs", {"110000000000", "100000000000", "010000000000", "111111111111"}, 1, 3, {"a3", "a0", "a1", "a2"},
            "a0-a1 0.500 shared 1 apart 1", "a1-a2 0.000 shared 0 apart 2"},
        {"equal counts: the first in byAuthor starts the chain", {"0011", "1100"}, 0, 0, {"a0", "a1"}, "none",
            "a0-a1 0.000 shared 0 apart 4"},
        {"the most covering row starts the chain", {"0001", "1110"}, 0, 1, {"a1", "a0"}, "none", "a0-a1 0.000 shared 0 apart 4"},
    };
    for (const Case &c : cases) {
        // Both layouts hold the same coverage, so one set of expected values has to fit chapters
        // of a book and verses of a chapter alike.
        for (const bool book : {true, false}) {
            const CommentaryAffinity affinity
                = CommentaryAffinityService::instance().build(affinityCommentary(c.coverage, book), affinityScope(book));
            const QString name = QString::fromLatin1(c.name) + (book ? QStringLiteral(" (book)") : QStringLiteral(" (chapter)"));
            ASSERT_FALSE(affinity.isEmpty()) << qPrintable(name);
            EXPECT_EQ(affinity.byChapter, book) << qPrintable(name);
            // Strings within a case are equally long, so the first gives the unit count. A unit
            // nobody covers still counts: in the 1000, 0110, 0100 case the fourth has a mask of 0,
            // yet four units are expected.
            EXPECT_EQ(affinity.units.size(), c.coverage.first().size()) << qPrintable(name);
            EXPECT_EQ(affinity.throughCount, c.through) << qPrintable(name);
            EXPECT_EQ(affinity.selectiveCount, c.selective) << qPrintable(name);
            EXPECT_EQ(affinityChain(affinity), c.chain) << qPrintable(name);
            EXPECT_EQ(affinityPairText(affinity.closest), c.closest) << qPrintable(name);
            EXPECT_EQ(affinityPairText(affinity.furthest), c.furthest) << qPrintable(name);
        }
    }
}

TEST(CommentaryAffinity, SharesAreThousandthsOfAChapterInABookAndWholeInAChapter)
{
    // Chapter 1 has three commented verses; a0 comments on one of them.
    BookCommentary commentary;
    // Bit 0 is a0 and bit 1 is a1, following this order. Verse 5 of chapter 3 has an entry with no
    // bits, which still enlarges the chapter that shares are measured against.
    commentary.byAuthor = {{QStringLiteral("a0"), 4}, {QStringLiteral("a1"), 9}};
    commentary.authorBits[1] = {{1, 0b11}, {2, 0b10}, {3, 0b10}};
    commentary.authorBits[2] = {{1, 0b11}};
    commentary.authorBits[3] = {{4, 0b10}, {5, 0b00}};
    const CommentaryAffinity book = CommentaryAffinityService::instance().build(commentary, affinityScope(true));
    ASSERT_EQ(book.rows.size(), 2);
    EXPECT_EQ(book.units, QList<int>({1, 2, 3}));
    // a1 covers three chapters and a0 two, so the chain puts a1 first and a0 at index 1.
    const AffinityRow &a0 = book.rows.at(1);
    ASSERT_EQ(a0.authorId, "a0");
    EXPECT_EQ(a0.covers, QList<bool>({true, true, false}));
    // The lists are compared exactly, so 1/3 has to be rounded to 0.333 before it is stored. A
    // share of 0.333 is enough for the chapter to count as covered.
    EXPECT_EQ(a0.shares, QList<double>({0.333, 1.0, 0.0}));
    EXPECT_EQ(a0.coveredCount, 2);
    // In chapter 3 a1 comments on verse 4 but not on verse 5: 1 of 2 verses, or 0.5.
    EXPECT_EQ(book.rows.at(0).shares, QList<double>({1.0, 1.0, 0.5}));

    const CommentaryAffinity chapter = CommentaryAffinityService::instance().build(commentary, affinityScope(false));
    EXPECT_FALSE(chapter.byChapter);
    // The numbers match those of the book, but here they are the verses of chapter 1.
    EXPECT_EQ(chapter.units, QList<int>({1, 2, 3}));
    for (const AffinityRow &row : chapter.rows) {
        for (qsizetype j = 0; j < row.covers.size(); ++j) {
            EXPECT_EQ(row.shares.at(j), row.covers.at(j) ? 1.0 : 0.0) << qPrintable(row.authorId);
        }
    }
}

TEST(CommentaryAffinity, ACommentatorPastTheSixtyFourthHasNoRow)
{
    BookCommentary commentary;
    // A mask has 64 bits, so the commentators at positions 64 and 65 have no bit that could record
    // them.
    for (int i = 0; i < 66; ++i) {
        commentary.byAuthor.append(BookCommentaryAuthor{QStringLiteral("a%1").arg(i), 1});
    }
    for (int chapter = 1; chapter <= 3; ++chapter) {
        // In two's complement -1 sets all 64 bits, the sign bit included, so the commentator at
        // position 63 must be read correctly too.
        commentary.authorBits[chapter][1] = qint64(-1);
    }
    const CommentaryAffinity affinity = CommentaryAffinityService::instance().build(commentary, affinityScope(true));
    EXPECT_EQ(affinity.rows.size(), 64);
    EXPECT_FALSE(affinityChain(affinity).contains(QStringLiteral("a64")));
    EXPECT_FALSE(affinityChain(affinity).contains(QStringLiteral("a65")));
    // Each of the 64 rows covers 3 of 3 chapters, which makes them all through readers.
    EXPECT_EQ(affinity.throughCount, 64);
}

TEST(BookCommentary, AnswersAVersesMaskCenturiesAndCommentators)
{
    BookCommentary commentary;
    // Verse 24 is entered before 16 and chapter 3 before chapter 1, so the ascending lists below
    // do not merely repeat the order of entry.
    commentary.authorBits[3] = {{24, 0b101}, {16, 0b1}};
    commentary.authorBits[1] = {{1, 0b10}};
    commentary.byVerse[3][24] = {{18, 1}, {20, 2}};
    EXPECT_EQ(commentary.chaptersWithCommentary(), QList<int>({1, 3}));
    EXPECT_EQ(commentary.versesWithCommentary(3), QList<int>({16, 24}));
    EXPECT_TRUE(commentary.versesWithCommentary(2).isEmpty());
    EXPECT_EQ(commentary.maskAt(3, 24), 0b101);
    // A verse without an entry and a chapter without one both answer 0, so callers need not check
    // first.
    EXPECT_EQ(commentary.maskAt(3, 25), 0);
    EXPECT_EQ(commentary.maskAt(9, 1), 0);
    EXPECT_EQ(commentary.centuriesIn(3, 24), (QMap<int, int>{{18, 1}, {20, 2}}));
    // Verse 1:1 has a mask but no century counts; the two maps are filled separately and neither
    // stands in for the other.
    EXPECT_TRUE(commentary.centuriesIn(1, 1).isEmpty());
    // The number is the sum of the century counts, 1 + 2 = 3, and not the two bits set in the mask
    // 0b101.
    EXPECT_EQ(commentary.commentatorsIn(3, 24), 3);
    EXPECT_EQ(commentary.commentatorsIn(4, 1), 0);
}
