#pragma once

#include "services/reading_plans/plan_reading.h"

class DevotionalProfile;
class DevotionalProfileStore;
class FourfoldPlan;
class WeeklyReadingPlan;

struct DailyChapterResolverDeps
{
    FourfoldPlan *fourfold = nullptr; // defaults: the process's plans
    WeeklyReadingPlan *genreWeekly = nullptr;
    WeeklyReadingPlan *ntYear = nullptr;
    WeeklyReadingPlan *psalmsProverbs = nullptr;
};

// The day's chapter (reading 1) under the profile's reading mode, for the daily verse
// outside the devotional: the fourfold plan from its start date, a weekly plan from the
// weekly start; none while the plan is not loaded or on a weekday it skips. The modes
// without chapters, and the book-by-book mode until its plan store answers chapters,
// have no function.
DailyChapterResolver dailyChapterResolverFor(const DevotionalProfile &profile, DailyChapterResolverDeps deps = {});

// The same from the stored profile.
DailyChapterResolver dailyChapterResolver(const DevotionalProfileStore &profiles);
