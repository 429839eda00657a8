#include "features/devotional/application/daily_chapter_resolver.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/domain/devotional_profile.h"
#include "services/bible_canon.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "utils/clock.h"

namespace {

DailyChapterResolver canonicalChapterResolver(const DevotionalProfile &profile, const DailyChapterResolverDeps &deps)
{
    const std::optional<PlanReading> today = currentCanonicalChapter(profile, deps);
    if (!today) {
        return {};
    }
    const Clock &clock = deps.clock ? *deps.clock : Clock::system();
    const QDate todayDate = devotionalLocalDate(clock.now());
    const BibleCanon *canon = deps.canon ? deps.canon : &BibleCanon::instance();
    return [chapter = *today, todayDate, canon](const QDate &date) {
        return std::optional<PlanReading>(projectCanonicalChapter(chapter, int(todayDate.daysTo(date)), *canon));
    };
}

} // namespace

DailyChapterResolver dailyChapterResolverFor(const DevotionalProfile &profile, DailyChapterResolverDeps deps)
{
    switch (profile.readingMode) {
    case ScriptureReadingMode::rovoder: {
        FourfoldPlan *plan = deps.fourfold ? deps.fourfold : &FourfoldPlan::instance();
        const std::optional<QDate> start = profile.rovoderPlanStartDate();
        return [plan, start](const QDate &date) { return plan->readingForLoaded(date, 1, start); };
    }
    case ScriptureReadingMode::canonical:
        return canonicalChapterResolver(profile, deps);
    case ScriptureReadingMode::genreWeekly:
    case ScriptureReadingMode::ntYear:
    case ScriptureReadingMode::psalmsProverbs: {
        WeeklyReadingPlan *weekly = weeklyPlanForMode(profile.readingMode, deps);
        const std::optional<QDate> start = profile.weeklyPlanStartDate();
        return [weekly, start](const QDate &date) { return weekly->readingForLoaded(date, 1, start); };
    }
    case ScriptureReadingMode::curated:
    case ScriptureReadingMode::shuffle:
    case ScriptureReadingMode::wholeCanon:
        break;
    }
    return {};
}

DailyChapterResolver dailyChapterResolver(const DevotionalProfileStore &profiles, DailyChapterResolverDeps deps)
{
    return dailyChapterResolverFor(profiles.profile(), deps);
}
