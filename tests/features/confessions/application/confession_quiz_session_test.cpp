// One confession quiz over the review store in memory: loading one document or every one,
// rounds of eight with due cards first, each answer graded before the next card, another
// round, the empty and failed states, a late grade, and the reader's daily teaser with its
// counts.

#include "features/confessions/application/confession_quiz_session.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confession_quiz_fixture.h"
#include "features/confessions/application/confession_reader_quiz_teaser.h"
#include "features/review/application/review_store.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/sync/user_row_sync.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The document is taken by value, so the coroutine frame owns a copy. A reference parameter would
// point into the caller's list and could dangle if the task ran after that list changed.
Task<ConfessionDocument> quizSessionDocument(ConfessionDocument document)
{
    co_return document;
}

// The throw sits inside a coroutine body, so the error goes to the task's promise and reaches
// whoever awaits the task instead of leaving the loader call itself.
Task<ConfessionDocument> quizSessionUnknownDocument(QString documentId)
{
    throw StateError(QStringLiteral("Unknown confession document: ") + documentId);
    // Control does not get here, but the keyword makes this function a coroutine. Without it the
    // function would throw at the call, before any task existed.
    co_return ConfessionDocument();
}

Task<QList<ConfessionDocument>> quizSessionCatalog(QList<ConfessionDocument> documents)
{
    co_return documents;
}

// The ids keep the order of the cards, so comparing two of these lists checks the order as well as
// the content.
QStringList quizSessionIds(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards) {
        ids << card.id;
    }
    return ids;
}

// Sessions over documents given in the test, one review store in memory and seeds handed
// out in turn.
class ConfessionQuizSessionTest : public ::testing::Test
{
protected:
    // The refresh state is reached without an object and so outlives a single test. It is cleared
    // before and after each one so that no registration carries over.
    ConfessionQuizSessionTest() { UserRowSyncRefresh::clearForTesting(); }
    ~ConfessionQuizSessionTest() override { UserRowSyncRefresh::clearForTesting(); }

    // Builds a session but does not load it; nullopt asks for the whole library. The callbacks
    // capture this fixture and the session gets a pointer to its review store, so a session must
    // not outlive the test.
    std::unique_ptr<ConfessionQuizSession> session(std::optional<QString> documentId)
    {
        ConfessionQuizSessionDeps deps;
        // This lambda is a plain function that returns a helper's task, not a coroutine. The id is
        // recorded and the library searched during the call, so no suspended frame depends on the
        // lambda's captures.
        deps.loadDocument = [this](QString id) -> Task<ConfessionDocument> {
            loadedIds << id;
            for (const ConfessionDocument &document : std::as_const(library)) {
                if (document.meta.id == id) {
                    return quizSessionDocument(document);
                }
            }
            return quizSessionUnknownDocument(id);
        };
        deps.loadCatalog = [this] {
            catalogLoads += 1;
            return quizSessionCatalog(library);
        };
        deps.review = &review;
        // Seeds come from one list shared by all sessions of a test: 101, 202, 303, and 9 once the
        // list is empty. A second session therefore starts on 202 if the first has drawn once.
        deps.nextSeed = [this] { return seeds.isEmpty() ? 9 : seeds.takeFirst(); };
        return std::make_unique<ConfessionQuizSession>(std::move(documentId), deps);
    }

    // Answers the question on screen and waits for the index to move.
    void answer(ConfessionQuizSession &quiz, bool correct)
    {
        const std::optional<ReviewCard> card = quiz.currentCard();
        // ASSERT_TRUE returns from this helper only, so after a failure here the calling test
        // still goes on. The check also guards the dereference in the next line.
        ASSERT_TRUE(card.has_value());
        runTask(quiz.grade(*card, correct));
    }

    // Noon local time leaves room to move within the day; the teaser test goes to 23:59 and then
    // past midnight.
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    // The store takes the addresses of the preferences and the clock, so both are declared before
    // it. They are then built first and destroyed last.
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    // Twelve questions are more than one round of eight, which leaves four unasked after the
    // first. The third document has the kind "liturgy" and yields no cards.
    QList<ConfessionDocument> library{confessionQuizFixture(QStringLiteral("wsc"), 12), confessionQuizFixture(QStringLiteral("hc"), 6),
        confessionQuizFixture(QStringLiteral("collects"), 4, QStringLiteral("liturgy"))};
    QList<int> seeds{101, 202, 303};
    QStringList loadedIds;
    int catalogLoads = 0;
};

