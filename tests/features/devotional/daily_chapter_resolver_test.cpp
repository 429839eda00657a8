/*
 * Checks how the reading mode in a devotional profile is turned into a function from a date to
 * that day's chapter. The function reads the plan object when it is called, so it can be made
 * before the plan has loaded and gives nothing until then.
 */
#include "features/devotional/application/daily_chapter_resolver.h"

#include "features/devotional/domain/devotional_profile.h"
#include "services/assets/asset_source.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// The extra fields carry the mode's start date, which is read from the same JSON as the mode.
DevotionalProfile profileIn(const char *mode, Json extra = Json::object())
{
    extra["readingMode"] = mode;
    return DevotionalProfile::fromJson(extra);
}

} // namespace

TEST(DailyChapterResolver, TheModesPlanFromItsStartDate)
{
    FileAssetSource assets({TestSupport::sourceRoot()});
    FourfoldPlan fourfold{FourfoldPlan::Deps{&assets}};
    WeeklyReadingPlan nt("assets/devotional/nt_year_plan.json", WeeklyReadingPlan::Deps{&assets});
    const DailyChapterResolverDeps deps{&fourfold, nullptr, &nt, nullptr};
    const QDate monday(2026, 3, 2);

    const DailyChapterResolver ntYear = dailyChapterResolverFor(profileIn("ntYear", {{"weeklyPlanStart", "2026-03-02"}}), deps);
    ASSERT_TRUE(ntYear);
    // Before the plan has loaded there is no chapter yet.
    EXPECT_FALSE(ntYear(monday));
    TestSupport::runTask(nt.ensureLoaded());
    EXPECT_EQ(ntYear(monday), (PlanReading{"matthew", 1}));
    // The plan reads on weekdays: 2 to 6 March take chapters 1 to 5, Monday the 9th takes 6 and
    // Tuesday the 10th takes 7.
    EXPECT_EQ(ntYear(monday.addDays(8)), (PlanReading{"matthew", 7}));
    EXPECT_FALSE(ntYear(monday.addDays(5))); // Saturday

    TestSupport::runTask(fourfold.ensureLoaded());
    const DailyChapterResolver rovoder = dailyChapterResolverFor(profileIn("rovoder", {{"rovoderPlanStart", "2026-03-02"}}), deps);
    ASSERT_TRUE(rovoder);
    EXPECT_EQ(rovoder(monday), (PlanReading{"genesis", 1}));
    // Without a start date the plan follows the calendar: 2 March is day 61.
    const DailyChapterResolver calendar = dailyChapterResolverFor(profileIn("rovoder", {{"rovoderPlanStart", "not a date"}}), deps);
    EXPECT_EQ(calendar(monday), fourfold.readingForLoaded(monday, 1, std::nullopt));

    // The book-by-book mode's function is the reading plan's (devotional_reading_modes_test).
    for (const char *mode : {"curated", "shuffle", "wholeCanon"}) {
        // These modes yield an empty function, so a caller must test it before calling.
        EXPECT_FALSE(dailyChapterResolverFor(profileIn(mode), deps)) << mode;
    }
}
