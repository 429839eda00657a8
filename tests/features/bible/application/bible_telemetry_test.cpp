/*
 * Tests the reader's usage counters from the calls that record them to the request the emulator
 * receives. Openings, actions and panel times add up in one record per local day, which is also
 * kept in the preferences so that a later run can go on from it. A send goes out five seconds
 * after the last event, or at once on leaving or when the day has changed, and carries the day's
 * totals so far. Time moves when a test advances the scheduler, whereas network answers need the
 * real event loop, hence the waits.
 */
#include "features/bible/application/bible_telemetry.h"

#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/session/user_session.h"
#include "telemetry_emulator_test.h"

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

class BibleTelemetryTest : public TelemetryEmulatorTest
{
protected:
    BibleTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        // Local time, so the day boundary is where the test puts it whatever the zone.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    }

    std::unique_ptr<BibleTelemetry> makeTelemetry(bool enabled = true)
    {
        // Reporters share the fixture's preferences, so one made after a test has stored a value
        // starts as the app would after a restart.
        return std::make_unique<BibleTelemetry>(
            BibleTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, enabled});
    }

    // The procedure's parameters as sent, also those the emulator answered with a fault.
    QList<Json> calls() const
    {
        QList<Json> bodies;
        for (const auto &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/record_bible_activity"))) {
            bodies.append(request.bodyJson());
        }
        return bodies;
    }

    // Waits until the emulator has seen `count` calls and the reporter has its answer.
    bool settle(BibleTelemetry &telemetry, qsizetype count)
    {
        // The wait accepts more calls than asked for and the comparison after it then fails, so a
        // surplus send is caught. Waiting for isFlushing() matters because the emulator records a
        // request before the reporter has handled the answer.
        return waitFor([&] { return calls().size() >= count && !telemetry.isFlushing(); }) && calls().size() == count;
    }

    Json last() const { return calls().back(); }

    Json payload(Json extra) const
    {
        // A body with no activity on the fixture's day; extra adds keys to it or replaces them.
        // payload() is const, so the cast is what allows the call to getDeviceId().
        Json base = {{"p_device_id", ss(const_cast<DeviceRegistrationService &>(devices).getDeviceId())}, {"p_day", "2026-03-02"},
            {"p_platform", "linux"}, {"p_opens", 0}};
        for (const auto &[key, value] : extra.items()) {
            base[key] = value;
        }
        return base;
    }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
    // The two objects stand for sheets; their addresses tell the reporter which one owns the panel
    // in view.
    QObject sheetA;
    QObject sheetB;
};

} // namespace

TEST_F(BibleTelemetryTest, ActionsWithinTheDelayMakeOneSendFiveSecondsAfterTheLast)
{
    auto telemetry = makeTelemetry();
    for (int i = 0; i < 10; ++i) {
        telemetry->action(QStringLiteral("copy"));
        scheduler.advance(300ms);
    }
    // The loop has already advanced 300 ms past the last action, so this reaches 4999 ms and the
    // next step the full 5000.
    scheduler.advance(4699ms);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    // Empty maps stay out; the openings are always there, 0 included.
    EXPECT_EQ(last(), payload({{"p_actions", {{"copy", 10}}}}));
    EXPECT_EQ(*prefs.getString(UserSession::key(BibleTelemetry::kDayKey)),
        R"({"day":"2026-03-02","opens":0,"sheets":{},"panels":{},"ms":{},"actions":{"copy":10}})");
}

