#pragma once

#include "features/devotional/domain/devotional_day_marks.h"
#include "utils/task.h"

#include <QList>
#include <QWidget>

class AnimationController;
class DevotionalWeekStrip;
class PrimaryButton;
class QLabel;
class SheetCloseButton;
class StreakFirePlayer;
class StreakFireRive;
class TickerProvider;

// The celebration of a banked day: the flame badge springing in, "7 Daily Streak", the
// verse line, the week strip and "Lord willing, again tomorrow", which closes it. Texts
// follow the streak text family in scope at construction.
class StreakCelebration : public QWidget
{
    Q_OBJECT

public:
    StreakCelebration(int streak, QList<DevotionalDayMark> marks, QWidget *parent = nullptr, TickerProvider *ticker = nullptr,
        StreakFirePlayer *player = nullptr);

    QString title() const;
    QString message() const;
    const QList<DevotionalDayMark> &marks() const { return m_marks; }
    SheetCloseButton *closeButton() const { return m_close; }
    PrimaryButton *mainButton() const { return m_main; }
    DevotionalWeekStrip *weekStrip() const { return m_week; }
    StreakFireRive *fire() const { return m_fire; }
    double badgeScale() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QList<DevotionalDayMark> m_marks;
    QLabel *m_title;
    QLabel *m_message;
    SheetCloseButton *m_close;
    PrimaryButton *m_main;
    DevotionalWeekStrip *m_week;
    StreakFireRive *m_fire;
    QWidget *m_badge;
    AnimationController *m_spring;
    bool m_sprung = false;
};

// Opens the celebration on the root navigator of `context`, in its study language;
// completes when it closes. Callers decide when a day deserves it.
Task<> showDevotionalStreakCelebration(QWidget *context, QList<DevotionalDayMark> marks, int streak);