TEST_F(ConfessionQuizSessionTest, OneDocumentOrEveryDocumentMakesTheCardsTitleAndFirstRound)
{
    auto one = session(QStringLiteral("wsc"));
    EXPECT_TRUE(one->loading());
    runTask(one->load());
    EXPECT_EQ(loadedIds, QStringList{"wsc"});
    EXPECT_EQ(catalogLoads, 0);
    EXPECT_FALSE(one->loading());
    // The test has not initialized the review store itself; loading the session did that, because
    // picking due cards needs the stored states.
    EXPECT_TRUE(review.isLoaded());
    EXPECT_EQ(one->title(), "The wsc Catechism");
    EXPECT_EQ(quizSessionIds(one->cards()), quizSessionIds(confessionQuizCards(library.at(0))));
    EXPECT_EQ(one->seed(), 101);
    EXPECT_EQ(one->round().size(), 8);
    EXPECT_EQ(one->index(), 0);
    // Nothing graded yet: every card is due, and the round is the picker's for that seed.
    EXPECT_EQ(quizSessionIds(one->round()),
        quizSessionIds(pickConfessionQuizRound(
            one->cards(), [](const ReviewCard &) { return true; }, 101)));

    // Every document: the cards of each in library order, the liturgy giving none.
    auto every = session(std::nullopt);
    runTask(every->load());
    EXPECT_EQ(catalogLoads, 1);
    EXPECT_EQ(every->title(), "Any creed, confession, or catechism");
    // Twelve cards followed by six make eighteen, so the list also shows that the four liturgy
    // sections were left out.
    EXPECT_EQ(quizSessionIds(every->cards()), quizSessionIds(confessionQuizCards(library.at(0)) + confessionQuizCards(library.at(1))));
    QSet<QString> decks;
    for (const ReviewCard &card : every->round()) {
        decks.insert(card.deck);
    }
    // The first deck alone has enough cards for a round of eight. Finding both decks shows that
    // the picker draws across documents.
    EXPECT_EQ(decks, (QSet<QString>{"catechism:wsc", "catechism:hc"}));
}

TEST_F(ConfessionQuizSessionTest, EachAnswerIsGradedBeforeTheNextCardAndTheSummaryCounts)
{
    auto quiz = session(QStringLiteral("wsc"));
    runTask(quiz->load());
    // This copy keeps the asked cards at hand for the checks that run inside the signal handler
    // and after the round.
    const QList<ReviewCard> round = quiz->round();
    ASSERT_EQ(round.size(), 8);

    // Whenever the session moves on, every card behind the index already has its state.
    QList<int> movedTo;
    QObject::connect(quiz.get(), &ConfessionQuizSession::changed, [&] {
        movedTo << quiz->index();
        for (int i = 0; i < quiz->index(); ++i) {
            EXPECT_TRUE(review.stateOf(round.at(i).id).has_value()) << i;
        }
    });
    // The spy counts the store's own signal, which must fire exactly once for each answer: after
    // answer i it holds i + 1 entries.
    QSignalSpy stored(&review, &ReviewStore::changed);
    for (int i = 0; i < 8; ++i) {
        // Answers 0, 1 and 2 are right and the other five wrong, which gives the summary its count
        // of 3.
        answer(*quiz, i < 3);
        EXPECT_EQ(stored.size(), i + 1);
    }
    // The index has already moved when the signal fires, and it fires once per answer. The last
    // value, 8, is one past the final card, which is how the round counts as done.
    EXPECT_EQ(movedTo, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(quiz->roundDone());
    EXPECT_FALSE(quiz->currentCard().has_value());
    EXPECT_EQ(quiz->correct(), 3);
    EXPECT_EQ(quiz->round().size(), 8);
    // A new card answered right goes to box 2, while a wrong answer leaves it in box 1.
    EXPECT_EQ(review.stateOf(round.at(0).id)->box, 2);
    EXPECT_EQ(review.stateOf(round.at(7).id)->box, 1);
}

TEST_F(ConfessionQuizSessionTest, AnotherRoundDrawsANewSeedAndPutsTheDueCardsFirst)
{
    auto quiz = session(QStringLiteral("wsc"));
    runTask(quiz->load());
    const QList<ReviewCard> first = quiz->round();
    // All eight are answered right, so none of them is due on this day and only the four unasked
    // cards remain due.
    for (int i = 0; i < 8; ++i) {
        answer(*quiz, true);
    }
    quiz->startRound();
    EXPECT_EQ(quiz->seed(), 202);
    EXPECT_EQ(quiz->index(), 0);
    EXPECT_EQ(quiz->correct(), 0);
    // The eight answered right are due tomorrow; the four never asked come first.
    const QStringList second = quizSessionIds(quiz->round());
    ASSERT_EQ(second.size(), 8);
    const QStringList answered = quizSessionIds(first);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(answered.contains(second.at(i))) << i;
    }
    // Four due cards cannot fill a round of eight, so the other four places go to cards already
    // answered.
    for (int i = 4; i < 8; ++i) {
        EXPECT_TRUE(answered.contains(second.at(i))) << i;
    }
    EXPECT_NE(second, answered);
}

