/*
 * Tests a vocabulary quiz session from loading its pool to the last grade of a round. The fixture
 * puts lambdas in place of the session's pool loader, exercise builder, seed source and date. They
 * read and write the fixture's fields, so a test steers the session by setting a field before
 * load() and then looks at what was recorded. Grades go through a ReviewStore with a fixed clock,
 * which lets the tests compare the session's counters with the stored boxes and due dates. The
 * last test takes its words from generated lexicon assets and is skipped without them.
 */
#include "features/lexicon/application/lexicon_quiz_session.h"

#include "features/lexicon/application/lexicon_quiz_exercises.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/review/application/review_store.h"
#include "lexicon_quiz_pool_fixture.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The number makes each word distinct and predictable: n = 1 gives G1001, so its card id is
// "lexicon:G1001".
LexemeChip quizWord(int n)
{
    LexemeChip chip;
    chip.strong = QStringLiteral("G%1").arg(1000 + n, 4, 10, QLatin1Char('0'));
    chip.lemma = QStringLiteral("λέξις%1").arg(n);
    chip.gloss = QStringLiteral("meaning %1").arg(n);
    return chip;
}

LexiconQuizPool poolOf(int words, std::optional<QString> title = std::nullopt)
{
    LexiconQuizPool pool;
    for (int n = 1; n <= words; ++n) {
        pool.chips.append(quizWord(n));
    }
    pool.title = std::move(title);
    return pool;
}

// The co_return is never reached, but it makes this a coroutine, so the error travels in the task
// to whoever awaits it instead of leaving the plain call.
Task<LexiconQuizPool> failingPool()
{
    throw StateError(QStringLiteral("lexicon unreadable"));
    co_return LexiconQuizPool();
}

// The card text ends up in the exercise's `before`, which lets a test tell which word an exercise
// was built for. It is taken by value because a coroutine can outlive its caller's argument.
Task<std::optional<SentenceExercise>> exerciseNamed(QString cardText)
{
    SentenceExercise exercise;
    exercise.before = cardText;
    exercise.answer = QStringLiteral("x");
    exercise.options = {QStringLiteral("x"), QStringLiteral("y")};
    co_return exercise;
}

Task<std::optional<SentenceExercise>> brokenExercise()
{
    throw StateError(QStringLiteral("alignment missing"));
    co_return std::nullopt;
}

QStringList idsOf(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards) {
        ids.append(card.id);
    }
    return ids;
}

// A session over a pool given in the test, a review store in memory, seeds handed out in
// turn and exercises that record what they were built with.
class LexiconQuizSessionTest : public ::testing::Test
{
protected:
    // The cleared state is static and so outlives a single test; clearing it before and after
    // keeps one test's leftovers out of the next.
    LexiconQuizSessionTest() { UserRowSyncRefresh::clearForTesting(); }
    ~LexiconQuizSessionTest() override { UserRowSyncRefresh::clearForTesting(); }

    // The lambdas hold `this`, so a session must not outlive the fixture. They read the fields
    // when they are called, not when the session is made.
    std::unique_ptr<LexiconQuizSession> session(std::optional<QString> setId = std::nullopt)
    {
        LexiconQuizSessionDeps deps;
        deps.loadPool = [this](std::optional<QString> asked) -> Task<LexiconQuizPool> {
            // Recorded before the failure check, so a load that fails still shows which set was
            // asked for.
            askedSet = asked;
            if (poolFails) {
                return failingPool();
            }
            return quizPoolReady(pool);
        };
        deps.review = &review;
        deps.buildExercise = [this](LexemeChip chip, LexiconQuizPool, int seed, QString translationId) {
            // Noted before the broken words are sorted out, so `built` counts attempts, not
            // successes.
            built.append({QStringLiteral("lexicon:") + chip.strong, seed, translationId});
            if (brokenWords.contains(chip.strong)) {
                return brokenExercise();
            }
            return exerciseNamed(chip.strong);
        };
        // A test that uses up its listed seeds gets 7 from then on instead of taking from an empty
        // list.
        deps.nextSeed = [this] { return seeds.isEmpty() ? 7 : seeds.takeFirst(); };
        deps.translationId = [] { return QStringLiteral("kjv"); };
        // The same day as the fixture's clock, so exercise seeds and due dates agree on what today
        // is.
        deps.today = [] { return QDate(2026, 3, 10); };
        return std::make_unique<LexiconQuizSession>(std::move(setId), deps);
    }

