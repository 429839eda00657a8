#pragma once

#include "features/devotional/application/devotional_reading_modes.h"
#include "services/reading_plans/plan_reading.h"

class DevotionalProfileStore;

// The plans and stores the resolver reads; defaults are the process's own.
using DailyChapterResolverDeps = DevotionalReadingSources;

// The day's chapter (reading 1) under the profile's reading mode, for the daily verse
// outside the devotional: the fourfold plan from its start date, a weekly plan from the
// weekly start, none while the plan is not loaded or on a weekday it skips. In the
// book-by-book mode, today's chapter of the reading plan, taken once, one chapter on for
// each calendar day after today (dates up to today give today's); no function without an
// active book. The modes without chapters have no function.
DailyChapterResolver dailyChapterResolverFor(const DevotionalProfile &profile, DailyChapterResolverDeps deps = {});

// The same from the stored profile.
DailyChapterResolver dailyChapterResolver(const DevotionalProfileStore &profiles, DailyChapterResolverDeps deps = {});
