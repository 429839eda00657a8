// The devotional quiz steps' rounds over the real review store in memory preferences, a
// fixed day, the lexicon pool's fixture world, a small topic pool and the generated
// confession documents.

#include "features/devotional/application/devotional_quiz_steps.h"

#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/assets/asset_source.h"
#include "services/daily/daily_content_service.h"
#include "utils/errors.h"

#include "../../lexicon/application/lexicon_quiz_pool_fixture.h"
#include "offline_confession_library.h"
#include "test_support.h"

#include <QSet>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// The loaders receive this as a date. The topic test turns it into an ordinal itself when it
// builds a round to compare with.
const QDate kQuizStepDay(2025, 3, 5);

Task<std::optional<SentenceExercise>> quizStepNoExercise()
{
    co_return std::nullopt;
}

// Passed to the round that the topic test builds directly. That test compares card ids, so the
// text has no effect on its result.
Task<QString> quizStepVerse(TopicVerseRef)
{
    co_return QStringLiteral("For by grace are ye saved through faith");
}

// Gives each doctrine a single proof text, so the pool of four entries offers four cards, each
// from a different chapter.
TopicQuizEntry quizStepEntry(const char *id, const char *book, int chapter, int verse)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    ref.confessionCount = 1;
    TopicQuizEntry entry;
    entry.topic.id = QString::fromLatin1(id);
    entry.topic.name = QStringLiteral("Doctrine ") + entry.topic.id;
    entry.proofTexts = {ref};
    entry.verseKeys.insert(topicVerseKeyOf(ref));
    return entry;
}

// Keeps the order of the cards, so equal lists mean the same cards asked in the same sequence.
QStringList quizStepIds(const QList<ReviewCard> &cards)
{
    QStringList ids;
    for (const ReviewCard &card : cards) {
        ids << card.id;
    }
    return ids;
}

// Serves the lexicon, topic and confession loaders from one set of sources, and records which
// documents were requested and whether an alignment was.
class DevotionalQuizStepsTest : public ::testing::Test
{
protected:
    // The initializers depend on each other: review points at reviewPrefs and world.clock, and
    // offline is built from assets. The members must stay declared in that order.
    DevotionalQuizStepsTest()
        : review(ReviewStoreDeps{&reviewPrefs, &world.clock})
        , assets({TestSupport::generatedAssetRoot()})
        , offline(assets)
    {
        lexiconPool = runTask(loadLexiconQuizPool(std::nullopt, std::nullopt, world.deps()));
        topicPool.entries = {quizStepEntry("grace", "ephesians", 2, 8), quizStepEntry("sin", "romans", 3, 23),
            quizStepEntry("faith", "hebrews", 11, 1), quizStepEntry("prayer", "matthew", 6, 9)};
        // A copy, so it has to follow the filling of entries; all four doctrines count as
        // quizzable.
        topicPool.quizzable = topicPool.entries;
    }

    // Returned by value, so a test can replace a single callback in its own copy, as those for a
    // failing topic pool and failing documents do. The lambdas capturing the fixture must not
    // outlive it.
    DevotionalQuizStepSources sources()
    {
        DevotionalQuizStepSources s;
        s.today = kQuizStepDay;
        // The store is set here and not on s.rounds, which is why the topic test adds it by hand
        // before it calls the round builder directly.
        s.review = &review;
        s.devotionalTranslationId = [] { return QStringLiteral("kjv"); };
        s.readerTranslationId = [] { return QStringLiteral("kjv"); };
        s.topics = [] { return QList<Topic>(); };
        s.rounds.loadLexiconPool = [this] { return quizPoolReady(lexiconPool); };
        s.rounds.alignVerseTokens = [this](QString, int, QString, int) {
            // Raised on the request itself, before the empty map is returned, so a test can tell
            // an alignment without words from one that was not asked for.
            alignmentAsked = true;
            return quizPoolReady(VerseAlignmentMap());
        };
        s.rounds.chipSources = LexemeChipSources{world.index, world.copy, &world.lexicons};
        s.rounds.buildExercise
            = [](LexemeChip, std::shared_ptr<const LexiconFinderIndex>, LexiconQuizPool, int, QString) { return quizStepNoExercise(); };
        s.rounds.loadTopicPool = [this](std::int64_t, QList<Topic>) { return quizPoolReady(topicPool); };
        s.loadDocument = [this](QString id) {
            // The id is recorded before it is moved into the library call; the other way round the
            // list could receive an emptied string.
            askedDocuments << id;
            return offline.library.loadDocument(std::move(id));
        };
        return s;
    }

