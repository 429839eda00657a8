#pragma once

#include "features/devotional/domain/devotional_profile.h"
#include "services/reading_plans/plan_reading.h"
#include "utils/task.h"

#include <QDate>
#include <QString>

#include <optional>

class BibleCanon;
class Clock;
class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class FourfoldPlan;
class WeeklyReadingPlan;

// Where the reading modes take their chapters from; each left out is the process's own.
struct DevotionalReadingSources
{
    FourfoldPlan *fourfold = nullptr;
    WeeklyReadingPlan *genreWeekly = nullptr;
    WeeklyReadingPlan *ntYear = nullptr;
    WeeklyReadingPlan *psalmsProverbs = nullptr;
    DevotionalReadingPlanStore *readingPlan = nullptr;
    DevotionalProfileStore *profiles = nullptr;
    BibleCanon *canon = nullptr;
    const Clock *clock = nullptr;
};

// The weekly plan of `genreWeekly`, `ntYear` or `psalmsProverbs`; null for every other mode.
WeeklyReadingPlan *weeklyPlanForMode(ScriptureReadingMode mode, const DevotionalReadingSources &sources = {});

// The chapter that part `part` (from 1; the plan builder passes the level) of the day reads
// under the mode: a weekly plan's reading of the day, its first chapter + part − 1 within
// the reading, counted from `weeklyStart`; the fourfold plan's reading `part` of the plan day
// (the day's last past its count), counted from `rovoderStart`; in `canonical` the active
// book at the reading plan's chapter for the day and part. None for the verse modes, without
// an active book, on a weekday a weekly plan skips and for a day key that is no date. A plan
// is loaded first when it is not yet; a plan that cannot be loaded fails the call.
Task<std::optional<PlanReading>> resolveCanonicalChapter(QString dayKey, int part, std::optional<QDate> rovoderStart,
    ScriptureReadingMode mode, std::optional<QDate> weeklyStart, DevotionalReadingSources sources = {});

// Today's chapter of the book-by-book plan, while the stored profile reads in `canonical`
// and a book is active; none otherwise.
std::optional<PlanReading> currentCanonicalChapter(const DevotionalReadingSources &sources = {});
// The same for a profile at hand.
std::optional<PlanReading> currentCanonicalChapter(const DevotionalProfile &profile, const DevotionalReadingSources &sources = {});

// The chapter `days` on from `chapter` when reading one chapter a day straight through the
// canon, from the last book back to the first. The pair unchanged for 0 or fewer days, for a
// book the canon does not know and while the canon is not loaded.
PlanReading projectCanonicalChapter(const PlanReading &chapter, int days, const BibleCanon &canon);
