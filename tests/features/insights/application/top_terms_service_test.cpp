// Top terms: which content words are ranked, how distinctive scores grow, how the lexicon
// dresses them, and the ranks of real books over the generated tagged text.

#include "features/insights/application/top_terms_service.h"

#include "generated_source_text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using TestSupport::runTask;

namespace {

// Checks the ranking in stages and then as a whole. A scan of the book gives candidates with a
// count and a score, the lexicon and the scan's own words turn a candidate into a displayed term,
// and rank() joins both through asynchronous sources. The made-up scan and corpus have round
// totals, so densities and scores can be followed by hand. Candidates point into the scan they
// came from, so the scan has to stay alive while they are used. The last test runs the same path
// over generated books and is skipped when these are absent.
LexemeToken topTermsToken(const QString &strong, const QString &morph = QStringLiteral("N-NSM"))
{
    LexemeToken token;
    // The trailing comma is deliberate: the terms below must show "λόγος" without it.
    token.text = strong.isEmpty() ? QStringLiteral("καί") : QStringLiteral("λόγος,");
    token.strong = strong;
    token.morph = morph;
    token.gloss = QStringLiteral("gloss of ") + strong;
    token.translit = QStringLiteral("t") + strong;
    return token;
}

// 100 words in two chapters of 50. Chapter 1: G0001 9 times, G0002 4, G0003 5, G0004 2,
// the preposition G0005 10, then 20 words without an id. Chapter 2: G0011..G0016 3 times
// each and 32 words without an id.
BookTermScan topTermsScan()
{
    QList<LexemeToken> first;
    const auto add = [](QList<LexemeToken> &tokens, const QString &strong, int times, const QString &morph = QStringLiteral("N-NSM")) {
        for (int i = 0; i < times; ++i) {
            tokens.append(topTermsToken(strong, morph));
        }
    };
    add(first, "G0001", 9);
    add(first, "G0002", 4, "V-PAI-3S");
    add(first, "G0003", 5);
    add(first, "G0004", 2, "A-NSM");
    add(first, "G0005", 10, "PREP");
    // Words without an id are never ranked but count towards the total: 9 + 4 + 5 + 2 + 10 + 20 =
    // 50. Changing this number shifts every density in the book.
    add(first, "", 20);
    QList<LexemeToken> second;
    for (int i = 1; i <= 6; ++i) {
        add(second, QStringLiteral("G001%1").arg(i), 3);
    }
    // Six terms of 3 make 18, and 32 more words bring this chapter to 50 as well.
    add(second, "", 32);
    return BookTermScan::fromVerses(QStringLiteral("TAGNT"), {{1, 1, first}, {2, 1, second}});
}

// 10,000 words: G0001 225 (four times as dense in the book), G0002 100 (also four times),
// G0003 500 (as dense as in the book), G0004 2, G0011..G0016 300 (as dense).
LexemeIndex topTermsCorpus()
{
    // The total is stated, not summed from the lemmas. For G0001 the book has 9 / 100 = 0.09 and
    // the corpus 225 / 10000 = 0.0225, hence the factor of four.
    return LexemeIndex::parse(R"({"corpora": {"TAGNT": {"totalWords": 10000, "lemmas": {
        "G0001": {"n": 225}, "G0002": {"n": 100}, "G0003": {"n": 500}, "G0004": {"n": 2}, "G0005": {"n": 900},
        "G0011": {"n": 300}, "G0012": {"n": 300}, "G0013": {"n": 300}, "G0014": {"n": 300}, "G0015": {"n": 300}, "G0016": {"n": 300}}}}})");
}

QStringList topTermsIds(const QList<TopTermsService::Candidate> &candidates)
{
    QStringList ids;
    for (const auto &candidate : candidates) {
        ids.append(candidate.term->strong);
    }
    return ids;
}

} // namespace

