#pragma once

#include "features/confessions/application/confession_quiz_session.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CompleteTheSentenceQuiz;
class ElidedTextLabel;
class PageHeader;
class QVBoxLayout;
class QuizSfx;
class QuizRoundProgress;
class QuizRoundSummary;
class Router;
class Scheduler;
class ScreenFactory;
class TickerProvider;

struct ConfessionQuizScreenDeps
{
    // Left out: the app's review store, the process's library and random seeds.
    ConfessionQuizSessionDeps session = {};
    // "Done" leaves through it: back when it can go back, else to "/confessions".
    Router *router = nullptr;
    // The question view's; left empty, its own defaults.
    TickerProvider *ticker = nullptr;
    Scheduler *scheduler = nullptr;
    QuizSfx *sfx = nullptr;
    // Given to the summary; the app's feature telemetry when left out.
    std::function<void(const QString &eventKey)> recordEvent = {};
};

// The confession quiz at "/confessions/quiz" (every document) and "/confessions/quiz?doc=<id>"
// (one document): the "Quiz" header, the line naming what is quizzed, the round's strip and
// the body for the session's state: a spinner, "Unable to load this quiz.", the empty-round
// message, the complete-the-sentence question or the summary with "Another round" and "Done".
class ConfessionQuizScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kFailed = QStringLiteral("Unable to load this quiz.");
    static inline const QString kNothing = QStringLiteral("Nothing to quiz here yet — this document has no sections.");
    static inline const QString kFeatureKey = QStringLiteral("confession_quiz");

    explicit ConfessionQuizScreen(std::optional<QString> documentId, ConfessionQuizScreenDeps deps = {}, QWidget *parent = nullptr);

    ConfessionQuizSession &session() const { return *m_session; }
    PageHeader *header() const { return m_header; }
    ElidedTextLabel *titleLine() const { return m_titleLine; }
    // Shown while the round is not empty.
    QuizRoundProgress *strip() const { return m_strip; }
    bool stripShown() const;
    // What the body shows: "loading", "failed", "empty", "question" or "summary".
    const QString &bodyKind() const { return m_bodyKind; }
    QWidget *body() const { return m_body; }
    // The question on screen, or null.
    CompleteTheSentenceQuiz *question() const;
    // Its key: the card id, "#" and the round's seed; empty when no question shows.
    const QString &questionKey() const { return m_questionKey; }
    QuizRoundSummary *summary() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();
    void setBody(const QString &kind, const QString &key, QWidget *body);
    void leave();

    ConfessionQuizScreenDeps m_deps;
    ConfessionQuizSession *m_session;
    QVBoxLayout *m_column;
    PageHeader *m_header;
    QWidget *m_titleRow;
    ElidedTextLabel *m_titleLine;
    QWidget *m_stripRow;
    QuizRoundProgress *m_strip;
    QWidget *m_bodyFrame = nullptr;
    QPointer<QWidget> m_body;
    QString m_bodyKind;
    QString m_questionKey;
};

// Opens "/confessions/quiz" with this screen.
void registerConfessionQuizScreen(ScreenFactory &screens);
