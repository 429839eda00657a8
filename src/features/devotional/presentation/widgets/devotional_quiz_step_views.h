#pragma once

#include "features/devotional/application/devotional_quiz_steps.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class DevotionalQuizSummary;
class QVBoxLayout;

// The three quiz steps of the session (a lexicon round, a topic round and a confession
// round): three questions of the review's sentence quiz, each answer graded into the
// review store, then the summary. `onSolved` runs once, after the last answer is graded,
// while the view is still there; a round without cards shows its empty message and never
// runs it. Sources left empty are the app's own.
class DevotionalQuizStepView : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { lexicon, topic, confession };

    Kind kind() const { return m_kind; }
    QString route() const { return m_route; }
    bool hasSolvedAction() const { return bool(m_onSolved); }
    const DevotionalQuizRoundState &state() const { return m_state; }

    // What shows now; null when something else does.
    QWidget *quizView() const { return m_quiz; }
    QWidget *emptyMessage() const { return m_empty; }
    DevotionalQuizSummary *summary() const { return m_summary; }
    QString emptyText() const;
    QString perfectLine() const;

    // Grades the current card as the quiz view's Continue does.
    void answer(bool right);

protected:
    DevotionalQuizStepView(Kind kind, QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent);

private:
    void showRound(std::optional<DevotionalQuizStepRound> round);
    void rebuild();
    void graded(bool right);

    Kind m_kind;
    QString m_route;
    std::function<void()> m_onSolved;
    DevotionalQuizStepSources m_sources;
    DevotionalQuizRoundState m_state;
    QVBoxLayout *m_column;
    QWidget *m_page = nullptr;
    QWidget *m_quiz = nullptr;
    QWidget *m_empty = nullptr;
    DevotionalQuizSummary *m_summary = nullptr;
    bool m_grading = false;

    friend Task<> devotionalQuizStepLoad(
        QPointer<DevotionalQuizStepView> view, DevotionalQuizStepView::Kind kind, QString route, DevotionalQuizStepSources sources);
    friend Task<> devotionalQuizStepGrade(
        QPointer<DevotionalQuizStepView> view, QString cardId, bool right, ReviewStore *review, DevotionalTelemetry *telemetry);
};

// Words of the day's verse and of the lexicon, in the devotional translation's analysis
// translation.
class DevotionalLexiconQuizView : public DevotionalQuizStepView
{
    Q_OBJECT

public:
    DevotionalLexiconQuizView(QString route, std::function<void()> onSolved, QWidget *parent = nullptr);
    DevotionalLexiconQuizView(QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent = nullptr);
};

// Proof texts of doctrinal topics, in the reader's own translation.
class DevotionalTopicQuizView : public DevotionalQuizStepView
{
    Q_OBJECT

public:
    DevotionalTopicQuizView(QString route, std::function<void()> onSolved, QWidget *parent = nullptr);
    DevotionalTopicQuizView(QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent = nullptr);
};

// Articles of the creed or confession the link names, else the Westminster Confession.
class DevotionalConfessionQuizView : public DevotionalQuizStepView
{
    Q_OBJECT

public:
    DevotionalConfessionQuizView(QString route, std::function<void()> onSolved, QWidget *parent = nullptr);
    DevotionalConfessionQuizView(
        QString route, std::function<void()> onSolved, DevotionalQuizStepSources sources, QWidget *parent = nullptr);
};