TEST(TopTermsService, RanksContentWordsAboveTheirMinimumCount)
{
    const BookTermScan scan = topTermsScan();
    const LexemeIndex index = topTermsCorpus();
    // The corpus belongs to the index, which therefore stays in a local for the whole test.
    const LexemeCorpus *corpus = index.greek();
    const InsightsScope book{QStringLiteral("romans"), std::nullopt};

    const auto distinctive = TopTermsService::candidates(InsightsRank::distinctive, book, scan, corpus);
    // G0003 and the second chapter's words are no denser than in the canon; G0004 occurs
    // only twice; G0005 is no content word.
    ASSERT_EQ(topTermsIds(distinctive), (QStringList{"G0001", "G0002"}));
    // The scores equal the square root of the count times the base-2 logarithm of the density
    // ratio: 3 * 2 = 6 for nine occurrences and 2 * 2 = 4 for four. A ratio of 1 has a logarithm
    // of 0, which is why equally dense words drop out.
    EXPECT_DOUBLE_EQ(distinctive.at(0).score, 6.0);
    EXPECT_DOUBLE_EQ(distinctive.at(1).score, 4.0);

    // Ranking by frequency needs no corpus, so a null one is accepted here.
    const auto frequent = TopTermsService::candidates(InsightsRank::frequent, book, scan, nullptr);
    // Nine terms reach the minimum of three, but the list stops at eight. The six terms with 3
    // occurrences tie and keep ascending order, so G0016 is the one cut. G0005 is missing despite
    // its 10 occurrences because it is a preposition.
    EXPECT_EQ(topTermsIds(frequent), (QStringList{"G0001", "G0003", "G0002", "G0011", "G0012", "G0013", "G0014", "G0015"}));

    // In a chapter two occurrences are enough.
    const auto chapter = TopTermsService::candidates(InsightsRank::frequent, book.withChapter(1), scan, nullptr);
    EXPECT_EQ(topTermsIds(chapter), (QStringList{"G0001", "G0003", "G0002", "G0004"}));
    // G0004 has 2 of the chapter's 50 words against 2 of 10,000 in the corpus, 200 times as dense.
    // In the whole book it failed on the minimum count alone.
    const auto chapterDistinctive = TopTermsService::candidates(InsightsRank::distinctive, book.withChapter(1), scan, corpus);
    EXPECT_TRUE(topTermsIds(chapterDistinctive).contains("G0004"));
    // A chapter the scan does not have gives an empty list, not a failure.
    EXPECT_TRUE(TopTermsService::candidates(InsightsRank::frequent, book.withChapter(3), scan, nullptr).isEmpty());

    // Without corpus statistics nothing is distinctive.
    const LexemeIndex empty = LexemeIndex::parse("{}");
    EXPECT_TRUE(TopTermsService::candidates(InsightsRank::distinctive, book, scan, empty.greek()).isEmpty());
}

TEST(TopTermsService, DressesTermsWithTheLexiconAndCutsTheirGlosses)
{
    // The gloss ends at the first comma, semicolon or opening bracket and is trimmed, which may
    // leave nothing, as for "(x)". Up to 28 characters stay whole; 29 become 27 and an ellipsis,
    // so the result again has 28.
    const struct
    {
        const char *gloss;
        const char *shortened;
    } glosses[] = {{"love, charity (of God)", "love"}, {"1234567890123456789012345678", "1234567890123456789012345678"},
        {"12345678901234567890123456789", "123456789012345678901234567…"}, {" grace ; favour", "grace"}, {"(x)", ""}};
    for (const auto &c : glosses) {
        // Decoded as UTF-8 because the ellipsis takes several bytes; a Latin-1 conversion would
        // split it into separate characters.
        EXPECT_EQ(TopTermsService::shortGloss(QString::fromUtf8(c.gloss)), QString::fromUtf8(c.shortened)) << c.gloss;
    }

    const BookTermScan scan = topTermsScan();
    const TermScan *term = scan.term(QStringLiteral("G0001"));
    const TopTermsService::Candidate candidate{term, 9, 3.0};
    // The last argument is the top score that the share is measured against: 3.0 / 6.0 gives 50
    // percent.
    const TopTerm bare = TopTermsService::termOf(candidate, std::nullopt, 6.0);
    EXPECT_EQ(bare.lemma, "λόγος");
    EXPECT_EQ(bare.transliteration, "tG0001");
    EXPECT_EQ(bare.gloss, "gloss of G0001");
    EXPECT_EQ(bare.count, 9);
    EXPECT_DOUBLE_EQ(bare.share, 50.0);

    LexiconEntryRecord entry;
    entry.lemma = QStringLiteral(" ἀγάπη ");
    // A transliteration of nothing but spaces counts as missing, so the scan's own is used; the
    // lemma above it is merely trimmed.
    entry.transliteration = QStringLiteral("   ");
    entry.gloss = QStringLiteral("love, charity");
    const TopTerm dressed = TopTermsService::termOf(candidate, entry, 0.0);
    EXPECT_EQ(dressed.lemma, "ἀγάπη");
    EXPECT_EQ(dressed.transliteration, "tG0001");
    // The scan's gloss comes first.
    EXPECT_EQ(dressed.gloss, "gloss of G0001");
    // With a top score of 0 the share is 0 and no division by zero takes place.
    EXPECT_EQ(dressed.share, 0.0);
}

