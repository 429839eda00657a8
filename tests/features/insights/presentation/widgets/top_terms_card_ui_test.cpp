// The Top Terms card: its rows and their bars, the two ranks, the notes for a book without
// terms or without its tagged text, a tap that opens the lexeme page, and grabs of real
// books.

#include "features/insights/presentation/widgets/top_terms_card.h"

#include "features/insights/application/insights_providers.h"
#include "services/bible_canon.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/insights_toggle.h"

#include "generated_source_text.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "worker_pool_drained.h"

#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The text and transliteration are the same for each token built here, so terms differ just by the
// three arguments. The "logos" a row shows comes from this "lo.gos", with its dot taken out on the
// way.
LexemeToken topTermsCardToken(const QString &strong, const QString &morph, const QString &gloss)
{
    LexemeToken token;
    token.text = QStringLiteral("λόγος");
    token.strong = strong;
    token.morph = morph;
    token.gloss = gloss;
    token.translit = QStringLiteral("lo.gos");
    return token;
}

// "G3056/A" 6 times, "G0026" 3 times, the preposition "G1722" 5 times, 6 bare words.
Task<BookTermScan::Ptr> topTermsCardScan(QString bookId)
{
    // The body is a coroutine, so the exception goes to the task's promise, and the card meets it
    // as a failed load rather than as a scan without words.
    if (bookId == QLatin1String("broken")) {
        throw StateError(QStringLiteral("no tagged text"));
    }
    QList<LexemeToken> tokens;
    // "empty" gives a scan that succeeds but holds no tokens. Other ids, such as "romans", get the
    // full 20.
    if (bookId != QLatin1String("empty")) {
        for (int i = 0; i < 6; ++i) {
            tokens.append(topTermsCardToken(QStringLiteral("G3056/A"), QStringLiteral("N-NSM"), QStringLiteral("word")));
        }
        // The gloss is left empty on purpose of the check on the second row: with none in the
        // scan, the card has to take the lexicon's.
        for (int i = 0; i < 3; ++i) {
            tokens.append(topTermsCardToken(QStringLiteral("G0026"), QStringLiteral("N-NSF"), QString()));
        }
        // Five uses are more than the three of "G0026", so this preposition would take the second
        // row if function words were ranked.
        for (int i = 0; i < 5; ++i) {
            tokens.append(topTermsCardToken(QStringLiteral("G1722"), QStringLiteral("PREP"), QStringLiteral("in")));
        }
        // These words have no Strong's number and are as frequent as the top term, so they would
        // show up at the head of a plain count.
        for (int i = 0; i < 6; ++i) {
            tokens.append(topTermsCardToken(QString(), QStringLiteral("CONJ"), QString()));
        }
    }
    // Every token sits in chapter 1, verse 1. A scope on any other chapter of the same book
    // therefore has no words.
    co_return std::make_shared<const BookTermScan>(BookTermScan::fromVerses(QStringLiteral("TAGNT"), {{1, 1, tokens}}));
}

Task<std::shared_ptr<const LexemeIndex>> topTermsCardLemmas()
{
    // The corpus counts are chosen so that the two terms lie close. The book's count over the
    // corpus count is 6/300 = 0.02 for "G3056/A" and 3/100 = 0.03 for "G0026", yet the first is
    // expected on top, so the score is more than that ratio. "G1722" has no entry here.
    co_return std::make_shared<const LexemeIndex>(
        LexemeIndex::parse(R"({"corpora": {"TAGNT": {"totalWords": 100000, "lemmas": {"G3056/A": {"n": 300}, "G0026": {"n": 100}}}}})"));
}

Task<std::optional<LexiconEntryRecord>> topTermsCardLexicon(QString strong)
{
    // "G3056/A" gets no lexicon entry, so what its row shows must come from the scan's own tokens.
    if (strong != QLatin1String("G0026")) {
        co_return std::nullopt;
    }
    LexiconEntryRecord entry;
    entry.lemma = QStringLiteral("ἀγάπη");
    entry.transliteration = QStringLiteral("agápē");
    entry.gloss = QStringLiteral("love, charity (of God)");
    co_return entry;
}

