/*
 * Drives the telemetry with a fake scheduler and reads back the calls that reach an emulated
 * backend, so delays and whole days pass without real waiting. Recordings add to a running day,
 * and a send carries that day's totals so far together with figures from the streak, profile and
 * plan stores. The fixture tests record, then advance the scheduler or end the session, and wait
 * with settle for the number of calls since the test began, not since the last check. A second
 * telemetry over the same preferences plays a restart. The last test works on the day record
 * alone.
 */
#include "features/devotional/application/devotional_telemetry.h"

#include "devotional_fixtures.h"
#include "features/devotional/application/devotional_profile_store.h"
#include "features/devotional/application/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_streak_store.h"
#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/session/user_session.h"
#include "telemetry_emulator_test.h"

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The telemetry is not a member, so a test can set the clock or fill the stores before building
// it. As a local it is also destroyed before the stores it points to.
class DevotionalTelemetryTest : public TelemetryEmulatorTest
{
protected:
    DevotionalTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        // Local time, so the day boundary is where the test puts it whatever the zone.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
        // The members are built before this body runs, so the canon already points at the assets
        // when the books are put in. Nothing may read the canon before this line.
        DevotionalFixtures::addFixtureCanon(assets);
    }

    // `enabled` overrides the telemetry's own decision; std::nullopt leaves the decision to it,
    // and under the test runner that means off.
    std::unique_ptr<DevotionalTelemetry> makeTelemetry(std::optional<bool> enabled = true)
    {
        // No clock is passed in. The tests count on scheduler.advance moving the fixture's clock
        // too: the midnight test sets the clock to 23:59 and then reaches the next day by
        // advancing the scheduler two minutes.
        return std::make_unique<DevotionalTelemetry>(
            DevotionalTelemetryDeps{TelemetryReporterDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, enabled},
                &streak, &profile, &plan, &canon});
    }

    // Kept out of the constructor because a store that was never initialized is a case of its own,
    // which the restart test needs.
    void loadStores()
    {
        runTask(streak.initialize());
        runTask(profile.initialize());
        runTask(plan.initialize());
    }

    // The procedure's parameters as sent, also those the emulator answered with a fault.
    QList<Json> calls() const
    {
        QList<Json> bodies;
        for (const auto &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/record_devotional_activity"))) {
            bodies.append(request.bodyJson());
        }
        return bodies;
    }

    // Waits until the emulator has seen `count` calls and the reporter has its answer.
    bool settle(DevotionalTelemetry &telemetry, qsizetype count)
    {
        // A request shows up in the emulator before its answer has been handled, hence the wait on
        // isFlushing. The wait accepts more calls than asked for, so the second comparison is what
        // fails a test that sent one too many.
        return waitFor([&] { return calls().size() >= count && !telemetry.isFlushing(); }) && calls().size() == count;
    }

    // Json keeps its keys in the order they were put in, so this list shows the parameter order on
    // its own, apart from the values.
    static QStringList keysOf(const Json &payload)
    {
        QStringList keys;
        for (const auto &[key, value] : payload.items()) {
            keys.append(qs(key));
        }
        return keys;
    }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
    FakeAssetSource assets;
    BibleCanon canon{BibleCanon::Deps{&assets}};
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalProfileStore profile{DevotionalStoreDeps{&prefs, &clock}};
    // Declared after the canon it points to, so the canon is built first and destroyed later.
    DevotionalReadingPlanStore plan{DevotionalStoreDeps{&prefs, &clock, &canon}};
};

