/*
 * Drives a FeatureTelemetry reporter on a fake clock and checks the day of screen opens, events
 * and dwell milliseconds it posts to the local backend emulator. A test feeds in locations, events
 * or lifecycle states, advances the scheduler past the five second debounce, lets settle() carry
 * the request through the event loop, and compares the last request body or the stored
 * preferences. A send carries the whole day so far, so expected counts grow from one send to the
 * next. Fake time and the event loop are separate: advancing the scheduler delivers no answer, so
 * a test settles one send before it moves on to the next.
 */
#include "telemetry_emulator_test.h"

#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/session/user_session.h"
#include "services/telemetry/feature_telemetry.h"

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

const char kFeatureProcedure[] = "record_feature_activity";

class FeatureTelemetryTest : public TelemetryEmulatorTest
{
protected:
    // The base class holds prefs, so it is already built when devices takes its address. Reporters
    // are locals of the test bodies and go away before devices and lifecycle do.
    FeatureTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        // Local time, so the day boundary is where the test puts it whatever the zone.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    }

    std::unique_ptr<FeatureTelemetry> makeTelemetry(bool enabled = true)
    {
        // The flag is passed on explicitly. Left to the process default, the reporter would be off
        // under the shared test entry and no test here would see a request.
        return std::make_unique<FeatureTelemetry>(
            FeatureTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, enabled});
    }

    // The procedure's requests as sent, also those the emulator answered with a fault.
    Json calls() const
    {
        Json bodies = Json::array();
        for (const auto &request :
            emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/") + QLatin1String(kFeatureProcedure))) {
            // Wrapped under "params" to give the same shape as the entries of the emulator's
            // rpcCalls().
            bodies.push_back({{"params", request.bodyJson()}});
        }
        return bodies;
    }

    // Waits until the emulator has seen `count` calls and the reporter has its answer.
    bool settle(FeatureTelemetry &telemetry, size_t count)
    {
        // Seeing the request is not enough, as parking or clearing the payload waits for the
        // answer. The wait accepts more calls than asked for, so an extra send fails the
        // comparison after it at once rather than by running out the wait.
        return waitFor([&] { return calls().size() >= count && !telemetry.isFlushing(); }) && calls().size() == count;
    }

    // Needs at least one call in the log; the callers wait for one first.
    Json lastParams() const { return calls().back()["params"]; }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
};

} // namespace

// The change of screen at 3 s restarts the five seconds, so the send falls at 8 s and not at 5 s.
// By then bible has 3000 ms and topics 8000 - 3000 = 5000 ms.
TEST_F(FeatureTelemetryTest, ChangesWithinTheDebounceMakeOneSend)
{
    auto telemetry = makeTelemetry();
    telemetry->locationChanged(QStringLiteral("/bible?book=john&chapter=3"));
    telemetry->locationChanged(QStringLiteral("/bible?book=john&chapter=4")); // same screen: nothing
    scheduler.advance(3s);
    telemetry->locationChanged(QStringLiteral("/topics"));
    scheduler.advance(4999ms);
    // Gives a request sent too early real time to reach the emulator. Without this the zero below
    // would hold simply because nothing had been delivered yet.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    const Json expected = {
        {"p_device_id", ss(devices.getDeviceId())},
        {"p_day", "2026-03-02"},
        {"p_platform", "linux"},
        {"p_screen_opens", {{"bible", 1}, {"topics", 1}}},
        {"p_screen_ms", {{"bible", 3000}, {"topics", 5000}}},
    };
    EXPECT_EQ(lastParams(), expected);
    // The stored copy holds the same opens and dwell as the request, under shorter names and
    // without device or platform. A restarted reporter continues from it.
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(FeatureTelemetry::kDayKey))),
        (Json{{"day", "2026-03-02"}, {"opens", {{"bible", 1}, {"topics", 1}}}, {"ms", {{"bible", 3000}, {"topics", 5000}}}}));

    // An untracked location ends the dwell; events count beside the screens.
    scheduler.advance(2s);
    // Closes topics at 5000 + 2000 = 7000 ms. The ten seconds that follow belong to no screen,
    // which is why currentKey() is empty at the end.
    telemetry->locationChanged(QStringLiteral("/welcome"));
    telemetry->recordEvent(QStringLiteral("hymns_done"));
    // Leaves no trace in the opens expected below, unlike hymns_done.
    telemetry->recordEvent(QStringLiteral("hymns_open"));
    scheduler.advance(10s);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(lastParams()["p_screen_opens"], (Json{{"bible", 1}, {"topics", 1}, {"hymns_done", 1}}));
    EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"bible", 3000}, {"topics", 7000}}));
    EXPECT_FALSE(telemetry->currentKey());
}

