// The reading modes' chapters: each mode's chapter of a day and part, the book-by-book
// plan projected along the canon, and the daily verse's resolver in the book-by-book mode.

#include "features/devotional/application/daily_chapter_resolver.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_modes.h"
#include "features/devotional/application/devotional_reading_plan_store.h"

#include "devotional_fixtures.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// A weekly plan that reads Genesis 1 to 3 on every day of every week.
QByteArray genesisWeeklyPlan()
{
    // Each week holds the same seven entries, so the day and the week asked for never change the
    // reading. A test can then look at the part alone: parts 1, 2 and 3 give Genesis 1, 2 and 3.
    Json weeks = Json::array();
    for (int week = 0; week < WeeklyReadingPlan::kWeeks; ++week) {
        Json days = Json::array();
        for (int day = 0; day < 7; ++day) {
            days.push_back(Json{{"bookId", "genesis"}, {"chapter", 1}, {"end", 3}, {"citation", "Genesis 1–3"}});
        }
        weeks.push_back(days);
    }
    // All seven weekdays are listed, so this plan skips no day, unlike the New Testament year plan
    // below, which gives nothing on a Saturday.
    return toJsonBytes(Json{{"weekdays", {1, 2, 3, 4, 5, 6, 7}}, {"weeks", weeks}});
}

// Puts the three kinds of chapter source side by side: the fourfold plan, the weekly plans and the
// reader's own book-by-book plan. The tests mostly go through `resolve`, which hands all of them
// over at once, so the mode alone picks the source.
class DevotionalReadingModesTest : public ::testing::Test
{
protected:
    DevotionalReadingModesTest()
    {
        // The assets go in before `canon.books()` runs, because the canon reads its books from
        // them. The canon has to be loaded here: projecting along an unloaded one returns the
        // starting chapter unchanged.
        DevotionalFixtures::addFixtureCanon(assets);
        assets.add(QStringLiteral("assets/devotional/genesis_weekly.json"), genesisWeeklyPlan());
        runTask(canon.books());
    }

    DevotionalReadingSources sources()
    {
        // The Genesis plan fills two places, the genre plan's and the Psalms and Proverbs plan's,
        // so both modes can be checked with the same known chapters. The struct points at fixture
        // members and so must not outlive the fixture.
        return DevotionalReadingSources{&fourfold, &genesisWeekly, &ntYear, &genesisWeekly, &plan, &profiles, &canon, &clock};
    }
    // Both dates handed on stay at 2 March whatever the caller asks for; the day key is what moves
    // the reading to another day.
    Task<std::optional<PlanReading>> resolve(
        ScriptureReadingMode mode, int part, const QString &dayKey = QStringLiteral("2026-03-02"))
    {
        return resolveCanonicalChapter(dayKey, part, QDate(2026, 3, 2), mode, QDate(2026, 3, 2), sources());
    }
    void setProfileMode(ScriptureReadingMode mode)
    {
        // Loading comes first, since the saved profile is a changed copy of the one the store
        // holds at that moment.
        runTask(profiles.initialize());
        runTask(profiles.save(profiles.profile().withReadingMode(mode, clock)));
    }

    // Monday 2 March 2026, mid-morning.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
    FakeAssetSource assets;
    // Reads the project's own assets from the source tree. The fourfold and New Testament year
    // expectations therefore depend on the real plan files and change when those do.
    FileAssetSource builtIn{{TestSupport::sourceRoot()}};
    BibleCanon canon{BibleCanon::Deps{&assets}};
    FourfoldPlan fourfold{FourfoldPlan::Deps{&builtIn}};
    WeeklyReadingPlan ntYear{QStringLiteral("assets/devotional/nt_year_plan.json"), WeeklyReadingPlan::Deps{&builtIn}};
    WeeklyReadingPlan genesisWeekly{QStringLiteral("assets/devotional/genesis_weekly.json"), WeeklyReadingPlan::Deps{&assets}};
    // Shared by the profile and plan stores, which keep its address. It is declared before them so
    // that it is destroyed after them.
    MemoryPreferenceStore prefs;
    DevotionalProfileStore profiles{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, &canon}};
};

