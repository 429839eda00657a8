/*
 * Follows usage counts of the Paths screen from the event calls to the parameters that reach the
 * emulator. Events add to a record for the current day, which is kept in the preferences and sent
 * as running totals, either after a three-second delay or at once when a round or path is
 * completed. Time comes from two sources that the tests move separately: the clock decides which
 * day it is and the scheduler decides when a delayed send is due. The first two tests check the
 * day record and the scope keys alone, without the emulator.
 */
#include "features/paths/application/paths_telemetry.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "telemetry_emulator_test.h"

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Supplies everything the telemetry reads or sends through. The stores are real ones over
// in-memory preferences, so the reach figures come from actual progress and not from set values.
class PathsTelemetryTest : public TelemetryEmulatorTest
{
protected:
    PathsTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        // Local time, so the day boundary is where the test puts it whatever the zone.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
        UserRowSyncRefresh::clearForTesting();
    }
    ~PathsTelemetryTest() override { UserRowSyncRefresh::clearForTesting(); }

    // A second call on the same fixture acts as an app restart: the new object has no memory of
    // its own but finds the same preferences. The result points at members of the fixture, so it
    // must not outlive the test.
    std::unique_ptr<PathsTelemetry> makeTelemetry(bool enabled = true)
    {
        PathsTelemetryDeps deps;
        deps.reporter = TelemetryReporterDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, enabled};
        deps.trivia = &trivia;
        deps.paths = &paths;
        deps.streak = &streak;
        return std::make_unique<PathsTelemetry>(deps);
    }

    // The procedure's parameters as sent, also those that failed.
    QList<Json> calls() const
    {
        QList<Json> bodies;
        for (const auto &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/record_paths_activity"))) {
            bodies.append(request.bodyJson());
        }
        return bodies;
    }
    // Waits until enough requests have arrived and no flush is running, then asks for the exact
    // number. An extra request therefore fails the check instead of passing unseen, and waiting
    // for the flush makes sure that the response has been handled before a test looks at the
    // preferences.
    bool settle(PathsTelemetry &telemetry, qsizetype count)
    {
        return waitFor([&] { return calls().size() >= count && !telemetry.isFlushing(); }) && calls().size() == count;
    }
    // The last payload, its keys' order aside (payloadKeys checks that once).
    nlohmann::json last() const { return nlohmann::json::parse(calls().back().dump()); }

    // A fresh day's payload with `extra` on top.
    nlohmann::json payload(Json extra, const char *day = "2026-03-02") const
    {
        // The plain counters are sent even when they are 0, so they all stand here. The count maps
        // are missing because an empty map is not sent, and a test that expects one adds it
        // through extra. The const_cast is needed because getDeviceId is not a const method.
        Json base = {{"p_device_id", ss(const_cast<DeviceRegistrationService &>(devices).getDeviceId())}, {"p_day", day},
            {"p_platform", "linux"}, {"p_opens", 0}, {"p_paths_started", 0}, {"p_paths_completed", 0}, {"p_trivia_started", 0},
            {"p_trivia_completed", 0}, {"p_trivia_chapters", 0}, {"p_paths_done", 0}, {"p_chapters_done", 0}, {"p_books_done", 0},
            {"p_best_medium_run", 0}, {"p_best_hard_run", 0}, {"p_banked", false}};
        for (const auto &[key, value] : extra.items()) {
            // An expected value replaces the zero of the same name, and a key that the base lacks
            // is added.
            base[key] = value;
        }
        return nlohmann::json::parse(base.dump());
    }
    // The same keys in the order the procedure's payload writes them.
    static QStringList payloadKeys(const Json &sent)
    {
        QStringList keys;
        for (const auto &[key, value] : sent.items()) {
            keys.append(qs(key));
        }
        return keys;
    }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
    // The two progress stores below take the address of the streak store, so it has to be declared
    // before them.
    DevotionalStreakStore streak{DevotionalStoreDeps{&prefs, &clock}};
    TriviaProgressStore trivia{TriviaProgressStoreDeps{&prefs, &clock, &streak}};
    PathProgressStore paths{PathProgressStoreDeps{&prefs, &clock, &streak}};
};

} // namespace

