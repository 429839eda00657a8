// The devotional home's rules: its layout by window width, what stands where the walk goes
// under every reading mode and book state, the plan headers' texts in both languages, the
// books newly finished while the home is open, and the day's progress.

#include "features/devotional/application/devotional_home_rules.h"

#include "devotional_fixtures.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "services/preferences/preference_store.h"
#include "services/reading_plans/fourfold_plan.h"
#include "services/reading_plans/weekly_reading_plan.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Ruth 1–4 on Mondays and Fridays, labelled by track; one label has no Spanish form.
QByteArray homeRulesWeeklyPlan()
{
    // Every week carries the same two readings, so the expected citations do not depend on which
    // week a test lands in.
    Json weeks = Json::array();
    for (int week = 0; week < WeeklyReadingPlan::kWeeks; ++week) {
        weeks.push_back(Json::array({Json{{"bookId", "ruth"}, {"chapter", 1}, {"end", 2}, {"citation", "Ruth 1–2"}},
            Json{{"bookId", "ruth"}, {"chapter", 3}, {"end", 4}, {"citation", "Ruth 3–4"}}}));
    }
    // Labels, weekdays and the readings of a week pair up by position: Monday is the first
    // weekday, so it goes with "Epistles" and Ruth 1–2.
    return toJsonBytes(Json{{"weekdays", {1, 5}}, {"trackLabels", {"Epistles", "Wisdom"}}, {"weeks", weeks}});
}

TEST(DevotionalHomeShapeTest, WidthsPickTheCalendarAndTheRail)
{
    struct Case
    {
        int width;
        DevotionalHomeLayout layout;
        bool weekStrip;
        bool monthInList;
        bool rail;
        int maxWidth;
    };
    // The widths sit on both sides of each edge, 599 and 600, then 919 and 920, so moving a
    // breakpoint by one pixel fails a row. The content limit is a cap, which is why a 390 wide
    // window still gets 760.
    const Case cases[] = {
        {390, DevotionalHomeLayout::narrow, true, false, false, 760},
        {599, DevotionalHomeLayout::narrow, true, false, false, 760},
        {600, DevotionalHomeLayout::medium, false, true, false, 760},
        {919, DevotionalHomeLayout::medium, false, true, false, 760},
        {920, DevotionalHomeLayout::wide, false, false, true, 1180},
        {1400, DevotionalHomeLayout::wide, false, false, true, 1180},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const DevotionalHomeShape shape = devotionalHomeShapeFor(c.width);
        EXPECT_EQ(shape.layout, c.layout);
        EXPECT_EQ(shape.weekStripInList, c.weekStrip);
        EXPECT_EQ(shape.monthCalendarInList, c.monthInList);
        EXPECT_EQ(shape.rail, c.rail);
        // The rail shows the whole report, so neither the pill nor the calendar opens it.
        EXPECT_EQ(shape.streakPill, !c.rail);
        EXPECT_EQ(shape.calendarTap, !c.rail);
        EXPECT_EQ(shape.maxContentWidth, c.maxWidth);
    }
}

TEST(DevotionalHomeGateTest, EveryModeAndBookStatePicksItsGate)
{
    // The two flags describe the book being read: whether one is active and whether it is
    // finished.
    struct Case
    {
        ScriptureReadingMode mode;
        bool active;
        bool finished;
        DevotionalGateKind gate;
    };
    // The flags decide only in the canonical mode: no active book gives the start card, active and
    // finished the finished card, active alone the reading header. The wholeCanon and ntYear rows
    // set flags on purpose to show that other modes ignore them.
    const Case cases[] = {
        {ScriptureReadingMode::curated, false, false, DevotionalGateKind::walkOnly},
        {ScriptureReadingMode::shuffle, false, false, DevotionalGateKind::walkOnly},
        {ScriptureReadingMode::wholeCanon, true, false, DevotionalGateKind::walkOnly},
        {ScriptureReadingMode::rovoder, false, false, DevotionalGateKind::rovoderHeader},
        {ScriptureReadingMode::genreWeekly, false, false, DevotionalGateKind::weeklyHeader},
        {ScriptureReadingMode::ntYear, true, true, DevotionalGateKind::weeklyHeader},
        {ScriptureReadingMode::psalmsProverbs, false, false, DevotionalGateKind::weeklyHeader},
        {ScriptureReadingMode::canonical, false, false, DevotionalGateKind::startCard},
        {ScriptureReadingMode::canonical, true, true, DevotionalGateKind::finishedCard},
        {ScriptureReadingMode::canonical, true, false, DevotionalGateKind::readingHeader},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(wireName(c.mode).toStdString() + (c.active ? " active" : "") + (c.finished ? " finished" : ""));
        const DevotionalGateKind gate = devotionalGateKindFor(c.mode, c.active, c.finished);
        EXPECT_EQ(gate, c.gate);
        // The two cards replace the walk; every other gate in the table leaves it on the page,
        // headers included.
        const bool cardAlone = c.gate == DevotionalGateKind::startCard || c.gate == DevotionalGateKind::finishedCard;
        EXPECT_EQ(devotionalGateShowsWalk(gate), !cardAlone);
    }
}