TEST_F(DevotionalTelemetryTest, StepViewsWithinTheDelayMakeOneCallThreeSecondsAfterTheLast)
{
    auto telemetry = makeTelemetry();
    telemetry->stepViewed(DevotionalStepKind::scripture);
    scheduler.advance(1s);
    telemetry->stepViewed(DevotionalStepKind::topicQuiz);
    scheduler.advance(1s);
    telemetry->stepViewed(DevotionalStepKind::scripture);
    // The time is 2 s here, and the last view has started the delay again, so the call is due at 5
    // s. This stops at 4.999 s.
    scheduler.advance(2999ms);
    // A send needs the event loop to reach the emulator. Without this real time a call made too
    // early could still be on its way and the zero would prove nothing.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    const Json sent = calls().back();
    EXPECT_EQ(sent["p_step_opens"], Json({{"scripture", 2}, {"topic_quiz", 1}}));
    // The open step's time so far is in, the earlier ones banked as they were left.
    EXPECT_EQ(sent["p_step_ms"], Json({{"scripture", 4000}, {"topic_quiz", 1000}}));
    // No step was completed, and an empty map is left out of the payload instead of being sent
    // empty.
    EXPECT_FALSE(sent.contains("p_step_done"));
    EXPECT_EQ(rpcCalls(DevotionalTelemetry::kProcedure).size(), 1u) << "the emulator took the call";
}

TEST_F(DevotionalTelemetryTest, APayloadCarriesTheProceduresParametersInOrderWithTheStoresStamped)
{
    loadStores();
    // 28 February and 1 March 2026 are neighbours, so with the step done today, 2 March, the
    // streak is 3.
    runTask(streak.mergeRemote({QStringLiteral("2026-02-28"), QStringLiteral("2026-03-01")}, {}, QString(), {}));
    runTask(streak.setStepDone(QStringLiteral("scripture")));
    runTask(streak.setStepDone(QStringLiteral("paths:trivia")));
    runTask(profile.save(DevotionalProfile::defaultProfile().copyWith(
        {.depth = DevotionalDepth::verse, .readingMode = ScriptureReadingMode::canonical, .skipped = false})));
    // The number means read up to that chapter, so the three books give 4 + 12 + 3 = 19 chapters.
    // Twelve chapters do not finish Genesis.
    runTask(plan.markChapterRead(QStringLiteral("ruth"), 4));
    runTask(plan.markChapterRead(QStringLiteral("genesis"), 12));
    runTask(plan.markChapterRead(QStringLiteral("unknown-book"), 3));

    auto telemetry = makeTelemetry();
    telemetry->pageOpened();
    telemetry->sessionStarted(2);
    telemetry->stepViewed(DevotionalStepKind::wordStudy);
    // Shorter than the three-second delay, so the call below can come from the end of the session
    // alone, and the step's time is exactly 2000 ms.
    scheduler.advance(2s);
    telemetry->stepCompleted(DevotionalStepKind::wordStudy);
    telemetry->quizGraded(true);
    telemetry->quizGraded(false);
    telemetry->quizGraded(false);
    telemetry->sessionCompleted();
    telemetry->sessionEnded();
    ASSERT_TRUE(settle(*telemetry, 1));

    const Json expected = {
        {"p_device_id", ss(devices.getDeviceId())},
        {"p_day", "2026-03-02"},
        {"p_platform", "linux"},
        {"p_opens", 1},
        {"p_sessions_started", 1},
        {"p_sessions_completed", 1},
        {"p_step_opens", {{"word_study", 1}}},
        {"p_step_done", {{"word_study", 1}}},
        {"p_step_ms", {{"word_study", 2000}}},
        {"p_quiz_right", 1},
        {"p_quiz_wrong", 2},
        {"p_max_level", 2},
        {"p_streak", 3},
        {"p_banked", true},
        // Only the Scripture step is a core step.
        {"p_steps_done", 1},
        {"p_reading_mode", "canonical"},
        {"p_depth", "verse"},
        // Ruth is finished; a book the canon does not know counts its chapters only.
        {"p_plan_chapters", 19},
        {"p_plan_books", 1},
    };
    EXPECT_EQ(calls().back(), expected);
    // Checks the order of the parameters separately from their contents.
    EXPECT_EQ(keysOf(calls().back()), keysOf(expected));
    EXPECT_EQ(rpcCalls(DevotionalTelemetry::kProcedure).size(), 1u) << "the emulator knows every parameter";

    // Nothing but the day's opening: the maps and texts stay out, the counters are there.
    DevotionalTelemetryDay bare;
    bare.day = QStringLiteral("2026-03-02");
    // Fourteen of the nineteen parameters remain. Zero counters and a false p_banked are still
    // sent; the three step maps, the reading mode and the depth are dropped when empty.
    EXPECT_EQ(keysOf(bare.toPayload(QStringLiteral("device"))),
        (QStringList{"p_device_id", "p_day", "p_platform", "p_opens", "p_sessions_started", "p_sessions_completed", "p_quiz_right",
            "p_quiz_wrong", "p_max_level", "p_streak", "p_banked", "p_steps_done", "p_plan_chapters", "p_plan_books"}));
}

