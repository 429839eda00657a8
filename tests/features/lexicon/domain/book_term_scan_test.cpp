// The book term scan: which corpus a book reads, how glosses, transliterations and codes
// are read, what is counted, and which scans the process keeps.

#include "features/lexicon/domain/book_term_scan.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Only the id is required: a bare token is still a full word with text and the code N-NSM, but it
// brings no gloss or transliteration, so a test can add to the counts without naming a term.
LexemeToken termScanToken(const QString &strong, const QString &morph = QStringLiteral("N-NSM"), const QString &gloss = QString(),
    const QString &translit = QString(), const QString &text = QStringLiteral("λόγος"))
{
    LexemeToken token;
    token.text = text;
    token.strong = strong;
    token.morph = morph;
    token.gloss = gloss;
    token.translit = translit;
    return token;
}

// A loader whose books finish when the test says so, counting its reads.
struct HeldTermScanVerses
{
    // Raised when a read begins, before it waits, so a held read is counted as well.
    int reads = 0;
    // Fill this before finish(), which copies the list into the shared result. Left alone, the
    // book comes out empty.
    QList<LexemeVerse> verses;
    // One promise serves all reads of this loader: whoever waits is released by the same finish().
    Promise<LexemeBookVerses> pending;

    // The returned function keeps a bare pointer to this object, so the object must outlive the
    // BookTermScans that holds the loader. The tests declare it first for that reason.
    BookTermScan::VerseLoader loader()
    {
        return [this](QString, QString) { return read(this); };
    }

    // The coroutine takes the object as a parameter, which is copied into its frame. A coroutine
    // lambda would reach its capture through the closure, which may be gone when the wait ends.
    static Task<LexemeBookVerses> read(HeldTermScanVerses *self)
    {
        ++self->reads;
        const SharedFuture<LexemeBookVerses> future = self->pending.future();
        co_return co_await future;
    }

    void finish() { pending.setValue(std::make_shared<const QList<LexemeVerse>>(verses)); }
};

} // namespace