TEST(DevotionalHomeTextsTest, WeeklyTitlesAndTrackLabelsInBothLanguages)
{
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::genreWeekly, StudyLanguage::en), "Genre plan");
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::genreWeekly, StudyLanguage::es), "Plan por géneros");
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::ntYear, StudyLanguage::en), "New Testament in a year");
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::ntYear, StudyLanguage::es), "Nuevo Testamento en un año");
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::psalmsProverbs, StudyLanguage::en), "Psalms & Proverbs");
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::psalmsProverbs, StudyLanguage::es), "Salmos y Proverbios");
    // A mode without a weekly plan gets an empty title, even rovoder, which has a header of its
    // own.
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::rovoder, StudyLanguage::en), "");
    EXPECT_EQ(devotionalWeeklyPlanTitle(ScriptureReadingMode::curated, StudyLanguage::es), "");

    const std::pair<const char *, const char *> table[] = {{"Epistles", "Epístolas"}, {"The Law", "La Ley"}, {"History", "Historia"},
        {"Psalms", "Salmos"}, {"Poetry", "Poesía"}, {"Prophecy", "Profecía"}, {"Gospels", "Evangelios"}};
    for (const auto &[english, spanish] : table) {
        // The English label is itself the lookup key, so asking for English hands it back
        // unchanged.
        EXPECT_EQ(devotionalTrackLabel(QString::fromUtf8(english), StudyLanguage::es), QString::fromUtf8(spanish));
        EXPECT_EQ(devotionalTrackLabel(QString::fromUtf8(english), StudyLanguage::en), QString::fromUtf8(english));
    }
    EXPECT_EQ(devotionalTrackLabel(QStringLiteral("Wisdom"), StudyLanguage::es), "Wisdom") << "outside the table it stays as it is";
    // The lookup is case-sensitive: a lower-case label is not found and passes through
    // untranslated.
    EXPECT_EQ(devotionalTrackLabel(QStringLiteral("epistles"), StudyLanguage::es), "epistles");
}

// Wires real plans and stores to in-memory assets, in-memory preferences and a fixed clock. The
// plans and stores hold pointers to those members, so the members they point to are declared first
// and destroyed last.
class DevotionalHomeRulesTest : public ::testing::Test
{
protected:
    DevotionalHomeRulesTest()
    {
        // The assets go in before anything is loaded, since the canon and the weekly plan read
        // them from this source. The fourfold plan is not loaded here; the test that needs it does
        // that itself.
        DevotionalFixtures::addFixtureCanon(assets);
        assets.add(QStringLiteral("assets/devotional/ruth_weekly.json"), homeRulesWeeklyPlan());
        runTask(canon.books());
        runTask(weekly.ensureLoaded());
    }

    // Writes the plan under the session's key and initializes the store again so that it picks the
    // new value up. A test may call this repeatedly, each call replacing the plan before.
    void storePlan(const Json &json)
    {
        prefs.setString(UserSession::key(DevotionalReadingPlanStore::kPlanKey), toJsonString(json));
        runTask(plan.initialize());
    }

