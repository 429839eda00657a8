/*
 * Checks two reading plans: the fourfold one, with a list of readings for each of 365 days, and
 * the weekly one, with an entry per weekday in each of 52 weeks. Builders make valid JSON, a fake
 * asset source serves it as bytes, and a plan parses it on ensureLoaded or on the first
 * readingFor. The ForLoaded questions never trigger that load, so before it they answer with
 * nothing. Dates become day or week numbers through static functions, counted from 1 January or
 * from an optional start date.
 */
#include "services/assets/asset_source.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "utils/json.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::failureOf;
using TestSupport::runTask;

namespace {

// The fourfold plan's path is fixed by its class, while the weekly plan takes its path in the
// constructor, so the tests can give it one of their own.
const QString kFourfold = QString::fromLatin1(FourfoldPlan::kAssetPath);
const QString kWeekly = QStringLiteral("assets/devotional/test_weekly_plan.json");

// Day d reads Genesis d and then Psalm d, so a reading names the day it came from.
Json fourfoldDays(int days = 365)
{
    Json list = Json::array();
    for (int day = 1; day <= days; ++day) {
        list.push_back(Json::array({Json{{"bookId", "genesis"}, {"chapter", day}, {"citation", ss("Genesis " + QString::number(day))}},
            Json{{"bookId", "psalms"}, {"chapter", day}, {"citation", ss("Psalm " + QString::number(day))}}}));
    }
    return Json{{"days", list}};
}

// Monday to Friday; week w's Monday entry is John w:w..w+2, the other days Acts w.
Json weeklyPlan(int weeks = 52)
{
    // The chapter ranges differ by week, so an answer shows which week was picked: week 2 gives
    // John 2 to 4 on Monday and Acts 2 on the other days.
    Json list = Json::array();
    for (int week = 1; week <= weeks; ++week) {
        Json entries = Json::array();
        entries.push_back(
            Json{{"bookId", "john"}, {"chapter", week}, {"end", week + 2}, {"citation", ss("John " + QString::number(week))}});
        for (int day = 2; day <= 5; ++day) {
            entries.push_back(
                Json{{"bookId", "acts"}, {"chapter", week}, {"end", week}, {"citation", ss("Acts " + QString::number(week))}});
        }
        list.push_back(entries);
    }
    // The three lists go together by position: entry i of a week and label i belong to weekday i
    // of this list, where 1 is Monday.
    return Json{{"weekdays", Json::array({1, 2, 3, 4, 5})},
        {"trackLabels", Json::array({"Gospels", "History", "History", "History", "History"})}, {"weeks", list}};
}

// No chapter is -1, so a reading that is absent fails the comparison instead of being
// dereferenced.
int chapterOf(const std::optional<PlanReading> &reading)
{
    return reading ? reading->chapter : -1;
}

} // namespace

