/*
 * Runs whole quiz sessions, from loading the pool through asking and grading a round to starting
 * the next. The fixture uses the real pool loader and a real review store, and replaces only what
 * lies beneath them: topic details, verse text, preferences and the clock. Its flags are read when
 * a callback runs, so a test can make a load fail, hold it open or make verse fetches fail. The
 * cases also cover the location that opens a quiz, and a session on the generated assets where
 * these exist.
 */
#include "features/topics/application/topic_quiz_session.h"

#include "features/review/application/review_store.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/assets/asset_source.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/topics/topic_data.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

using TestSupport::runTask;

namespace {

Json sessionPoolRow(const QString &book, int chapter, int verse)
{
    return Json{
        {"book_id", book.toStdString()}, {"chapter", chapter}, {"verse", verse}, {"source", "confessional"}, {"confession_count", 2}};
}

// The 45 backbone topics with three proof texts each, "grace" with as many as asked, and
// a review store over memory.
class TopicQuizSessionTest : public ::testing::Test
{
protected:
    // Gives each backbone topic a chapter number of its own, so no verse belongs to two topics in
    // the details.
    TopicQuizSessionTest()
    {
        // Drops whatever an earlier test left registered before this test's store adds its own
        // pull.
        UserRowSyncRefresh::clearForTesting();
        const QStringList books = {QStringLiteral("genesis"), QStringLiteral("exodus"), QStringLiteral("psalms"), QStringLiteral("isaiah"),
            QStringLiteral("matthew"), QStringLiteral("john"), QStringLiteral("romans"), QStringLiteral("galatians"),
            QStringLiteral("ephesians")};
        int i = 0;
        for (const QString &id : topicQuizBackboneIds()) {
            Topic topic;
            topic.id = id;
            topic.name = QStringLiteral("Topic %1").arg(id);
            topics.append(topic);
            Json rows = Json::array();
            for (int v = 1; v <= 3; ++v) {
                rows.push_back(sessionPoolRow(books[(i + v) % books.size()], i + 1, v));
            }
            details.insert(id, Json{{"scripture", rows}});
            ++i;
        }
    }
    ~TopicQuizSessionTest() override
    {
        // Initialising a store registers its pull; none may outlive the test's store.
        UserSession::setFromSupabaseUserId(std::nullopt);
        // The destructor body runs before the members go, so the pulls are cleared while the store
        // still exists.
        UserRowSyncRefresh::clearForTesting();
    }

    // Replaces the earlier rows instead of adding to them. A count of 2 gives Romans 3:21 and
    // 3:22, and 0 leaves the topic without any.
    void setOwnProofTexts(int count)
    {
        own.confessional.clear();
        for (int v = 1; v <= count; ++v) {
            own.confessional.append(TopicVerseRef{QStringLiteral("romans"), 3, 20 + v});
        }
    }

    // The callbacks keep a pointer to the fixture and copy none of its state, so changes to the
    // topics, details or flags reach sessions that already exist.
    TopicQuizSessionDeps deps()
    {
        TopicQuizSessionDeps deps;
        deps.topics = [this] { return topics; };
        deps.loadPool = [this](std::int64_t seed, QList<Topic> shown, std::optional<QString> topicId) -> Task<TopicQuizPool> {
            // Counted before the gate and the failure, so a load that throws is counted too.
            ++poolLoads;
            // With a gate set, the load stays suspended here until the test gives the promise a
            // value. The failure flag is looked at only afterwards.
            if (poolGate) {
                co_await poolGate->future();
            }
            if (poolFails) {
                throw std::runtime_error("pool unreadable");
            }
            TopicQuizPoolDeps pool;
            pool.detail = [this](QString id) -> Task<std::optional<Json>> {
                if (!details.contains(id)) {
                    co_return std::nullopt;
                }
                co_return details.value(id);
            };
            pool.sourcesForTopic = [this](QString) -> Task<TopicScriptureSources> { co_return TopicScriptureSources(own); };
            co_return co_await loadTopicQuizPool(seed, std::move(shown), std::move(topicId), 10, std::move(pool));
        };
        deps.review = &store;
        deps.verseText = [this](TopicVerseRef verse, QString translationId) -> Task<QString> {
            // Recorded before a possible failure, so the set shows every translation asked for,
            // whether or not a text came back.
            fetchedTranslations.insert(translationId);
            if (failingFetch) {
                throw std::runtime_error("no text");
            }
            // The verse number goes into the sentence, so two verses of one chapter have different
            // texts.
            co_return QStringLiteral("Being justified freely by his grace through the redemption %1 that is in Christ Jesus.")
                .arg(verse.verse);
        };
        deps.readerTranslation = [] { return QStringLiteral("kjv"); };
        return deps;
    }

