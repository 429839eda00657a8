#pragma once

#include "features/topics/application/topic_quiz_session.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ElidedTextLabel;
class PageHeader;
class QuizRoundProgress;
class QVBoxLayout;
class ScreenFactory;
class TickerProvider;

struct TopicQuizScreenDeps
{
    // Left out: the study store's topics and the reader's translation from the app's stores.
    TopicQuizSessionDeps session;
    TickerProvider *ticker = nullptr;
    // Default: a pop on the router the screen sits under.
    std::function<void()> close;
    // Where the summary's "done" event goes; the app's telemetry when left out.
    std::function<void(const QString &eventKey)> recordEvent;
};

// "/topics/quiz": "Quiz" over the pool's subtitle, the round's strip, and the body: a
// spinner, a message, the current question or the round's summary.
class TopicQuizScreen : public QWidget
{
    Q_OBJECT

public:
    inline static const QString kTitle = QStringLiteral("Quiz");
    static constexpr double kTitleSize = 22;
    static constexpr double kSubtitleSize = 13;

    explicit TopicQuizScreen(std::optional<QString> topicId, TopicQuizScreenDeps deps = {}, QWidget *parent = nullptr);
    ~TopicQuizScreen() override;

    TopicQuizSession &session() const { return *m_session; }
    PageHeader *header() const { return m_header; }
    ElidedTextLabel *subtitle() const { return m_subtitle; }
    QuizRoundProgress *progress() const { return m_progress; }
    // The body's one view: a spinner, a message, a question view or the summary.
    QWidget *body() const { return m_body; }
    // "<card id>#<round seed>" of the question shown, "" otherwise.
    QString bodyKey() const { return m_bodyKey; }

    static void registerScreen(ScreenFactory &screens);

private:
    void rebuild();
    void setBody(QWidget *view, const QString &key);
    void closeScreen();

    TopicQuizScreenDeps m_deps;
    TopicQuizSession *m_session;
    PageHeader *m_header;
    ElidedTextLabel *m_subtitle;
    QuizRoundProgress *m_progress;
    QVBoxLayout *m_bodyHolder;
    QPointer<QWidget> m_body;
    QString m_bodyKey = QStringLiteral("none");
};
