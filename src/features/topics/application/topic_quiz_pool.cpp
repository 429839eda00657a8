/*
 * Loads the topics a quiz can ask about and turns them into review cards and a daily teaser.
 * loadTopicQuizPool fills two lists: the loaded entries, which can serve as wrong options, and the
 * quizzable ones, from which topicQuizItems makes cards and buildTopicQuizTeaser its question.
 * Reads go through TopicQuizPoolDeps, with the app's sources filled in where a function is left
 * empty. The teaser cache is the state kept here between calls, used when the caller brings none.
 */
#include "features/topics/application/topic_quiz_pool.h"

#include "data/default_topics.h"
#include "features/lexicon/application/lexicon_daily_teaser.h"
#include "features/topics/application/topic_quiz_engine.h"
#include "services/daily/daily_content_service.h"
#include "services/daily/daily_rotation.h"
#include "services/topics/topic_data.h"
#include "utils/seeded_random.h"

#include <QHash>

namespace {

constexpr int kTopicQuizOtherTopics = 6;
constexpr int kTopicQuizMinProofTexts = 3;

TopicQuizPoolDeps topicQuizAppDeps(TopicQuizPoolDeps deps)
{
    if (!deps.detail) {
        deps.detail = [](QString topicId) { return TopicOfflineAssets::instance().detail(std::move(topicId)); };
    }
    if (!deps.sourcesForTopic) {
        // The query object is a local of this coroutine, so it lives until the awaited read ends,
        // and the lambda captures nothing that could go out of scope meanwhile.
        deps.sourcesForTopic = [](QString topicId) -> Task<TopicScriptureSources> {
            const TopicScriptureQueries queries;
            co_return co_await queries.scriptureSourcesForTopic(std::move(topicId));
        };
    }
    return deps;
}

Task<std::optional<TopicQuizEntry>> topicQuizBuiltInEntry(Topic topic, TopicQuizPoolDeps deps)
{
    const std::optional<Json> detail = co_await deps.detail(topic.id);
    // A topic without usable detail is dropped from the pool and the load goes on with the others.
    if (!detail || !detail->is_object() || !detail->contains("scripture") || !(*detail)["scripture"].is_array()) {
        co_return std::nullopt;
    }
    QList<Json> rows;
    for (const Json &row : (*detail)["scripture"]) {
        rows.append(row);
    }
    co_return TopicQuizEntry::fromSources(topic, parseTopicScriptureRows(rows));
}

// The entries of the ids the user has, read together, in the ids' order.
Task<QList<TopicQuizEntry>> topicQuizBuiltInEntries(QStringList ids, QHash<QString, Topic> topics, TopicQuizPoolDeps deps)
{
    QList<SharedFuture<std::optional<TopicQuizEntry>>> loads;
    for (const QString &id : ids) {
        if (topics.contains(id)) {
            loads.append(share(topicQuizBuiltInEntry(topics.value(id), deps)));
        }
    }
    QList<TopicQuizEntry> entries;
    // Awaited in list order, so the result does not depend on which read ends first. An id the
    // user lacks, or a topic without detail, just makes the list shorter.
    for (const SharedFuture<std::optional<TopicQuizEntry>> &load : loads) {
        if (std::optional<TopicQuizEntry> entry = co_await load) {
            entries.append(*entry);
        }
    }
    co_return entries;
}

DailyTeaserCache &topicQuizTeaserCache()
{
    static DailyTeaserCache cache;
    return cache;
}

} // namespace

const QStringList &topicQuizBackboneIds()
{
    // The same list the asset generator reads the backbone's proof texts for.
    return topicQuizSlugs();
}

Task<TopicQuizPool> loadTopicQuizPool(
    std::int64_t seed, QList<Topic> topics, std::optional<QString> topicId, int topicCount, TopicQuizPoolDeps deps)
{
    deps = topicQuizAppDeps(std::move(deps));
    QHash<QString, Topic> byId;
    for (const Topic &topic : topics) {
        byId.insert(topic.id, topic);
    }
    // One generator for the whole load: its draws are the slice's alone.
    SeededRandom random{std::uint64_t(seed)};
    TopicQuizPool pool;
    if (!topicId) {
        QStringList slice = topicQuizBackboneIds();
        seededShuffle(slice, random);
        // mid() takes a negative length as "to the end", so the clamp keeps a count of -1 from
        // loading the whole backbone. The slice is cut before unknown ids are dropped: of 10 ids
        // the user has 7 of, at most 7 entries come back, with no replacements.
        const QList<TopicQuizEntry> entries = co_await topicQuizBuiltInEntries(slice.mid(0, std::max(0, topicCount)), byId, deps);
        // Entries with too few proof texts stay in this list as wrong options, though they make no
        // cards.
        pool.entries = entries;
        for (const TopicQuizEntry &entry : entries) {
            if (entry.proofTexts.size() >= kTopicQuizMinProofTexts) {
                pool.quizzable.append(entry);
            }
        }
        co_return pool;
    }
    if (!byId.contains(*topicId)) {
        co_return TopicQuizPool::empty();
    }
    const Topic topic = byId.value(*topicId);
    const TopicQuizEntry own = TopicQuizEntry::fromSources(topic, co_await deps.sourcesForTopic(*topicId));
    QStringList slice;
    // The topic itself is left out, since it would otherwise stand in the pool twice.
    for (const QString &id : topicQuizBackboneIds()) {
        if (id != *topicId) {
            slice.append(id);
        }
    }
    seededShuffle(slice, random);
    const QList<TopicQuizEntry> others = co_await topicQuizBuiltInEntries(slice.mid(0, kTopicQuizOtherTopics), byId, deps);
    pool.entries = QList<TopicQuizEntry>{own} + others;
    if (own.proofTexts.size() >= kTopicQuizMinProofTexts) {
        pool.quizzable = {own};
    }
    pool.topicName = topic.name;
    co_return pool;
}

