#pragma once

#include "features/review/application/review_card.h"
#include "features/topics/domain/topic_quiz_records.h"

#include "features/review/application/quiz_teaser.h"
#include "services/topics/topic_scripture_queries.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class DailyTeaserCache;

// The topic quiz's pool (the backbone doctrines with their confessional proof texts, or one
// topic with six others as distractors), its review cards, and today's proof-text teaser.

// The 45 backbone topic ids, in their fixed order.
const QStringList &topicQuizBackboneIds();

// Where a pool reads: a topic's built-in detail, and one topic's sources (the backend
// first, the built-in rows otherwise). Left out: the app's.
struct TopicQuizPoolDeps
{
    std::function<Task<std::optional<Json>>(QString topicId)> detail;
    std::function<Task<TopicScriptureSources>(QString topicId)> sourcesForTopic;
};

// Without `topicId`: `topicCount` backbone topics of the seed's slice, those with at least
// 3 proof texts quizzable. With one: that topic (the empty pool when the user lacks it) and
// six other backbone topics as distractors, named after it. A malformed detail row fails it.
Task<TopicQuizPool> loadTopicQuizPool(std::int64_t seed, QList<Topic> topics, std::optional<QString> topicId = std::nullopt,
    int topicCount = 10, TopicQuizPoolDeps deps = {});

// Today's teaser from a pool's quizzable entries: a doctrine question about one proof text,
// "TODAY'S PROOF-TEXT"; none when no entry makes one.
std::optional<QuizTeaser> buildTopicQuizTeaser(const TopicQuizPool &pool, const QDate &localDate);

// The day's teaser of the topics screen, shared by every caller all day (`cache` is the
// topic teaser's own; the app's when none); a failed day is tried again.
SharedFuture<std::optional<QuizTeaser>> loadTopicQuizTeaser(
    QList<Topic> topics, const QDate &localDate, TopicQuizPoolDeps deps = {}, DailyTeaserCache *cache = nullptr);

// The topic quiz's review cards: one per quizzable entry and proof text.

// "topic:<topic id>".
QString topicQuizDeckId(const QString &topicId);
// "topic:<topic id>:<book>.<chapter>.<verse>".
QString topicQuizCardId(const QString &topicId, const TopicVerseRef &verse);
// The card of a topic's proof text: "Romans 3:24 is cited by the Reformed confessions for
// Grace.", its citation as the extra, the reader link, "Confessional proof-text".
ReviewCard topicQuizCard(const Topic &topic, const TopicVerseRef &verse);
// Every proof text of every quizzable entry, in order, with its card.
QList<TopicQuizItem> topicQuizItems(const TopicQuizPool &pool);
