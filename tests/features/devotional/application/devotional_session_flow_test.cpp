// "Today's Journey" without its page: where a session starts, what Continue banks and
// celebrates, the flourish that waits for the next Continue, the reading plan's chapter in
// the canonical mode, a translation change that keeps the place, the telemetry of views,
// the review moments and the synthesis board warmed one step ahead.

#include "features/devotional/application/devotional_session_flow.h"

#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/application/devotional_synthesis_loader.h"
#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"

#include "devotional_fixtures.h"
#include "generated_kjv_text.h"
#include "test_support.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The id doubles as the title. An empty route leaves the step without a link to open.
DevotionalStep stepOf(const QString &id, DevotionalStepKind kind, const QString &route = {})
{
    DevotionalStep step;
    step.id = id;
    step.kind = kind;
    step.title = id;
    step.route = route;
    return step;
}

// Takes the list by value, because a coroutine keeps its own copy of such a parameter and the
// caller's list may be gone by the time it runs.
Task<DevotionalSession> sessionOf(QList<DevotionalStep> steps)
{
    DevotionalSession session;
    for (const DevotionalStep &step : steps) {
        session.items.append(SessionItem{SessionItemKind::read, step});
    }
    co_return session;
}

// Stands for a pushed page that closes immediately, so a flow waiting for the reader's return goes
// on without one.
Task<> closedAtOnce()
{
    co_return;
}

// Holds an analysis open until the gate is set, then gives an empty weight. While it waits, a test
// can count how many analyses were begun.
Task<InterpretiveWeight> neverAnswers(Promise<void> *gate)
{
    co_await gate->future();
    co_return InterpretiveWeight{};
}

// Runs the flow with real stores and replaces what surrounds it: the session builder, telemetry,
// the chime, page pushes and the frame callback all write into the lists and counters at the end
// of the class. A test calls the flow's methods directly and reads those records.
class DevotionalSessionFlowTest : public ::testing::Test
{
protected:
    DevotionalSessionFlowTest()
    {
        // The canon's assets come first, since loading the plan also loads the canon.
        DevotionalFixtures::addFixtureCanon(assets);
        runTask(streak.initialize());
        runTask(profile.initialize());
        runTask(plan.initialize());
    }

    // Lets queued work run while the members it refers to still exist; they are destroyed only
    // after this body.
    ~DevotionalSessionFlowTest() override { TestSupport::pumpEvents(); }

    // Level 5 has the scripture, synthesis and reflect steps.
    // Only a synthesis link with its verse is warmed; the others leave the loader alone.
    QList<DevotionalStep> legendary(bool warmable = false) const
    {
        return {
            stepOf(QStringLiteral("scripture~L5"), DevotionalStepKind::scripture, QStringLiteral("/bible?book=john&chapter=3&verse=16")),
            stepOf(QStringLiteral("synthesis~L5"), DevotionalStepKind::synthesis,
                warmable ? QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=16&level=5")
                         : QStringLiteral("/devotional/synthesis?book=john&chapter=3&verse=x&level=5")),
            stepOf(QStringLiteral("reflect~L5"), DevotionalStepKind::reflect)};
    }

    std::unique_ptr<DevotionalSessionFlow> makeFlow(DevotionalSessionArgs args, QList<DevotionalStep> steps)
    {
        // Set before the flow starts, because the build callback reads this member each time it is
        // called, for a later rebuild as well.
        sessionSteps = std::move(steps);
        DevotionalSessionFlowDeps deps;
        deps.streak = &streak;
        deps.readingPlan = &plan;
        deps.profile = &profile;
        deps.review = &review;
        deps.synthesis = &loader;
        deps.translationId = [this] { return translation; };
        deps.catechismSourceId = [] { return QStringLiteral("westminster-shorter-catechism"); };
        // Records the translation of every build, so a test can count the rebuilds. The made-up
        // translation "short" gives just the first step, which is how a session shrinks under the
        // reader.
        deps.build = [this](QString, int, DevotionalProfile, QString id) {
            builtWith.append(id);
            return sessionOf(id == QLatin1String("short") ? sessionSteps.mid(0, 1) : sessionSteps);
        };
        // The callbacks are given by position: started, ended, completed, viewed, resumed, left,
        // and a step's completion. Each adds a line to `events`, so both order and number can be
        // checked.
        deps.telemetry = DevotionalSessionTelemetry{[this](int) { events.append(QStringLiteral("started")); },
            [this] { events.append(QStringLiteral("ended")); }, [this] { events.append(QStringLiteral("completed")); },
            [this](DevotionalStepKind kind) { events.append(QStringLiteral("viewed ") + devotionalStepKindKey(kind)); },
            [this](DevotionalStepKind kind) { events.append(QStringLiteral("resumed ") + devotionalStepKindKey(kind)); },
            [this] { events.append(QStringLiteral("left")); },
            [this](DevotionalStepKind kind) { events.append(QStringLiteral("completed ") + devotionalStepKindKey(kind)); }};
        deps.playComplete = [this] { ++chimes; };
        deps.push = [this](QString link) {
            pushed.append(link);
            return closedAtOnce();
        };
        // Work for after the frame is kept until `runFrames` is called, so a test decides when it
        // happens.
        deps.afterFrame = [this](std::function<void()> work) { frames.append(std::move(work)); };
        auto flow = std::make_unique<DevotionalSessionFlow>(std::move(args), std::move(deps));
        flow->start();
        // The build is asynchronous, so the flow is handed out once loading is over and its items
        // can be read.
        EXPECT_TRUE(waitFor([&] { return !flow->loading(); }));
        return flow;
    }