TEST(PathsTelemetryDayTest, StoredRecordsReadForgivinglyAndAbsorbEachOther)
{
    // Each damaged field falls back by itself and the rest is kept. Fractions are cut, so 2.9
    // becomes 2 and 1.5 becomes 1. The text "3" is no number and gives 0, the text "true" is no
    // boolean and gives false, an array in place of a map gives an empty map, and a map entry that
    // is not a number is dropped.
    const Json stored = Json::parse(R"({"day":"2026-03-02","opens":2.9,"modeOpens":{"trivia":2,"catechism":"x"},"pathsStarted":"3",)"
                                    R"("banked":"true","triviaScopes":[1],"bestHardRun":4,"triviaLevels":{"ramp":1.5}})");
    const std::optional<PathsTelemetryDay> day = PathsTelemetryDay::fromJson(stored);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->opens, 2);
    EXPECT_EQ(day->modeOpens, (Json{{"trivia", 2}}));
    EXPECT_EQ(day->pathsStarted, 0);
    EXPECT_FALSE(day->banked);
    EXPECT_TRUE(day->triviaScopes.empty());
    EXPECT_EQ(day->triviaLevels, (Json{{"ramp", 1}}));
    EXPECT_EQ(day->bestHardRun, 4);
    // The stored form writes each field, empty maps included, in a fixed order. This differs from
    // the payload checked at the end, which leaves empty maps out.
    EXPECT_EQ(toJsonString(PathsTelemetryDay(QStringLiteral("2026-03-02")).toJson()),
        R"({"day":"2026-03-02","opens":0,"modeOpens":{},"modeMs":{},"pathsStarted":0,"pathsCompleted":0,"pathAnswers":{},)"
        R"("pathRight":{},"triviaStarted":0,"triviaCompleted":0,"triviaChapters":0,"triviaAnswers":{},"triviaRight":{},)"
        R"("triviaScopes":{},"triviaLevels":{},"pathsDone":0,"chaptersDone":0,"booksDone":0,"bestMediumRun":0,"bestHardRun":0,)"
        R"("banked":false})");
    // Without a day given as text a record cannot be assigned to any date, so these inputs give no
    // record at all instead of a default one.
    for (const char *bad : {R"([])", R"({"day":5})", R"({"opens":1})", R"("2026-03-02")"}) {
        EXPECT_FALSE(PathsTelemetryDay::fromJson(Json::parse(bad))) << bad;
    }

    PathsTelemetryDay into(QStringLiteral("2026-03-02"));
    into.opens = 1;
    into.modeOpens = Json{{"trivia", 1}};
    into.booksDone = 5;
    PathsTelemetryDay other(QStringLiteral("2026-03-02"));
    other.opens = 2;
    other.modeOpens = Json{{"trivia", 2}, {"catechism", 1}};
    other.modeMs = Json{{"trivia", 500}};
    other.triviaChapters = 3;
    other.booksDone = 2;
    other.bestMediumRun = 7;
    other.banked = true;
    // Fields merge in three ways. Counts are added, in maps key by key: 1 and 2 opens make 3, and
    // trivia likewise 3. Reach figures keep the larger value, so 5 books against 2 stay 5 and a
    // best run of 0 against 7 becomes 7. The banked flag stays true once either side has it.
    into.absorb(other);
    EXPECT_EQ(into.opens, 3);
    EXPECT_EQ(into.modeOpens, (Json{{"trivia", 3}, {"catechism", 1}}));
    EXPECT_EQ(into.modeMs, (Json{{"trivia", 500}}));
    EXPECT_EQ(into.triviaChapters, 3);
    EXPECT_EQ(into.booksDone, 5);
    EXPECT_EQ(into.bestMediumRun, 7);
    EXPECT_TRUE(into.banked);

    // Dwell, completions and reach alone leave a day empty.
    PathsTelemetryDay quiet(QStringLiteral("2026-03-02"));
    quiet.modeMs = Json{{"trivia", 9000}};
    quiet.pathsCompleted = 1;
    quiet.triviaCompleted = 1;
    quiet.triviaChapters = 1;
    quiet.chaptersDone = 4;
    quiet.banked = true;
    EXPECT_TRUE(quiet.isEmpty());
    // One answer is what turns the same record into one that counts as activity.
    quiet.triviaAnswers = Json{{"easy", 1}};
    EXPECT_FALSE(quiet.isEmpty());

    const Json fresh = PathsTelemetryDay(QStringLiteral("2026-03-02")).toPayload(QStringLiteral("dev"));
    EXPECT_EQ(fresh["p_opens"], 0);
    EXPECT_FALSE(fresh.contains("p_mode_opens"));
    EXPECT_FALSE(fresh.contains("p_trivia_levels"));
    EXPECT_EQ(fresh["p_banked"], false);
    // The platform name is a fixed expectation, so this check holds for a Linux build.
    EXPECT_EQ(fresh["p_platform"], "linux");
}