TEST_F(DevotionalTelemetryTest, EndingASessionSendsAtOnceAndResumingOrLeavingAStepOnlyTimesIt)
{
    auto telemetry = makeTelemetry();
    telemetry->stepViewed(DevotionalStepKind::hymn);
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 1));

    // The first call reported the hymn at 3 s but did not close it. Its time runs on: 3 + 7 s
    // until it is left and 5 s after it is resumed make 15000 ms, still as one opening.
    scheduler.advance(7s);
    telemetry->stepLeft();
    scheduler.advance(1min); // not in view: not timed
    telemetry->stepResumed(DevotionalStepKind::hymn);
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 1) << "leaving and resuming send nothing";

    telemetry->sessionEnded();
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(calls().back()["p_step_opens"], Json({{"hymn", 1}}));
    EXPECT_EQ(calls().back()["p_step_ms"], Json({{"hymn", 15000}}));

    // A step left open for two hours counts one.
    telemetry->stepViewed(DevotionalStepKind::reflect);
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 3));
    // With the three seconds before the previous call the step is open for 2 h 3 s in one stretch,
    // and the cap replaces that figure. The hymn's banked time stays in the payload beside it.
    scheduler.advance(2h);
    telemetry->sessionEnded();
    ASSERT_TRUE(settle(*telemetry, 4));
    EXPECT_EQ(calls().back()["p_step_ms"], Json({{"hymn", 15000}, {"reflect", DevotionalTelemetry::kDwellCapMs}}));
}

TEST_F(DevotionalTelemetryTest, ARestartOnTheSameDayAddsTheStoredCountsButOnlyItsOwnDwell)
{
    loadStores();
    runTask(streak.mergeRemote({QStringLiteral("2026-02-28"), QStringLiteral("2026-03-01")}, {}, QString(), {}));
    runTask(streak.setStepDone(QStringLiteral("scripture")));
    runTask(plan.markChapterRead(QStringLiteral("ruth"), 4));
    {
        // The inner block destroys this telemetry before the next one is built, so what the second
        // run knows of the first can come through the preferences alone.
        auto first = makeTelemetry();
        first->pageOpened();
        first->sessionStarted(3);
        first->stepViewed(DevotionalStepKind::hymn);
        first->quizGraded(true);
        scheduler.advance(2s);
        first->sessionEnded();
        ASSERT_TRUE(settle(*first, 1));
        EXPECT_EQ(calls().back()["p_streak"], 3);
    }

    // The next run sees neither store loaded: the stored figures stand.
    DevotionalStreakStore freshStreak{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalProfileStore freshProfile{DevotionalStoreDeps{&prefs, &clock}};
    DevotionalReadingPlanStore freshPlan{DevotionalStoreDeps{&prefs, &clock, &canon}};
    DevotionalTelemetry second(
        DevotionalTelemetryDeps{TelemetryReporterDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, true}, &freshStreak,
            &freshProfile, &freshPlan, &canon});
    // A lower level than the 3 of the first run, to show that the day keeps its highest.
    second.sessionStarted(1);
    second.stepViewed(DevotionalStepKind::scripture);
    scheduler.advance(2s);
    second.sessionEnded();
    // Two, because the emulator still holds the first run's call.
    ASSERT_TRUE(settle(second, 2));
    const Json sent = calls().back();
    // The second run never opened the page, so this 1 comes from the stored record. Without it the
    // day's total would fall back to 0.
    EXPECT_EQ(sent["p_opens"], 1);
    EXPECT_EQ(sent["p_sessions_started"], 2);
    EXPECT_EQ(sent["p_quiz_right"], 1);
    EXPECT_EQ(sent["p_max_level"], 3);
    // Stores that are not loaded must not overwrite the record with zeros: the 3 days, 1 step, 4
    // chapters and 1 book below were all stamped by the first run.
    EXPECT_EQ(sent["p_streak"], 3);
    EXPECT_EQ(sent["p_banked"], true);
    EXPECT_EQ(sent["p_steps_done"], 1);
    EXPECT_EQ(sent["p_plan_chapters"], 4);
    EXPECT_EQ(sent["p_plan_books"], 1);
    EXPECT_EQ(sent["p_reading_mode"], "curated");
    EXPECT_EQ(sent["p_step_opens"], Json({{"scripture", 1}, {"hymn", 1}}));
    // The first run already sent its 2000 ms for the hymn, and they are not repeated here,
    // although the hymn's opening is.
    EXPECT_EQ(sent["p_step_ms"], Json({{"scripture", 2000}}));
}

