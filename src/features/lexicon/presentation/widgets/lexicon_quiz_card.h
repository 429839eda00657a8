#pragma once

#include "features/review/application/quiz_teaser.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AnimatedHeightBox;
class AppRouter;
class Clock;
class LexiconSectionLabel;
class QuizTeaserCard;
class ReviewStore;
class TickerProvider;

struct LexiconQuizCardDeps
{
    // Default: AppStores::review().
    ReviewStore *review = nullptr;
    // Default: the lexicon's teaser of today.
    std::function<Task<std::optional<QuizTeaser>>()> loadTeaser;
    // Where "/lexicon/quiz" is pushed; nothing happens without one.
    AppRouter *router = nullptr;
    // Default: the wall clock.
    const Clock *clock = nullptr;
    TickerProvider *ticker = nullptr;
};

// The lexicon landing page's invitation into the quiz: "Test your knowledge" over the
// teaser card with the deck's due and learned counts (following every grade) and today's
// teaser once it has loaded. The card is as tall as its content at its width (the subtitle
// and the option chips wrap on a narrow window) and grows to a new height over 250 ms,
// anchored at the top.
class LexiconQuizCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kGrowMs = 250;

    explicit LexiconQuizCard(LexiconQuizCardDeps deps = {}, QWidget *parent = nullptr);

    LexiconSectionLabel *label() const { return m_label; }
    QuizTeaserCard *teaserCard() const { return m_card; }
    const std::optional<QuizTeaser> &teaser() const { return m_teaser; }
    QuizProgress progress() const { return m_progress; }
    // Holds the teaser card and moves it to a new height.
    AnimatedHeightBox *frame() const { return m_frame; }

private:
    void recount();
    void setTeaser(std::optional<QuizTeaser> teaser);
    Task<> loadTeaser();

    LexiconQuizCardDeps m_deps;
    LexiconSectionLabel *m_label;
    QuizTeaserCard *m_card;
    AnimatedHeightBox *m_frame;
    std::optional<QuizTeaser> m_teaser;
    QuizProgress m_progress;
};
