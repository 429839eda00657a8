#pragma once

#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "features/review/application/review_quiz_session.h"
#include "features/review/application/sentence_exercise.h"
#include "utils/task.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

class ReviewStore;

// What a lexicon quiz is made of. Left empty: loadLexiconQuizPool, the process's review
// store, LexiconQuizExercises, a random seed, "kjv" and the local date. The quiz screen
// hands in the app's review store and the reader's translation.
struct LexiconQuizSessionDeps
{
    std::function<Task<LexiconQuizPool>(std::optional<QString> setId)> loadPool;
    ReviewStore *review = nullptr;
    // The exercise of a word; a throw counts as none.
    std::function<Task<std::optional<SentenceExercise>>(LexemeChip chip, LexiconQuizPool pool, int seed, QString translationId)>
        buildExercise;
    // A round's seed, from 0 to 2^30 - 1.
    std::function<int()> nextSeed;
    // The reader's main translation, read once.
    std::function<QString()> translationId;
    // The day the cards' own seeds are of.
    std::function<QDate()> today;
};

// One open lexicon quiz: the pool of words as review cards of the deck "lexicon", the
// round being asked, and the answers so far. Work that completes after it is gone changes
// nothing (the review store keeps a grade).
class LexiconQuizSession : public ReviewQuizSession
{
    Q_OBJECT

public:
    static inline const QString kDailyTitle = QStringLiteral("Today's Greek and Hebrew words");

    explicit LexiconQuizSession(std::optional<QString> setId, LexiconQuizSessionDeps deps = {}, QObject *parent = nullptr);

    // Builds the pool, the cards and the title, then the first round.
    Task<> load();
    // Chooses and prepares a round from the cards due now; "Another round".
    Task<> startRound();

    // The prepared exercise of a round card; none lets the question view build one.
    std::optional<SentenceExercise> exerciseOf(const QString &cardId) const { return m_exercises.value(cardId); }

private:
    Task<std::optional<SentenceExercise>> exerciseFor(ReviewCard card);

    std::optional<QString> m_setId;
    LexiconQuizSessionDeps m_deps;
    LexiconQuizPool m_pool;
    QHash<QString, LexemeChip> m_chipsByCard;
    QHash<QString, std::optional<SentenceExercise>> m_exercises;
    std::optional<QString> m_translationId;
};