    QList<Topic> topics;
    QHash<QString, Json> details;
    TopicScriptureSources own;
    int poolLoads = 0;
    bool poolFails = false;
    // Empty means loads are not held. It has to be set before the load starts to have an effect.
    std::optional<Promise<bool>> poolGate;
    bool failingFetch = false;
    QSet<QString> fetchedTranslations;
    // A fixed time at noon keeps anything that depends on the day the same on each run. The clock
    // and the preferences are declared ahead of the store because it holds pointers to both:
    // members are built in this order and destroyed in reverse.
    FakeClock clock{QDateTime(QDate(2026, 12, 27), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
};

} // namespace

TEST_F(TopicQuizSessionTest, TheLoadedPoolGivesARoundOrTheMessageForWhatIsMissing)
{
    const struct
    {
        const char *name;
        std::optional<QString> topic;
        int ownProofTexts;
        bool noTopics;
        bool noBuiltInData;
        // Three proof texts give three cards. The backbone slice offers ten topics with three
        // cards each, 30 in all, and the round stops at 8.
        int roundSize;
        std::optional<QString> message;
        QString subtitle;
    } cases[] = {
        {"a topic with 2 proof texts", QStringLiteral("grace"), 2, false, false, 0, TopicQuizSession::kTooFewProofTexts,
            QStringLiteral("Topic grace")},
        {"a topic with 3 proof texts", QStringLiteral("grace"), 3, false, false, 3, std::nullopt, QStringLiteral("Topic grace")},
        {"a topic the user lacks", QStringLiteral("nope"), 3, false, false, 0, TopicQuizSession::kTooFewProofTexts,
            TopicQuizSession::kBackboneSubtitle},
        {"the backbone", std::nullopt, 0, false, false, 8, std::nullopt, TopicQuizSession::kBackboneSubtitle},
        {"no topics", std::nullopt, 0, true, false, 0, TopicQuizSession::kNoBackbone, TopicQuizSession::kBackboneSubtitle},
        {"no built-in data", std::nullopt, 0, false, true, 0, TopicQuizSession::kNoBackbone, TopicQuizSession::kBackboneSubtitle},
    };
    // The loop overwrites both members, so the full sets are kept here and put back for each case
    // that needs them.
    const QList<Topic> all = topics;
    const QHash<QString, Json> builtIn = details;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setOwnProofTexts(c.ownProofTexts);
        topics = c.noTopics ? QList<Topic>() : all;
        details = c.noBuiltInData ? QHash<QString, Json>() : builtIn;
        TopicQuizSession session(c.topic, deps());
        // A session counts as loading from its construction, before load() is called.
        EXPECT_TRUE(session.loading());
        runTask(session.load());
        EXPECT_FALSE(session.loading());
        // Too little data is not a failure: the session explains it with a message and an empty
        // round.
        EXPECT_FALSE(session.failed());
        EXPECT_EQ(session.round().size(), c.roundSize);
        EXPECT_EQ(session.message(), c.message);
        // For an unknown topic the pool carries no name, so the subtitle is the backbone's even
        // though an id was given.
        EXPECT_EQ(session.subtitle(), c.subtitle);
        EXPECT_EQ(session.index(), 0);
        for (const ReviewCard &card : session.round()) {
            // Once load() is done, the question of every card in the round is ready without
            // another call.
            EXPECT_TRUE(session.question(card.id)) << card.id.toStdString();
        }
    }
}

TEST_F(TopicQuizSessionTest, AFailingPoolShowsTheFailureWithLoadingOff)
{
    poolFails = true;
    TopicQuizSession session(std::nullopt, deps());
    runTask(session.load());
    EXPECT_FALSE(session.loading());
    EXPECT_TRUE(session.failed());
    EXPECT_EQ(session.message(), TopicQuizSession::kFailed);
    // The load runs once.
    runTask(session.load());
    // A second call does not retry, even though the first one failed; a retry would have raised
    // the count to 2.
    EXPECT_EQ(poolLoads, 1);
}

TEST_F(TopicQuizSessionTest, ARoundIsGradedAfterEachSaveAndTheNextStartsAfresh)
{
    // Set up before the session exists, so it also catches the signal from the store's first load.
    QSignalSpy initialised(&store, &ReviewStore::changed);
    TopicQuizSession session(std::nullopt, deps());
    runTask(session.load());
    // The store was not loaded: one initialisation.
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(initialised.count(), 1);
    ASSERT_EQ(session.round().size(), 8);
    // Each card tries its kinds in a seeded order, so a round may hold no verse question:
    // ask the other cards until one reads its verse, then check the translation it read.
    for (const ReviewCard &card : session.cards()) {
        if (!fetchedTranslations.isEmpty()) {
            break;
        }
        runTask(session.questionFor(card));
    }
    EXPECT_EQ(fetchedTranslations, QSet<QString>{QStringLiteral("kjv")});

    const std::int64_t firstSeed = session.roundSeed();
    int moves = 0;
    // When the signal arrives the index has already moved on, so the card just graded is the one
    // before it. The handler therefore needs an index of at least 1.
    QObject::connect(&session, &TopicQuizSession::changed, &session, [&] {
        ++moves;
        // The index moves only once the grade is stored.
        const ReviewCard graded = session.round().at(session.index() - 1);
        EXPECT_TRUE(store.stateOf(graded.id)) << graded.id.toStdString();
    });
    for (int i = 0; i < 8; ++i) {
        // Waiting for each grade before the next matters, because currentCard() gives the
        // following card only after the index has moved.
        runTask(session.grade(*session.currentCard(), true));
    }
    EXPECT_EQ(moves, 8);
    EXPECT_EQ(session.correct(), 8);
    // After the eighth grade the index is past the end, so there is no current card. A finished
    // round is no reason for a message.
    EXPECT_FALSE(session.currentCard());
    EXPECT_FALSE(session.message());
    // startRound() sets the index back to 0, where the handler would look up position -1.
    QObject::disconnect(&session, &TopicQuizSession::changed, &session, nullptr);

    runTask(session.startRound());
    EXPECT_EQ(session.index(), 0);
    EXPECT_EQ(session.correct(), 0);
    // A new round draws a new seed, while the number of cards stays at eight.
    EXPECT_NE(session.roundSeed(), firstSeed);
    EXPECT_EQ(session.round().size(), 8);

    // A second session over a loaded store does not initialise it again.
    QSignalSpy again(&store, &ReviewStore::changed);
    TopicQuizSession second(std::nullopt, deps());
    runTask(second.load());
    EXPECT_EQ(again.count(), 0);
}

TEST_F(TopicQuizSessionTest, TheSameCardOnOneDayAsksTheSameQuestionAndAFailedFetchStillAsks)
{
    setOwnProofTexts(3);
    TopicQuizSession session(QStringLiteral("grace"), deps());
    runTask(session.load());
    ASSERT_FALSE(session.round().isEmpty());
    const ReviewCard card = session.round().first();
    const TopicQuizQuestion first = runTask(session.questionFor(card));
    // The new round has another seed, yet the card must get the same question: the question does
    // not depend on the seed of the round.
    runTask(session.startRound());
    const TopicQuizQuestion again = runTask(session.questionFor(card));
    EXPECT_EQ(first.card, again.card);
    EXPECT_EQ(first.exercise, again.exercise);
    EXPECT_EQ(session.question(card.id)->exercise, first.exercise);

    // The first session shares this flag, but its questions above are already built. The new
    // session meets the failure while loading and still fills its round, because the other kinds
    // of question need no verse text.
    failingFetch = true;
    TopicQuizSession failing(QStringLiteral("grace"), deps());
    runTask(failing.load());
    EXPECT_FALSE(failing.failed());
    EXPECT_EQ(failing.round().size(), 3);

    // A card without an item is asked as itself.
    ReviewCard stray;
    stray.id = QStringLiteral("topic:stray:john.3.16");
    const TopicQuizQuestion alone = runTask(session.questionFor(stray));
    EXPECT_EQ(alone.card, stray);
    EXPECT_FALSE(alone.exercise);
}

TEST_F(TopicQuizSessionTest, AClosedSessionIgnoresTheLoadThatFinishesLater)
{
    // Set ahead of load(), so the load is certain to be waiting when the session is deleted.
    poolGate.emplace();
    // Made with new so that the test can destroy it in the middle of the load, which a local in
    // this scope would not allow.
    auto *session = new TopicQuizSession(std::nullopt, deps());
    // Begins the load without waiting for its end; runTask would wait for a gate that nobody has
    // opened yet.
    auto loading = TestSupport::start(session->load());
    EXPECT_FALSE(loading.isReady());
    delete session;
    // Lets the pool finish after its session has gone. The load must then end normally, without an
    // error and without writing to the store.
    poolGate->setValue(true);
    EXPECT_TRUE(TestSupport::waitFor([&] { return loading.isReady(); }));
    EXPECT_FALSE(loading.hasError());
    // Nothing was graded for a session that went.
    EXPECT_TRUE(store.statesWithPrefix(QStringLiteral("topic:")).isEmpty());
}

TEST(TopicQuizLocation, AnIdArrivesIntactThroughItsEncodedQuery)
{
    EXPECT_EQ(topicQuizLocation(std::nullopt), QStringLiteral("/topics/quiz"));
    // Unencoded, the & would end the value after "law" and the # would start a fragment, so these
    // ids show that the query is really encoded.
    for (const QString &id :
        {QStringLiteral("justification"), QStringLiteral("grace and truth"), QStringLiteral("law&gospel"), QStringLiteral("a=b#c+d")}) {
        const QUrl location(topicQuizLocation(id));
        EXPECT_EQ(location.path(), QStringLiteral("/topics/quiz"));
        EXPECT_EQ(QUrlQuery(location).queryItemValue(QStringLiteral("topic"), QUrl::FullyDecoded), id) << id.toStdString();
    }
}

TEST(TopicQuizSessionGenerated, TheJustificationQuizAsksEightOfItsOwnProofTexts)
{
    const QString root = TestSupport::generatedAssetRoot();
    if (!QFile::exists(root + QStringLiteral("/assets/topics/detail/justification.json"))) {
        GTEST_SKIP() << "the topic backbone was not generated";
    }
    FileAssetSource assets({root});
    TopicOfflineAssets offline(&assets);
    QList<Topic> topics;
    for (const QString &id : topicQuizBackboneIds()) {
        Topic topic;
        topic.id = id;
        topic.name = id;
        topics.append(topic);
    }
    const std::optional<Json> detail = runTask(offline.detail(QStringLiteral("justification")));
    ASSERT_TRUE(detail);
    // The rows of the built-in detail serve as the topic's own sources, so the answers can be
    // compared with the very list the session was given.
    QList<Json> rows;
    for (const Json &row : detail->at("scripture")) {
        rows.append(row);
    }
    const TopicScriptureSources sources = parseTopicScriptureRows(rows);

    FakeClock clock{QDateTime(QDate(2026, 12, 27), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ReviewStore store{ReviewStoreDeps{&prefs, &clock}};
    TopicQuizSessionDeps deps;
    deps.topics = [&topics] { return topics; };
    // A plain lambda that hands on the loader's task. The dependencies are moved into that call,
    // so nothing refers to the local pool variable afterwards.
    deps.loadPool = [&offline, &sources](std::int64_t seed, QList<Topic> shown, std::optional<QString> topicId) {
        TopicQuizPoolDeps pool;
        pool.detail = [&offline](QString id) { return offline.detail(std::move(id)); };
        pool.sourcesForTopic = [&sources](QString) -> Task<TopicScriptureSources> { co_return TopicScriptureSources(sources); };
        return loadTopicQuizPool(seed, std::move(shown), std::move(topicId), 10, std::move(pool));
    };
    deps.review = &store;
    deps.verseText = [](TopicVerseRef, QString) -> Task<QString> { co_return QString(); };
    TopicQuizSession session(QStringLiteral("justification"), deps);
    runTask(session.load());
    // Loading the session registered the store's pull, and there is no fixture destructor here to
    // remove it. It is cleared before the next assertion, which could leave the test early.
    UserRowSyncRefresh::clearForTesting();
    ASSERT_EQ(session.round().size(), 8);
    QStringList citations;
    for (const TopicVerseRef &verse : sources.confessional) {
        citations.append(topicQuizCitation(verse));
    }
    for (const ReviewCard &card : session.round()) {
        EXPECT_TRUE(card.id.startsWith(QStringLiteral("topic:justification:"))) << card.id.toStdString();
        const std::optional<TopicQuizQuestion> question = session.question(card.id);
        ASSERT_TRUE(question);
        // Only this kind of question has a citation as its answer. The title tells it apart, and
        // other kinds are passed over.
        if (question->exercise && question->card.title == QStringLiteral("Which passage do the confessions cite for this doctrine?")) {
            EXPECT_TRUE(citations.contains(question->exercise->answer)) << question->exercise->answer.toStdString();
        }
    }
}