TEST_F(BibleTelemetryTest, LeavingTheReaderSendsAtOnceWithEachPanelsTime)
{
    auto telemetry = makeTelemetry();
    telemetry->pageOpened();
    telemetry->sheetOpened(QStringLiteral("word"));
    telemetry->panelShown(&sheetA, QStringLiteral("word_study"));
    scheduler.advance(2s);
    // The same sheet reporting the same panel again changes nothing.
    telemetry->panelShown(&sheetA, QStringLiteral("word_study"));
    scheduler.advance(1s);
    // word_study ends here with 2 s + 1 s = 3000 ms. word_actions then runs for 500 + 500 ms until
    // the reader is left.
    telemetry->panelShown(&sheetB, QStringLiteral("word_actions"));
    scheduler.advance(500ms);
    // Another sheet cannot hide the panel in view.
    telemetry->panelHidden(&sheetA);
    scheduler.advance(500ms);
    telemetry->pageLeft();
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(last(),
        payload({{"p_opens", 1}, {"p_sheet_opens", {{"word", 1}}}, {"p_panel_opens", {{"word_study", 1}, {"word_actions", 1}}},
            {"p_panel_ms", {{"word_study", 3000}, {"word_actions", 1000}}}}));

    // Nothing is timed or sent after leaving, and the panel's owner is gone.
    telemetry->panelHidden(&sheetB);
    scheduler.advance(1min);
    EXPECT_TRUE(settle(*telemetry, 1));
}

TEST_F(BibleTelemetryTest, OfflineTheNewestPayloadIsParkedAndGoesWhenOnline)
{
    auto telemetry = makeTelemetry();
    online.start({[&telemetry] { return telemetry->flushPendingOnBoot(); }});
    setOnline(false);
    telemetry->action(QStringLiteral("share"));
    scheduler.advance(5s);
    // The day's totals already include the parked share, so the newer payload can replace the
    // older one without losing it.
    telemetry->action(QStringLiteral("copy"));
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(rpcRequests(), 0);
    ASSERT_TRUE(prefs.contains(UserSession::key(BibleTelemetry::kPendingKey)));
    const Json parked = parseJson(*prefs.getString(UserSession::key(BibleTelemetry::kPendingKey)));
    EXPECT_EQ(parked, payload({{"p_actions", {{"share", 1}, {"copy", 1}}}}));

    setOnline(true);
    ASSERT_TRUE(waitFor([&] { return !prefs.contains(UserSession::key(BibleTelemetry::kPendingKey)); }));
    ASSERT_EQ(calls().size(), 1);
    EXPECT_EQ(last(), parked);
}

