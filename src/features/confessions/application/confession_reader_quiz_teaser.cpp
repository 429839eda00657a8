/*
 * Keeps one built teaser and rebuilds it only when the document or the local day differs, and
 * turns a teaser's cards into counts by asking the review store for their states.
 */
#include "features/confessions/application/confession_reader_quiz_teaser.h"

#include "features/review/application/review_store.h"

QString ConfessionReaderQuizTeaserCache::dayKey(const QDate &localDate)
{
    return QStringLiteral("%1-%2-%3").arg(localDate.year()).arg(localDate.month()).arg(localDate.day());
}

const std::optional<ConfessionQuizTeaser> &ConfessionReaderQuizTeaserCache::teaserFor(
    const ConfessionDocument &document, const QDateTime &now)
{
    const QString day = dayKey(now.toLocalTime().date());
    // The test asks m_document rather than m_teaser, so a build that answered no teaser is held
    // for the day too instead of being tried on each call.
    if (!m_document || day != m_dayKey || !(*m_document == document)) {
        m_teaser = buildConfessionReaderQuizTeaser(document, now);
        m_document = document;
        m_dayKey = day;
        m_builds += 1;
    }
    return m_teaser;
}

QuizProgress confessionQuizProgress(const ReviewStore &review, const std::optional<ConfessionQuizTeaser> &teaser, const QDateTime &now)
{
    if (!teaser) {
        return {};
    }
    QList<std::optional<LeitnerState>> states;
    states.reserve(teaser->cards.size());
    for (const ReviewCard &card : teaser->cards) {
        states.append(review.stateOf(card.id));
    }
    return quizProgress(states, now);
}