TEST_F(DevotionalTelemetryTest, ARecordingAfterMidnightSendsThePreviousDayOnceAndStartsAfresh)
{
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 0), Qt::LocalTime));
    auto telemetry = makeTelemetry();
    telemetry->pageOpened();
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 1));

    // The first call went out at 23:59:03, so this leads to 00:01:03 on 3 March.
    scheduler.advance(2min);
    telemetry->pageOpened();
    // No time passes before this check: the recording itself finds that the day has changed and
    // sends the old one at once. Its own opening belongs to the new day, so the closing call still
    // says 1.
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(calls()[1]["p_day"], "2026-03-02");
    EXPECT_EQ(calls()[1]["p_opens"], 1);
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 3));
    EXPECT_EQ(calls()[2]["p_day"], "2026-03-03");
    EXPECT_EQ(calls()[2]["p_opens"], 1);

    // A day of quiz answers alone is not sent again at its end.
    scheduler.advance(24h);
    telemetry->quizGraded(true);
    // 3 March had an opening and so gets its closing call. The quiz answer counts for 4 March and
    // follows after the usual delay.
    ASSERT_TRUE(settle(*telemetry, 4));
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 5));
    EXPECT_EQ(calls()[3]["p_day"], "2026-03-03");
    EXPECT_EQ(calls()[4]["p_day"], "2026-03-04");
    EXPECT_EQ(calls()[4]["p_quiz_right"], 1);
    scheduler.advance(24h);
    telemetry->pageOpened();
    scheduler.advance(3s);
    // 4 March holds one quiz answer and no opening, session or step, which makes it empty when the
    // day changes. A closing call for it would bring the total to seven and fail this check.
    ASSERT_TRUE(settle(*telemetry, 6));
    EXPECT_EQ(calls()[5]["p_day"], "2026-03-05");
    // The old day's answer is dropped from the counters even though no closing call was made.
    EXPECT_EQ(calls()[5]["p_quiz_right"], 0);
}

TEST_F(DevotionalTelemetryTest, AnOfflineSendIsParkedAndTheNextSuccessRemovesIt)
{
    auto telemetry = makeTelemetry();
    setOnline(false);
    telemetry->pageOpened();
    scheduler.advance(3s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    ASSERT_TRUE(prefs.contains(UserSession::key(DevotionalTelemetry::kPendingKey)));
    // What is parked is the payload itself, under the procedure's parameter names.
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(DevotionalTelemetry::kPendingKey)))["p_opens"], 1);

    setOnline(true);
    TestSupport::pumpEventsFor(30ms);
    telemetry->pageOpened();
    scheduler.advance(3s);
    // One call in all: the parked payload is not sent beside the new one, whose two openings
    // already include the one recorded offline.
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(calls().back()["p_opens"], 2);
    EXPECT_FALSE(prefs.contains(UserSession::key(DevotionalTelemetry::kPendingKey)));
}

