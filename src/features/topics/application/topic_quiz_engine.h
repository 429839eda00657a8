#pragma once

#include "features/review/application/quiz_verse_ref.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "features/topics/domain/topic_quiz_records.h"
#include "models/topic_verse_ref.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The topic quiz: which passages the Reformed confessions cite for which doctrine. Plain
// logic over the data handed in; every shuffle draws from one SeededRandom per operation,
// made from the operation's seed, so the same seed asks the same question everywhere.

enum class TopicQuizKind { proofText, doctrine, verse };

// The card heading a question, and its exercise (none: the view cuts one from the card).
struct TopicQuizQuestion
{
    ReviewCard card;
    std::optional<SentenceExercise> exercise;
};

// The text of a verse; "" when missing. It may fail.
using TopicVerseFetch = std::function<Task<QString>(TopicVerseRef verse)>;

// "1 John 4:8": the book label, chapter and verse.
QString topicQuizCitation(const TopicVerseRef &verse);
QuizVerseRef topicQuizVerse(const TopicVerseRef &verse);
// Lower-cased, only a–z and 0–9 kept.
QString foldTopicName(const QString &name);
// The description's first clause, at most about 90 characters; "" without one.
QString topicQuizGist(const std::optional<QString> &description);
// "cited by 3 confessions for Baptism"; "" below one confession.
QString topicProofTextNote(const TopicQuizEntry &entry, const TopicVerseRef &verse);
// The card's id, deck, answer and link under another prompt, source and extra.
ReviewCard topicQuizPromptCard(
    const ReviewCard &card, const QString &prompt, const QString &source, const std::optional<QString> &extra = std::nullopt);
// The low 31 bits of the FNV-1a hash of "<text>#<day>" (UTF-8); the day is today's ordinal
// when none is given.
std::int64_t topicQuizSeed(const QString &text, std::optional<qint64> day = std::nullopt);

// "Which doctrine is this passage cited for?": the topic's name among three others that do
// not cite the verse and do not fold to (or into) it; none without three.
std::optional<SentenceExercise> buildTopicDoctrineExercise(
    const TopicQuizEntry &entry, const TopicVerseRef &verse, const QList<TopicQuizEntry> &others, std::int64_t seed);
// "Which passage do the confessions cite for this doctrine?": the verse's citation among
// three of other topics' proof texts, from other books first; none without three.
std::optional<SentenceExercise> buildTopicProofTextExercise(
    const TopicQuizEntry &entry, const TopicVerseRef &verse, const QList<TopicQuizEntry> &others, std::int64_t seed);
// A word of the verse's own text blanked; none when the fetch fails or gives no text.
Task<std::optional<SentenceExercise>> buildTopicVerseExercise(TopicQuizItem item, TopicVerseFetch fetch, std::int64_t seed);

// The kinds in the seed's order, the first that makes an exercise; else the item's card
// with none.
Task<TopicQuizQuestion> buildTopicQuizQuestion(TopicQuizItem item, TopicQuizPool pool, std::int64_t seed, TopicVerseFetch fetch);

// Up to `count` cards, one per topic in turn (topics in the seed's order), due cards first
// within a topic.
QList<ReviewCard> pickTopicQuizRound(
    const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue, std::int64_t seed, int count = 8);