TEST(ReadingPlanDays, CalendarDaysAndWeeks)
{
    // 2024 and 2000 are leap years, 2023 and 2100 are not; all four must give the same numbers.
    for (int year : {2023, 2024, 2100, 2000}) {
        EXPECT_EQ(FourfoldPlan::dayOfYear(QDate(year, 1, 1)), 1) << year;
        EXPECT_EQ(FourfoldPlan::dayOfYear(QDate(year, 2, 28)), 59) << year;
        EXPECT_EQ(FourfoldPlan::dayOfYear(QDate(year, 3, 1)), 60) << year;
        EXPECT_EQ(FourfoldPlan::dayOfYear(QDate(year, 12, 31)), 365) << year;
        // Weeks are blocks of seven days from 1 January, and the last is capped: day 365 gives 364
        // / 7 + 1 = 53, which is held at 52. Week 52 therefore runs from day 358 to day 365, eight
        // days.
        EXPECT_EQ(WeeklyReadingPlan::weekOfYear(QDate(year, 12, 31)), 52) << year;
        EXPECT_EQ(WeeklyReadingPlan::weekOfYear(QDate(year, 12, 24)), 52) << year; // day 358
        EXPECT_EQ(WeeklyReadingPlan::weekOfYear(QDate(year, 12, 23)), 51) << year;
    }
    // 29 February shares day 59 with the 28th, which keeps 1 March at 60 and every later date on
    // its usual number.
    EXPECT_EQ(FourfoldPlan::dayOfYear(QDate(2024, 2, 29)), 59);
    EXPECT_EQ(WeeklyReadingPlan::weekOfYear(QDate(2024, 1, 7)), 1);
    EXPECT_EQ(WeeklyReadingPlan::weekOfYear(QDate(2024, 1, 8)), 2);

    const QDate start(2026, 3, 10);
    struct Case
    {
        QDate date;
        int day;
        int week;
    };
    // With a start date, dates before it count as the start itself, and later ones wrap round.
    // Days repeat after 365 and weeks after 52 * 7 = 364, so at 364 days the day is 365 while the
    // week is already 1 again. At 379 days, 379 % 365 + 1 = 15, and 379 / 7 = 54 whole weeks, 54 %
    // 52 + 1 = 3.
    const Case cases[] = {
        {start, 1, 1},
        {start.addDays(-1), 1, 1},
        {start.addDays(-400), 1, 1},
        {start.addDays(1), 2, 1},
        {start.addDays(7), 8, 2},
        {start.addDays(363), 364, 52},
        {start.addDays(364), 365, 1},
        {start.addDays(365), 1, 1},
        {start.addDays(379), 15, 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FourfoldPlan::dayFor(c.date, start), c.day) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(WeeklyReadingPlan::weekFor(c.date, start), c.week) << c.date.toString(Qt::ISODate).toStdString();
    }
    // Without a start date the calendar day is used: 31 + 28 + 1 = 60.
    EXPECT_EQ(FourfoldPlan::dayFor(QDate(2026, 3, 1), std::nullopt), 60);
}

TEST(FourfoldPlan, ReadingsOfADay)
{
    FakeAssetSource assets;
    assets.add(kFourfold, toJsonBytes(fourfoldDays()));
    FourfoldPlan plan{FourfoldPlan::Deps{&assets}};
    const QDate march1(2027, 3, 1);

    // Before loading the loaded-only questions answer nothing.
    EXPECT_FALSE(plan.readingForLoaded(march1, 1, std::nullopt));
    EXPECT_TRUE(plan.citationsForLoaded(march1, std::nullopt).isEmpty());

    // readingFor loads the asset itself, so no ensureLoaded is needed first.
    EXPECT_EQ(runTask(plan.readingFor(march1, 1, std::nullopt)), (PlanReading{"genesis", 60}));
    EXPECT_TRUE(plan.isLoaded());
    // Reading numbers start at 1 and are held within the day's list: 0 gives the first reading,
    // and 9 gives the last of the two.
    EXPECT_EQ(plan.readingForLoaded(march1, 0, std::nullopt), (PlanReading{"genesis", 60}));
    EXPECT_EQ(plan.readingForLoaded(march1, 2, std::nullopt), (PlanReading{"psalms", 60}));
    EXPECT_EQ(plan.readingForLoaded(march1, 9, std::nullopt), (PlanReading{"psalms", 60}));
    EXPECT_EQ(chapterOf(plan.readingForLoaded(QDate(2028, 2, 29), 1, std::nullopt)), 59);
    EXPECT_EQ(chapterOf(plan.readingForLoaded(QDate(2028, 12, 31), 1, std::nullopt)), 365);
    // Counted from 27 February, which is day 1, 1 March 2027 is day 3.
    EXPECT_EQ(plan.citationsForLoaded(march1, QDate(2027, 2, 27)), (QStringList{"Genesis 3", "Psalm 3"}));
    runTask(plan.ensureLoaded());
    // The asset was read by the first readingFor, and the ensureLoaded after it did not read it
    // again.
    EXPECT_EQ(assets.readCount(kFourfold), 1);
}

