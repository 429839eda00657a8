#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class CompleteTheSentenceQuiz;
class ElidedTextLabel;
class PageHeader;
class QVBoxLayout;
class QuizRoundProgress;
class QuizRoundSummary;
class QuizSfx;
class AppRouter;
class Scheduler;
class TickerProvider;
struct CompleteTheSentenceQuizSpec;
struct QuizRoundSummarySpec;

// What a quiz page hands its views.
struct QuizRoundPageDeps
{
    // "Done" leaves through it.
    AppRouter *router = nullptr;
    // The strip's and the question view's; left empty, their own defaults.
    TickerProvider *ticker = nullptr;
    Scheduler *scheduler = nullptr;
    QuizSfx *sfx = nullptr;
    // Given to the summary; the app's feature telemetry when left out.
    std::function<void(const QString &eventKey)> recordEvent = {};
};

// The page a quiz round is asked on: the "Quiz" header, the line naming what is quizzed
// (starting where the header's title does), the round's strip and one body view at a time
// over the app's background. A quiz screen fills it from its own session.
class QuizRoundPage : public QWidget
{
    Q_OBJECT

public:
    PageHeader *header() const { return m_header; }
    ElidedTextLabel *titleLine() const { return m_titleLine; }
    // Shown while a round is on screen.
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
    // `titlePx`: the size of the line under the header; `failedText` and `emptyText`: what
    // the body says when the quiz could not load and when its round has no question.
    QuizRoundPage(int titlePx, QString failedText, QString emptyText, const QuizRoundPageDeps &deps, QWidget *parent);

    const QuizRoundPageDeps &pageDeps() const { return m_pageDeps; }

    // The line under the header, hidden while empty.
    void setTitle(const QString &title);
    // The round's strip at its `current` question, or hidden.
    void showRound(bool shown, int count, int current);
    // A spinner while loading (the one showing stays), else the failure or the empty-round
    // message; false when there is a round to show.
    bool showLoadState(bool loading, bool failed, bool emptyRound);
    // The question keyed `key` (it stays while its grade is awaited): `spec` brings the
    // card, its exercise, whether it is the last and what an answer does; the page adds its
    // views' clock, timers and sounds.
    void showQuestion(const QString &key, CompleteTheSentenceQuizSpec spec);
    // The summary of the round of `seed`, shown (and its event recorded) once per round,
    // with the page's telemetry.
    void showSummary(int seed, QuizRoundSummarySpec spec);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool shows(const QString &kind, const QString &key) const { return m_bodyKind == kind && m_questionKey == key; }
    // Replaces the body; the old view goes once the event that asked for this has returned.
    void setBody(const QString &kind, const QString &key, QWidget *body);

    QuizRoundPageDeps m_pageDeps;
    QString m_failedText;
    QString m_emptyText;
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