TEST_F(ConfessionQuizSessionTest, AnUnknownDocumentFailsAndALiturgyHasAnEmptyRound)
{
    auto unknown = session(QStringLiteral("no-such-creed"));
    runTask(unknown->load());
    EXPECT_FALSE(unknown->loading());
    // A failed load and an empty quiz are separate states: here failed is true, while the
    // documents below load without error and merely give no cards.
    EXPECT_TRUE(unknown->failed());
    EXPECT_TRUE(unknown->round().isEmpty());
    EXPECT_FALSE(unknown->currentCard().has_value());

    for (const QString &id : {QStringLiteral("collects"), QStringLiteral("empty")}) {
        SCOPED_TRACE(id.toStdString());
        if (id == QStringLiteral("empty")) {
            ConfessionDocument bare = confessionQuizFixture(id, 0);
            // The loader searches the library at the time of the call, so a document appended now
            // is found by the session made next.
            library.append(bare);
        }
        auto quiz = session(id);
        runTask(quiz->load());
        EXPECT_FALSE(quiz->failed());
        EXPECT_FALSE(quiz->loading());
        EXPECT_TRUE(quiz->cards().isEmpty());
        EXPECT_TRUE(quiz->round().isEmpty());
        // With no cards both the index and the round size are 0, yet an empty round must not count
        // as finished.
        EXPECT_FALSE(quiz->roundDone());
        EXPECT_FALSE(quiz->currentCard().has_value());
    }
}

TEST_F(ConfessionQuizSessionTest, AGradeThatEndsAfterTheQuizClosedOnlyStaysInTheStore)
{
    auto quiz = session(QStringLiteral("wsc"));
    runTask(quiz->load());
    // The card is copied out because the quiz that holds the round is destroyed before the test
    // ends.
    const ReviewCard card = *quiz->currentCard();
    // The page closes while the store saves the grade.
    QObject::connect(&review, &ReviewStore::changed, [&quiz] { quiz.reset(); });
    Task<> grading = quiz->grade(card, true);
    runTask(std::move(grading));
    // The handler destroyed the session while its own grade was still running, so nothing after
    // the store's signal may touch the session's members.
    EXPECT_EQ(quiz, nullptr);
    EXPECT_EQ(review.stateOf(card.id)->box, 2);
}

TEST_F(ConfessionQuizSessionTest, AGradeOfARoundNoLongerShownMovesNothing)
{
    auto quiz = session(QStringLiteral("wsc"));
    runTask(quiz->load());
    const ReviewCard stale = *quiz->currentCard();
    // No card has been graded, so the second round again picks from twelve due cards, now with
    // seed 202 in place of 101.
    quiz->startRound();
    const int before = quiz->index();
    runTask(quiz->grade(stale, true));
    EXPECT_EQ(quiz->index(), before);
    EXPECT_EQ(quiz->correct(), 0);
    // The answer still reaches the store and moves the card to box 2; only the index and the score
    // of the round on screen ignore it.
    EXPECT_EQ(review.stateOf(stale.id)->box, 2);
}