    // Builds the inputs afresh on each call, so a gate reflects whatever plan was stored last.
    // Mode and language are the only things a test varies.
    DevotionalGate gateFor(ScriptureReadingMode mode, StudyLanguage language = StudyLanguage::en)
    {
        DevotionalGateInputs inputs;
        inputs.mode = mode;
        inputs.today = QDate(2026, 3, 2);
        // Must name the same day as the date above; nothing here derives one from the other.
        inputs.todayKey = QStringLiteral("2026-03-02");
        // A Monday, 56 days before today: eight full weeks have passed, so the plan is in week 9.
        inputs.weeklyStart = QDate(2026, 1, 5);
        // Yesterday, and the start day counts as day 1, so today is day 2.
        inputs.rovoderStart = QDate(2026, 3, 1);
        inputs.language = language;
        inputs.readingPlan = &plan;
        inputs.canon = &canon;
        // Filled by position. The one weekly plan stands in all three weekly places, so each
        // weekly mode reads the Ruth plan.
        inputs.sources = DevotionalReadingSources{&fourfold, &weekly, &weekly, &weekly, &plan, nullptr, &canon, &clock};
        return devotionalGateFor(inputs);
    }

    // Monday 2 March 2026.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    FakeAssetSource assets;
    // The fourfold plan reads its data from the source tree, not from the fake assets.
    FileAssetSource builtIn{{TestSupport::sourceRoot()}};
    BibleCanon canon{BibleCanon::Deps{&assets}};
    FourfoldPlan fourfold{FourfoldPlan::Deps{&builtIn}};
    // The path has to match the one added in the constructor, or the plan finds nothing to load.
    WeeklyReadingPlan weekly{QStringLiteral("assets/devotional/ruth_weekly.json"), WeeklyReadingPlan::Deps{&assets}};
    MemoryPreferenceStore prefs;
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, &canon}};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
};

TEST_F(DevotionalHomeRulesTest, TheGatesTextsComeFromThePlansAndTheBook)
{
    const DevotionalGate weeklyEs = gateFor(ScriptureReadingMode::genreWeekly, StudyLanguage::es);
    EXPECT_EQ(weeklyEs.kind, DevotionalGateKind::weeklyHeader);
    EXPECT_EQ(weeklyEs.title, "Plan por géneros");
    EXPECT_EQ(weeklyEs.week, 9);
    // The stored citations say "Ruth"; the book name is put into Spanish while the chapter range
    // is kept.
    EXPECT_EQ(weeklyEs.citations, (QStringList{"Rut 1–2", "Rut 3–4"}));
    EXPECT_EQ(weeklyEs.todayIndex, 0);
    EXPECT_EQ(weeklyEs.trackLabel, "Epístolas");

    // Needed before the gate is asked for: citationsForLoaded works on a plan already in memory.
    runTask(fourfold.ensureLoaded());
    const DevotionalGate rovoder = gateFor(ScriptureReadingMode::rovoder);
    EXPECT_EQ(rovoder.day, 2);
    EXPECT_EQ(rovoder.citations, fourfold.citationsForLoaded(QDate(2026, 3, 2), QDate(2026, 3, 1)));
    // Two empty lists would also be equal, so this makes the comparison above mean something.
    EXPECT_FALSE(rovoder.citations.isEmpty());

    // Has to come before the first storePlan, while no book is active.
    EXPECT_EQ(gateFor(ScriptureReadingMode::canonical).kind, DevotionalGateKind::startCard);

    // Two chapters of Ruth are done, so the header points at the next one, chapter 3 of 4.
    storePlan(Json{{"activeBookId", "ruth"}, {"completed", {{"ruth", 2}}}});
    const DevotionalGate reading = gateFor(ScriptureReadingMode::canonical, StudyLanguage::es);
    EXPECT_EQ(reading.kind, DevotionalGateKind::readingHeader);
    EXPECT_EQ(reading.bookName, "Rut");
    EXPECT_EQ(reading.chapter, 3);
    EXPECT_EQ(reading.chapterCount, 4);

    // All four chapters are done. The next book is Revelation because it follows Ruth in the small
    // fixture canon.
    storePlan(Json{{"activeBookId", "ruth"}, {"completed", {{"ruth", 4}}}});
    const DevotionalGate finished = gateFor(ScriptureReadingMode::canonical);
    EXPECT_EQ(finished.kind, DevotionalGateKind::finishedCard);
    EXPECT_EQ(finished.bookName, "Ruth");
    EXPECT_EQ(finished.nextBookId, "revelation");
    EXPECT_EQ(finished.nextBookName, "Revelation");

    storePlan(Json{{"activeBookId", "revelation"}, {"completed", {{"revelation", 22}}}});
    const DevotionalGate last = gateFor(ScriptureReadingMode::canonical);
    EXPECT_EQ(last.kind, DevotionalGateKind::finishedCard);
    EXPECT_EQ(last.nextBookId, std::nullopt) << "after the last book there is nothing to continue to";
    EXPECT_EQ(last.nextBookName, std::nullopt);
    // A finished book outside the book-by-book mode changes nothing.
    EXPECT_EQ(gateFor(ScriptureReadingMode::curated).kind, DevotionalGateKind::walkOnly);
}