    void runFrames()
    {
        // The list is taken out before it is run: work that queues more work then fills a new list
        // for the next call and doesn't disturb the one being walked.
        const auto pending = std::exchange(frames, {});
        for (const auto &work : pending) {
            work();
        }
    }

    // Banks other days so that the streak stands at `days` once today is banked.
    void bankDaysBefore(int days)
    {
        QSet<QString> banked;
        // Stops one short of `days`, leaving today for the test. With 4 it banks 1 March, 28
        // February and 27 February, and the step done on 2 March makes the streak 4.
        for (int back = 1; back < days; ++back) {
            banked.insert(DevotionalStreakStore::dateKey(clock.now().addDays(-back)));
        }
        runTask(streak.mergeRemote(banked, {}, QString(), {}));
    }

    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime)};
    // One storage for the streak, profile and plan stores, so clearing it forgets all three.
    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
    BibleCanon canon{BibleCanon::Deps{&assets}};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, &canon}};
    AppReviewService review;
    TestSupport::GeneratedKjvText kjv;
    // Declared before the loader, whose analyses wait on it, and therefore destroyed after it.
    Promise<void> gate;
    int analyses = 0;
    // Counts each analysis it is asked for and leaves it unanswered, so a second request for the
    // same board would show in `analyses`.
    DevotionalSynthesisLoader loader{
        DevotionalSynthesisLoaderDeps{&kjv.json, [this](std::function<void(const InterpretiveWeight &)>, QString, QString, QString, bool) {
                                          ++analyses;
                                          return neverAnswers(&gate);
                                      }}};
    // Read through the callback at the moment of asking, so a test changes the translation by
    // assigning here.
    QString translation = QStringLiteral("kjv");
    QList<DevotionalStep> sessionSteps;
    QStringList builtWith;
    QStringList events;
    QStringList pushed;
    QList<std::function<void()>> frames;
    int chimes = 0;
};

TEST_F(DevotionalSessionFlowTest, WhereTheSessionStarts)
{
    // Without a route's step, the session opens on the first step not yet done, or on step 0 when
    // all are done. A route's step wins if it matches an id; "pray" matches none and falls back to
    // 0.
    const struct
    {
        const char *name;
        std::optional<QString> step;
        QStringList doneToday;
        int expected;
    } cases[] = {
        {"a fresh day", std::nullopt, {}, 0},
        {"resumes at the first step not done", std::nullopt, {QStringLiteral("scripture~L5")}, 1},
        {"a finished day reopens on its first step", std::nullopt,
            {QStringLiteral("scripture~L5"), QStringLiteral("synthesis~L5"), QStringLiteral("reflect~L5")}, 0},
        {"the route's step", QStringLiteral("reflect~L5"), {}, 2},
        {"a step that matches nothing", QStringLiteral("pray"), {}, 0},
    };
    for (const auto &c : cases) {
        // Done before the flow is made, since the starting step is settled while it loads.
        for (const QString &id : c.doneToday) {
            runTask(streak.setStepDone(id));
        }
        auto flow = makeFlow({c.step, 5}, legendary());
        EXPECT_EQ(flow->index(), c.expected) << c.name;
        // Clearing the storage and loading the streak again empties it, so the steps done in one
        // case don't carry into the next.
        prefs.clear();
        runTask(streak.initialize());
    }
}