TEST_F(FeatureTelemetryTest, OfflineParksAndComingOnlineSendsTheParkedDay)
{
    auto telemetry = makeTelemetry();
    // Replaces the empty callback list the fixture started with. The callback refers to the local
    // telemetry, so the connection must not come back after this body has ended.
    online.start({[&telemetry] { return telemetry->flushPendingOnBoot(); }});
    setOnline(false);
    telemetry->locationChanged(QStringLiteral("/hymns"));
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    ASSERT_TRUE(prefs.contains(UserSession::key(FeatureTelemetry::kPendingKey)));
    const Json parked = parseJson(*prefs.getString(UserSession::key(FeatureTelemetry::kPendingKey)));
    EXPECT_EQ(parked["p_screen_opens"], (Json{{"hymns", 1}}));

    setOnline(true);
    // The key goes away only after a successful resend, so once it is gone the call is complete
    // and can be counted without settle().
    ASSERT_TRUE(waitFor([&] { return !prefs.contains(UserSession::key(FeatureTelemetry::kPendingKey)); }));
    ASSERT_EQ(calls().size(), 1u);
    // The parked body goes out unchanged, and no second send of the running day comes with it.
    EXPECT_EQ(lastParams(), parked);
}

TEST_F(FeatureTelemetryTest, AFailedSendParksAndTheNextSuccessClearsIt)
{
    auto telemetry = makeTelemetry();
    // With "times" at 1 the fault is used up by the first send, and the second gets a normal
    // answer.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    telemetry->locationChanged(QStringLiteral("/notes"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_TRUE(prefs.contains(UserSession::key(FeatureTelemetry::kPendingKey)));

    telemetry->locationChanged(QStringLiteral("/journal"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_FALSE(prefs.contains(UserSession::key(FeatureTelemetry::kPendingKey)));
    // The second send repeats notes beside journal because the totals cover the whole day. It
    // therefore replaces the failed one, and the parked copy can be dropped without being resent.
    EXPECT_EQ(lastParams()["p_screen_opens"], (Json{{"notes", 1}, {"journal", 1}}));
}

TEST_F(FeatureTelemetryTest, DwellIsCappedAtFourHours)
{
    auto telemetry = makeTelemetry();
    telemetry->locationChanged(QStringLiteral("/library"));
    // The debounced send is answered before the clock jumps: a request still open when
    // hours pass has timed out.
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));
    // Brings the stay to exactly five hours, 18000000 ms, of which 14400000 ms may count.
    scheduler.advance(5h - 5s);
    // Leaving the foreground sends without waiting for the debounce, so the clock need not move
    // again.
    lifecycle.setState(AppLifecycleState::paused);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"library", 14400000}}));
}

TEST_F(FeatureTelemetryTest, BackgroundSendsAtOnceAndTimeAwayDoesNotCount)
{
    auto telemetry = makeTelemetry();
    telemetry->locationChanged(QStringLiteral("/lexicon"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));

    // The screen has now been open for 5 + 2 = 7 s, the dwell the background send must carry.
    scheduler.advance(2s);
    lifecycle.setState(AppLifecycleState::inactive);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"lexicon", 7000}}));
    // No timer is left running while the app is in the background.
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // Going from one background state to another is no new departure, so the count of calls stays
    // at two.
    lifecycle.setState(AppLifecycleState::hidden);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 2u);

    // The hour away adds nothing: 7000 ms before it and 1000 ms after the return make 8000 ms.
    // Resuming on the same screen is not a new open either, so lexicon stays at 1.
    scheduler.advance(1h);
    lifecycle.setState(AppLifecycleState::resumed);
    scheduler.advance(1s);
    lifecycle.setState(AppLifecycleState::paused);
    ASSERT_TRUE(settle(*telemetry, 3));
    EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"lexicon", 8000}}));
    EXPECT_EQ(lastParams()["p_screen_opens"], (Json{{"lexicon", 1}}));
}

TEST_F(FeatureTelemetryTest, ARestartOnTheSameDayKeepsCountsAndDwell)
{
    {
        auto first = makeTelemetry();
        first->locationChanged(QStringLiteral("/bible"));
        scheduler.advance(5s);
        ASSERT_TRUE(settle(*first, 1));
        // An event starts the debounce as a screen change does. Bible stays open meanwhile and
        // stands at 10000 ms when this send goes out.
        first->recordEvent(QStringLiteral("bible_tap"));
        scheduler.advance(5s);
        ASSERT_TRUE(settle(*first, 2));
    }
    // The first reporter is destroyed by now, so the second can know the earlier counts only from
    // the stored day. It adds one open and 5000 ms to the 10000 ms found there.
    auto second = makeTelemetry();
    second->locationChanged(QStringLiteral("/bible"));
    scheduler.advance(5s);
    // Three, as the emulator's log runs on across both reporters.
    ASSERT_TRUE(settle(*second, 3));
    EXPECT_EQ(lastParams()["p_screen_opens"], (Json{{"bible", 2}, {"bible_tap", 1}}));
    EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"bible", 15000}}));
}

