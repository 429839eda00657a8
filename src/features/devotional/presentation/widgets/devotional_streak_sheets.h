#pragma once

#include "constants/study_language.h"

#include <QCoroTask>
#include <QWidget>

class DevotionalStreakStore;
class QLabel;

// The streak report that the devotional, the Paths hub and its quizzes open. Its texts
// follow the study language of the screen that opens it.
//
// Stand-in: the streak report shows the current streak and the level progress it was
// given (no month calendar, no statistics, no by-step report).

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