TEST_F(BibleTelemetryTest, ARestartOnTheSameDayAddsToTheStoredDay)
{
    // Counts of the wrong type are dropped and fractions cut: copy is ignored and share becomes 2.
    // The rest is added to, with 3 + 1 openings and 60000 + 5000 ms, the latter from a panel still
    // in view.
    prefs.setString(UserSession::key(BibleTelemetry::kDayKey),
        R"({"day":"2026-03-02","opens":3,"sheets":{"verse":2},"panels":{"word_study":1},"ms":{"word_study":60000},"actions":{"copy":"x","share":2.7}})");
    auto telemetry = makeTelemetry();
    telemetry->pageOpened();
    telemetry->panelShown(&sheetA, QStringLiteral("word_study"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(last(),
        payload({{"p_opens", 4}, {"p_sheet_opens", {{"verse", 2}}}, {"p_panel_opens", {{"word_study", 2}}},
            {"p_panel_ms", {{"word_study", 65000}}}, {"p_actions", {{"share", 2}}}}));

    // A run's dwell is capped at four hours per kind, on top of what earlier runs stored.
    scheduler.advance(5h);
    // The action starts the delay for another send. The panel has been in view for over five hours
    // of this run by then, but four of them count: 60000 + 14400000 ms.
    telemetry->action(QStringLiteral("listen"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(last()["p_panel_ms"], (Json{{"word_study", 60000 + BibleTelemetry::kDwellCapMs}}));
}

TEST_F(BibleTelemetryTest, StoredDaysThatAreNotTodaysOrNotRecordsAreIgnored)
{
    // In turn: no JSON, no object, no day, a day that is a number, and yesterday's day. The counts
    // must start from zero after each.
    const char *const stored[] = {
        "not json",
        "[1, 2]",
        R"({"opens": 7})",
        R"({"day": 20260302, "opens": 7})",
        R"({"day": "2026-03-01", "opens": 7})",
    };
    for (const char *text : stored) {
        SCOPED_TRACE(text);
        prefs.setString(UserSession::key(BibleTelemetry::kDayKey), QString::fromUtf8(text));
        emulator.reset();
        auto telemetry = makeTelemetry();
        telemetry->pageOpened();
        scheduler.advance(5s);
        ASSERT_TRUE(settle(*telemetry, 1));
        EXPECT_EQ(last(), payload({{"p_opens", 1}}));
    }
}

TEST_F(BibleTelemetryTest, MidnightSendsTheOldDayOnceAndAPanelInViewGoesOnIntoTheNewDay)
{
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 50), Qt::LocalTime));
    auto telemetry = makeTelemetry();
    telemetry->pageOpened();
    telemetry->panelShown(&sheetA, QStringLiteral("word_study"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));

    // The old day's last send fails and is not parked.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The clock goes from 23:59:55 to 00:00:05 without an event. The next action notices the new
    // day and first sends the old one.
    scheduler.advance(10s);
    telemetry->action(QStringLiteral("copy"));
    ASSERT_TRUE(waitFor([&] { return calls().size() == 2; }));
    // The whole stretch up to the action goes to the old day, 5 + 10 s, including the five seconds
    // after midnight.
    EXPECT_EQ(last(), payload({{"p_opens", 1}, {"p_panel_opens", {{"word_study", 1}}}, {"p_panel_ms", {{"word_study", 15000}}}}));
    TestSupport::pumpEventsFor(30ms);
    EXPECT_FALSE(prefs.contains(UserSession::key(BibleTelemetry::kPendingKey)));

    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 3));
    // The panel goes on from the action, which gives 5000 ms, but it is not counted as opened
    // again.
    Json today = payload({{"p_panel_ms", {{"word_study", 5000}}}, {"p_actions", {{"copy", 1}}}});
    today["p_day"] = "2026-03-03";
    EXPECT_EQ(last(), today);
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(BibleTelemetry::kDayKey)))["day"], "2026-03-03");
}

TEST_F(BibleTelemetryTest, APanelLeftWithTheReaderIsNotTimedAfterMidnight)
{
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(22, 0), Qt::LocalTime));
    auto telemetry = makeTelemetry();
    telemetry->pageOpened();
    telemetry->panelShown(&sheetA, QStringLiteral("word_study"));
    scheduler.advance(1s);
    telemetry->pageLeft();
    ASSERT_TRUE(settle(*telemetry, 1));

    // It is now 08:00:01 on the next day. Opening the page sends the old day once more, and the
    // new day follows after the delay.
    scheduler.advance(10h);
    telemetry->pageOpened();
    ASSERT_TRUE(waitFor([&] { return calls().size() == 2; }));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 3));
    Json today = payload({{"p_opens", 1}});
    today["p_day"] = "2026-03-03";
    EXPECT_EQ(last(), today);
}

TEST_F(BibleTelemetryTest, DisabledCountsNothingAndResendsNothing)
{
    prefs.setString(UserSession::key(BibleTelemetry::kPendingKey), QStringLiteral("{\"p_day\": \"2026-03-01\"}"));
    auto telemetry = makeTelemetry(false);
    telemetry->pageOpened();
    telemetry->action(QStringLiteral("copy"));
    telemetry->pageLeft();
    // With no timer pending, the calls above have not even scheduled a send.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    await(telemetry->flushPendingOnBoot());
    EXPECT_EQ(rpcRequests(), 0);
    EXPECT_TRUE(prefs.contains(UserSession::key(BibleTelemetry::kPendingKey)));

    // Without a given value the reporter decides for itself, and under the tests that means off.
    BibleTelemetry fromEnvironment(BibleTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, std::nullopt});
    EXPECT_FALSE(fromEnvironment.isEnabled());
}
