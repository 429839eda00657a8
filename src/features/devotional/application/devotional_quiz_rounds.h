#pragma once

#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"
#include "features/topics/application/topic_quiz_engine.h"
#include "features/topics/domain/topic_quiz_records.h"
#include "models/study_records.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class LexiconFinderIndex;
class ReviewStore;

// The three-card quizzes that close the devotional's lexicon and topic steps: cards drawn
// from the day's verse or chapter first, cards already due for review filling the rest.
// Every draw is seeded with the day, so a round is the same all day and on every machine.

namespace DevotionalQuizRounds {
constexpr int kCards = 3;
} // namespace DevotionalQuizRounds

struct DevotionalLexiconQuizRound
{
    // In the order shown.
    QList<ReviewCard> cards;
    // Card id → its exercise; none where none could be built.
    QHash<QString, std::optional<SentenceExercise>> exercises;
};

struct DevotionalTopicQuizRound
{
    QList<ReviewCard> cards;
    // Card id → its question.
    QHash<QString, TopicQuizQuestion> questions;
};

// Where the rounds read. Left empty, the process's own: the day's lexicon quiz pool, the
// word-study alignment, the lemma index's lexeme copy and lexicons, the lexicon quiz's
// exercises, the topic quiz pool and ReviewStore::instance().
struct DevotionalQuizRoundDeps
{
    std::function<Task<LexiconQuizPool>()> loadLexiconPool;
    std::function<Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)> alignVerseTokens;
    // What verse words are resolved against beside the pool's lemma index.
    LexemeChipSources chipSources;
    std::function<Task<std::optional<SentenceExercise>>(
        LexemeChip chip, std::shared_ptr<const LexiconFinderIndex> finder, LexiconQuizPool pool, int seed, QString translationId)>
        buildExercise;
    std::function<Task<TopicQuizPool>(std::int64_t seed, QList<Topic> topics)> loadTopicPool;
    ReviewStore *review = nullptr;
};

// "1 John 3:16": the book id's parts capitalised (but "of") and joined with spaces, then the
// chapter and verse; "today's verse" when any of the three is missing.
QString verseCitation(const std::optional<QString> &bookId, std::optional<int> chapter, std::optional<int> verse);

// The round's lexicon cards: up to three of the verse cards in the seed's order, then, for
// as many as are missing, `pickLexiconQuizRound` of the other review cards (due first).
QList<ReviewCard> pickDevotionalLexiconCards(std::uint64_t seed, const std::function<bool(const ReviewCard &)> &isDue,
    const QList<ReviewCard> &reviewCards, const QList<ReviewCard> &verseCards);

// The quizzable words of one verse, in the alignment's word order (its keys sorted): each
// Strong's id once, function words and ids that do not resolve or have no quiz meaning left
// out, polished with the pool's finder. A failed alignment gives none.
Task<QList<LexemeChip>> verseQuizChips(
    LexiconQuizPool pool, QString bookId, int chapter, QString translationId, int verse, DevotionalQuizRoundDeps deps = {});

// The lexicon round of a step link's verse (no verse cards when a part is missing); `seed`
// is the day ordinal.
Task<DevotionalLexiconQuizRound> buildDevotionalLexiconQuizRound(std::optional<QString> bookId, std::optional<int> chapter,
    std::int64_t seed, QString translationId, std::optional<int> verse, DevotionalQuizRoundDeps deps = {});

// The topic round of a step link's chapter: the confessions' proof texts in it first, in the
// seed's order, then review picks; `seed` is the day ordinal.
Task<DevotionalTopicQuizRound> buildDevotionalTopicQuizRound(std::int64_t seed, std::optional<QString> bookId,
    std::optional<int> chapter, QList<Topic> topics, TopicVerseFetch resolver, DevotionalQuizRoundDeps deps = {});