// The card on a page of the palette, with its own router.
struct TopTermsCardPage
{
    // The layout gives the card to the page, which then owns it. The providers are only borrowed
    // and must outlive this page.
    TopTermsCardPage(InsightsProviders &providers, const InsightsScope &scope, int width = 380)
    {
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(12, 12, 12, 12);
        card = new TopTermsCard(&providers, scope, QStringLiteral("16 chapters"), &router);
        column->addWidget(card);
        column->addStretch(1);
        page.resize(width, 600);
        page.show();
        // Rows exist only after the loads end. The limit is long because the same page also shows
        // whole generated books.
        TestSupport::waitFor([this] { return !card->isLoading(); }, 60s);
        settle(width);
    }

    // Fits the page's height to its content at a given width. Call it again after anything that
    // changes the rows, or geometry and grabs show the earlier size.
    void settle(int width)
    {
        // Pending layout work has to run before the size hint is read; the second pass, after the
        // resize, handles what the new size sets off.
        QCoreApplication::processEvents();
        page.resize(width, page.sizeHint().height() + 24);
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the page and its card go before the router the
    // card points to.
    StackRouter router{QStringLiteral("/insights/romans")};
    TestSupport::PalettePage page;
    TopTermsCard *card = nullptr;
};

// The canon is kept as a bare pointer, so the caller declares it before the providers. The test on
// real books starts from these loaders too and then replaces three of them.
InsightsProvidersDeps topTermsCardDeps(BibleCanon *canon)
{
    InsightsProvidersDeps deps;
    deps.canon = canon;
    deps.loadIndex = [](QString) -> Task<BookInsightsIndex::Ptr> {
        // The inner coroutine uses nothing from its lambda, so it does not matter that the lambda
        // object is gone once the call returns.
        return []() -> Task<BookInsightsIndex::Ptr> { co_return std::make_shared<const BookInsightsIndex>(); }();
    };
    deps.loadScan = &topTermsCardScan;
    deps.loadLemmas = &topTermsCardLemmas;
    deps.lookupLexicon = &topTermsCardLexicon;
    return deps;
}

} // namespace

TEST(TopTermsCard, ShowsTheRankedTermsAndOpensTheirLexemePages)
{
    BibleCanon canon;
    InsightsProviders providers(topTermsCardDeps(&canon));
    TopTermsCardPage shown(providers, InsightsScope{QStringLiteral("romans"), std::nullopt});
    TopTermsCard &card = *shown.card;
    EXPECT_EQ(card.title(), "Top Terms");
    EXPECT_EQ(card.texts().footnote, "Scored against the whole canon · content words only");
    EXPECT_EQ(card.texts().hint, "Tap a term for its concordance");

    QList<TopTermRow *> rows = card.rows();
    // Four kinds of word go in and two rows come out: the preposition and the words without a
    // number are dropped.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->term().strong, "G3056/A");
    EXPECT_EQ(rows.at(0)->countText(), "6×");
    EXPECT_EQ(rows.at(0)->detailText(), "logos · word");
    // The top row fills its bar and sets the scale for the others.
    EXPECT_EQ(rows.at(0)->fillFraction(), 1.0);
    // The lexicon names the second and its gloss, the scan having none, is cut at the comma.
    EXPECT_EQ(rows.at(1)->term().lemma, "ἀγάπη");
    EXPECT_EQ(rows.at(1)->detailText(), "agápē · love");
    EXPECT_LT(rows.at(1)->fillFraction(), 1.0);
    // Bar: 128 px of words, 8 px, the bar, 8 px and 40 px of count.
    const QRectF bar = rows.at(0)->barRect();
    EXPECT_EQ(bar.left(), 136);
    // QRectF::right() is left plus width, without QRect's one-pixel offset, so the 8 + 40 pixels
    // come off exactly.
    EXPECT_EQ(bar.right(), rows.at(0)->width() - 48);
    EXPECT_EQ(bar.height(), 9);
    TestSupport::saveGrab(TestSupport::renderWidget(&shown.page), QStringLiteral("top-terms-fixture-distinctive"));

    card.setRank(InsightsRank::frequent);
    TestSupport::waitFor([&card] { return !card.isLoading(); }, 10s);
    shown.settle(380);
    EXPECT_EQ(card.texts().footnote, "Content words only · nouns, verbs, adjectives");
    // The list is read again because the earlier one was the answer for the other rank.
    rows = card.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->countText(), "6");
    // The share is a percentage of the top row's count, not of the words in the book: 3 of 6 is
    // 50.
    EXPECT_DOUBLE_EQ(rows.at(1)->term().share, 50.0);

    // The id is one path segment: its "/" is encoded.
    TestSupport::tapCentre(rows.at(0));
    EXPECT_EQ(shown.router.location(), "/lexicon/G3056%2FA");
}

