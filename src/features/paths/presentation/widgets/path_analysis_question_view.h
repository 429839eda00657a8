#pragma once

#include "constants/study_language.h"
#include "shared/widgets/quiz_result_bar.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// The interpretive-analysis question of a study path: the verse's board fills the space;
// under it, 12 px down, "Skip this board" while the board is not finished, and the green
// "Continue" across the width once it is. Continue counts right, Skip wrong.
class PathAnalysisQuestionView : public QWidget
{
    Q_OBJECT

public:
    PathAnalysisQuestionView(
        QString route, StudyLanguage language, std::function<void()> onCorrect, std::function<void()> onSkip, QWidget *parent = nullptr);

    bool isDone() const { return m_done; }
    QWidget *board() const { return m_board; }
    QWidget *skipButton() const { return m_skip; }
    QuizPushButton *continueButton() const { return m_continue; }
    // What the board reports once it is finished.
    void markDone();

private:
    StudyLanguage m_language;
    std::function<void()> m_onCorrect;
    std::function<void()> m_onSkip;
    bool m_done = false;
    QWidget *m_board = nullptr;
    QVBoxLayout *m_actions = nullptr;
    QPointer<QWidget> m_skip;
    QPointer<QuizPushButton> m_continue;
};
