/*
 * Turns a reading mode and a day into one book and chapter, and works out where a straight read
 * through the canon stands some days later. Modes with a dated plan parse the day key and wait for
 * that plan's reading; the book-by-book mode asks the reading plan store, which compares the key
 * as plain text. These lookups move no pin and no mark. A null plan, store or clock in the sources
 * falls back to the process's own.
 */
#include "features/devotional/application/devotional_reading_modes.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "services/bible_canon.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "utils/clock.h"

#include <algorithm>

WeeklyReadingPlan *weeklyPlanForMode(ScriptureReadingMode mode, const DevotionalReadingSources &sources)
{
    // There is no default label, so a compiler that checks enum switches can warn about a mode not
    // listed here. `rovoder` gives null as well, so callers have to tell it apart from the modes
    // without a plan.
    switch (mode) {
    case ScriptureReadingMode::genreWeekly:
        return sources.genreWeekly ? sources.genreWeekly : &WeeklyReadingPlan::genreWeekly();
    case ScriptureReadingMode::ntYear:
        return sources.ntYear ? sources.ntYear : &WeeklyReadingPlan::ntYear();
    case ScriptureReadingMode::psalmsProverbs:
        return sources.psalmsProverbs ? sources.psalmsProverbs : &WeeklyReadingPlan::psalmsProverbs();
    case ScriptureReadingMode::curated:
    case ScriptureReadingMode::shuffle:
    case ScriptureReadingMode::wholeCanon:
    case ScriptureReadingMode::canonical:
    case ScriptureReadingMode::rovoder:
        break;
    }
    return nullptr;
}

// The arguments are taken by value because the coroutine can suspend while a plan loads; the
// objects that the sources point to must outlive it.
Task<std::optional<PlanReading>> resolveCanonicalChapter(QString dayKey, int part, std::optional<QDate> rovoderStart,
    ScriptureReadingMode mode, std::optional<QDate> weeklyStart, DevotionalReadingSources sources)
{
    if (mode == ScriptureReadingMode::canonical) {
        const DevotionalReadingPlanStore &plan = sources.readingPlan ? *sources.readingPlan : DevotionalReadingPlanStore::instance();
        const std::optional<QString> book = plan.activeBookId();
        const std::optional<int> chapter = plan.chapterForBuild(dayKey, part);
        if (!book || !chapter) {
            co_return std::nullopt;
        }
        co_return PlanReading{*book, *chapter};
    }
    WeeklyReadingPlan *weekly = weeklyPlanForMode(mode, sources);
    if (!weekly && mode != ScriptureReadingMode::rovoder) {
        co_return std::nullopt;
    }
    const std::optional<QDate> date = parseDevotionalDateKey(dayKey);
    if (!date) {
        co_return std::nullopt;
    }
    if (weekly) {
        auto reading = weekly->readingFor(*date, part, weeklyStart);
        co_return co_await reading;
    }
    FourfoldPlan &fourfold = sources.fourfold ? *sources.fourfold : FourfoldPlan::instance();
    auto reading = fourfold.readingFor(*date, part, rovoderStart);
    co_return co_await reading;
}

std::optional<PlanReading> currentCanonicalChapter(const DevotionalReadingSources &sources)
{
    const DevotionalProfileStore &profiles = sources.profiles ? *sources.profiles : DevotionalProfileStore::instance();
    return currentCanonicalChapter(profiles.profile(), sources);
}

std::optional<PlanReading> currentCanonicalChapter(const DevotionalProfile &profile, const DevotionalReadingSources &sources)
{
    if (profile.readingMode != ScriptureReadingMode::canonical) {
        return std::nullopt;
    }
    const DevotionalReadingPlanStore &plan = sources.readingPlan ? *sources.readingPlan : DevotionalReadingPlanStore::instance();
    const std::optional<QString> book = plan.activeBookId();
    if (!book) {
        return std::nullopt;
    }
    const Clock &clock = sources.clock ? *sources.clock : Clock::system();
    // Part 1 adds nothing to the base, so this is the chapter pinned for today or, without such a
    // pin, the next unread one.
    const std::optional<int> chapter = plan.chapterForBuild(devotionalDateKey(clock.now()), 1);
    if (!chapter) {
        return std::nullopt;
    }
    return PlanReading{*book, *chapter};
}

PlanReading projectCanonicalChapter(const PlanReading &chapter, int days, const BibleCanon &canon)
{
    const std::optional<qsizetype> start = canon.positionOf(chapter.bookId);
    if (days <= 0 || !start) {
        return chapter;
    }
    const QList<CanonBook> books = canon.loadedBooks();
    qint64 canonChapters = 0;
    for (const CanonBook &book : books) {
        canonChapters += std::max(book.chapterCount, 0);
    }
    // A canon without chapters is never walked: there is no chapter to land on.
    if (canonChapters == 0) {
        return chapter;
    }
    qsizetype index = *start;
    // The target is counted as a chapter number from the start of the current book, and each book
    // too short for it is taken off. From chapter 48 of a 50-chapter book, 5 days give 53, which
    // leaves chapter 3 of the next book. A remainder equal to the count stays on that book's last
    // chapter. Books without chapters are stepped over.
    qint64 remaining = qint64(chapter.chapter) + days;
    while (std::max(books[index].chapterCount, 0) < remaining) {
        remaining -= std::max(books[index].chapterCount, 0);
        index = (index + 1) % books.size();
    }
    return PlanReading{books[index].id, int(remaining)};
}