TEST_F(DevotionalReadingModesTest, EachModesChapterOfADayAndPart)
{
    runTask(plan.initialize());
    EXPECT_FALSE(runTask(resolve(ScriptureReadingMode::canonical, 1))) << "no active book";
    // Starting Ruth with nothing read pins chapter 1, and part n then gives the chapter n - 1
    // further on: part 1 is Ruth 1, part 3 is Ruth 3.
    runTask(plan.startBook(QStringLiteral("ruth")));
    EXPECT_EQ(runTask(resolve(ScriptureReadingMode::canonical, 1)), (PlanReading{"ruth", 1}));
    EXPECT_EQ(runTask(resolve(ScriptureReadingMode::canonical, 3)), (PlanReading{"ruth", 3}));

    // The plans load on first use.
    EXPECT_FALSE(fourfold.isLoaded());
    // The `...ForLoaded` calls below answer at once and need the plan in memory, so it is loaded
    // explicitly first.
    TestSupport::runTask(fourfold.ensureLoaded());
    const QStringList day = fourfold.citationsForLoaded(QDate(2026, 3, 2), QDate(2026, 3, 2));
    // Four readings a day is what makes part 9 below fall back to the fourth.
    ASSERT_EQ(day.size(), 4);
    const std::optional<PlanReading> third = runTask(resolve(ScriptureReadingMode::rovoder, 3));
    EXPECT_EQ(third, fourfold.readingForLoaded(QDate(2026, 3, 2), 3, QDate(2026, 3, 2)));
    // The comparison above would also hold if both sides were empty or wrong in the same way; the
    // literal chapter rules that out.
    EXPECT_EQ(third, (PlanReading{"isaiah", 1}));
    EXPECT_EQ(runTask(resolve(ScriptureReadingMode::rovoder, 9)), (PlanReading{"matthew", 1})) << "the day's last reading";

    EXPECT_EQ(runTask(resolve(ScriptureReadingMode::genreWeekly, 1)), (PlanReading{"genesis", 1}));
    EXPECT_EQ(runTask(resolve(ScriptureReadingMode::genreWeekly, 2)), (PlanReading{"genesis", 2}));
    // Part 7 would be Genesis 7, but the reading ends at chapter 3 and the part is held there.
    EXPECT_EQ(runTask(resolve(ScriptureReadingMode::psalmsProverbs, 7)), (PlanReading{"genesis", 3})) << "held at the reading's end";

    EXPECT_EQ(runTask(resolve(ScriptureReadingMode::ntYear, 1)), (PlanReading{"matthew", 1}));
    EXPECT_FALSE(runTask(resolve(ScriptureReadingMode::ntYear, 1, QStringLiteral("2026-03-07")))) << "Saturday is skipped";

    // These modes take no chapter from a plan, so the answer is empty even though every source is
    // supplied.
    for (ScriptureReadingMode mode : {ScriptureReadingMode::curated, ScriptureReadingMode::shuffle, ScriptureReadingMode::wholeCanon}) {
        EXPECT_FALSE(runTask(resolve(mode, 1))) << wireName(mode).toStdString();
    }
    // A day key that is no date gives no chapter, even in a mode that has a plan.
    EXPECT_FALSE(runTask(resolve(ScriptureReadingMode::ntYear, 1, QStringLiteral("not a day"))));
}

TEST_F(DevotionalReadingModesTest, EachWeeklyModeHasItsPlan)
{
    const DevotionalReadingSources own = sources();
    // Addresses are compared, not contents: the mode must give back the very plan it was handed.
    // Without sources, as further down, it falls back to the shared built-in plans.
    EXPECT_EQ(weeklyPlanForMode(ScriptureReadingMode::genreWeekly, own), &genesisWeekly);
    EXPECT_EQ(weeklyPlanForMode(ScriptureReadingMode::ntYear, own), &ntYear);
    EXPECT_EQ(weeklyPlanForMode(ScriptureReadingMode::ntYear), &WeeklyReadingPlan::ntYear());
    EXPECT_EQ(weeklyPlanForMode(ScriptureReadingMode::psalmsProverbs), &WeeklyReadingPlan::psalmsProverbs());
    // The canonical and fourfold modes do have a source of their own, but not a weekly one, so
    // they get null here just like the modes without a plan.
    for (ScriptureReadingMode mode : {ScriptureReadingMode::curated, ScriptureReadingMode::shuffle, ScriptureReadingMode::wholeCanon,
             ScriptureReadingMode::canonical, ScriptureReadingMode::rovoder}) {
        EXPECT_EQ(weeklyPlanForMode(mode, own), nullptr) << wireName(mode).toStdString();
    }
}

