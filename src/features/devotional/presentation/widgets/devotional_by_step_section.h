#pragma once

#include "features/devotional/domain/devotional_kind_stats.h"

#include <QList>
#include <QWidget>

// Stand-in: the by-step report of the last 30 days, given one stat per tracked step kind
// and today's done and total step counts. It keeps them and shows nothing yet.
class DevotionalByStepSection : public QWidget
{
    Q_OBJECT

public:
    DevotionalByStepSection(QList<DevotionalKindStat> stats, int todayDone, int todayTotal, QWidget *parent = nullptr);

    const QList<DevotionalKindStat> &stats() const { return m_stats; }
    int todayDone() const { return m_todayDone; }
    int todayTotal() const { return m_todayTotal; }

private:
    QList<DevotionalKindStat> m_stats;
    int m_todayDone;
    int m_todayTotal;
};
