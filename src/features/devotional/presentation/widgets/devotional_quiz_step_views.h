#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// Stand-ins: the three quiz steps of the session (a lexicon round, a topic round and a
// confession round), each given the step's route and what to run once the quiz is solved.
// Each keeps both, fills the space it is given and shows nothing yet; the solved action
// is never run.

class DevotionalLexiconQuizView : public QWidget
{
    Q_OBJECT

public:
    DevotionalLexiconQuizView(QString route, std::function<void()> onSolved, QWidget *parent = nullptr);

    QString route() const { return m_route; }
    bool hasSolvedAction() const { return bool(m_onSolved); }

private:
    QString m_route;
    std::function<void()> m_onSolved;
};

class DevotionalTopicQuizView : public QWidget
{
    Q_OBJECT

public:
    DevotionalTopicQuizView(QString route, std::function<void()> onSolved, QWidget *parent = nullptr);

    QString route() const { return m_route; }
    bool hasSolvedAction() const { return bool(m_onSolved); }

private:
    QString m_route;
    std::function<void()> m_onSolved;
};

class DevotionalConfessionQuizView : public QWidget
{
    Q_OBJECT

public:
    DevotionalConfessionQuizView(QString route, std::function<void()> onSolved, QWidget *parent = nullptr);

    QString route() const { return m_route; }
    bool hasSolvedAction() const { return bool(m_onSolved); }

private:
    QString m_route;
    std::function<void()> m_onSolved;
};