    void gradeAll(const QList<ReviewCard> &cards, bool correct)
    {
        for (const ReviewCard &card : cards) {
            runTask(review.grade(card.id, correct));
        }
    }

    struct Built
    {
        QString cardId;
        int seed;
        QString translationId;
    };

    // The clock and the preferences come before the review store because it is given pointers to
    // them: members are built in this order and destroyed in reverse.
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    LexiconQuizPool pool = poolOf(3);
    bool poolFails = false;
    QSet<QString> brokenWords;
    QList<int> seeds{101, 202, 303};
    QList<Built> built;
    // Two levels tell two cases apart: the outer one is empty until the loader is called, the
    // inner one is empty when it was called without a set.
    std::optional<std::optional<QString>> askedSet;
};

// A card never graded counts as due. With twenty words and fifteen graded right, five are due, so
// the round of eight is those five followed by three of the others.
TEST_F(LexiconQuizSessionTest, ARoundTakesTheDueCardsFirstThenTheOthersUpToEight)
{
    const struct
    {
        const char *name;
        int words;
        int gradedRight; // the first cards, put in box 2 (due tomorrow)
        int roundSize;
        int dueFirst;
    } cases[] = {
        {"a pool of three", 3, 0, 3, 3},
        {"twenty with five due", 20, 15, 8, 5},
        {"none due", 20, 20, 8, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Initializing again after emptying the preferences makes the store drop the grades of the
        // previous case.
        prefs.clear();
        runTask(review.initialize());
        pool = poolOf(c.words);
        QList<ReviewCard> all;
        for (const LexemeChip &chip : pool.chips) {
            all.append(lexiconQuizCard(chip));
        }
        gradeAll(all.mid(0, c.gradedRight), true);
        // Worked out before the session exists and kept as a set, so the checks below compare
        // against the store's own answer for the same cards.
        const QSet<QString> dueIds = [&] {
            const QStringList ids = idsOf(review.dueCards(all));
            return QSet<QString>(ids.begin(), ids.end());
        }();
        // Checks the setup itself: if grading did not push cards past today, the expectations on
        // the round would mean nothing.
        ASSERT_EQ(dueIds.size(), c.words - c.gradedRight);

        auto quiz = session();
        runTask(quiz->load());
        ASSERT_FALSE(quiz->loading());
        const QStringList round = idsOf(quiz->round());
        EXPECT_EQ(round.size(), c.roundSize);
        // A set drops repeats, so equal sizes prove that no card is asked twice in a round.
        EXPECT_EQ(QSet<QString>(round.begin(), round.end()).size(), c.roundSize);
        for (int i = 0; i < round.size(); ++i) {
            // Comparing the two conditions checks both halves at once: the places before dueFirst
            // hold due cards and the places after it hold none.
            EXPECT_EQ(dueIds.contains(round.at(i)), i < c.dueFirst) << i;
        }
        // The order is the round seed's, and the same seed gives it again.
        EXPECT_EQ(quiz->seed(), 101);
        EXPECT_EQ(round,
            idsOf(pickLexiconQuizRound(
                quiz->cards(), [&](const ReviewCard &card) { return dueIds.contains(card.id); }, 101)));
        // The session took 101 from the list, so it is refilled for the next case to start from
        // 101 again.
        seeds = {101, 202, 303};
    }
}

TEST_F(LexiconQuizSessionTest, CardsCarryTheirSetTitleAndTheLineNamesTheSetOrTheDay)
{
    pool = poolOf(2, QStringLiteral("Love"));
    LexiconThemeSet love;
    love.id = QStringLiteral("bespoke:love");
    love.title = QStringLiteral("Love");
    // Only the first word is tied to the set. The second one shows the fallback, a card title
    // taken from the word's language.
    pool.setsByStrong.insert(pool.chips.at(0).strong, ResolvedThemeSet(love, {pool.chips.at(0)}));
    auto withSet = session(QStringLiteral("bespoke:love"));
    runTask(withSet->load());
    EXPECT_EQ(askedSet, std::optional<QString>(QStringLiteral("bespoke:love")));
    EXPECT_EQ(withSet->title(), "Love");
    ASSERT_EQ(withSet->cards().size(), 2);
    EXPECT_EQ(withSet->cards().at(0).id, "lexicon:G1001");
    EXPECT_EQ(withSet->cards().at(0).title, "Love");
    EXPECT_EQ(withSet->cards().at(1).title, "Greek vocabulary");

    pool = poolOf(2);
    auto daily = session();
    runTask(daily->load());
    // The loader was called, with no set: the outer optional holds a value and the inner one does
    // not. A bare std::nullopt would mean it was never called.
    EXPECT_EQ(askedSet, std::optional<std::optional<QString>>(std::optional<QString>()));
    EXPECT_EQ(daily->title(), "Today's Greek and Hebrew words");
}

// An empty pool is not a failure: loading ends, failed() stays false and there is no card to show.
// Only a loader that throws sets failed().
TEST_F(LexiconQuizSessionTest, AnEmptyOrFailingPoolEndsInItsMessageState)
{
    pool = LexiconQuizPool();
    auto bogus = session(QStringLiteral("nope"));
    runTask(bogus->load());
    EXPECT_FALSE(bogus->loading());
    EXPECT_FALSE(bogus->failed());
    EXPECT_TRUE(bogus->round().isEmpty());
    EXPECT_FALSE(bogus->currentCard());

    poolFails = true;
    auto failing = session();
    QSignalSpy rebuilt(failing.get(), &LexiconQuizSession::changed);
    runTask(failing->load());
    EXPECT_TRUE(failing->failed());
    EXPECT_FALSE(failing->loading());
    // One signal for the whole load, so a listener rebuilds once, when the outcome is known.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(failing->cards().isEmpty());
    EXPECT_TRUE(review.states().isEmpty());
}

// The seed of an exercise comes from the card id and the date, not from the round's 101, so a card
// keeps its exercise when it turns up in another round on the same day.
TEST_F(LexiconQuizSessionTest, ExercisesUseEachCardsDailySeedAndABrokenBuilderCountsAsNone)
{
    brokenWords = {QStringLiteral("G1002")};
    auto quiz = session();
    runTask(quiz->load());
    // The builder is asked for all three words; the one that throws does not stop the others.
    ASSERT_EQ(built.size(), 3);
    for (const Built &b : built) {
        EXPECT_EQ(b.seed, lexiconQuizSeed(b.cardId, QDate(2026, 3, 10))) << b.cardId.toStdString();
        EXPECT_EQ(b.translationId, "kjv");
    }
    EXPECT_FALSE(quiz->exerciseOf(QStringLiteral("lexicon:G1002")));
    ASSERT_TRUE(quiz->exerciseOf(QStringLiteral("lexicon:G1001")));
    EXPECT_EQ(quiz->exerciseOf(QStringLiteral("lexicon:G1001"))->before, "G1001");
}

TEST_F(LexiconQuizSessionTest, GradesMoveTheRoundOnAndAnotherRoundStartsAfreshWithANewSeed)
{
    pool = poolOf(8);
    auto quiz = session();
    runTask(quiz->load());
    const QStringList first = idsOf(quiz->round());
    ASSERT_EQ(first.size(), 8);
    EXPECT_EQ(quiz->currentCard()->id, first.at(0));
    const QString firstKey = LexiconQuizSession::questionKey(first.at(0), quiz->seed());
    // The key joins the card id and the round seed, as in "lexicon:G1001#101", so the same card in
    // a later round gets a different key.
    EXPECT_EQ(firstKey, first.at(0) + "#101");

    QSignalSpy rebuilt(quiz.get(), &LexiconQuizSession::changed);
    for (int i = 0; i < 8; ++i) {
        // Dereferencing the current card is valid here because the pool gives exactly eight
        // questions; after the eighth grade there is none left.
        runTask(quiz->grade(*quiz->currentCard(), true));
        EXPECT_EQ(quiz->answered(), i + 1);
    }
    // Exactly one signal for each grade.
    EXPECT_EQ(rebuilt.count(), 8);
    EXPECT_EQ(quiz->correct(), 8);
    EXPECT_FALSE(quiz->currentCard());
    // A first right answer puts a card in box 2, due one day after the clock's 10 March.
    for (const QString &id : first) {
        EXPECT_EQ(review.stateOf(id)->box, 2) << id.toStdString();
        EXPECT_EQ(review.stateOf(id)->due, "2026-03-11");
    }

    // Another round: one rebuild with the spinner, then the new round from its first question.
    QList<bool> loadingSeen;
    QObject::connect(quiz.get(), &LexiconQuizSession::changed, quiz.get(), [&] { loadingSeen.append(quiz->loading()); });
    runTask(quiz->startRound());
    EXPECT_EQ(loadingSeen, QList<bool>({true, false}));
    EXPECT_EQ(quiz->seed(), 202);
    EXPECT_EQ(quiz->answered(), 0);
    EXPECT_EQ(quiz->correct(), 0);
    const QStringList second = idsOf(quiz->round());
    // The pool has no more than these eight words, so the new round must hold the same ones
    // although none is due now. Only their order can differ, and it follows from seed 202 instead
    // of 101.
    EXPECT_EQ(QSet<QString>(second.begin(), second.end()), QSet<QString>(first.begin(), first.end()));
    EXPECT_NE(second, first);
    EXPECT_NE(LexiconQuizSession::questionKey(second.at(0), quiz->seed()), firstKey);
}

TEST_F(LexiconQuizSessionTest, AGradeAfterThePageClosedIsKeptByTheStore)
{
    auto quiz = session();
    runTask(quiz->load());
    // A copy, because the session is destroyed before the card is used for the last time.
    const ReviewCard card = *quiz->currentCard();
    // Started without waiting, so the session can be destroyed while the grade may still be under
    // way. The grade must not depend on the session to reach the store, where a wrong answer
    // leaves the card in box 1.
    SharedFuture<void> grading = TestSupport::start(quiz->grade(card, false));
    quiz.reset();
    ASSERT_TRUE(TestSupport::waitFor([&] { return grading.isReady(); }));
    ASSERT_TRUE(review.stateOf(card.id));
    EXPECT_EQ(review.stateOf(card.id)->box, 1);
}

// With three words in the pool the second round holds the stale card's word too, and its late
// grade still must not count there. The store takes it all the same and moves the card to box 2.
TEST_F(LexiconQuizSessionTest, AGradeOfARoundNoLongerShownOnlyStaysInTheStore)
{
    auto quiz = session();
    runTask(quiz->load());
    const ReviewCard stale = *quiz->currentCard();
    runTask(quiz->startRound());
    ASSERT_EQ(quiz->answered(), 0);
    runTask(quiz->grade(stale, true));
    EXPECT_EQ(quiz->answered(), 0);
    EXPECT_EQ(quiz->correct(), 0);
    EXPECT_EQ(review.stateOf(stale.id)->box, 2);
}

TEST(LexiconQuizSessionRealData, ASetsRoundIsItsWordsWithAMeaningAndRightAnswersGoToBoxTwo)
{
    const QString root = TestSupport::generatedAssetRoot();
    // Both index files are looked for before anything is loaded, so a checkout without generated
    // assets skips the test instead of failing it.
    if (!QFile::exists(root + "/" + LexemeIndex::kAssetPath) || !QFile::exists(root + "/" + LexiconFinderIndex::kAssetPath)) {
        GTEST_SKIP() << "the lexicon assets were not generated";
    }
    // This test has no fixture, so it does the clearing itself at both ends.
    UserRowSyncRefresh::clearForTesting();
    FileAssetSource assets({root});
    AssetPackChanges packChanges;
    LexiconService lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges});
    LexemeIndexLoader indexLoader(&assets);
    LexemeCopyLoader copyLoader(&assets);
    LexiconFinderIndexLoader finderLoader(&assets);
    LexiconThemeCatalogLoader catalogLoader(&assets);
    MemoryPreferenceStore prefs;
    RecentLexemesStore recent(RecentLexemesStoreDeps{&prefs, {}});
    const LexiconThemeCatalog catalog = runTask(catalogLoader.load());
    const std::shared_ptr<const LexemeIndex> index = runTask(indexLoader.load());
    const std::shared_ptr<const LexemeCopy> copy = runTask(copyLoader.load());
    const std::shared_ptr<const LexiconFinderIndex> finder = runTask(finderLoader.load());
    LexiconQuizPoolDeps poolDeps;
    // The assets are loaded once above; these lambdas hand out the results, so the direct call and
    // the session draw on the same data.
    poolDeps.loadCatalog = [catalog] { return quizPoolReady(catalog); };
    poolDeps.loadIndex = [index] { return quizPoolReady(index); };
    poolDeps.loadCopy = [copy] { return quizPoolReady(copy); };
    poolDeps.loadFinder = [finder] { return quizPoolReady(finder); };
    poolDeps.lexicons = &lexicons;
    poolDeps.recent = &recent;

    // What the set's words resolve to, each with a quiz meaning.
    const LexiconQuizPool direct = runTask(loadLexiconQuizPool(std::nullopt, QStringLiteral("bespoke:love"), poolDeps));
    ASSERT_FALSE(direct.chips.isEmpty());
    QStringList expected;
    for (const LexemeChip &chip : direct.chips) {
        ASSERT_FALSE(lexemeQuizMeaning(chip).isEmpty());
        expected.append(QStringLiteral("lexicon:") + chip.strong);
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    LexiconQuizSessionDeps deps;
    // The pool dependencies are copied into the lambda, but their pointers still lead to the
    // lexicons and the recent store above, which must live as long as the session.
    deps.loadPool = [poolDeps](std::optional<QString> setId) { return loadLexiconQuizPool(std::nullopt, setId, poolDeps); };
    deps.review = &review;
    // The verse questions need a loaded Bible; the meaning questions do not.
    deps.buildExercise
        = [](LexemeChip, LexiconQuizPool, int, QString) -> Task<std::optional<SentenceExercise>> { co_return std::nullopt; };
    deps.nextSeed = [] { return 4242; };
    deps.translationId = [] { return QStringLiteral("bsb"); };
    LexiconQuizSession quiz(QStringLiteral("bespoke:love"), deps);
    runTask(quiz.load());
    EXPECT_FALSE(quiz.failed());
    EXPECT_EQ(quiz.title(), direct.title.value_or(QString()));
    const QStringList round = idsOf(quiz.round());
    // A set shorter than eight words gives a shorter round; a longer one is cut to eight.
    EXPECT_EQ(round.size(), std::min<qsizetype>(expected.size(), 8));
    for (const QString &id : round) {
        EXPECT_TRUE(expected.contains(id)) << id.toStdString();
    }
    // Ends because each grade moves the session on, until no current card is left.
    while (const std::optional<ReviewCard> card = quiz.currentCard()) {
        runTask(quiz.grade(*card, true));
    }
    EXPECT_EQ(quiz.correct(), round.size());
    for (const QString &id : round) {
        ASSERT_TRUE(review.stateOf(id));
        EXPECT_EQ(review.stateOf(id)->box, 2);
        EXPECT_EQ(review.stateOf(id)->due, "2026-03-11");
    }
    UserRowSyncRefresh::clearForTesting();
}

} // namespace