    QuizPoolWorld world;
    MemoryPreferenceStore reviewPrefs;
    ReviewStore review;
    LexiconQuizPool lexiconPool;
    TopicQuizPool topicPool;
    FileAssetSource assets;
    // Uses the asset source above it, so it must be declared after that source and is destroyed
    // before it.
    OfflineConfessionLibrary offline;
    // Ids in the order they were requested, failed ones included. Tests that load more than once
    // clear it in between.
    QStringList askedDocuments;
    bool alignmentAsked = false;
};

} // namespace

TEST(DevotionalQuizLinkParams, ReadsTheStepLinkAndNothingOfALinkThatDoesNotParse)
{
    // The parameters come from the query alone; the path before it is not among the fields read.
    const DevotionalQuizLinkParams full
        = DevotionalQuizLinkParams::of(QStringLiteral("/lexicon?book=1-john&chapter=3&verse=16&doc=heidelberg-catechism"));
    EXPECT_EQ(full.book, QStringLiteral("1-john"));
    EXPECT_EQ(full.chapter, 3);
    EXPECT_EQ(full.verse, 16);
    EXPECT_EQ(full.doc, QStringLiteral("heidelberg-catechism"));

    // Each parameter is read on its own: "three" and an empty value both become no number, while
    // the book beside them is kept.
    const DevotionalQuizLinkParams notNumbers = DevotionalQuizLinkParams::of(QStringLiteral("/lexicon?book=john&chapter=three&verse="));
    EXPECT_EQ(notNumbers.book, QStringLiteral("john"));
    EXPECT_EQ(notNumbers.chapter, std::nullopt);
    EXPECT_EQ(notNumbers.verse, std::nullopt);

    // The bracket of the host is never closed, so the address as a whole is invalid. Its query
    // looks well formed, but nothing is taken from it.
    const DevotionalQuizLinkParams broken = DevotionalQuizLinkParams::of(QStringLiteral("http://[::1/x?book=john&chapter=3"));
    EXPECT_EQ(broken.book, std::nullopt);
    EXPECT_EQ(broken.chapter, std::nullopt);
}

TEST(DevotionalQuizSteps, TheSummaryLines)
{
    EXPECT_EQ(DevotionalQuizSteps::countLine(3, 3), QStringLiteral("3 of 3 right"));
    // The sentence passed in is used when the two counts are equal. With 2 of 3 below, the same
    // argument gives way to the line about missed cards.
    EXPECT_EQ(DevotionalQuizSteps::closingLine(3, 3, DevotionalQuizSteps::kLexiconPerfect),
        QStringLiteral("Every word placed. Continue when ready."));
    EXPECT_EQ(DevotionalQuizSteps::countLine(2, 3), QStringLiteral("2 of 3 right"));
    EXPECT_EQ(DevotionalQuizSteps::closingLine(2, 3, DevotionalQuizSteps::kLexiconPerfect),
        QStringLiteral("The ones you missed come back in Review. Continue when ready."));
}