// The tagged text aligns φρόνημα in Romans 8:6 with "be" (of "to be carnally minded"): a
// function word says nothing of the word, so the lexicon's gloss stands in.
TEST(TopTermsService, AnAlignmentOfFunctionWordsGivesWayToTheLexiconsGloss)
{
    // The lexicon steps in only when the aligned gloss is a function word and the lexicon has
    // something to offer: "be" with an empty lexicon gloss stays "be", and "carnally" is kept
    // although the lexicon says "flesh".
    const struct
    {
        const char *aligned;
        const char *lexicon;
        const char *shown;
    } cases[] = {
        {"be", "mind, thought, purpose", "mind"},
        {"to be", "mind", "mind"},
        {"the", "word", "word"},
        {"mind", "thought", "mind"},
        {"be", "", "be"},
        {"carnally", "flesh", "carnally"},
    };
    for (const auto &c : cases) {
        LexemeToken token = topTermsToken(QStringLiteral("G5427"));
        // Replaces the gloss set by the helper before the scan is built, since the scan takes its
        // gloss from the token.
        token.gloss = QString::fromUtf8(c.aligned);
        const BookTermScan scan = BookTermScan::fromVerses(QStringLiteral("TAGNT"), {LexemeVerse{1, 1, {token}}});
        const TopTermsService::Candidate candidate{scan.term(QStringLiteral("G5427")), 1, 1.0};
        LexiconEntryRecord entry;
        entry.gloss = QString::fromUtf8(c.lexicon);
        EXPECT_EQ(TopTermsService::termOf(candidate, entry, 1.0).gloss, QString::fromUtf8(c.shown)) << c.aligned;
    }
    EXPECT_TRUE(TopTermsService::isFunctionWordGloss(QStringLiteral("to be")));
    // An empty gloss is not treated as a function word, and in "be minded" a single content word
    // is enough to keep the gloss.
    EXPECT_FALSE(TopTermsService::isFunctionWordGloss(QString()));
    EXPECT_FALSE(TopTermsService::isFunctionWordGloss(QStringLiteral("be minded")));
}

TEST(TopTermsService, RanksThroughItsSourcesAndNeedsTheIndexOnlyForDistinctiveTerms)
{
    const auto scanOf = [](QString) -> Task<BookTermScan::Ptr> {
        return []() -> Task<BookTermScan::Ptr> { co_return std::make_shared<const BookTermScan>(topTermsScan()); }();
    };
    const auto emptyIndex = []() -> Task<std::shared_ptr<const LexemeIndex>> {
        co_return std::make_shared<const LexemeIndex>(LexemeIndex::parse("{}"));
    };
    const auto fixtureIndex
        = []() -> Task<std::shared_ptr<const LexemeIndex>> { co_return std::make_shared<const LexemeIndex>(topTermsCorpus()); };
    const auto lexicon = [](QString strong) -> Task<std::optional<LexiconEntryRecord>> {
        // The id is passed as a parameter, not captured: a coroutine keeps its parameters in its
        // own frame, while the captures would die with this temporary lambda if the task were
        // suspended.
        return [](QString id) -> Task<std::optional<LexiconEntryRecord>> {
            if (id != QLatin1String("G0002")) {
                // G0001 has no entry, so its lemma must come from the scan's text, while G0002
                // shows the lexicon's.
                co_return std::nullopt;
            }
            LexiconEntryRecord entry;
            entry.lemma = QStringLiteral("λέγω");
            co_return entry;
        }(strong);
    };
    const InsightsScope book{QStringLiteral("romans"), std::nullopt};

    const TopTermsService withoutIndex(TopTermsDeps{scanOf, emptyIndex, lexicon});
    // An index without statistics leaves the distinctive list empty instead of failing, and the
    // same service still ranks by frequency.
    EXPECT_TRUE(runTask(withoutIndex.rank(InsightsRank::distinctive, book)).isEmpty());
    EXPECT_EQ(runTask(withoutIndex.rank(InsightsRank::frequent, book)).size(), 8);

    const TopTermsService service(TopTermsDeps{scanOf, fixtureIndex, lexicon});
    const QList<TopTerm> terms = runTask(service.rank(InsightsRank::distinctive, book));
    ASSERT_EQ(terms.size(), 2);
    EXPECT_EQ(terms.at(0).share, 100.0);
    // Shares are relative to the first term: 6 of 6 gives 100 and 4 of 6 about 66.7.
    EXPECT_DOUBLE_EQ(terms.at(1).share, 4.0 / 6.0 * 100.0);
    EXPECT_EQ(terms.at(1).lemma, "λέγω");
    EXPECT_EQ(terms.at(0).lemma, "λόγος");
}