TEST_F(DevotionalSessionFlowTest, NoStepsShowTheFinishAndReportOneCompletedSession)
{
    auto flow = makeFlow({std::nullopt, 1}, {});
    EXPECT_TRUE(flow->finished());
    // Reporting answers true the first time and false afterwards, so showing the finish again
    // doesn't count a second session.
    EXPECT_TRUE(flow->_reportFinish());
    EXPECT_FALSE(flow->_reportFinish());
    // `count` matches whole entries, so a step's "completed scripture" wouldn't be included.
    EXPECT_EQ(events.count(QStringLiteral("completed")), 1);
}

TEST_F(DevotionalSessionFlowTest, ContinueOnTheFirstStepOfTheDayPlaysTheFlourishOnce)
{
    bankDaysBefore(4);
    auto flow = makeFlow({std::nullopt, 5}, legendary());
    // A copy, so the step stays the same while Continue moves the flow on.
    const DevotionalStep first = flow->items().at(0).step;
    runTask(flow->_continueRead(first));
    ASSERT_TRUE(flow->shownFlourish());
    // One step done, a streak of 4 days, and 3 steps in the session.
    EXPECT_EQ(*flow->shownFlourish(), (DevotionalFlourishRecord{1, 4, 3}));
    EXPECT_FALSE(flow->flourishCounted());
    // The flow has already moved on beneath the flourish, so dismissing it uncovers the next step.
    EXPECT_EQ(flow->index(), 1);
    EXPECT_EQ(chimes, 1);
    flow->_markFlourishCounted();
    EXPECT_TRUE(flow->flourishCounted());
    flow->_dismissFlourish();
    EXPECT_FALSE(flow->shownFlourish());

    // The day's first step has had its flourish, so this Continue banks and moves on without
    // another flourish or chime.
    runTask(flow->_continueRead(flow->items().at(1).step));
    EXPECT_FALSE(flow->shownFlourish());
    EXPECT_FALSE(flow->pendingFlourish());
    EXPECT_EQ(flow->index(), 2);
    EXPECT_EQ(chimes, 1);
    EXPECT_EQ(events.count(QStringLiteral("completed scripture")), 1);
    EXPECT_EQ(events.count(QStringLiteral("completed synthesis")), 1);
}

TEST_F(DevotionalSessionFlowTest, ASolvedSynthesisKeepsItsFlourishForTheNextContinue)
{
    auto flow = makeFlow({QStringLiteral("synthesis~L5"), 5}, legendary());
    // Solving banks the step but doesn't leave it, so its flourish is kept pending, with no chime,
    // and the board stays in view.
    runTask(flow->_markSynthesisSolved(flow->items().at(1).step));
    ASSERT_TRUE(flow->pendingFlourish());
    EXPECT_FALSE(flow->shownFlourish());
    EXPECT_EQ(chimes, 0);
    // Continue on the solved step: already done, so nothing is counted again; the pending
    // flourish covers the following step.
    runTask(flow->_continueRead(flow->items().at(1).step));
    // The record was made when the step was solved: the first step done, and a streak of 1 as no
    // other days are banked.
    EXPECT_EQ(flow->shownFlourish(), (DevotionalFlourishRecord{1, 1, 3}));
    EXPECT_FALSE(flow->pendingFlourish());
    EXPECT_EQ(flow->index(), 2);
    EXPECT_EQ(events.count(QStringLiteral("completed synthesis")), 1);
}

TEST_F(DevotionalSessionFlowTest, RevisitingADoneStepBanksNothingButStillMarksTheChapterInCanonicalMode)
{
    runTask(profile.update([](const DevotionalProfile &p) {
        DevotionalProfile next = p;
        next.readingMode = ScriptureReadingMode::canonical;
        return next;
    }));
    // Already done before the flow loads, so opening it has nothing left to bank.
    runTask(streak.setStepDone(QStringLiteral("scripture~L5")));
    // The route names the done step; without it the flow would start on the next one, index 1.
    auto flow = makeFlow({QStringLiteral("scripture~L5"), 5}, legendary());
    runTask(flow->_openRead(flow->items().at(0).step));
    EXPECT_EQ(events.count(QStringLiteral("completed scripture")), 0);
    EXPECT_FALSE(flow->pendingFlourish());
    EXPECT_EQ(flow->index(), 0);
    EXPECT_EQ(pushed, QStringList{QStringLiteral("/bible?book=john&chapter=3&verse=16")});
    // The chapter comes from the step's own link, John 3. It is marked whether or not the step was
    // banked, so the reading plan keeps up on a second visit.
    EXPECT_EQ(plan.completedChapters().value(QStringLiteral("john")), 3);

    // A chapter that is no number, or text that is no link, gives no chapter, and so nothing to
    // mark.
    EXPECT_EQ(DevotionalSessionFlow::_bookChapterOf(QStringLiteral("/bible?book=john&chapter=x")), std::nullopt);
    EXPECT_EQ(DevotionalSessionFlow::_bookChapterOf(QStringLiteral("::not a link")), std::nullopt);
}