TEST(PathsTelemetryKeysTest, EveryScopeCountsUnderItsSnakeCaseKey)
{
    // The stored counts and the admin's report read these keys.
    const std::pair<TriviaScopeKind, const char *> cases[]
        = {{TriviaScopeKind::chapter, "chapter"}, {TriviaScopeKind::bible, "bible"}, {TriviaScopeKind::oldTestament, "old_testament"},
            {TriviaScopeKind::newTestament, "new_testament"}, {TriviaScopeKind::gospels, "gospels"}, {TriviaScopeKind::missed, "missed"}};
    for (const auto &[scope, key] : cases) {
        EXPECT_EQ(pathsTelemetryScopeKey(scope), QString::fromLatin1(key)) << key;
    }
}

TEST_F(PathsTelemetryTest, TwoModeSwitchesWithinTheDelaySendOnceThreeSecondsAfterTheSecond)
{
    auto telemetry = makeTelemetry();
    telemetry->pageOpened(PathsMode::trivia);
    // The second event restarts the delay. The page opens at 0 s and the mode changes at 2 s, so
    // the send is due at 5 s and not at 3 s. The dwell then reads 2000 ms for the first mode and
    // 3000 ms for the second.
    scheduler.advance(2s);
    telemetry->modeShown(PathsMode::catechism);
    scheduler.advance(2999ms);
    // Sending is asynchronous, so a request that started too early needs a moment of real time to
    // arrive. Without this the check for zero requests could pass too soon. The other checks that
    // nothing was sent pump events for the same reason.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    const Json sent = calls().back();
    EXPECT_EQ(last(),
        payload(
            {{"p_opens", 1}, {"p_mode_opens", {{"trivia", 1}, {"catechism", 1}}}, {"p_mode_ms", {{"trivia", 2000}, {"catechism", 3000}}}}));
    EXPECT_EQ(payloadKeys(sent),
        QStringList({"p_device_id", "p_day", "p_platform", "p_opens", "p_mode_opens", "p_mode_ms", "p_paths_started", "p_paths_completed",
            "p_trivia_started", "p_trivia_completed", "p_trivia_chapters", "p_paths_done", "p_chapters_done", "p_books_done",
            "p_best_medium_run", "p_best_hard_run", "p_banked"}));
    // The emulator took it: the parameters are those the procedure declares.
    EXPECT_EQ(rpcCalls(PathsTelemetry::kProcedure).size(), 1);
    // The dwell is saved in the day record as well as sent, although a later run on the same day
    // does not add it to its own.
    EXPECT_TRUE(parseJson(*prefs.getString(UserSession::key(PathsTelemetry::kDayKey)))["modeMs"] == (Json{{"trivia", 2000}, {"catechism", 3000}}));
}

