#pragma once

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/confessions/application/confessions_quiz_card_content.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QuizTeaserCard;
class TickerProvider;

struct ConfessionsQuizCardSpec
{
    std::function<void()> onOpenQuiz = {};
    std::optional<ConfessionQuizTeaser> teaser = std::nullopt;
    int dueCount = 0;
    int learnedCount = 0;
    // The reader's one-row form.
    bool compact = false;
    TickerProvider *ticker = nullptr;
};

// "Test your knowledge": the shared teaser card over the day's confession sentence, its
// round length (8 without a teaser), the number of documents behind it and the due and
// learned counts of its cards. A tap anywhere but on an option opens the quiz.
class ConfessionsQuizCard : public QWidget
{
    Q_OBJECT

public:
    explicit ConfessionsQuizCard(ConfessionsQuizCardSpec spec, QWidget *parent = nullptr);

    // A new teaser or new counts: the card keeps its picked word while the teaser stays.
    void set(const std::optional<ConfessionQuizTeaser> &teaser, int dueCount, int learnedCount);

    const ConfessionsQuizCardContent &content() const { return m_content; }
    QuizTeaserCard *teaserCard() const { return m_card; }

private:
    void build();

    ConfessionsQuizCardSpec m_spec;
    ConfessionsQuizCardContent m_content;
    QVBoxLayout *m_column;
    QuizTeaserCard *m_card = nullptr;
};