TEST_F(DevotionalHomeRulesTest, OnlyBooksFinishedAfterTheBaselineAreAnnounced)
{
    // Genesis is complete at 50 chapters, Ruth is one short at 3 of 4, and the third id is not in
    // the canon.
    const QMap<QString, int> before{{"genesis", 50}, {"ruth", 3}, {"unknown", 9}};
    EXPECT_EQ(devotionalFinishedBooks(before, canon), QStringList{"genesis"}) << "a book the canon does not know never counts";

    DevotionalBookFinishWatch watch;
    // Books already finished when the home opens are recorded silently; otherwise each opening
    // would announce old ones.
    EXPECT_EQ(watch.look(devotionalFinishedBooks(before, canon)), std::nullopt) << "the first look is the baseline";
    EXPECT_TRUE(watch.baselineTaken());
    EXPECT_EQ(watch.look(QStringList{"genesis"}), std::nullopt);

    const QMap<QString, int> after{{"genesis", 50}, {"ruth", 4}};
    // Genesis is in the baseline, so Ruth, now at 4 of 4, is the only difference and the only id
    // returned.
    EXPECT_EQ(watch.look(devotionalFinishedBooks(after, canon)), "ruth");
    EXPECT_EQ(watch.finishedBooks(), (QStringList{"genesis", "ruth"}));
    EXPECT_EQ(watch.look(devotionalFinishedBooks(after, canon)), std::nullopt) << "announced once";

    // The watch deals in ids alone; the notice adds the names in the reader's language and the
    // book to go on to.
    const DevotionalBookFinishNotice ruth = devotionalBookFinishNotice(canon, QStringLiteral("ruth"), StudyLanguage::es);
    EXPECT_EQ(ruth.finishedName, "Rut");
    EXPECT_EQ(ruth.nextBookId, "revelation");
    EXPECT_EQ(ruth.nextBookName, "Apocalipsis");
    const DevotionalBookFinishNotice last = devotionalBookFinishNotice(canon, QStringLiteral("revelation"), StudyLanguage::en);
    // The last book still gets a notice, just with nothing to continue to.
    EXPECT_EQ(last.nextBookId, std::nullopt);

    // A notice kept while the home is covered: a later one replaces it, and it is taken once.
    watch.keepPending(ruth);
    watch.keepPending(last);
    EXPECT_EQ(watch.takePending(), last);
    EXPECT_EQ(watch.takePending(), std::nullopt);
}

TEST_F(DevotionalHomeRulesTest, LevelOneReadsNoneUntilTheScriptureStepIsDone)
{
    runTask(streak.initialize());
    // The pair is steps done and steps in total. The total stays 1 throughout this test.
    EXPECT_EQ(devotionalHomeProgress(streak), std::make_pair(0, 1));
    // The suffix makes this a different key from the plain "scripture", and only the plain key
    // moves the count.
    runTask(streak.setStepDone(QStringLiteral("scripture~L2")));
    EXPECT_EQ(devotionalHomeProgress(streak), std::make_pair(0, 1)) << "a step of another level never counts";
    runTask(streak.setStepDone(QStringLiteral("scripture")));
    EXPECT_EQ(devotionalHomeProgress(streak), std::make_pair(1, 1));
}

} // namespace
