#pragma once

#include "features/paths/domain/scene_foreground.h"
#include "features/paths/domain/trivia_complete_rules.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class PathsKicker;
class QLabel;
class QuietLinkButton;
class QuizCompleteButton;

struct TriviaCompleteViewInputs
{
    // For a chapter round the book name, a blank and the chapter number.
    QString title;
    int correct = 0;
    int total = 0;
    bool isChapter = false;
    std::function<void()> onAgain;
    std::function<void()> onDone;
    // Given together or not at all: the next chapter with trivia and its round.
    std::optional<QString> nextLabel;
    std::function<void()> onNext;
    // Given when at least one answer of the round was wrong.
    std::function<void()> onReviewMissed;
    // Opens the store listing; the session gives none on this platform.
    std::function<void()> onRate;
    // Present exactly when a living scene stood behind the round.
    std::optional<TriviaSceneCompletion> completion;
    const SceneForeground *foreground = nullptr;
};

// What a trivia round ends with, in place of its question: a trophy or a check, the
// finished chapter or round, the score, one sentence of judgement and the ways on. Centred
// on the page, or after a round over a living scene with the header over the sky and the
// buttons on opaque fills over the land.
class TriviaCompleteView : public QWidget
{
    Q_OBJECT

public:
    explicit TriviaCompleteView(TriviaCompleteViewInputs inputs, QWidget *parent = nullptr);

    TriviaCompletePresentation presentation() const { return m_presentation; }
    const TriviaCompleteColors &colors() const { return m_colors; }
    QString iconName() const { return m_iconName; }
    PathsKicker *kicker() const { return m_kicker; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *scoreLabel() const { return m_score; }
    QLabel *judgementLabel() const { return m_judgement; }
    QWidget *header() const { return m_header; }
    QWidget *actions() const { return m_actions; }
    QuizCompleteButton *primaryButton() const { return m_primary; }
    // Absent without onReviewMissed.
    QuizCompleteButton *reviewButton() const { return m_review; }
    // The quiet row's links in order, the separator included (it takes no taps).
    QList<QuietLinkButton *> quietLinks() const { return m_quiet; }
    // Absent without onRate.
    QuietLinkButton *rateLink() const { return m_rate; }

private:
    QWidget *buildHeader(StudyLanguage language);
    QWidget *buildActions(StudyLanguage language);

    TriviaCompleteViewInputs m_inputs;
    TriviaCompletePresentation m_presentation;
    TriviaCompleteColors m_colors;
    QString m_iconName;
    QWidget *m_header = nullptr;
    QWidget *m_actions = nullptr;
    PathsKicker *m_kicker = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_score = nullptr;
    QLabel *m_judgement = nullptr;
    QuizCompleteButton *m_primary = nullptr;
    QuizCompleteButton *m_review = nullptr;
    QList<QuietLinkButton *> m_quiet;
    QuietLinkButton *m_rate = nullptr;
};