TEST(WeeklyReadingPlan, TracksByWeekday)
{
    FakeAssetSource assets;
    assets.add(kWeekly, toJsonBytes(weeklyPlan()));
    WeeklyReadingPlan plan(kWeekly, WeeklyReadingPlan::Deps{&assets});
    const QDate monday(2026, 1, 12); // week 2 of the year
    const QDate saturday(2026, 1, 17);

    EXPECT_FALSE(plan.readingForLoaded(monday, 1, std::nullopt));
    EXPECT_FALSE(plan.todayIndexForLoaded(monday));
    EXPECT_TRUE(plan.citationsForLoaded(monday, std::nullopt).isEmpty());

    runTask(plan.ensureLoaded());
    // The Monday entry spans John 2 to 4: readings 1, 3 and 9 give 2, 4 and 4.
    EXPECT_EQ(plan.readingForLoaded(monday, 1, std::nullopt), (PlanReading{"john", 2}));
    EXPECT_EQ(chapterOf(plan.readingForLoaded(monday, 3, std::nullopt)), 4);
    EXPECT_EQ(chapterOf(plan.readingForLoaded(monday, 9, std::nullopt)), 4);
    // A reading number below 1 gives the first chapter of the entry.
    EXPECT_EQ(chapterOf(plan.readingForLoaded(monday, 0, std::nullopt)), 2);
    EXPECT_EQ(plan.readingForLoaded(monday.addDays(2), 1, std::nullopt), (PlanReading{"acts", 2}));
    // The index is the zero-based place in the weekdays list, so Friday, the fifth, is 4.
    EXPECT_EQ(plan.todayIndexForLoaded(monday.addDays(4)), 4);
    EXPECT_EQ(plan.trackLabelForLoaded(monday), "Gospels");
    // No reading on the weekend.
    for (const QDate &day : {saturday, saturday.addDays(1)}) {
        EXPECT_FALSE(plan.readingForLoaded(day, 1, std::nullopt));
        EXPECT_FALSE(plan.todayIndexForLoaded(day));
        EXPECT_FALSE(plan.trackLabelForLoaded(day));
    }
    // From a start date on a Wednesday: that week and the one before it are week 1.
    const QDate start(2026, 1, 14);
    // Only the week is moved by the start date; the entry still follows the real weekday. Monday
    // the 12th lies before the start, so it is held at week 1 and gives John 1, where the calendar
    // count gave John 2.
    EXPECT_EQ(plan.readingForLoaded(monday, 1, start), (PlanReading{"john", 1}));
    // The citations cover the whole week, one for each weekday in order, not just the date asked
    // about.
    EXPECT_EQ(plan.citationsForLoaded(start.addDays(7), start), (QStringList{"John 2", "Acts 2", "Acts 2", "Acts 2", "Acts 2"}));

    // Track labels are optional: a plan without them loads and gives its readings, but has no
    // label to show. A new plan object is used because the first one has already loaded its asset.
    Json unlabelled = weeklyPlan();
    unlabelled.erase("trackLabels");
    assets.add(kWeekly, toJsonBytes(unlabelled));
    WeeklyReadingPlan bare(kWeekly, WeeklyReadingPlan::Deps{&assets});
    EXPECT_EQ(chapterOf(runTask(bare.readingFor(monday, 1, std::nullopt))), 2);
    EXPECT_FALSE(bare.trackLabelForLoaded(monday));
}