std::optional<QuizTeaser> buildTopicQuizTeaser(const TopicQuizPool &pool, const QDate &localDate)
{
    // Passed on to topicQuizSeed below, so that the question follows localDate and not the clock.
    const qint64 ordinal = DailyContentService::dayOrdinal(localDate);
    return pickDailyTeaser<TopicQuizEntry>(
        pool.quizzable, localDate, [&pool, ordinal](const TopicQuizEntry &entry, qint64 day) -> std::optional<QuizTeaser> {
            // An empty list has no position for shuffledIndexForStep to pick.
            if (entry.proofTexts.isEmpty()) {
                return std::nullopt;
            }
            const TopicVerseRef verse = entry.proofTexts.at(qsizetype(shuffledIndexForStep(day, 7, entry.proofTexts.size())));
            const ReviewCard card = topicQuizCard(entry.topic, verse);
            const std::optional<SentenceExercise> exercise
                = buildTopicDoctrineExercise(entry, verse, pool.othersThan(entry), topicQuizSeed(card.id, ordinal));
            if (!exercise) {
                return std::nullopt;
            }
            return QuizTeaser{card.id, *exercise, QStringLiteral("TODAY'S PROOF-TEXT")};
        });
}

SharedFuture<std::optional<QuizTeaser>> loadTopicQuizTeaser(
    QList<Topic> topics, const QDate &localDate, TopicQuizPoolDeps deps, DailyTeaserCache *cache)
{
    DailyTeaserCache &daily = cache ? *cache : topicQuizTeaserCache();
    return daily.get(localDate, [topics, localDate, deps]() -> Task<std::optional<QuizTeaser>> {
        // The seed is the day's index, so a load repeated for the same date takes the same slice
        // of six backbone topics.
        const TopicQuizPool pool = co_await loadTopicQuizPool(dailyRotationDayIndex(localDate), topics, std::nullopt, 6, deps);
        co_return buildTopicQuizTeaser(pool, localDate);
    });
}

QString topicQuizDeckId(const QString &topicId)
{
    return QStringLiteral("topic:") + topicId;
}

// The id is both the key under which the review store is given grades and the text hashed into the
// question's seed. Changing its form would part cards from grades recorded under the old ids.
QString topicQuizCardId(const QString &topicId, const TopicVerseRef &verse)
{
    return topicQuizDeckId(topicId) + QLatin1Char(':') + verse.bookId + QLatin1Char('.') + QString::number(verse.chapter) + QLatin1Char('.')
        + QString::number(verse.verse);
}

ReviewCard topicQuizCard(const Topic &topic, const TopicVerseRef &verse)
{
    ReviewCard card;
    card.id = topicQuizCardId(topic.id, verse);
    card.deck = topicQuizDeckId(topic.id);
    card.title = topic.name;
    const QString citation = topicQuizCitation(verse);
    // buildTopicDoctrineExercise forms this same sentence from its before, answer and after parts,
    // so the two wordings have to be changed together to stay alike.
    card.text = citation + QStringLiteral(" is cited by the Reformed confessions for ") + topic.name + QLatin1Char('.');
    card.extra = citation;
    card.link = QStringLiteral("/bible?book=") + verse.bookId + QStringLiteral("&chapter=") + QString::number(verse.chapter)
        + QStringLiteral("&verse=") + QString::number(verse.verse);
    card.source = QStringLiteral("Confessional proof-text");
    return card;
}

QList<TopicQuizItem> topicQuizItems(const TopicQuizPool &pool)
{
    QList<TopicQuizItem> items;
    for (const TopicQuizEntry &entry : pool.quizzable) {
        for (const TopicVerseRef &verse : entry.proofTexts) {
            items.append(TopicQuizItem{topicQuizCard(entry.topic, verse), entry, verse});
        }
    }
    return items;
}
