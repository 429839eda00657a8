#include "features/devotional/presentation/widgets/devotional_by_step_section.h"

#include <utility>

DevotionalByStepSection::DevotionalByStepSection(QList<DevotionalKindStat> stats, int todayDone, int todayTotal, QWidget *parent)
    : QWidget(parent)
    , m_stats(std::move(stats))
    , m_todayDone(todayDone)
    , m_todayTotal(todayTotal)
{ }
