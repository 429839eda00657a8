#pragma once

#include "features/lexicon/domain/lexicon_quiz_round.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ReviewStore;

// What a lexicon quiz is made of. Left empty: loadLexiconQuizPool, the process's review
// store, LexiconQuizExercises, a random seed, "kjv" and the local date. The quiz screen
// hands in the app's review store and the reader's translation.
struct LexiconQuizSessionDeps
{
    std::function<QCoro::Task<LexiconQuizPool>(std::optional<QString> setId)> loadPool;
    ReviewStore *review = nullptr;
    // The exercise of a word; a throw counts as none.
    std::function<QCoro::Task<std::optional<SentenceExercise>>(LexemeChip chip, LexiconQuizPool pool, int seed, QString translationId)>
        buildExercise;
    // A round's seed, from 0 to 2^30 - 1.
    std::function<int()> nextSeed;
    // The reader's main translation, read once.
    std::function<QString()> translationId;
    // The day the cards' own seeds are of.
    std::function<QDate()> today;
};

// One open lexicon quiz: the pool of words as review cards of the deck "lexicon", the
// round being asked, and the answers so far. It notifies once per change the page shows;
// work that completes after it is gone changes nothing (the review store keeps a grade).
class LexiconQuizSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSeedLimit = 1 << 30;
    static inline const QString kDailyTitle = QStringLiteral("Today's Greek and Hebrew words");

    explicit LexiconQuizSession(std::optional<QString> setId, LexiconQuizSessionDeps deps = {}, QObject *parent = nullptr);

    // Builds the pool, the cards and the title, then the first round.
    QCoro::Task<> load();
    // Chooses and prepares a round from the cards due now; "Another round".
    QCoro::Task<> startRound();
    // Grades the card; the next question shows once the store has stored it.
    QCoro::Task<> grade(ReviewCard card, bool correct);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    const QString &title() const { return m_title; }
    const QList<ReviewCard> &cards() const { return m_cards; }
    const QList<ReviewCard> &round() const { return m_round; }
    // The prepared exercise of a round card; none lets the question view build one.
    std::optional<SentenceExercise> exerciseOf(const QString &cardId) const { return m_exercises.value(cardId); }
    int answered() const { return m_answered; }
    int correct() const { return m_correct; }
    int seed() const { return m_seed; }
    // The card on screen now; none while loading, after a failure, for an empty round or
    // once the round is answered.
    std::optional<ReviewCard> currentCard() const;
    // "lexicon:G26#1234": a new question view for every question of every round.
    static QString questionKey(const QString &cardId, int seed) { return cardId + QLatin1Char('#') + QString::number(seed); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<std::optional<SentenceExercise>> exerciseFor(ReviewCard card);

    std::optional<QString> m_setId;
    LexiconQuizSessionDeps m_deps;
    LexiconQuizPool m_pool;
    QHash<QString, LexemeChip> m_chipsByCard;
    QList<ReviewCard> m_cards;
    QList<ReviewCard> m_round;
    QHash<QString, std::optional<SentenceExercise>> m_exercises;
    int m_answered = 0;
    int m_correct = 0;
    int m_seed = 0;
    bool m_loading = true;
    bool m_failed = false;
    QString m_title;
    std::optional<QString> m_translationId;
};
