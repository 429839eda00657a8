#include "features/devotional/application/daily_chapter_resolver.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/domain/devotional_profile.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"

DailyChapterResolver dailyChapterResolverFor(const DevotionalProfile &profile, DailyChapterResolverDeps deps)
{
    WeeklyReadingPlan *weekly = nullptr;
    switch (profile.readingMode) {
    case ScriptureReadingMode::rovoder: {
        FourfoldPlan *plan = deps.fourfold ? deps.fourfold : &FourfoldPlan::instance();
        const std::optional<QDate> start = profile.rovoderPlanStartDate();
        return [plan, start](const QDate &date) { return plan->readingForLoaded(date, 1, start); };
    }
    case ScriptureReadingMode::genreWeekly:
        weekly = deps.genreWeekly ? deps.genreWeekly : &WeeklyReadingPlan::genreWeekly();
        break;
    case ScriptureReadingMode::ntYear:
        weekly = deps.ntYear ? deps.ntYear : &WeeklyReadingPlan::ntYear();
        break;
    case ScriptureReadingMode::psalmsProverbs:
        weekly = deps.psalmsProverbs ? deps.psalmsProverbs : &WeeklyReadingPlan::psalmsProverbs();
        break;
    case ScriptureReadingMode::curated:
    case ScriptureReadingMode::shuffle:
    case ScriptureReadingMode::wholeCanon:
    case ScriptureReadingMode::canonical:
        break;
    }
    if (!weekly) {
        return {};
    }
    const std::optional<QDate> start = profile.weeklyPlanStartDate();
    return [weekly, start](const QDate &date) { return weekly->readingForLoaded(date, 1, start); };
}

DailyChapterResolver dailyChapterResolver(const DevotionalProfileStore &profiles)
{
    return dailyChapterResolverFor(profiles.profile());
}
