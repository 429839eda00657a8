#pragma once

#include "features/devotional/domain/devotional_kind_stats.h"

#include <QList>
#include <QWidget>

class QLabel;

// The by-step report of the last 30 days: "BY STEP · LAST 30 DAYS" with "Today 2/3" beside
// it, then one row per stat (icon, label, bar, share) and "Over 12 active days", or an
// encouragement line while no day is active. Texts follow the study language in scope of
// `parent` at construction.
class DevotionalByStepSection : public QWidget
{
    Q_OBJECT

public:
    DevotionalByStepSection(QList<DevotionalKindStat> stats, int todayDone, int todayTotal, QWidget *parent = nullptr);

    const QList<DevotionalKindStat> &stats() const { return m_stats; }
    int todayDone() const { return m_todayDone; }
    int todayTotal() const { return m_todayTotal; }

    QString titleText() const;
    QString todayText() const;
    // The encouragement line or the active-days line.
    QString footText() const;
    // The rows shown, one per stat (none while no day is active).
    QList<QWidget *> rows() const { return m_rows; }

private:
    QWidget *_kindRow(const DevotionalKindStat &stat, bool spanish);

    QList<DevotionalKindStat> m_stats;
    int m_todayDone;
    int m_todayTotal;
    QLabel *m_title;
    QLabel *m_today;
    QLabel *m_foot;
    QList<QWidget *> m_rows;
};

// One row's thin rounded bar: `value` (0..1) in the primary colour over the muted colour
// at 0.2.
class DevotionalByStepBar : public QWidget
{
    Q_OBJECT

public:
    explicit DevotionalByStepBar(double value, QWidget *parent = nullptr);

    double value() const { return m_value; }
    QSize sizeHint() const override { return QSize(80, 6); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_value;
};

// One row's label and share, for tests and the harness.
QString devotionalByStepRowLabel(const QWidget *row);
QString devotionalByStepRowPercent(const QWidget *row);
