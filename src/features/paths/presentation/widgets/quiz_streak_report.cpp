#include "features/paths/presentation/widgets/quiz_streak_report.h"

#include "features/devotional/application/devotional_level_progress.h"
#include "features/devotional/presentation/widgets/devotional_streak_sheets.h"

QCoro::Task<> showQuizStreakReport(QWidget *context, const DevotionalStreakStore &store)
{
    const auto [done, total] = devotionalLevelProgress(store, 1);
    auto showing = showDevotionalStatsSheet(context, done, store, total);
    co_await showing;
}
