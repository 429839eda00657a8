/*
 * Wraps the shared teaser card and decides whether new data can go into the present card or needs
 * a fresh one. The content is derived from the teaser and the compact flag alone, so a change of
 * counts never forces a rebuild.
 */
#include "features/confessions/presentation/widgets/confessions_quiz_card.h"

#include "features/review/presentation/widgets/quiz_teaser_card.h"

#include <QVBoxLayout>

// m_content reads m_spec, so m_spec has to stay declared before it in the class.
ConfessionsQuizCard::ConfessionsQuizCard(ConfessionsQuizCardSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_content(ConfessionsQuizCardContent::of(m_spec.teaser, m_spec.compact))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ConfessionsQuizCard"));
    m_column->setContentsMargins(0, 0, 0, 0);
    build();
}

void ConfessionsQuizCard::build()
{
    QuizTeaserCardSpec card;
    card.title = m_content.title;
    card.subtitle = m_content.subtitle;
    card.onStart = [this] {
        if (m_spec.onOpenQuiz) {
            const auto open = m_spec.onOpenQuiz;
            open();
        }
    };
    card.teaser = m_content.teaser;
    card.questionCount = m_content.roundLength;
    card.detail = m_content.countLine;
    card.dueCount = m_spec.dueCount;
    card.learnedCount = m_spec.learnedCount;
    card.compact = m_spec.compact;
    card.ticker = m_spec.ticker;
    // The old card disappears at once but is freed only from the event loop, so a rebuild started
    // from inside one of its own handlers does not delete running code.
    if (m_card) {
        m_column->removeWidget(m_card);
        m_card->hide();
        m_card->deleteLater();
    }
    m_card = new QuizTeaserCard(std::move(card), this);
    m_column->addWidget(m_card);
}

void ConfessionsQuizCard::set(const std::optional<ConfessionQuizTeaser> &teaser, int dueCount, int learnedCount)
{
    m_spec.teaser = teaser;
    m_spec.dueCount = dueCount;
    m_spec.learnedCount = learnedCount;
    ConfessionsQuizCardContent content = ConfessionsQuizCardContent::of(teaser, m_spec.compact);
    // Equal content keeps the card, and with it the state the reader has built up in it.
    if (content == m_content) {
        m_card->setCounts(dueCount, learnedCount);
        return;
    }
    m_content = std::move(content);
    build();
}
