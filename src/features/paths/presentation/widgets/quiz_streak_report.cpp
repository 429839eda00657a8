/*
 * Reads the reader's progress on level 1, opens the devotional streak sheet over `context` with
 * it, and waits for the sheet's task to finish.
 */
#include "features/paths/presentation/widgets/quiz_streak_report.h"

#include "features/devotional/application/devotional_level_progress.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/view_factory.h"

Task<> showQuizStreakReport(QWidget *context, const DevotionalStreakStore &store)
{
    const auto [done, total] = devotionalLevelProgress(store, 1);
    auto showing = ViewFactory<DevotionalStatsSheetView>::make(context, done, store, total);
    co_await showing;
}
