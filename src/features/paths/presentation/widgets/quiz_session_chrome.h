#pragma once

#include "features/paths/domain/scene_foreground.h"
#include "shared/state/foldable_state.h"
#include "shared/state/quiz_progress_tints.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class BackIconButton;
class DevotionalStreakStore;
class ElidedTextLabel;
class PressableBase;
class QLabel;
class TickerProvider;

struct QuizSessionTopRowInputs
{
    QString title;
    // The devotional streak in days.
    int streak = 0;
    // None: a narrow spacer stands where the back button would.
    std::function<void()> onBack;
    std::function<void()> onStreakTap;
    // Given while a living scene is behind the round: its ink replaces the palette.
    const SceneForeground *foreground = nullptr;
};

// The top row's taps for a session screen: back calls `close`, the streak chip opens the
// streak report of `streak` over `screen`; neither does anything once the screen is gone.
// `tag` names the report's task in the log.
void setQuizSessionTopRowTaps(
    QuizSessionTopRowInputs &inputs, QWidget *screen, std::function<void()> close, DevotionalStreakStore *streak, const QString &tag);

// The header row of the path and trivia sessions: a back arrow, the session title cut to
// one line, and the reader's streak chip, which opens the streak report.
class QuizSessionTopRow : public QWidget
{
    Q_OBJECT

public:
    explicit QuizSessionTopRow(QuizSessionTopRowInputs inputs, QWidget *parent = nullptr);

    // Absent without onBack.
    BackIconButton *backButton() const { return m_back; }
    // The 2 × 44 box that stands in for the back button.
    QWidget *backSpacer() const { return m_backSpacer; }
    ElidedTextLabel *titleLabel() const { return m_title; }
    // The opaque tap target around the chip: one button for screen readers.
    PressableBase *streakTarget() const { return m_streakTarget; }
    // The devotional feature's streak chips, shown through its view slot.
    QWidget *streakChips() const { return m_chips; }
    int trailingSpace() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refreshTrailingSpace();

    BackIconButton *m_back = nullptr;
    QWidget *m_backSpacer = nullptr;
    ElidedTextLabel *m_title;
    PressableBase *m_streakTarget;
    QWidget *m_chips;
    QWidget *m_trailing;
};

// The vertical progress of the side column: one 6 px bar per question, sharing the height
// 4 px apart, each coloured by the rounds' colour rule and moving to a new colour over 240 ms.
class QuizSessionProgressTrack : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kWidth = 6;
    static constexpr double kGap = 4;

    explicit QuizSessionProgressTrack(TickerProvider *ticker = nullptr, QWidget *parent = nullptr);

    void setRound(int total, int index, std::optional<QList<bool>> results, QuizProgressTints tints);
    int total() const { return m_total; }
    // The colour segment `segment` is painted in now.
    QColor shownColor(int segment) const;
    // The colour it is moving to.
    QColor targetColor(int segment) const;
    QRectF segmentRect(int segment) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AnimationController *m_motion;
    int m_total = 0;
    QList<QColor> m_from;
    QList<QColor> m_to;
};

struct QuizSessionSideChromeInputs
{
    ShellSideColumn side = ShellSideColumn::Left;
    std::function<void()> onBack;
    // Below 1 the count and the track are left out.
    int total = 0;
    // The current question, from 0.
    int index = 0;
    // One per answered question, true for right.
    std::optional<QList<bool>> results;
    QuizProgressTints tints = QuizProgressTints::standard();
    const SceneForeground *foreground = nullptr;
};

// What the sessions stand in the shell's side column on folding devices: the question
// count, the vertical track and a round back button at the bottom. This shell never
// reports a side column, so the desktop shows the top row instead.
class QuizSessionSideChrome : public QWidget
{
    Q_OBJECT

public:
    explicit QuizSessionSideChrome(QuizSessionSideChromeInputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setInputs(QuizSessionSideChromeInputs inputs);
    const QuizSessionSideChromeInputs &inputs() const { return m_inputs; }

    // Places the chrome in the window's side column, in `stack`'s coordinates.
    void place(const ShellWindowMetrics &metrics, const FoldableState &state, double dockInset);

    // Hidden while total is below 1.
    QLabel *countLabel() const { return m_count; }
    QuizSessionProgressTrack *track() const { return m_track; }
    PressableBase *backDisc() const { return m_disc; }

private:
    void rebuild();

    QuizSessionSideChromeInputs m_inputs;
    TickerProvider *m_ticker;
    QLabel *m_count = nullptr;
    QuizSessionProgressTrack *m_track = nullptr;
    PressableBase *m_disc = nullptr;
};