TEST(BookTermScan, ReadsTheCorpusOfTheCanonsBooksOnly)
{
    // The last two rows separate the two questions: "tobit" and the empty id still get the source
    // name TAGNT but have no corpus, so a source name does not prove that a book can be read.
    const struct
    {
        const char *book;
        const char *source;
        bool corpus;
    } cases[] = {{"genesis", "TAHOT", true}, {"malachi", "TAHOT", true}, {"romans", "TAGNT", true}, {"revelation", "TAGNT", true},
        {"tobit", "TAGNT", false}, {"", "TAGNT", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(BookTermScan::sourceFor(QString::fromLatin1(c.book)), QLatin1String(c.source)) << c.book;
        EXPECT_EQ(BookTermScan::hasCorpus(QString::fromLatin1(c.book)), c.corpus) << c.book;
    }
}

TEST(BookTermScan, CleansGlossesAndTransliterationsAndTellsContentWords)
{
    // The expected texts keep what follows the last slash, without bracketed words and with one
    // leading "the" or "of" removed. "of the house" therefore keeps its article, and "theology" is
    // untouched because only a whole word is dropped.
    const struct
    {
        const char *gloss;
        const char *cleaned;
    } glosses[]
        = {{"the Word/[the] beginning", "beginning"}, {"<x>/ of God", "God"}, {"<obj>/<x>", ""}, {"", ""}, {"in/beginning", "beginning"},
            {"The Lord", "Lord"}, {"of the house", "the house"}, {"theology", "theology"}, {"[was] [being] sent", "sent"}};
    for (const auto &c : glosses) {
        EXPECT_EQ(BookTermScan::cleanGloss(QString::fromUtf8(c.gloss)), QString::fromUtf8(c.cleaned)) << c.gloss;
    }
    // The slash and the dot are dropped from the first form, while the modifier letters and
    // accents of the second stay as they are.
    EXPECT_EQ(BookTermScan::cleanTransliteration(QStringLiteral("ho/lo.gos")), "logos");
    EXPECT_EQ(BookTermScan::cleanTransliteration(QStringLiteral("rêʼshîyth")), "rêʼshîyth");

    // A first letter is not enough: "ADV" fails where "A-NSM" passes. After the leading H the
    // parts between slashes count separately, so "HR/Ncfsa" passes through its second part
    // although "HR" alone fails.
    const struct
    {
        const char *code;
        bool content;
    } codes[] = {{"HNcmsa", true}, {"HR/Ncfsa", true}, {"HR", false}, {"HTd/Ncmpa", true}, {"HC/To", false}, {"HVqp3ms", true},
        {"ADV", false}, {"A-NSM", true}, {"V-PAI-3S", true}, {"N-NSM-P", true}, {"PREP", false}, {"T-NSM", false}, {"", false},
        {"H", false}, {"HAa", true}};
    for (const auto &c : codes) {
        EXPECT_EQ(BookTermScan::isContentMorphology(QString::fromLatin1(c.code)), c.content) << c.code;
    }
}

TEST(BookTermScan, CountsEveryTokenAsAWordAndEachIdAsATerm)
{
    // Seven tokens in three verses: 3 + 2 in chapter 1 and 2 in chapter 3. Two of them have no id,
    // so they count as words but belong to no term.
    const QList<LexemeVerse> verses{
        {1, 1,
            {termScanToken("G3056", "N-NSM", "the Word/[the] word", "ho/lo.gos", "λόγος\\,"), termScanToken("G3056"), termScanToken("")}},
        {1, 2, {termScanToken("G2316", "N-GSM", "of God"), termScanToken("G3056", "N-ASM", "other", "other")}},
        {3, 16, {termScanToken("G2316"), termScanToken("")}},
    };
    const BookTermScan scan = BookTermScan::fromVerses(QStringLiteral("TAGNT"), verses);
    EXPECT_EQ(scan.source(), "TAGNT");
    EXPECT_EQ(scan.chapters(), (QList<int>{1, 3}));
    EXPECT_EQ(scan.totalWords(), 7);
    EXPECT_EQ(scan.wordsIn(1), 5);
    // Chapter 2 does not occur in the verses; asking for it gives zero and an empty list rather
    // than an error.
    EXPECT_EQ(scan.wordsIn(2), 0);
    EXPECT_EQ(scan.versesIn(1), (QList<int>{1, 2}));
    EXPECT_TRUE(scan.versesIn(2).isEmpty());
    EXPECT_EQ(scan.wordsInVerse(3, 16), 2);

    ASSERT_EQ(scan.terms().size(), 2);
    EXPECT_EQ(scan.terms().at(0).strong, "G3056");
    EXPECT_EQ(scan.terms().at(1).strong, "G2316");
    const TermScan *logos = scan.term(QStringLiteral("G3056"));
    ASSERT_TRUE(logos);
    // Two tokens of one verse count two; the first token names the term.
    EXPECT_EQ(logos->byVerse.value(1), (QMap<int, int>{{1, 2}, {2, 1}}));
    // Chapter 1 adds up its verses: 2 + 1 = 3.
    EXPECT_EQ(logos->byChapter, (QMap<int, int>{{1, 3}}));
    EXPECT_EQ(logos->total(), 3);
    // The lemma is the first token's text without the trailing backslash and comma. The later
    // "other" gloss and N-ASM code do not replace what the first token gave.
    EXPECT_EQ(logos->lemma, "λόγος");
    EXPECT_EQ(logos->gloss, "word");
    EXPECT_EQ(logos->transliteration, "logos");
    EXPECT_EQ(logos->morphology, "N-NSM");
    EXPECT_EQ(scan.term(QStringLiteral("G2316"))->gloss, "God");
    // The tokens without an id are not gathered under an empty key.
    EXPECT_FALSE(scan.term(QString()));
}

TEST(BookTermScan, SharesALoadInFlightAndScansAnEmptyBookAgain)
{
    HeldTermScanVerses held;
    held.verses = {{1, 1, {termScanToken("G3056")}}};
    BookTermScans scans(held.loader());
    const SharedFuture<BookTermScan::Ptr> first = scans.load(QStringLiteral("john"));
    const SharedFuture<BookTermScan::Ptr> second = scans.load(QStringLiteral("john"));
    // Both loads are made before the book finishes; otherwise the second could be answered from a
    // kept scan and would not show that a load in flight is shared.
    EXPECT_FALSE(first.isReady());
    held.finish();
    const BookTermScan::Ptr scan = TestSupport::resultOf(first);
    // This compares pointers, so both callers hold one and the same scan, not two equal ones.
    EXPECT_EQ(TestSupport::resultOf(second), scan);
    EXPECT_EQ(held.reads, 1);
    EXPECT_EQ(TestSupport::resultOf(scans.load(QStringLiteral("john"))), scan);
    // Ids are kept as given.
    scans.load(QStringLiteral("John"));
    EXPECT_EQ(held.reads, 2);

    int emptyReads = 0;
    // The outer lambda is a plain function that counts and then returns an inner coroutine. The
    // inner one captures nothing, so it does not depend on a closure that ends with the call.
    BookTermScans empty([&emptyReads](QString, QString) -> Task<LexemeBookVerses> {
        ++emptyReads;
        return []() -> Task<LexemeBookVerses> { co_return std::make_shared<const QList<LexemeVerse>>(); }();
    });
    EXPECT_TRUE(TestSupport::resultOf(empty.load(QStringLiteral("tobit")))->isEmpty());
    EXPECT_TRUE(TestSupport::resultOf(empty.load(QStringLiteral("tobit")))->isEmpty());
    EXPECT_EQ(emptyReads, 2);

    // An empty scan that finishes later is forgotten too; an unreadable book is empty.
    HeldTermScanVerses later;
    BookTermScans waiting(later.loader());
    const SharedFuture<BookTermScan::Ptr> pending = waiting.load(QStringLiteral("genesis"));
    later.finish();
    EXPECT_TRUE(TestSupport::resultOf(pending)->isEmpty());
    waiting.load(QStringLiteral("genesis"));
    // The second read shows that the empty result was not kept, although it arrived after load()
    // had returned.
    EXPECT_EQ(later.reads, 2);

    // The co_return after the throw is not reached, but it makes the inner lambda a coroutine, so
    // the error travels through the task instead of leaving the loader call directly.
    BookTermScans failing([](QString, QString) -> Task<LexemeBookVerses> {
        return []() -> Task<LexemeBookVerses> {
            throw FormatError(QStringLiteral("not JSON"));
            co_return LexemeBookVerses();
        }();
    });
    const BookTermScan::Ptr unreadable = TestSupport::resultOf(failing.load(QStringLiteral("romans")));
    EXPECT_TRUE(unreadable->isEmpty());
    EXPECT_TRUE(unreadable->chapters().isEmpty());
}