TEST(ReadingPlanAssets, AMalformedAssetFailsNamingTheFileAndLoadsLater)
{
    using Edit = std::function<void(Json &)>;
    // Each edit is applied to a fresh valid plan, so a case has one thing wrong and its message
    // can be matched exactly.
    struct Case
    {
        const char *name;
        Edit edit;
        QString message;
    };
    // The messages count from 1 while the edits index from 0: weeks[3] is "week 4". The repeated
    // weekday case keeps five numbers, so the list still matches the five entries of each week and
    // only the repeat is wrong.
    const Case weekly[] = {
        {"repeated weekday",
            [](Json &j) {
                j["weekdays"] = Json::array({1, 1, 2, 3, 4});
            },
            "weekdays must be distinct numbers 1..7"},
        {"weekday 8", [](Json &j) { j["weekdays"][4] = 8; }, "weekdays must be distinct numbers 1..7"},
        {"weekday as text", [](Json &j) { j["weekdays"][0] = "1"; }, "key \"weekdays\": expected integer, got string"},
        {"51 weeks", [](Json &j) { j["weeks"].erase(j["weeks"].begin()); }, "expected 52 weeks, found 51"},
        {"short week", [](Json &j) { j["weeks"][3].erase(j["weeks"][3].begin()); }, "week 4 needs one entry for each of the 5 weekdays"},
        {"backwards entry", [](Json &j) { j["weeks"][0][0]["end"] = 0; }, "week 1: John 1 ends before it starts"},
        {"missing citation", [](Json &j) { j["weeks"][9][2].erase("citation"); }, "key \"citation\": missing"},
        {"labels not texts", [](Json &j) { j["trackLabels"] = Json::array({1}); }, "key \"trackLabels\": expected string, got number"},
        {"no weeks", [](Json &j) { j.erase("weeks"); }, "key \"weeks\": missing"},
    };
    for (const Case &c : weekly) {
        Json json = weeklyPlan();
        c.edit(json);
        FakeAssetSource assets;
        assets.add(kWeekly, toJsonBytes(json));
        WeeklyReadingPlan plan(kWeekly, WeeklyReadingPlan::Deps{&assets});
        // The plan puts the asset's path in front of the message, so the expected text is built
        // from the path and the case.
        EXPECT_EQ(failureOf(plan.ensureLoaded()), kWeekly + ": " + c.message) << c.name;
        EXPECT_FALSE(plan.isLoaded()) << c.name;
        EXPECT_TRUE(plan.citationsForLoaded(QDate(2026, 1, 12), std::nullopt).isEmpty()) << c.name;
        // The same plan object is used again: a failed load is not remembered, so once the asset
        // is replaced the next ensureLoaded reads it and succeeds.
        assets.add(kWeekly, toJsonBytes(weeklyPlan()));
        runTask(plan.ensureLoaded());
        EXPECT_TRUE(plan.isLoaded()) << c.name;
    }

    // Here too the text counts from 1, so days[40] is reported as day 41.
    const Case fourfold[] = {
        {"364 days", [](Json &j) { j["days"].erase(j["days"].begin()); }, "expected 365 days, found 364"},
        {"empty day", [](Json &j) { j["days"][40] = Json::array(); }, "day 41 has no readings"},
        {"chapter as text", [](Json &j) { j["days"][0][1]["chapter"] = "1"; }, "key \"chapter\": expected integer, got string"},
        {"days not a list", [](Json &j) { j["days"] = Json::object(); }, "key \"days\": expected list, got object"},
    };
    for (const Case &c : fourfold) {
        Json json = fourfoldDays();
        c.edit(json);
        FakeAssetSource assets;
        assets.add(kFourfold, toJsonBytes(json));
        FourfoldPlan plan{FourfoldPlan::Deps{&assets}};
        // The failure is taken from readingFor this time, showing that a load it starts itself
        // reports the same error as ensureLoaded.
        EXPECT_EQ(failureOf(plan.readingFor(QDate(2026, 1, 1), 1, std::nullopt)), kFourfold + ": " + c.message) << c.name;
        EXPECT_FALSE(plan.readingForLoaded(QDate(2026, 1, 1), 1, std::nullopt)) << c.name;
        assets.add(kFourfold, toJsonBytes(fourfoldDays()));
        // 1 January is day 1, so Genesis 1 is expected once readingFor has loaded the good asset.
        EXPECT_EQ(chapterOf(runTask(plan.readingFor(QDate(2026, 1, 1), 1, std::nullopt))), 1) << c.name;
    }

    FakeAssetSource none;
    FourfoldPlan missing{FourfoldPlan::Deps{&none}};
    // An asset that cannot be found gives a message that already ends with the path, so no path is
    // put in front as it is for malformed content.
    EXPECT_EQ(failureOf(missing.ensureLoaded()), "Unable to load asset: " + kFourfold);
}