TEST_F(PathsTelemetryTest, RoundsCountTheirScopeAndLevelAndACompletedRoundSendsAtOnce)
{
    auto telemetry = makeTelemetry();
    // This chapter round counts under its scope but adds nothing to the levels, even though the
    // request names hard. The expected level map holds only those of the two wider rounds.
    telemetry->triviaStarted(TriviaPlayRequest{TriviaScopeKind::chapter, QStringLiteral("ruth"), 1, TriviaLevel::hard, 0});
    telemetry->triviaStarted(TriviaPlayRequest{TriviaScopeKind::bible, std::nullopt, std::nullopt, TriviaLevel::ramp, 10});
    telemetry->triviaStarted(TriviaPlayRequest{TriviaScopeKind::oldTestament, std::nullopt, std::nullopt, TriviaLevel::any, 5});
    telemetry->triviaAnswered(TriviaDifficulty::medium, true);
    telemetry->triviaAnswered(TriviaDifficulty::medium, false);
    telemetry->triviaAnswered(TriviaDifficulty::hard, false);
    telemetry->pathStarted();
    telemetry->pathAnswered(PathQuestionKind::lexicon, true);
    telemetry->pathAnswered(PathQuestionKind::analysis, false);
    // One call raises both the completed rounds and the completed chapters. The scheduler is not
    // moved before the check, so the send cannot have come from the delay.
    telemetry->triviaCompleted(true);
    ASSERT_TRUE(settle(*telemetry, 1)) << "no delay";
    EXPECT_EQ(last(),
        payload({{"p_paths_started", 1}, {"p_path_answers", {{"lexicon", 1}, {"analysis", 1}}}, {"p_path_right", {{"lexicon", 1}}},
            {"p_trivia_started", 3}, {"p_trivia_completed", 1}, {"p_trivia_chapters", 1},
            {"p_trivia_answers", {{"medium", 2}, {"hard", 1}}}, {"p_trivia_right", {{"medium", 1}}},
            {"p_trivia_scopes", {{"chapter", 1}, {"bible", 1}, {"old_testament", 1}}}, {"p_trivia_levels", {{"ramp", 1}, {"any", 1}}}}));

    // A completed path also skips the delay. The payload holds the totals of the whole day, not
    // the difference since the last send.
    telemetry->pathCompleted();
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(last()["p_paths_completed"], 1);
    EXPECT_EQ(rpcCalls(PathsTelemetry::kProcedure).size(), 2);
}

TEST_F(PathsTelemetryTest, BooksWalkedAndTheReachFiguresOnlyGrow)
{
    auto telemetry = makeTelemetry();
    // Zero is not above the day's count of 0, so no send is scheduled even when far more than the
    // delay goes by.
    telemetry->booksWalked(0);
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);

    runTask(trivia.initialize());
    runTask(paths.initialize());
    // The telemetry is told nothing about this progress. It reads the figures from the stores, and
    // only the booksWalked call further down causes a send that carries them.
    runTask(trivia.completeChapter(QStringLiteral("ruth"), 1, 3, 3));
    TriviaQuestion hard;
    hard.id = QStringLiteral("q");
    hard.book = QStringLiteral("ruth");
    hard.chapter = 1;
    hard.difficulty = TriviaDifficulty::hard;
    runTask(trivia.recordAnswer(hard, true));
    runTask(paths.complete(QStringLiteral("wsc:1"), 2, 2));
    telemetry->booksWalked(2);
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(
        last(), payload({{"p_books_done", 2}, {"p_chapters_done", 1}, {"p_paths_done", 1}, {"p_best_hard_run", 1}, {"p_banked", true}}));

    // Neither an equal nor a smaller count is news. The day keeps the highest value, 2, and no
    // second request follows.
    telemetry->booksWalked(2);
    telemetry->booksWalked(1);
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 1) << "not above today's count";
}

