#pragma once

#include "features/paths/domain/study_path.h"

#include <QWidget>

#include <functional>
#include <optional>

class PathsKicker;
class QLabel;
class QuizCompleteButton;
class QuietLinkButton;

struct PathCompleteViewInputs
{
    StudyPath path;
    // Answered right on the first try.
    int correct = 0;
    int total = 0;
    // The set's following path; none after the last.
    std::optional<StudyPath> nextPath;
    std::function<void()> onStartNext;
    std::function<void()> onBack;
};

// The end of a study path, under the session's top row: a green check badge, the path's
// number and title, the first-try score, a card announcing the unlocked next path, a note
// that misses come back in Review, and the buttons to start the next path or go back.
class PathCompleteView : public QWidget
{
    Q_OBJECT

public:
    explicit PathCompleteView(PathCompleteViewInputs inputs, QWidget *parent = nullptr);

    PathsKicker *kicker() const { return m_kicker; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *scoreLabel() const { return m_score; }
    QLabel *reminderLabel() const { return m_reminder; }
    QWidget *badge() const { return m_badge; }
    // Absent on the last path.
    QWidget *nextCard() const { return m_nextCard; }
    PathsKicker *nextKicker() const { return m_nextKicker; }
    QLabel *nextTitle() const { return m_nextTitle; }
    QLabel *nextMeta() const { return m_nextMeta; }
    QuizCompleteButton *primaryButton() const { return m_primary; }
    QuietLinkButton *backLink() const { return m_backLink; }

private:
    QWidget *buildNextCard(const StudyPath &next, StudyLanguage language);

    PathCompleteViewInputs m_inputs;
    PathsKicker *m_kicker = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_score = nullptr;
    QLabel *m_reminder = nullptr;
    QWidget *m_badge = nullptr;
    QWidget *m_nextCard = nullptr;
    PathsKicker *m_nextKicker = nullptr;
    QLabel *m_nextTitle = nullptr;
    QLabel *m_nextMeta = nullptr;
    QuizCompleteButton *m_primary = nullptr;
    QuietLinkButton *m_backLink = nullptr;
};