TEST(TopTermsService, RanksTheGeneratedBooks)
{
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_romans.json")
        || !TestSupport::generatedAssetExists("assets/lexicons/lexeme_index.json")) {
        GTEST_SKIP() << "The tagged text was not generated.";
    }
    // Declared before the scans, the loader and the service, which refer to it, so that it is
    // destroyed after them.
    TestSupport::GeneratedSourceText generated;
    BookTermScans scans(
        [&generated](QString bookId, QString corpus) { return generated.books.book(std::move(bookId), std::move(corpus)); });
    LexemeIndexLoader lemmas(&generated.assets);
    TopTermsDeps deps;
    deps.scan = [&scans](QString bookId) -> Task<BookTermScan::Ptr> {
        // Turns the shared future into the task type the service expects. The future is passed by
        // value so that the coroutine frame holds it while waiting.
        return
            [](SharedFuture<BookTermScan::Ptr> future) -> Task<BookTermScan::Ptr> { co_return co_await future; }(scans.load(bookId));
    };
    deps.lemmas = [&lemmas] { return lemmas.load(); };
    deps.lexicon = [&generated](QString strong) { return generated.lexicon.lookupByStrong(std::move(strong)); };
    const TopTermsService service(deps);

    for (const char *book : {"romans", "genesis"}) {
        for (InsightsRank rank : {InsightsRank::distinctive, InsightsRank::frequent}) {
            // A longer time limit, since whole books are read and scanned here.
            const QList<TopTerm> terms
                = runTask(service.rank(rank, InsightsScope{QString::fromLatin1(book), std::nullopt}), std::chrono::seconds(60));
            EXPECT_FALSE(terms.isEmpty()) << book;
            EXPECT_LE(terms.size(), 8) << book;
            const BookTermScan::Ptr scan = TestSupport::resultOf(scans.load(QString::fromLatin1(book)));
            for (qsizetype i = 0; i < terms.size(); ++i) {
                // The term is looked up again in the book's scan, so its count and word class are
                // checked against the source, not against the ranking itself.
                const TermScan *term = scan->term(terms.at(i).strong);
                ASSERT_TRUE(term) << book;
                EXPECT_TRUE(BookTermScan::isContentMorphology(term->morphology)) << book << " " << term->morphology.toStdString();
                EXPECT_GE(terms.at(i).count, 3) << book;
                // This equality holds for a whole-book scope; a chapter scope counts the
                // occurrences in that chapter alone.
                EXPECT_EQ(terms.at(i).count, term->total()) << book;
                if (i > 0) {
                    // Equal shares are allowed, because terms may tie.
                    EXPECT_LE(terms.at(i).share, terms.at(i - 1).share) << book;
                }
            }
            EXPECT_EQ(terms.first().share, 100.0) << book;
        }
    }

    const QList<TopTerm> genesis1 = runTask(service.rank(InsightsRank::frequent, InsightsScope{QStringLiteral("genesis"), 1}));
    // Stops the test here when the list is empty, because first() below needs at least one
    // element.
    ASSERT_FALSE(genesis1.isEmpty());
    for (const TopTerm &term : genesis1) {
        EXPECT_GE(term.count, 2);
    }
    // God (H0430) is the most frequent content word of the first chapter.
    EXPECT_EQ(genesis1.first().strong, "H0430");
}