TEST(TopTermsCard, SaysWhenABookHasNoTermsOrNoTaggedText)
{
    BibleCanon canon;
    InsightsProviders providers(topTermsCardDeps(&canon));
    TopTermsCardPage empty(providers, InsightsScope{QStringLiteral("empty"), std::nullopt});
    EXPECT_EQ(empty.card->noteText(), TopTermsCard::kNoTaggedText);
    EXPECT_TRUE(empty.card->rows().isEmpty());
    // Here the scan throws, whereas "empty" loads well and finds nothing; both have to end in a
    // note and not in endless loading.
    TopTermsCardPage broken(providers, InsightsScope{QStringLiteral("broken"), std::nullopt});
    EXPECT_EQ(broken.card->noteText(), "The tagged text for this book is not installed.");
    // A chapter without words has nothing to rank.
    TopTermsCardPage chapter(providers, InsightsScope{QStringLiteral("romans"), 9});
    EXPECT_EQ(chapter.card->noteText(), TopTermsCard::kNoTaggedText);
}

TEST(TopTermsCard, GrabsOfTheGeneratedBooks)
{
    // The generated texts are not always there, so the test is skipped, not failed, without them.
    if (!TestSupport::generatedAssetExists("assets/tagged_text/TAGNT_romans.json")) {
        GTEST_SKIP() << "The tagged text was not generated.";
    }
    // Owns the books, assets and lexicon that the loaders below refer to, so it is declared first
    // and destroyed last.
    TestSupport::GeneratedSourceText generated;
    LexemeIndexLoader lemmas(&generated.assets);
    BibleCanon canon;
    InsightsProvidersDeps deps = topTermsCardDeps(&canon);
    deps.loadScan = [&generated](QString bookId) -> Task<BookTermScan::Ptr> {
        // The book source and id are passed as parameters, which a coroutine copies into its own
        // frame. Captures would stay in the lambda object, which may be gone when the coroutine
        // resumes after the co_await.
        return [](LexemeTaggedBook *books, QString id) -> Task<BookTermScan::Ptr> {
            auto reading = books->book(id, BookTermScan::sourceFor(id));
            const LexemeBookVerses verses = co_await reading;
            co_return std::make_shared<const BookTermScan>(BookTermScan::fromVerses(BookTermScan::sourceFor(id), *verses));
        }(&generated.books, bookId);
    };
    deps.loadLemmas = [&lemmas] { return lemmas.load(); };
    deps.lookupLexicon = [&generated](QString strong) { return generated.lexicon.lookupByStrong(std::move(strong)); };
    InsightsProviders providers(deps);
    // Its place matters: it is destroyed after the pages but before the providers, the lemma
    // loader and the generated data.
    WorkerPoolDrained drained;

    TopTermsCardPage romans(providers, InsightsScope{QStringLiteral("romans"), std::nullopt}, 420);
    ASSERT_FALSE(romans.card->rows().isEmpty());
    TestSupport::saveGrab(TestSupport::renderWidget(&romans.page), QStringLiteral("top-terms-romans-distinctive"));
    romans.card->setRank(InsightsRank::frequent);
    TestSupport::waitFor([&romans] { return !romans.card->isLoading(); }, 60s);
    romans.settle(420);
    ASSERT_FALSE(romans.card->rows().isEmpty());
    TestSupport::saveGrab(TestSupport::renderWidget(&romans.page), QStringLiteral("top-terms-romans-frequent"));

    // sourceFor() picks the source by book, so this page takes a second book through the same
    // loader, limited to one chapter.
    TopTermsCardPage genesis(providers, InsightsScope{QStringLiteral("genesis"), 1}, 420);
    ASSERT_FALSE(genesis.card->rows().isEmpty());
    TestSupport::saveGrab(TestSupport::renderWidget(&genesis.page), QStringLiteral("top-terms-genesis-1"));
}