TEST_F(DevotionalTelemetryTest, UnderTheTestRunnerNothingIsCountedUnlessEnabled)
{
    auto telemetry = makeTelemetry(std::nullopt);
    EXPECT_FALSE(telemetry->isEnabled());
    telemetry->pageOpened();
    telemetry->stepViewed(DevotionalStepKind::scripture);
    telemetry->sessionEnded();
    scheduler.advance(1min);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    // Being disabled stops the counting as well as the sending, so the day in memory stays at zero
    // and no record is written that a later run could pick up.
    EXPECT_EQ(telemetry->day().opens, 0);
    EXPECT_FALSE(prefs.contains(UserSession::key(DevotionalTelemetry::kDayKey)));
}

TEST(DevotionalTelemetryDayTest, StoredRecordsReadForgivinglyAndAbsorbByTheirRules)
{
    // The day is required and must be text. The two optional texts may be null, which reads as
    // absent, but another type makes the whole record unreadable.
    const struct
    {
        const char *name;
        const char *text;
        bool decodes;
    } cases[] = {
        {"not an object", R"(["2026-03-02"])", false},
        {"no day", R"({"opens":1})", false},
        {"day not text", R"({"day":20260302})", false},
        {"reading mode not text", R"({"day":"2026-03-02","readingMode":5})", false},
        {"depth null", R"({"day":"2026-03-02","depth":null})", true},
        {"not JSON", "{", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DevotionalTelemetryDay::decode(QString::fromLatin1(c.text)).has_value(), c.decodes);
    }

    const std::optional<DevotionalTelemetryDay> stored = DevotionalTelemetryDay::decode(QStringLiteral(
        R"({"day":"2026-03-02","opens":2.7,"sessionsStarted":"3","stepOpens":{"hymn":2,"x":"y"},"banked":"true","maxLevel":4,)"
        R"("streak":6,"readingMode":"canonical","planBooks":2})"));
    ASSERT_TRUE(stored);
    // Counters are read more loosely than texts: 2.7 is cut to 2, the text "3" gives 0, a map
    // entry that is not a number is dropped, and the text "true" is not taken as true.
    EXPECT_EQ(stored->opens, 2);
    EXPECT_EQ(stored->sessionsStarted, 0);
    EXPECT_EQ(stored->stepOpens, Json({{"hymn", 2}}));
    EXPECT_FALSE(stored->banked);

    DevotionalTelemetryDay mine;
    mine.day = QStringLiteral("2026-03-02");
    mine.opens = 1;
    mine.stepOpens = {{"hymn", 1}, {"scripture", 1}};
    mine.maxLevel = 2;
    mine.streak = 7;
    mine.banked = true;
    mine.depth = QStringLiteral("verse");
    // Counts are added, 1 + 2 openings and 1 + 2 for the hymn, while the level takes the higher of
    // 2 and 4. The streak of 7 stands against the stored 6, and a depth missing from the stored
    // record leaves the present one alone.
    mine.absorb(*stored);
    EXPECT_EQ(mine.opens, 3);
    EXPECT_EQ(mine.stepOpens, Json({{"hymn", 3}, {"scripture", 1}}));
    EXPECT_EQ(mine.maxLevel, 4);
    EXPECT_EQ(mine.streak, 7);
    EXPECT_TRUE(mine.banked);
    EXPECT_EQ(mine.readingMode, QStringLiteral("canonical"));
    EXPECT_EQ(mine.depth, QStringLiteral("verse"));
    EXPECT_EQ(mine.planBooks, 2);

    // Only opens, sessions started and the step maps make a day worth sending.
    DevotionalTelemetryDay quiet;
    quiet.quizRight = 3;
    quiet.streak = 4;
    // The same rule keeps the midnight test's day of quiz answers from being sent again.
    EXPECT_TRUE(quiet.isEmpty());
    quiet.stepMs = {{"hymn", 10}};
    EXPECT_FALSE(quiet.isEmpty());
}

} // namespace
