#pragma once

#include "features/lexicon/application/lexicon_quiz_session.h"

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

struct LexiconQuizScreenDeps
{
    LexiconQuizSessionDeps session;
    // "Done" pops the page through it; nothing happens without one.
    Router *router = nullptr;
    // The question view's; left empty, its own defaults.
    TickerProvider *ticker = nullptr;
    Scheduler *scheduler = nullptr;
    QuizSfx *sfx = nullptr;
    // Given to the summary; the app's feature telemetry when left out.
    std::function<void(const QString &eventKey)> recordEvent;
};

// The lexicon quiz page at "/lexicon/quiz" (the day's words) and "/lexicon/quiz?set=<id>"
// (one theme set): the header, the line naming the words, the round's strip and the body
// for the session's state: a spinner, a message, the question or the summary.
class LexiconQuizScreen : public QWidget
{
    Q_OBJECT

public:
    explicit LexiconQuizScreen(std::optional<QString> setId, LexiconQuizScreenDeps deps = {}, QWidget *parent = nullptr);

    LexiconQuizSession &session() const { return *m_session; }
    PageHeader *header() const { return m_header; }
    ElidedTextLabel *titleLine() const { return m_titleLine; }
    QuizRoundProgress *strip() const { return m_strip; }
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

    LexiconQuizScreenDeps m_deps;
    LexiconQuizSession *m_session;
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

// Opens "/lexicon/quiz" with this screen.
void registerLexiconQuizScreen(ScreenFactory &screens);
