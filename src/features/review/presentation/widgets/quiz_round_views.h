#pragma once

#include "features/review/application/quiz_round_rules.h"
#include "shared/state/quiz_progress_tints.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QLabel;
class TickerProvider;

// The segmented strip above a quiz question: one thin rounded bar per question, equal
// widths with small gaps, each coloured by `colorOf` and moving to a new colour over
// 240 ms. A count of 0 is an empty row.
class QuizRoundProgress : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 6;
    static constexpr double kGap = 4;

    explicit QuizRoundProgress(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);
    ~QuizRoundProgress() override;

    static Color colorOf(int index, int current, const std::optional<QList<bool>> &answers, const QuizProgressTints &tints)
    {
        return QuizRoundRules::colorOf(index, current, answers, tints);
    }

    // Without answers the theme's colours are used and `tints` is not read.
    void setRound(
        int count, int current, std::optional<QList<bool>> answers = std::nullopt, QuizProgressTints tints = QuizProgressTints::standard());

    int count() const { return m_count; }
    // The colour segment `index` is painted in now.
    QColor shownColor(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QColor> targets() const;

    AnimationController *m_motion;
    int m_count = 0;
    int m_current = 0;
    std::optional<QList<bool>> m_answers;
    QuizProgressTints m_tints = QuizProgressTints::standard();
    QList<QColor> m_from;
    QList<QColor> m_to;
};

// The centred message of a round that is empty or could not be loaded.
class QuizRoundMessage : public QWidget
{
    Q_OBJECT

public:
    explicit QuizRoundMessage(const QString &message, QWidget *parent = nullptr);

    QString message() const;

private:
    QLabel *m_label;
};

struct QuizRoundSummarySpec
{
    int correct = 0;
    int total = 0;
    std::function<void()> onAnotherRound;
    std::function<void()> onDone;
    // The quiz's telemetry name ("lexicon_quiz"); its "_done" event is recorded once.
    QString featureKey;
    // Where the event goes; the app's feature telemetry when left out.
    std::function<void(const QString &eventKey)> recordEvent;
};

// The end of a round: the icon, "4 of 5 correct", the sentence, "Another round" and
// "Done". Records the feature's "_done" event the first time it is shown, when the event
// name is valid.
class QuizRoundSummary : public QWidget
{
    Q_OBJECT

public:
    explicit QuizRoundSummary(QuizRoundSummarySpec spec, QWidget *parent = nullptr);

    QString iconName() const { return m_icon; }
    QColor iconColor() const { return m_iconColor; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QuizRoundSummarySpec m_spec;
    QString m_icon;
    QColor m_iconColor;
    bool m_recorded = false;
};
