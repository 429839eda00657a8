#include "features/review/application/review_quiz_session.h"

#include "features/review/application/review_store.h"
#include "utils/log.h"

#include <QPointer>

ReviewQuizSession::ReviewQuizSession(QObject *parent)
    : QObject(parent)
{ }

Task<> ReviewQuizSession::grade(ReviewCard card, bool correct)
{
    QPointer<ReviewQuizSession> self(this);
    // The store outlives the page, so a grade completes even when the page has closed.
    ReviewStore *review = m_review;
    const int round = m_rounds;
    co_await review->grade(card.id, correct);
    if (!self || round != m_rounds) {
        co_return;
    }
    const std::optional<ReviewCard> current = currentCard();
    if (!current || current->id != card.id) {
        co_return;
    }
    m_correct += correct ? 1 : 0;
    m_answered += 1;
    Q_EMIT changed();
}

std::optional<ReviewCard> ReviewQuizSession::currentCard() const
{
    if (m_loading || m_failed || m_answered >= m_round.size()) {
        return std::nullopt;
    }
    return m_round.at(m_answered);
}

void ReviewQuizSession::logLoadFailure(const QString &tag, const std::exception &error)
{
    debugPrint(QStringLiteral("%1: the quiz could not load: %2").arg(tag, QString::fromUtf8(error.what())));
}

void ReviewQuizSession::failLoad()
{
    m_loading = false;
    m_failed = true;
    Q_EMIT changed();
}

void ReviewQuizSession::beginRound(QList<ReviewCard> cards, int seed)
{
    m_round = std::move(cards);
    m_seed = seed;
    m_rounds += 1;
    m_answered = 0;
    m_correct = 0;
}
