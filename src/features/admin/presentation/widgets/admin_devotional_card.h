#pragma once

#include "features/admin/application/admin_devotional_card_model.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"

#include <QList>
#include <QString>
#include <QWidget>

class AdminBillingSparkline;
class AdminExpandableFunnelRow;
class AdminIncludeMyRuns;
class Clock;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// What the devotional and Paths views are given besides their figures.
struct AdminUsageViewDeps
{
    // The section's "Include my activity" switch; the app's (AppStores) when left out.
    AdminIncludeMyRuns *includeMyActivity = nullptr;
    // For the people-per-day days; the system clock when left out.
    const Clock *clock = nullptr;
    TickerProvider *ticker = nullptr;
};

// A block's bar row: the kit's funnel row of the model.
AdminFunnelRow *adminBarRow(const AdminBarRowModel &row, QWidget *parent);
// The section label and the sparkline of people per day; null when no day is above 0.
QWidget *adminPeoplePerDay(const QList<double> &series, QWidget *parent);

// The reading plans, then the depths indented, and their note; only a note without either.
class AdminDevotionalPlanRows : public QWidget
{
    Q_OBJECT

public:
    AdminDevotionalPlanRows(const QList<DevotionalModeShare> &modes, const QList<DevotionalDepthShare> &depths, QWidget *parent = nullptr);
};

// The read-through line and its note; only a note when nobody reads through.
class AdminDevotionalReadingRows : public QWidget
{
    Q_OBJECT

public:
    AdminDevotionalReadingRows(const DevotionalReadingProgress &reading, qint64 bankedDays, QWidget *parent = nullptr);
};

// Five streak buckets, "30+ days" down to "No streak", and their note.
class AdminDevotionalStreakRows : public QWidget
{
    Q_OBJECT

public:
    AdminDevotionalStreakRows(const QList<DevotionalStreakBucket> &streaks, qint64 longestStreak, QWidget *parent = nullptr);
};

// The day-two cohort's five rows and its note.
class AdminDevotionalRetentionRows : public QWidget
{
    Q_OBJECT

public:
    explicit AdminDevotionalRetentionRows(const DevotionalRetention &retention, QWidget *parent = nullptr);
};

// Person-days by steps of the first journey finished: the head "All 8 steps" opens onto
// "7 steps" … "1 step". The expanded flag starts off, flips with each tap on the head and
// survives new figures given in place.
class AdminDevotionalProgressRows : public QWidget
{
    Q_OBJECT

public:
    AdminDevotionalProgressRows(const QList<AdminDevotionalProgressShare> &progress, TickerProvider *ticker, QWidget *parent = nullptr);

    // New figures, keeping the expanded flag.
    void setProgress(const QList<AdminDevotionalProgressShare> &progress);
    bool expanded() const { return m_expanded; }
    // Null when nothing was finished.
    AdminExpandableFunnelRow *head() const { return m_head; }
    QString noteText() const;

private:
    void rebuild();

    QList<AdminDevotionalProgressShare> m_progress;
    TickerProvider *m_ticker;
    QVBoxLayout *m_column;
    AdminExpandableFunnelRow *m_head = nullptr;
    QLabel *m_note = nullptr;
    bool m_expanded = false;
};

// The journey's steps viewed or done, each with its views, people and viewing time.
class AdminDevotionalStepRows : public QWidget
{
    Q_OBJECT

public:
    explicit AdminDevotionalStepRows(const QList<DevotionalStepUsage> &steps, QWidget *parent = nullptr);
};

// "BEFORE THE REDESIGN": the quiz accuracy, the deepest journeys, the steps finished per
// day and by step; hidden for an empty history.
class AdminDevotionalHistorySections : public QWidget
{
    Q_OBJECT

public:
    AdminDevotionalHistorySections(const DevotionalUsage &usage, TickerProvider *ticker, QWidget *parent = nullptr);

    // Null when not shown.
    AdminDevotionalProgressRows *progressRows() const { return m_progress; }

private:
    AdminDevotionalProgressRows *m_progress = nullptr;
};

// The devotional usage of one window: banked share, four figures, the subtitle, the
// switch, people per day and the blocks. Starts no request.
class AdminDevotionalCard : public AdminCardFrame
{
    Q_OBJECT

public:
    AdminDevotionalCard(
        const DevotionalUsage &usage, qint64 hours, const QString &windowLabel, AdminUsageViewDeps deps, QWidget *parent = nullptr);

    const DevotionalUsage &usage() const { return m_usage; }
    QString headerText() const { return m_header; }
    QString subtitleText() const { return m_subtitle; }
    // Null when not shown.
    AdminBillingSparkline *sparkline() const { return m_sparkline; }
    AdminDevotionalRetentionRows *retentionRows() const { return m_retention; }
    AdminDevotionalHistorySections *historySections() const { return m_history; }

private:
    DevotionalUsage m_usage;
    QString m_header;
    QString m_subtitle;
    AdminBillingSparkline *m_sparkline = nullptr;
    AdminDevotionalRetentionRows *m_retention = nullptr;
    AdminDevotionalHistorySections *m_history = nullptr;
};
