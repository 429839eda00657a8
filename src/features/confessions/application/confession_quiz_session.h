#pragma once

#include "features/review/application/review_card.h"
#include "models/confession_document.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class ReviewStore;

// Where a confession quiz gets its documents, review memory and seeds. Left empty: the
// process's confession library and review store and a random seed.
struct ConfessionQuizSessionDeps
{
    std::function<QCoro::Task<ConfessionDocument>(QString documentId)> loadDocument = {};
    std::function<QCoro::Task<QList<ConfessionDocument>>()> loadCatalog = {};
    ReviewStore *review = nullptr;
    // A round's seed, from 0 to 2^30 - 1.
    std::function<int()> nextSeed = {};
};

// One open confession quiz: the complete-the-sentence cards of one document (or of every
// document), the round of eight being asked, and the answers so far. Each answer is graded
// in the review store before the next card shows. It notifies once per change the page
// shows; work that completes after it is gone changes nothing (the store keeps a grade).
class ConfessionQuizSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSeedLimit = 1 << 30;
    static constexpr int kRoundLength = 8;
    static inline const QString kAnyDocumentTitle = QStringLiteral("Any creed, confession, or catechism");

    // `documentId` quizzes on that document; none on every document of the library.
    explicit ConfessionQuizSession(std::optional<QString> documentId, ConfessionQuizSessionDeps deps = {}, QObject *parent = nullptr);

    // Loads the documents, makes sure the review store has read its states, builds the
    // cards and the title, then starts the first round. A failed load ends in `failed()`.
    QCoro::Task<> load();
    // A fresh seed and a new round from the cards due now (cards never graded are due);
    // "Another round".
    void startRound();
    // Grades the card of the current question; the next question shows once the store has
    // stored the grade. A grade for a round that is no longer shown only stays in the store.
    QCoro::Task<> grade(ReviewCard card, bool correct);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    const QString &title() const { return m_title; }
    const QList<ReviewCard> &cards() const { return m_cards; }
    const QList<ReviewCard> &round() const { return m_round; }
    // The index of the question on screen (the number answered so far).
    int index() const { return m_index; }
    int correct() const { return m_correct; }
    int seed() const { return m_seed; }
    // Every question of the round has been answered.
    bool roundDone() const { return !m_loading && !m_failed && !m_round.isEmpty() && m_index >= m_round.size(); }
    // The card on screen now; none while loading, after a failure, for an empty round or
    // once the round is answered.
    std::optional<ReviewCard> currentCard() const;
    // "catechism:wsc:q1#1234": a new question view for every question of every round.
    static QString questionKey(const QString &cardId, int seed) { return cardId + QLatin1Char('#') + QString::number(seed); }

Q_SIGNALS:
    void changed();

private:
    std::optional<QString> m_documentId;
    ConfessionQuizSessionDeps m_deps;
    QList<ReviewCard> m_cards;
    QList<ReviewCard> m_round;
    int m_index = 0;
    int m_correct = 0;
    int m_seed = 0;
    // Counts the rounds started, so that a late grade knows its round is gone.
    int m_rounds = 0;
    bool m_loading = true;
    bool m_failed = false;
    QString m_title;
};