TEST_F(PathsTelemetryTest, YesterdaysStoredRecordIsNotMergedButARestartTodayAddsItsCounts)
{
    prefs.setString(UserSession::key(PathsTelemetry::kDayKey), QStringLiteral(R"({"day":"2026-03-01","opens":7,"modeOpens":{"trivia":7}})"));
    {
        auto telemetry = makeTelemetry();
        telemetry->pageOpened(PathsMode::trivia);
        // Four seconds pass, but the expected dwell is 3000 ms: the time is measured when the
        // delayed send goes out and not when the advance ends.
        scheduler.advance(4s);
        ASSERT_TRUE(settle(*telemetry, 1));
        // One open and not eight: the record in the preferences belongs to the day before and its
        // 7 is not added.
        EXPECT_EQ(last(), payload({{"p_opens", 1}, {"p_mode_opens", {{"trivia", 1}}}, {"p_mode_ms", {{"trivia", 3000}}}}));
    }
    // A restart on the same day: the earlier run's counters are added, its dwell is not.
    auto restarted = makeTelemetry();
    // The block above has destroyed the first object, so this one starts from the stored record.
    // One open from each run makes 2, and both modes appear in the counts. The dwell map lists the
    // new run's 3000 ms alone.
    restarted->pageOpened(PathsMode::catechism);
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*restarted, 2));
    EXPECT_EQ(last(), payload({{"p_opens", 2}, {"p_mode_opens", {{"trivia", 1}, {"catechism", 1}}}, {"p_mode_ms", {{"catechism", 3000}}}}));
}

TEST_F(PathsTelemetryTest, AFailedSendIsParkedAndTheNextSuccessClearsIt)
{
    auto telemetry = makeTelemetry();
    // The fault applies to one request, so the first send gets a 500 and the next one passes.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    telemetry->pathStarted();
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 1));
    ASSERT_TRUE(prefs.contains(UserSession::key(PathsTelemetry::kPendingKey)));
    // What is parked is the payload in the procedure's own parameter names, not the day record, so
    // the two preference keys hold different formats.
    EXPECT_EQ(nlohmann::json::parse(prefs.getString(UserSession::key(PathsTelemetry::kPendingKey))->toStdString()), payload({{"p_paths_started", 1}}));

    telemetry->pathStarted();
    scheduler.advance(3s);
    // Two requests in total mean that the parked payload was not sent again on its own. The new
    // totals already include it, 1 start before and 1 after making 2, and it can be dropped.
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_FALSE(prefs.contains(UserSession::key(PathsTelemetry::kPendingKey)));
    EXPECT_EQ(last()["p_paths_started"], 2);
}

TEST_F(PathsTelemetryTest, TheFirstEventAfterMidnightSendsTheFinishedDayOnce)
{
    auto telemetry = makeTelemetry();
    telemetry->pageOpened(PathsMode::trivia);
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 1));
    // Only the clock moves past midnight. No scheduler step follows before the next check, so the
    // finished day must go out because of the event itself and not because of a timer.
    clock.setNow(QDateTime(QDate(2026, 3, 3), QTime(0, 5), Qt::LocalTime));
    telemetry->pathStarted();
    ASSERT_TRUE(settle(*telemetry, 2)) << "the finished day at once";
    EXPECT_EQ(last()["p_day"], "2026-03-02");
    // The path started after midnight triggers this send but is not part of it. It appears in the
    // third request, under the new date.
    EXPECT_EQ(last()["p_opens"], 1);
    scheduler.advance(3s);
    ASSERT_TRUE(settle(*telemetry, 3));
    // The comparison covers the whole payload, so it also shows that yesterday's open is not
    // carried into the new day.
    EXPECT_EQ(last(), payload({{"p_paths_started", 1}}, "2026-03-03")) << "the dwell restarted with the day";
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(PathsTelemetry::kDayKey)))["day"], "2026-03-03");
}

TEST_F(PathsTelemetryTest, DisabledNothingIsCountedStoredOrSent)
{
    auto telemetry = makeTelemetry(false);
    telemetry->pageOpened(PathsMode::trivia);
    // Completions would normally go out at once, so they show that the switch also covers the path
    // that skips the delay.
    telemetry->triviaCompleted(true);
    telemetry->pathCompleted();
    telemetry->booksWalked(3);
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    EXPECT_FALSE(prefs.contains(UserSession::key(PathsTelemetry::kDayKey)));
    EXPECT_TRUE(telemetry->day().isEmpty());
    // Checked separately because an empty day may still hold completions: isEmpty looks at opens,
    // starts and answers but not at this count.
    EXPECT_EQ(telemetry->day().triviaCompleted, 0);
}