TEST_F(DevotionalSessionFlowTest, ATranslationChangeKeepsTheStepClampedToAShorterSession)
{
    auto flow = makeFlow({QStringLiteral("reflect~L5"), 5}, legendary());
    // The key joins the step with the loaded translation, so the same step gets a new key once the
    // translation changes.
    EXPECT_EQ(flow->stepViewKey(flow->items().at(2).step), "reflect~L5#kjv");
    // The loaded translation changes at once, while the rebuild waits for the frame. The
    // callback's answer is changed before `runFrames`, so both agree by the time the session is
    // built again.
    flow->watchTranslation(QStringLiteral("web"));
    EXPECT_EQ(flow->loadedTranslation(), "web");
    translation = QStringLiteral("web");
    runFrames();
    // One build from the start with "kjv", and one for "web".
    ASSERT_TRUE(waitFor([&] { return builtWith.size() == 2; }));
    EXPECT_EQ(flow->index(), 2);
    flow->watchTranslation(QStringLiteral("short"));
    translation = QStringLiteral("short");
    runFrames();
    ASSERT_TRUE(waitFor([&] { return flow->items().size() == 1; }));
    // Index 2 no longer exists in a session of one step, so the place is held at the last one, 0.
    EXPECT_EQ(flow->index(), 0);
    EXPECT_EQ(flow->loadedTranslation(), "short");
}

TEST_F(DevotionalSessionFlowTest, EachStepIsViewedOnceAndTheFlourishPausesIt)
{
    bankDaysBefore(4);
    auto flow = makeFlow({std::nullopt, 5}, legendary());
    // The session is reported before its first step.
    EXPECT_EQ(events.mid(0, 2), (QStringList{QStringLiteral("started"), QStringLiteral("viewed scripture")}));
    runTask(flow->_continueRead(flow->items().at(0).step));
    flow->_markFlourishCounted();
    flow->_dismissFlourish();
    EXPECT_EQ(events.count(QStringLiteral("viewed synthesis")), 1);
    // The flourish covers the step, which is reported as left for that time.
    EXPECT_TRUE(events.contains(QStringLiteral("left")));
    // The same step shown again is resumed, not viewed twice.
    flow->_syncTelemetryView();
    EXPECT_EQ(events.last(), "resumed synthesis");
    EXPECT_EQ(events.count(QStringLiteral("viewed synthesis")), 1);
    // The flourish's dismissal arms a moment, handed out once the step shows on a streak of 4.
    EXPECT_EQ(review.delightCount(), 1);
}

TEST_F(DevotionalSessionFlowTest, TheSynthesisAheadIsWarmedOnce)
{
    // The warmed board is made from the KJV's text, so without it no analysis would ever begin.
    if (!kjv.available()) {
        GTEST_SKIP() << "the generated KJV is missing";
    }
    auto flow = makeFlow({std::nullopt, 5}, legendary(true));
    // The flow still stands on the scripture step here, so the synthesis step was warmed one
    // ahead.
    ASSERT_TRUE(waitFor([&] { return analyses == 1; }));
    // Both a direct second request and moving onto the synthesis step ask again for a board that
    // is still being made. The events are run before counting, so a late second analysis would be
    // seen.
    flow->_maybeWarmSynthesis();
    runTask(flow->_continueRead(flow->items().at(0).step));
    TestSupport::pumpEvents();
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(loader.cachedCount(), 1);
    // The board settles before the loader goes.
    SharedFuture<DevotionalSynthesisData> board = loader.load(QStringLiteral("john"), 3, false, QStringLiteral("kjv"), 16);
    // Opening the gate lets the held analysis return. Waiting for the board then keeps the
    // coroutine from being left suspended when the fixture's members go.
    gate.setValue();
    EXPECT_TRUE(waitFor([&] { return board.isReady(); }));
}

} // namespace
