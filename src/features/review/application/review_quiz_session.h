#pragma once

#include "features/review/application/review_card.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QPointer>

#include <exception>
#include <optional>

class ReviewStore;

// What every open review quiz keeps and shows: its cards, the round being asked, how far
// the round has come, the title and the load state. A grade is stored in the review store
// before the next question shows; a grade for a round that is no longer shown, or that
// ends after the quiz is gone, only stays in the store. It notifies once per change the
// page shows.
class ReviewQuizSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSeedLimit = 1 << 30;

    // Grades the card of the current question, then moves on to the next one.
    Task<> grade(ReviewCard card, bool correct);

    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    const QString &title() const { return m_title; }
    const QList<ReviewCard> &cards() const { return m_cards; }
    const QList<ReviewCard> &round() const { return m_round; }
    // How many questions of the round have been answered (the index of the one on screen).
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

protected:
    explicit ReviewQuizSession(QObject *parent = nullptr);

    // The store grades go to; set by the subclass before the first grade.
    void setReviewStore(ReviewStore *review) { m_review = review; }
    ReviewStore *reviewStore() const { return m_review; }
    // Awaits `loading`; a throw is logged under `tag` and ends the load in `failed()`.
    // Answers what it loaded, or none once it failed or when the session was deleted
    // meanwhile (then the caller touches nothing).
    template<typename T>
    Task<std::optional<T>> loadOrFail(QString tag, Task<T> loading);
    // A new round of `cards` under `seed`, not yet answered; grades still on their way for
    // the earlier round move nothing. The subclass says when it has loaded.
    void beginRound(QList<ReviewCard> cards, int seed);

    QList<ReviewCard> m_cards;
    bool m_loading = true;
    QString m_title;

private:
    static void logLoadFailure(const QString &tag, const std::exception &error);
    void failLoad();

    ReviewStore *m_review = nullptr;
    QList<ReviewCard> m_round;
    int m_answered = 0;
    int m_correct = 0;
    int m_seed = 0;
    // Counts the rounds started, so that a late grade knows its round is gone.
    int m_rounds = 0;
    bool m_failed = false;
};

template<typename T>
Task<std::optional<T>> ReviewQuizSession::loadOrFail(QString tag, Task<T> loading)
{
    QPointer<ReviewQuizSession> self(this);
    std::optional<T> loaded;
    bool failedNow = false;
    try {
        loaded = co_await loading;
    } catch (const std::exception &error) {
        logLoadFailure(tag, error);
        failedNow = true;
    }
    if (!self) {
        co_return std::nullopt;
    }
    if (failedNow) {
        failLoad();
    }
    co_return loaded;
}