TEST(DevotionalQuizRoundState, TheLastGradeCompletesOnceAndAnEmptyRoundNever)
{
    ReviewCard a;
    a.id = QStringLiteral("a");
    ReviewCard b;
    b.id = QStringLiteral("b");
    DevotionalQuizRoundState state;
    // Before setRound the state is loading, which is kept apart from empty so that a round still
    // on its way does not show as one without cards.
    EXPECT_TRUE(state.isLoading());
    EXPECT_FALSE(state.showsEmpty());
    state.setRound(DevotionalQuizStepRound::ofConfession({a, b}));
    EXPECT_TRUE(state.showsQuestion());
    EXPECT_EQ(state.currentCard()->id, QStringLiteral("a"));
    // Returns whether this grade completed the round, not whether the answer was right: the first
    // of two grades gives false, the second true. A wrong answer still moves on, so one right
    // answer out of two completes with correct() at 1.
    EXPECT_FALSE(state.recordGrade(false));
    EXPECT_TRUE(state.recordGrade(true));
    EXPECT_TRUE(state.completed());
    EXPECT_TRUE(state.showsSummary());
    EXPECT_EQ(state.correct(), 1);
    // A grade after the end reports false, so a caller acting on the true result acts once per
    // round.
    EXPECT_FALSE(state.recordGrade(true));

    // No round at all and a round without cards must behave alike: both show the empty state, and
    // a grade completes neither.
    for (const std::optional<DevotionalQuizStepRound> &round :
        {std::optional<DevotionalQuizStepRound>(), std::optional(DevotionalQuizStepRound::ofConfession({}))}) {
        DevotionalQuizRoundState empty;
        empty.setRound(round);
        EXPECT_TRUE(empty.showsEmpty());
        EXPECT_FALSE(empty.recordGrade(true));
        EXPECT_FALSE(empty.completed());
    }
}

TEST(DevotionalQuizStepRound, ATopicQuestionShowsItsOwnCard)
{
    ReviewCard roundCard;
    roundCard.id = QStringLiteral("topic:grace:ephesians-2-8");
    // The same id with a title added, so the check on the title can tell which of the two cards
    // the step displays.
    ReviewCard shown = roundCard;
    shown.title = QStringLiteral("Grace");
    DevotionalTopicQuizRound round;
    round.cards = {roundCard};
    // Keyed by the id of the round's card, which is how a question finds its place in the card
    // order.
    round.questions.insert(roundCard.id, TopicQuizQuestion{shown, std::nullopt});
    const DevotionalQuizStepRound step = DevotionalQuizStepRound::ofTopic(round);
    ASSERT_EQ(step.questions.size(), 1);
    EXPECT_EQ(step.questions[0].card.title, QStringLiteral("Grace"));
    EXPECT_EQ(step.cards[0].id, roundCard.id);
}

TEST_F(DevotionalQuizStepsTest, ALexiconLinkWithoutAVerseStillGivesARound)
{
    const std::optional<DevotionalLexiconQuizRound> round
        = runTask(loadDevotionalLexiconQuiz(QStringLiteral("/lexicon?book=1-john&chapter=3"), sources()));
    ASSERT_TRUE(round.has_value());
    EXPECT_EQ(round->cards.size(), 3);
    // Without a verse there is nothing to align, so the loader must not make the request. Checked
    // before the second load, while the flag reflects this link alone.
    EXPECT_FALSE(alignmentAsked);
    // A link that does not parse reads no parameters: the pool alone, the same day's pick.
    const std::optional<DevotionalLexiconQuizRound> unparsed = runTask(loadDevotionalLexiconQuiz(QStringLiteral("http://[::1"), sources()));
    ASSERT_TRUE(unparsed.has_value());
    // The lists match in order too, so the book and chapter of the first link had no effect on its
    // draw.
    EXPECT_EQ(quizStepIds(unparsed->cards), quizStepIds(round->cards));
}