TEST_F(DevotionalReadingModesTest, ProjectingAlongTheCanon)
{
    // The fixture canon runs Genesis (50), Exodus (40), Ruth (4), Revelation (22), 116 chapters in
    // all. Genesis 49 plus 3 passes Genesis 50 and Exodus 1 to reach Exodus 2, and Revelation 22
    // plus 1 wraps to Genesis 1. Zero or negative days, and a book outside the canon, leave the
    // chapter as it was.
    const struct
    {
        PlanReading from;
        int days;
        PlanReading to;
    } cases[] = {
        {{"genesis", 49}, 3, {"exodus", 2}},
        {{"genesis", 49}, 1, {"genesis", 50}},
        {{"revelation", 22}, 1, {"genesis", 1}},
        {{"ruth", 4}, 22, {"revelation", 22}},
        {{"genesis", 1}, 116, {"genesis", 1}}, // once round the fixture canon
        {{"exodus", 5}, 0, {"exodus", 5}},
        {{"exodus", 5}, -2, {"exodus", 5}},
        {{"tobit", 2}, 5, {"tobit", 2}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(projectCanonicalChapter(c.from, c.days, canon), c.to) << c.from.bookId.toStdString() << " + " << c.days;
    }
    // Same assets, but `books()` was never run on this canon, so it has no chapter counts to step
    // through and the start comes back.
    BibleCanon unloaded{BibleCanon::Deps{&assets}};
    EXPECT_EQ(projectCanonicalChapter(PlanReading{"genesis", 49}, 3, unloaded), (PlanReading{"genesis", 49}));
}

TEST_F(DevotionalReadingModesTest, TheDailyVerseFollowsTheBookByBookPlanDayByDay)
{
    runTask(plan.initialize());
    setProfileMode(ScriptureReadingMode::canonical);
    EXPECT_FALSE(currentCanonicalChapter(sources()));
    EXPECT_FALSE(dailyChapterResolver(profiles, sources())) << "no function without an active book";

    // Marking comes before starting: `startBook` pins the next unread chapter for today, here 49.
    // Started first, the book would be pinned at chapter 1 and keep it for the day.
    runTask(plan.markChapterRead(QStringLiteral("genesis"), 48));
    runTask(plan.startBook(QStringLiteral("genesis")));
    EXPECT_EQ(currentCanonicalChapter(sources()), (PlanReading{"genesis", 49}));
    const DailyChapterResolver chapterOf = dailyChapterResolver(profiles, sources());
    ASSERT_TRUE(chapterOf);
    const QDate today = clock.now().toLocalTime().date();
    // Yesterday is minus one day, and a negative projection returns the start, so a past date
    // never steps back to Genesis 48.
    EXPECT_EQ(chapterOf(today.addDays(-1)), (PlanReading{"genesis", 49})) << "yesterday reads today's";
    EXPECT_EQ(chapterOf(today), (PlanReading{"genesis", 49}));
    EXPECT_EQ(chapterOf(today.addDays(1)), (PlanReading{"genesis", 50}));
    EXPECT_EQ(chapterOf(today.addDays(3)), (PlanReading{"exodus", 2}));

    // Only the book-by-book mode reads the plan.
    setProfileMode(ScriptureReadingMode::curated);
    // Genesis is still active and pinned in the plan at this point, so the empty answers come from
    // the profile's mode alone.
    EXPECT_FALSE(currentCanonicalChapter(sources()));
    EXPECT_FALSE(dailyChapterResolver(profiles, sources()));
}

} // namespace
