/*
 * Checks how a quiz pool is put together from topic details, and how the daily teaser is drawn
 * from one. The fixture serves fake details through the loader's two callbacks and counts the
 * calls, so a test can tell which topics were read as well as what came out. Without a topic id
 * the seed picks a slice of the backbone; with one, the pool holds that topic and six others. A
 * topic needs three confessional proof texts to be quizzable, a limit the tests approach from both
 * sides. The last test runs on the generated assets and is skipped where they are absent.
 */
#include "features/topics/application/topic_quiz_pool.h"

#include "features/lexicon/application/lexicon_daily_teaser.h"
#include "features/topics/application/topic_quiz_engine.h"
#include "services/assets/asset_source.h"
#include "services/daily/daily_rotation.h"
#include "services/topics/topic_data.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A "confessional" row becomes a proof text. A row from another source, such as "citation", adds
// only its verse key.
Json poolRow(const char *book, int chapter, int verse, const char *source = "confessional")
{
    return Json{{"book_id", book}, {"chapter", chapter}, {"verse", verse}, {"source", source}, {"confession_count", 1}};
}

// Built-in details by id, counting reads; a topic for each backbone id.
struct PoolFixture
{
    // Read at the time of each call, so a test can change an entry between two loads without
    // building new callbacks.
    QHash<QString, Json> details;
    // Goes up for each detail asked for, also when the id has none, and is never reset, so later
    // expectations are running totals.
    int reads = 0;
    int sourceCalls = 0;
    // The rows of the topic a one-topic quiz is about. They come from here and not from the
    // details, and the list is empty until a test fills it.
    TopicScriptureSources ownSources;
    QList<Topic> topics;

    PoolFixture()
    {
        const char *books[] = {"genesis", "exodus", "psalms", "isaiah", "matthew", "john", "romans", "galatians", "ephesians"};
        int i = 0;
        for (const QString &id : topicQuizBackboneIds()) {
            Topic topic;
            topic.id = id;
            topic.name = QStringLiteral("Topic %1").arg(id);
            topics.append(topic);
            Json rows = Json::array();
            // Topic i has chapter i + 1 to itself, so no two topics share a verse. For i = 0 the
            // rows are Exodus 1:1, Psalms 1:2 and Isaiah 1:3.
            for (int v = 1; v <= 3; ++v) {
                rows.push_back(poolRow(books[(i + v) % 9], i + 1, v));
            }
            details.insert(id, Json{{"scripture", rows}});
            ++i;
        }
    }

    // Both callbacks hold a pointer to the fixture, so it must outlive every load started with
    // them.
    TopicQuizPoolDeps deps()
    {
        TopicQuizPoolDeps deps;
        deps.detail = [this](QString id) -> Task<std::optional<Json>> {
            ++reads;
            if (!details.contains(id)) {
                co_return std::nullopt;
            }
            co_return details.value(id);
        };
        deps.sourcesForTopic = [this](QString) -> Task<TopicScriptureSources> {
            ++sourceCalls;
            co_return TopicScriptureSources(ownSources); // a copy: QCoro moves what it returns
        };
        return deps;
    }
};

// Keeps the order of the entries, so comparing two results compares the order as well as the
// members.
QStringList poolIds(const QList<TopicQuizEntry> &entries)
{
    QStringList ids;
    for (const TopicQuizEntry &entry : entries) {
        ids.append(entry.topic.id);
    }
    return ids;
}

} // namespace