TEST_F(DevotionalQuizStepsTest, ATopicLinkWithoutABookDrawsFromTheWholePool)
{
    DevotionalQuizStepSources s = sources();
    // Copied before the failing pool is put in further down, so the direct round uses the working
    // one.
    DevotionalQuizRoundDeps deps = s.rounds;
    deps.review = &review;
    // Builds the expected round without the loader, from the same date and pool. Equal ids show
    // that the loader passes on the day's ordinal and treats a missing book as no chapter to
    // search.
    const DevotionalTopicQuizRound direct
        = runTask(buildDevotionalTopicQuizRound(DailyContentService::dayOrdinal(kQuizStepDay), std::nullopt, 6, {}, &quizStepVerse, deps));
    const std::optional<DevotionalTopicQuizRound> round = runTask(loadDevotionalTopicQuiz(QStringLiteral("/topics?chapter=6"), s));
    ASSERT_TRUE(round.has_value());
    EXPECT_EQ(round->cards.size(), 3);
    EXPECT_EQ(quizStepIds(round->cards), quizStepIds(direct.cards));

    // The return type must be spelled out because a coroutine lambda cannot deduce it. The
    // co_return after the throw keeps the body a coroutine, so the error arrives through the task.
    s.rounds.loadTopicPool = [](std::int64_t, QList<Topic>) -> Task<TopicQuizPool> {
        throw StateError(QStringLiteral("no topic backbone"));
        co_return TopicQuizPool();
    };
    // A pool that fails to load gives no round rather than an exception, and the round state shows
    // that as empty.
    EXPECT_EQ(runTask(loadDevotionalTopicQuiz(QStringLiteral("/topics?book=romans&chapter=3"), s)), std::nullopt);
}

TEST_F(DevotionalQuizStepsTest, AConfessionLinkNamingAnAbsentDocumentQuizzesOnTheDefault)
{
    // The documents come from the generated assets and not from a fake, so this test depends on
    // the default document being there.
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    const QList<ReviewCard> cards = runTask(loadDevotionalConfessionQuiz(QStringLiteral("/confessions/quiz?doc=no-such-creed"), sources()));
    // The named document is tried first and the default once after it. The order matters, since a
    // link must be able to choose its own document.
    EXPECT_EQ(askedDocuments, (QStringList{"no-such-creed", "westminster-confession"}));
    ASSERT_EQ(cards.size(), 3);
    for (const ReviewCard &card : cards) {
        // The middle part of the id names the source document, so this confirms that the cards
        // come from the default and not just that it was requested.
        EXPECT_TRUE(card.id.startsWith(QStringLiteral("catechism:westminster-confession:"))) << qPrintable(card.id);
    }
    // The fixture does not initialize the store, so this shows that the quiz loader has done it.
    EXPECT_TRUE(review.isLoaded());
    // The day is the seed: the same link the same day asks the same three.
    EXPECT_EQ(quizStepIds(runTask(loadDevotionalConfessionQuiz(QStringLiteral("not a link %%"), sources()))), quizStepIds(cards));

    askedDocuments.clear();
    const QList<ReviewCard> heidelberg
        = runTask(loadDevotionalConfessionQuiz(QStringLiteral("/confessions/quiz?doc=heidelberg-catechism"), sources()));
    // One entry means that the default is not requested when the named document loads.
    EXPECT_EQ(askedDocuments, QStringList{"heidelberg-catechism"});
    ASSERT_EQ(heidelberg.size(), 3);
    EXPECT_TRUE(heidelberg[0].id.startsWith(QStringLiteral("catechism:heidelberg-catechism:")));
}

TEST_F(DevotionalQuizStepsTest, NoDocumentLoadingGivesNoCards)
{
    DevotionalQuizStepSources s = sources();
    // With no co_return this is an ordinary function, so the error leaves the call itself rather
    // than a task. The loader has to catch it at that point too.
    s.loadDocument = [this](QString id) -> Task<ConfessionDocument> {
        askedDocuments << id;
        throw StateError(QStringLiteral("Unknown confession document: ") + id);
    };
    EXPECT_TRUE(runTask(loadDevotionalConfessionQuiz(QStringLiteral("/confessions/quiz?doc=athanasian-creed"), s)).isEmpty());
    // Both attempts fail and the loader stops there, returning an empty list instead of passing on
    // the error.
    EXPECT_EQ(askedDocuments, (QStringList{"athanasian-creed", "westminster-confession"}));
    askedDocuments.clear();
    EXPECT_TRUE(runTask(loadDevotionalConfessionQuiz(QStringLiteral("/confessions/quiz"), s)).isEmpty());
    // Without a doc parameter the default is the first choice. Its failure is final, so it is
    // requested once and not again as its own fallback.
    EXPECT_EQ(askedDocuments, QStringList{"westminster-confession"});
}