TEST_F(FeatureTelemetryTest, MidnightSendsTheOldDayOnceAndStartsEmpty)
{
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 50), Qt::LocalTime));
    auto telemetry = makeTelemetry();
    telemetry->locationChanged(QStringLiteral("/topics"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));

    // The farewell send of the old day fails, and is not parked.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // Moves the clock from 23:59:55 to 00:00:10 on the next day.
    scheduler.advance(15s);
    // The same screen would change nothing within a day, but here the call notices the new date
    // and closes the old day first. All 20 s since the open go to the old day, including the ten
    // after midnight.
    telemetry->locationChanged(QStringLiteral("/topics?tab=saved"));
    ASSERT_TRUE(waitFor([&] { return calls().size() == 2; }));
    EXPECT_EQ(lastParams()["p_day"], "2026-03-02");
    EXPECT_EQ(lastParams()["p_screen_opens"], (Json{{"topics", 1}}));
    EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"topics", 20000}}));

    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 3));
    EXPECT_EQ(lastParams()["p_day"], "2026-03-03");
    // The screen still open counts as opened once on the new day, and its dwell starts again from
    // zero.
    EXPECT_EQ(lastParams()["p_screen_opens"], (Json{{"topics", 1}}));
    EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"topics", 5000}}));
    EXPECT_FALSE(prefs.contains(UserSession::key(FeatureTelemetry::kPendingKey)));
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(FeatureTelemetry::kDayKey)))["day"], "2026-03-03");
}

// A stored day is used only if it is an object whose day is today's date as text. Within such a
// day the entries are judged one by one: in the last case the text "4" and the null are dropped,
// 2.7 is cut to 2 and 3 is kept, and the visit below then adds one hymns open.
TEST_F(FeatureTelemetryTest, MalformedStoredDaysAreIgnored)
{
    struct Case
    {
        QString stored;
        Json opens;
    };
    const Case cases[] = {
        {QStringLiteral("not json"), {{"hymns", 1}}},
        {QStringLiteral("[1, 2]"), {{"hymns", 1}}},
        {QStringLiteral("{\"day\": 20260302, \"opens\": {\"hymns\": 4}}"), {{"hymns", 1}}},
        {QStringLiteral("{\"day\": \"2026-03-01\", \"opens\": {\"hymns\": 4}}"), {{"hymns", 1}}},
        {QStringLiteral("{\"day\": \"2026-03-02\", \"opens\": [4], \"ms\": \"x\"}"), {{"hymns", 1}}},
        {QStringLiteral("{\"day\": \"2026-03-02\", \"opens\": {\"hymns\": \"4\", \"notes\": 2.7, \"map\": null, \"about\": 3}}"),
            {{"hymns", 1}, {"notes", 2}, {"about", 3}}},
    };
    for (const Case &c : cases) {
        // Overwrites what the previous round stored. That round's reporter is already destroyed
        // and cannot write its day back.
        prefs.setString(UserSession::key(FeatureTelemetry::kDayKey), c.stored);
        // Empties the request log, so that settle() can expect exactly one call in every round.
        emulator.reset();
        auto telemetry = makeTelemetry();
        telemetry->locationChanged(QStringLiteral("/hymns"));
        scheduler.advance(5s);
        ASSERT_TRUE(settle(*telemetry, 1)) << c.stored.toStdString();
        EXPECT_EQ(lastParams()["p_screen_opens"], c.opens) << c.stored.toStdString();
        // No case holds a usable stored dwell, so the 5000 ms are this round's alone.
        EXPECT_EQ(lastParams()["p_screen_ms"], (Json{{"hymns", 5000}})) << c.stored.toStdString();
    }
}

TEST_F(FeatureTelemetryTest, DisabledCountsNothingAndResendsNothing)
{
    // An object an enabled reporter would resend, so that its survival below means something.
    prefs.setString(UserSession::key(FeatureTelemetry::kPendingKey), QStringLiteral("{\"p_day\": \"2026-03-01\"}"));
    auto telemetry = makeTelemetry(false);
    telemetry->locationChanged(QStringLiteral("/bible"));
    telemetry->recordEvent(QStringLiteral("bible_tap"));
    lifecycle.setState(AppLifecycleState::paused);
    EXPECT_FALSE(telemetry->currentKey());
    EXPECT_EQ(scheduler.pendingCount(), 0);
    // Finishes without a request and leaves the parked payload for a later run that is enabled.
    await(telemetry->flushPendingOnBoot());
    EXPECT_EQ(rpcRequests(), 0);
    EXPECT_TRUE(prefs.contains(UserSession::key(FeatureTelemetry::kPendingKey)));

    // The shared test entry marks the process, so the default is off here.
    FeatureTelemetry fromEnvironment(FeatureTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, std::nullopt});
    EXPECT_FALSE(fromEnvironment.isEnabled());
}