TEST(TopicQuizPool, ABackboneSliceIsTheSeedsAndReadsOnlyItsTopics)
{
    PoolFixture fixture;
    // Grace with 2 proof texts is not quizzable; a corpus verse is among its keys.
    fixture.details[QStringLiteral("grace")]
        = Json{{"scripture", Json::array({poolRow("romans", 3, 24), poolRow("ephesians", 2, 8), poolRow("titus", 2, 11, "citation")})}};
    const TopicQuizPool one = TestSupport::runTask(loadTopicQuizPool(1, fixture.topics, std::nullopt, 10, fixture.deps()));
    // Only the chosen ten are read, not all 45 details.
    EXPECT_EQ(fixture.reads, 10);
    const TopicQuizPool two = TestSupport::runTask(loadTopicQuizPool(1, fixture.topics, std::nullopt, 10, fixture.deps()));
    EXPECT_EQ(poolIds(one.entries), poolIds(two.entries));
    EXPECT_EQ(one.entries.size(), 10);
    EXPECT_FALSE(one.topicName);
    // This holds whether or not the slice contains grace: every other topic has three proof texts,
    // and grace with its two is not quizzable and gives no items.
    EXPECT_EQ(topicQuizItems(one).size(), 3 * one.quizzable.size());
    EXPECT_NE(poolIds(TestSupport::runTask(loadTopicQuizPool(2, fixture.topics, std::nullopt, 10, fixture.deps())).entries),
        poolIds(one.entries));

    // All 45 at once, to reach grace.
    const TopicQuizPool all = TestSupport::runTask(loadTopicQuizPool(1, fixture.topics, std::nullopt, 45, fixture.deps()));
    const auto grace = std::find_if(
        all.entries.begin(), all.entries.end(), [](const TopicQuizEntry &e) { return e.topic.id == QLatin1String("grace"); });
    ASSERT_NE(grace, all.entries.end());
    // Three rows but two proof texts: the citation from Titus counts only as a key.
    EXPECT_EQ(grace->proofTexts.size(), 2);
    EXPECT_TRUE(grace->verseKeys.contains(QStringLiteral("titus|2|11")));
    EXPECT_FALSE(poolIds(all.quizzable).contains(QStringLiteral("grace")));
    EXPECT_EQ(all.quizzable.size(), 44);

    // A topic the user lacks is left out; so is a detail without "scripture".
    fixture.topics.removeIf([](const Topic &t) { return t.id == QLatin1String("prayer"); });
    fixture.details[QStringLiteral("faith")] = Json{{"hymns", Json::array()}};
    const TopicQuizPool fewer = TestSupport::runTask(loadTopicQuizPool(1, fixture.topics, std::nullopt, 45, fixture.deps()));
    // 45 less prayer and faith. Grace is still an entry here, because having too few proof texts
    // only keeps a topic out of the quizzable list.
    EXPECT_EQ(fewer.entries.size(), 43);

    // A row that is not an object fails the pool.
    fixture.details[QStringLiteral("baptism")] = Json{{"scripture", Json::array({Json(3)})}};
    // The error reaches the caller instead of costing just one topic, unlike a detail that has no
    // "scripture".
    EXPECT_ANY_THROW(TestSupport::runTask(loadTopicQuizPool(1, fixture.topics, std::nullopt, 45, fixture.deps())));
}

TEST(TopicQuizPool, AOneTopicPoolHasItsTopicAndSixOthers)
{
    PoolFixture fixture;
    fixture.ownSources.confessional = {};
    // Gives Romans 3:24 and 3:25, one short of a quizzable topic.
    for (int v = 1; v <= 2; ++v) {
        TopicVerseRef ref;
        ref.bookId = QStringLiteral("romans");
        ref.chapter = 3;
        ref.verse = 23 + v;
        fixture.ownSources.confessional.append(ref);
    }
    const TopicQuizPool two = TestSupport::runTask(loadTopicQuizPool(5, fixture.topics, QStringLiteral("grace"), 10, fixture.deps()));
    // The topic itself and six others. The 10 passed in sets the slice of a backbone pool and does
    // not change this number.
    EXPECT_EQ(two.entries.size(), 7);
    EXPECT_EQ(two.entries.first().topic.id, QStringLiteral("grace"));
    EXPECT_FALSE(poolIds(two.entries.mid(1)).contains(QStringLiteral("grace")));
    EXPECT_TRUE(two.quizzable.isEmpty());
    EXPECT_EQ(two.topicName, QStringLiteral("Topic grace"));
    // Only the six others are read as details; the topic's own rows come from the single call to
    // sourcesForTopic.
    EXPECT_EQ(fixture.reads, 6);
    EXPECT_EQ(fixture.sourceCalls, 1);

    TopicVerseRef third;
    third.bookId = QStringLiteral("ephesians");
    third.chapter = 2;
    third.verse = 8;
    fixture.ownSources.confessional.append(third);
    const TopicQuizPool three = TestSupport::runTask(loadTopicQuizPool(5, fixture.topics, QStringLiteral("grace"), 10, fixture.deps()));
    ASSERT_EQ(three.entries.size(), 7);
    // The six others have three proof texts each, yet only the topic asked for is quizzable. The
    // rest are there to supply distractors.
    ASSERT_EQ(three.quizzable.size(), 1);
    EXPECT_EQ(topicQuizItems(three).size(), 3);

    // An unknown topic gives an empty pool without a name. It does not fall back to the backbone.
    const TopicQuizPool none = TestSupport::runTask(loadTopicQuizPool(5, fixture.topics, QStringLiteral("nope"), 10, fixture.deps()));
    EXPECT_TRUE(none.entries.isEmpty());
    EXPECT_FALSE(none.topicName);
}

