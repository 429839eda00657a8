#pragma once

#include "constants/study_language.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/domain/devotional_kind_stats.h"
#include "utils/task.h"

#include <QList>
#include <QWidget>

class DevotionalByStepSection;
class DevotionalLinearBar;
class DevotionalMonthCalendar;
class DevotionalStreakStore;
class QLabel;

// The streak report that the devotional, the Paths hub and its quizzes open: the month
// calendar, the streak statistics and the by-step report. Its texts follow the study
// language of the screen that opens it.

// "1 day", "3 days"; Spanish "1 día", "3 días".
QString devotionalDaysLabel(int days, StudyLanguage language);

// The streak statistics: "Your streak", the current and the best streak in days, and this
// month's banked days against the days gone so far. Texts follow the study language in
// scope of `parent` at construction.
class DevotionalStreakStats : public QWidget
{
    Q_OBJECT

public:
    DevotionalStreakStats(int current, int longest, int bankedThisMonth, int dayOfMonth, QWidget *parent = nullptr);

    QString currentText() const;
    QString bestText() const;
    QString monthLineText() const;
    double monthFraction() const;

private:
    QLabel *m_current;
    QLabel *m_best;
    QLabel *m_monthLine;
    DevotionalLinearBar *m_bar;
};

// What the report shows, worked out once when it opens.
struct DevotionalStatsSheetData
{
    QList<DevotionalDayMark> monthMarks;
    int current = 0;
    int longest = 0;
    int bankedThisMonth = 0;
    int dayOfMonth = 1;
    QList<DevotionalKindStat> kindStats;
    int todayDone = 0;
    int todayTotal = 0;

    // The store's state at its clock's now.
    static DevotionalStatsSheetData of(const DevotionalStreakStore &store, int todayDone, int todayTotal);
};

// The report's content: "Your streak", the month calendar, the statistics and the by-step
// report, scrolling when the sheet is shorter. No buttons: it closes by a drag or a tap
// outside.
class DevotionalStatsSheetContent : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalStatsSheetContent(const DevotionalStatsSheetData &data, QWidget *parent = nullptr);

    QString title() const;
    DevotionalMonthCalendar *calendar() const { return m_calendar; }
    DevotionalStreakStats *streakStats() const { return m_stats; }
    DevotionalByStepSection *byStep() const { return m_byStep; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QWidget *m_body;
    QLabel *m_title;
    DevotionalMonthCalendar *m_calendar;
    DevotionalStreakStats *m_stats;
    DevotionalByStepSection *m_byStep;
};

// Opens the streak report on the root navigator of `context`; completes when it closes.
Task<> showDevotionalStatsSheet(QWidget *context, int doneToday, const DevotionalStreakStore &store, int totalToday);