TEST_F(ConfessionQuizSessionTest, TheReaderTeaserHoldsForTheLocalDayAndItsCountsFollowGrading)
{
    // No session is loaded in this test, so the store has to be initialized directly before
    // grading.
    runTask(review.initialize());
    const ConfessionDocument document = library.at(0);
    ConfessionReaderQuizTeaserCache cache;
    const std::optional<ConfessionQuizTeaser> morning = cache.teaserFor(document, clock.now());
    ASSERT_TRUE(morning.has_value());
    EXPECT_EQ(morning->documentCount, 1);
    EXPECT_EQ(morning->cards.size(), 12);
    // Cards without a stored state do not count as due here, although the round picker treats them
    // as due.
    EXPECT_EQ(confessionQuizProgress(review, morning, clock.now()), (QuizProgress{0, 0}));

    // Grading two of its cards wrong makes them due; the teaser stays all day.
    runTask(review.grade(morning->cards.at(1).id, false));
    runTask(review.grade(morning->cards.at(2).id, false));
    clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 59), Qt::LocalTime));
    EXPECT_EQ(cache.teaserFor(document, clock.now()), morning);
    // Two requests on the same local day for the same document cost one build; the second is
    // answered from the cache.
    EXPECT_EQ(cache.builds(), 1);
    EXPECT_EQ(confessionQuizProgress(review, morning, clock.now()), (QuizProgress{2, 0}));

    // After midnight the day's walk picks again.
    clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 1), Qt::LocalTime));
    const std::optional<ConfessionQuizTeaser> next = cache.teaserFor(document, clock.now());
    EXPECT_EQ(cache.builds(), 2);
    EXPECT_EQ(next, buildConfessionReaderQuizTeaser(document, clock.now()));
    // The fixture's cards differ from one day to the next, so a different card id shows that the
    // new day was used.
    EXPECT_NE(next->card.id, morning->card.id);
    // Month and day are written without leading zeros, so 5 March gives "2026-3-5".
    EXPECT_EQ(ConfessionReaderQuizTeaserCache::dayKey(QDate(2026, 3, 5)), "2026-3-5");

    // Another document builds at once; none gives no counts.
    EXPECT_NE(cache.teaserFor(library.at(1), clock.now())->card.deck, morning->card.deck);
    // The day is unchanged since the last build, so it is the document alone that makes the cache
    // build a third time.
    EXPECT_EQ(cache.builds(), 3);
    EXPECT_EQ(confessionQuizProgress(review, std::nullopt, clock.now()), (QuizProgress{0, 0}));
}

TEST(ConfessionQuizSessionLibrary, TheGeneratedLibraryQuizzesTheShorterCatechismAndKnowsNoStrangers)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_shorter_catechism.json");
    // This test has no fixture class, so it clears the shared refresh state itself, here and at
    // its end.
    UserRowSyncRefresh::clearForTesting();
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    OfflineConfessionLibrary offline(assets);
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    // Each session gets its own callbacks, but all of them use the one library and the one review
    // store declared above.
    const auto deps = [&] {
        ConfessionQuizSessionDeps deps;
        deps.loadDocument = [&offline](QString id) { return offline.library.loadDocument(std::move(id)); };
        deps.loadCatalog = [&offline] { return offline.library.loadCatalog(); };
        deps.review = &review;
        deps.nextSeed = [] { return 5; };
        return deps;
    };

    ConfessionQuizSession wsc(QStringLiteral("westminster-shorter-catechism"), deps());
    runTask(wsc.load());
    ASSERT_FALSE(wsc.failed());
    EXPECT_EQ(wsc.title(), "Westminster Shorter Catechism");
    EXPECT_EQ(wsc.round().size(), 8);
    // Card ids begin with the deck, "catechism:" and the document id, which keeps cards of
    // different documents apart in the shared store.
    EXPECT_TRUE(wsc.cards().at(0).id.startsWith("catechism:westminster-shorter-catechism:"));

    ConfessionQuizSession stranger(QStringLiteral("no-such-creed"), deps());
    runTask(stranger.load());
    EXPECT_TRUE(stranger.failed());

    // The collects are a liturgy: loaded, but nothing to quiz.
    ConfessionQuizSession collects(QStringLiteral("bcp-1662-collects"), deps());
    runTask(collects.load());
    EXPECT_FALSE(collects.failed());
    EXPECT_TRUE(collects.round().isEmpty());
    UserRowSyncRefresh::clearForTesting();
}

} // namespace