TEST(TopicQuizPool, TheTeaserIsSharedForTheDayAndTriedAgainAfterAFailure)
{
    PoolFixture fixture;
    DailyTeaserCache cache;
    const QDate day(2026, 12, 27);
    TopicQuizPoolDeps deps = fixture.deps();
    SharedFuture<std::optional<QuizTeaser>> first = loadTopicQuizTeaser(fixture.topics, day, deps, &cache);
    // Requested before the first result is awaited, so the second call has to share the load that
    // the first one began.
    SharedFuture<std::optional<QuizTeaser>> again = loadTopicQuizTeaser(fixture.topics, day, deps, &cache);
    // Wraps the shared future in a task that runTask can drive. The future is a by-value parameter
    // and the lambda captures nothing, so the coroutine does not depend on the temporary lambda.
    const std::optional<QuizTeaser> teaser = TestSupport::runTask(
        [](SharedFuture<std::optional<QuizTeaser>> f) -> Task<std::optional<QuizTeaser>> { co_return co_await f; }(first));
    ASSERT_TRUE(teaser);
    EXPECT_EQ(teaser->kicker, QStringLiteral("TODAY'S PROOF-TEXT"));
    EXPECT_TRUE(teaser->cardId.startsWith(QStringLiteral("topic:")));
    EXPECT_EQ(fixture.reads, 6) << "one pool load of six topics for both calls";
    // Equal states mean one and the same load, not two loads with equal results.
    EXPECT_EQ(first.state(), again.state());
    // A fixed date gives the same card in another cache.
    DailyTeaserCache other;
    const std::optional<QuizTeaser> same
        = TestSupport::runTask([](SharedFuture<std::optional<QuizTeaser>> f) -> Task<std::optional<QuizTeaser>> {
              co_return co_await f;
          }(loadTopicQuizTeaser(fixture.topics, day, deps, &other)));
    EXPECT_EQ(same->cardId, teaser->cardId);
    // The next day loads again.
    TestSupport::runTask([](SharedFuture<std::optional<QuizTeaser>> f) -> Task<> {
        co_await f;
    }(loadTopicQuizTeaser(fixture.topics, day.addDays(1), deps, &cache)));
    // Three loads of six topics: the first day, the same day in the other cache, and the next day
    // in the first cache.
    EXPECT_EQ(fixture.reads, 18);

    // Quizzable entries that make no exercise (no other topics) give no teaser.
    TopicQuizPool lonely;
    // The entry has a proof text and is marked quizzable, so only the lack of other topics stands
    // in the way of an exercise.
    lonely.entries = {TopicQuizEntry{fixture.topics.first(), {TopicVerseRef{QStringLiteral("john"), 3, 16}}, {}}};
    lonely.quizzable = lonely.entries;
    EXPECT_FALSE(buildTopicQuizTeaser(lonely, day));
}

TEST(TopicQuizPool, TheGeneratedBackboneQuizzesItsOwnConfessionalRows)
{
    const QString root = TestSupport::generatedAssetRoot();
    // One detail file stands for the whole generated set.
    if (!QFile::exists(root + QStringLiteral("/assets/topics/detail/justification.json"))) {
        GTEST_SKIP() << "the topic backbone was not generated";
    }
    FileAssetSource assets({root});
    TopicOfflineAssets offline(&assets);
    TopicQuizPoolDeps deps;
    // The callback refers to the local reader, which in turn points to the asset source, so both
    // are declared ahead of it and outlive the loads. The other callback stays unset because no
    // load here names a topic.
    deps.detail = [&offline](QString id) { return offline.detail(std::move(id)); };
    QList<Topic> topics;
    for (const QString &id : topicQuizBackboneIds()) {
        Topic topic;
        topic.id = id;
        topic.name = id;
        topics.append(topic);
    }
    const TopicQuizPool pool = TestSupport::runTask(loadTopicQuizPool(1, topics, std::nullopt, 10, deps));
    // A loose lower bound, since the number depends on the generated data.
    EXPECT_GE(pool.quizzable.size(), 5);
    for (const TopicQuizItem &item : topicQuizItems(pool)) {
        EXPECT_TRUE(item.entry.verseKeys.contains(topicVerseKeyOf(item.verse)));
        EXPECT_TRUE(item.entry.proofTexts.contains(item.verse));
    }
    const std::optional<QuizTeaser> teaser = buildTopicQuizTeaser(
        TestSupport::runTask(loadTopicQuizPool(dailyRotationDayIndex(QDate(2026, 12, 27)), topics, std::nullopt, 6, deps)),
        QDate(2026, 12, 27));
    ASSERT_TRUE(teaser);
    // Takes the second field of the card id: "topic:grace:romans.3.24" gives "grace".
    EXPECT_TRUE(topicQuizBackboneIds().contains(teaser->cardId.section(QLatin1Char(':'), 1, 1)));
    // Every quizzable slug's proof-text questions answer with one of its own rows.
    const TopicQuizPool everything = TestSupport::runTask(loadTopicQuizPool(1, topics, std::nullopt, 45, deps));
    for (const TopicQuizEntry &entry : everything.quizzable) {
        // first() is valid because a quizzable entry has at least three proof texts.
        const TopicVerseRef verse = entry.proofTexts.first();
        // An entry for which no exercise can be built is passed over; the check applies to those
        // that have one.
        if (const std::optional<SentenceExercise> exercise = buildTopicProofTextExercise(entry, verse, everything.othersThan(entry), 7)) {
            EXPECT_EQ(exercise->answer, topicQuizCitation(verse)) << entry.topic.id.toStdString();
        }
    }
}
