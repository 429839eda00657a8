// The links of an analysis's evidence texts that need no loading: passages and confessions
// with their cited sections, whole words only, the longer alias first, offsets of the text
// as given; and when streamed shares count as settled.

#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/study/application/analysis/analysis_links.h"
#include "features/study/application/analysis/analysis_progress.h"
#include "models/letters/letter_library.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Cuts the linked words out of the given text by the link's own offsets, so a wrong start or end
// shows up as wrong words in the comparison. The end is exclusive.
QStringList analysisLinkRoutes(const QString &text)
{
    QStringList out;
    for (const AnalysisLink &link : analysisConfessionLinks(text)) {
        out << text.mid(link.start, link.end - link.start) + QStringLiteral(" -> ") + link.route;
    }
    return out;
}

} // namespace

// The section id follows each document's form: a chapter alone means its first section (WCF ch. 3
// gives wcf-3.1), question numbers stay flat (heidelberg-21), and some ids use dashes (lsc-2-3). A
// number that is not accepted, such as article 1234, leaves a link on the name alone.
TEST(AnalysisConfessionLinks, AliasesTakeTheirCitedSectionsByTheDocumentsShape)
{
    struct Case
    {
        const char *text;
        QStringList links;
    };
    const QList<Case> cases{
        {"As the Westminster Confession 1.1 puts it",
            {"Westminster Confession 1.1 -> /confessions/westminster-confession?section=wcf-1.1"}},
        {"see WCF ch. 3", {"WCF ch. 3 -> /confessions/westminster-confession?section=wcf-3.1"}},
        {"the Heidelberg Catechism Q&A 21 asks",
            {"Heidelberg Catechism Q&A 21 -> /confessions/heidelberg-catechism?section=heidelberg-21"}},
        {"the Canons of Dort teach", {"Canons of Dort -> /confessions/canons-of-dort"}},
        {"the Westminster Larger Catechism, question 7",
            {"Westminster Larger Catechism, question 7 -> /confessions/westminster-larger-catechism?section=wlc-7"}},
        {"the Athanasian Creed 5", {"Athanasian Creed 5 -> /confessions/athanasian-creed?section=atc-5-1"}},
        {"Luther's Small Catechism 2.3", {"Luther's Small Catechism 2.3 -> /confessions/luthers-small-catechism?section=lsc-2-3"}},
        {"the Belgic Confession article 1234", {"Belgic Confession -> /confessions/belgic-confession"}},
        {"the Nicene Creedal formula and the confession", {}},
        {"as the Definition of Chalcedon says", {}},
        {"the Scots Confession and the Nicene Creed",
            {"Scots Confession -> /confessions/scots-confession", "Nicene Creed -> /confessions/nicene-creed"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(analysisLinkRoutes(QString::fromUtf8(c.text)), c.links) << c.text;
    }

    // Offsets are those of the text as given, even where lower-casing changes a length.
    const QString dotted = QStringLiteral("\u0130 and the Augsburg Confession 4");
    // Full lower-casing turns U+0130 into two code units, so an offset measured in the lowered
    // text would land one too far to the right here.
    const QList<AnalysisLink> links = analysisConfessionLinks(dotted);
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(dotted.mid(links.front().start, links.front().end - links.front().start), QStringLiteral("Augsburg Confession 4"));
    // The range 1 to 4 covers "wcf" in both strings. A Greek letter directly before it still
    // counts as a boundary, a Latin letter does not.
    EXPECT_TRUE(analysisIsWholeWord(QStringLiteral("\u03bbwcf"), 1, 4));
    EXPECT_FALSE(analysisIsWholeWord(QStringLiteral("xwcf"), 1, 4));
}

// The confession's "5.1" between the two passages must not be taken for a verse, hence exactly two
// links.
TEST(AnalysisPassageLinks, APassageOverTheTextsSpanAndAfterTheConfessions)
{
    const QString text = QStringLiteral("Compare Romans 8:28 with the Westminster Confession 5.1 and John 3:16-18.");
    const QList<AnalysisLink> passages = analysisPassageLinks(text);
    ASSERT_EQ(passages.size(), 2);
    EXPECT_EQ(text.mid(passages.at(0).start, passages.at(0).end - passages.at(0).start), QStringLiteral("Romans 8:28"));
    EXPECT_EQ(passages.at(0).kind, AnalysisLinkKind::passage);
    EXPECT_EQ(passages.at(1).verse.bookId, QStringLiteral("john"));
    EXPECT_EQ(passages.at(1).verse.verseEnd, 18);
    // A passage link carries its target in verse, so its route stays empty, unlike that of a
    // confession link.
    EXPECT_TRUE(passages.at(0).route.isEmpty());
}

// The first two shares make 75: with 20 more the sum is 95 and still open, with 25 it is 100 and
// settled. The flag settles an incomplete sum such as 40, but never an empty list.
TEST(AnalysisProgress, SharesSettleAtAHundredOrWhenTheRestArrives)
{
    EXPECT_FALSE(analysisAggregationComplete({}, true));
    EXPECT_FALSE(analysisAggregationComplete({40, 35, 20}, false));
    EXPECT_TRUE(analysisAggregationComplete({40, 35, 25}, false));
    EXPECT_TRUE(analysisAggregationComplete({40}, true));
}

namespace {

// A finder that knows λόγος (Greek) and אָהַב (Hebrew), counting what it is asked.
struct AnalysisLinksFinder
{
    // One entry for each question that reaches the finder, so answers served from the cache leave
    // no trace here.
    QStringList asked;

    // The callback keeps a pointer to this finder, which must therefore outlive the returned deps
    // and the tasks started through them.
    AnalysisLinkDeps deps()
    {
        AnalysisLinkDeps d;
        d.original = [this](QString word) { return answer(word); };
        return d;
    }

    // The word is taken by value because a coroutine keeps its own copy of such a parameter, while
    // a reference could dangle once the caller's string is gone.
    Task<QList<FinderLemma>> answer(QString word)
    {
        asked.append(word);
        QList<FinderLemma> lemmas;
        if (word == QString::fromUtf8("λόγος")) {
            FinderLemma lemma;
            lemma.id = QStringLiteral("G3056");
            lemmas.append(lemma);
        } else if (word == QString::fromUtf8("אָהַב")) {
            FinderLemma hebrew;
            hebrew.id = QStringLiteral("H0157");
            FinderLemma greek;
            greek.id = QStringLiteral("G0025");
            // The Greek lemma comes first on purpose: taking the first answer would link the
            // Hebrew word to G0025 instead of H0157.
            lemmas << greek << hebrew;
        }
        co_return lemmas;
    }
};

// Authors chosen for the index's edge cases: a shared surname, a repeated author, a name of
// blanks, a biblical surname and one of only four letters.
LetterLibrary analysisLinksLibrary()
{
    LetterLibrary library;
    for (const char *author : {"John Calvin", "Jean Calvin", "Ignatius of Antioch", "Martin Luther", "Thomas Watson", "Theodore Beza",
             "Thomas Peter", "  ", "John Calvin"}) {
        Letter letter;
        letter.author = QString::fromUtf8(author);
        library.letters.append(letter);
    }
    return library;
}

// Counts each load through the pointer, whose target must live until the task has run.
Task<LetterLibrary> analysisLinksCatalog(int *loads)
{
    ++*loads;
    co_return analysisLinksLibrary();
}

// Same format as analysisLinkRoutes, but for links already found, since the lexeme and theologian
// searches run as tasks.
QStringList analysisLinkTexts(const QString &text, const QList<AnalysisLink> &links)
{
    QStringList out;
    for (const AnalysisLink &link : links) {
        out << text.mid(link.start, link.end - link.start) + QStringLiteral(" -> ") + link.route;
    }
    return out;
}

} // namespace

TEST(AnalysisLexemeLinks, SourceWordsLinkToTheirLexiconPageAndAreAskedOncePerLanguage)
{
    // The caches outlast a single call, so they are emptied first, or a word remembered from
    // elsewhere would be missing from asked; emptying them again at the end keeps these invented
    // answers out of later tests.
    analysisForgetLinkCachesForTesting();
    AnalysisLinksFinder finder;
    // "Greek 123" offers no word to look up and must not reach the finder; "qwerty" appears twice
    // to show that a word without an answer is remembered too.
    const QString text = QString::fromUtf8("The Greek λόγος, the Greek 123, the Hebrew אָהַב and Aramaic אָהַב; Hebrew qwerty. Hebrew qwerty!");
    EXPECT_EQ(analysisLinkTexts(text, TestSupport::runTask(analysisLexemeLinks(text, finder.deps()))),
        QStringList({QString::fromUtf8("λόγος -> /lexicon/G3056"), QString::fromUtf8("אָהַב -> /lexicon/H0157"),
            QString::fromUtf8("אָהַב -> /lexicon/H0157")}));
    // Aramaic asks the Hebrew side (cached); the unknown word once, its miss kept.
    EXPECT_EQ(finder.asked, QStringList({QString::fromUtf8("λόγος"), QString::fromUtf8("אָהַב"), QStringLiteral("qwerty")}));
    // A second, separate call must find the remembered miss, so the count stays at three.
    TestSupport::runTask(analysisLexemeLinks(QStringLiteral("Hebrew qwerty"), finder.deps()));
    EXPECT_EQ(finder.asked.size(), 3);
    analysisForgetLinkCachesForTesting();
}

TEST(AnalysisTheologianLinks, AuthorsLinkByNameOrDistinctiveSurnameFromAnIndexBuiltOnce)
{
    analysisForgetLinkCachesForTesting();
    const QHash<QString, QString> index = analysisAuthorIndexOf(analysisLinksLibrary());
    // John and Jean Calvin share the surname; it leads to John, who comes first in the library.
    EXPECT_EQ(index.value(QStringLiteral("calvin")), QStringLiteral("/letters/author/john_calvin"));
    EXPECT_EQ(index.value(QStringLiteral("ignatius of antioch")), QStringLiteral("/letters/author/ignatius_of_antioch"));
    EXPECT_EQ(index.value(QStringLiteral("antioch")), QStringLiteral("/letters/author/ignatius_of_antioch"));
    EXPECT_FALSE(index.contains(QStringLiteral("peter"))); // a biblical name
    EXPECT_FALSE(index.contains(QStringLiteral("beza"))); // under five letters
    EXPECT_TRUE(index.contains(QStringLiteral("theodore beza")));
    // The author made of blanks must not create an empty key.
    EXPECT_FALSE(index.contains(QString()));

    int loads = 0;
    AnalysisLinkDeps deps;
    deps.catalog = [&loads] { return analysisLinksCatalog(&loads); };
    const QString text = QStringLiteral("Both Calvin and Theodore Beza wrote; so did John Calvin and Beza.");
    // The full name wins over the surname inside it, so "John Calvin" gives one link, not two. The
    // closing "Beza" stays unlinked because only the full name is in the index.
    EXPECT_EQ(analysisLinkTexts(text, TestSupport::runTask(analysisTheologianLinks(text, deps))),
        QStringList({"Calvin -> /letters/author/john_calvin", "Theodore Beza -> /letters/author/theodore_beza",
            "John Calvin -> /letters/author/john_calvin"}));
    // A surname that only opens the text does not enable the scan.
    EXPECT_TRUE(TestSupport::runTask(analysisTheologianLinks(QStringLiteral("Calvin wrote much"), deps)).isEmpty());
    // The start of a later sentence counts like the start of the text: a surname there is not
    // enough on its own.
    EXPECT_TRUE(TestSupport::runTask(analysisTheologianLinks(QStringLiteral("It ends. Calvin wrote"), deps)).isEmpty());
    // Three searches, one load: the index built for the first is kept for the others.
    EXPECT_EQ(loads, 1);
    analysisForgetLinkCachesForTesting();
}
