#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_day_marks.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class DevotionalStreakStore;
class QAbstractButton;
class QLabel;

// The two streak sheets that the devotional, the Paths hub and its quizzes open. Their
// texts follow the study language of the screen that opens them.
//
// Stand-in: the streak report shows the current streak and the level progress it was
// given (no month calendar, no statistics, no by-step report); the celebration shows the
// streak and the week's marks without animation.

// "1 day", "3 days"; Spanish "1 día", "3 días".
QString devotionalDaysLabel(int days, StudyLanguage language);

// The streak report: "Your streak", the current streak and today's level progress.
class DevotionalStatsSheetContent : public QWidget
{
    Q_OBJECT

public:
    DevotionalStatsSheetContent(int streak, int doneToday, int totalToday, StudyLanguage language, QWidget *parent = nullptr);

    QString title() const;
    QString streakText() const;
    QString progressText() const;

private:
    QLabel *m_title;
    QLabel *m_streak;
    QLabel *m_progress;
};

// Opens the streak report on the root navigator of `context`; completes when it closes.
QCoro::Task<> showDevotionalStatsSheet(QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday);

// The celebration of a banked day: the streak, the week from Monday to Sunday and a button
// that closes it.
class DevotionalStreakCelebration : public QWidget
{
    Q_OBJECT

public:
    DevotionalStreakCelebration(int streak, QList<DevotionalDayMark> marks, StudyLanguage language, QWidget *parent = nullptr);

    QString title() const;
    const QList<DevotionalDayMark> &marks() const { return m_marks; }
    QAbstractButton *closeButton() const { return m_close; }

private:
    QLabel *m_title;
    QList<DevotionalDayMark> m_marks;
    QAbstractButton *m_close;
};

// Opens the celebration on the root navigator of `context`; completes when it closes.
QCoro::Task<> showDevotionalStreakCelebration(QWidget *context, QList<DevotionalDayMark> marks, int streak);
