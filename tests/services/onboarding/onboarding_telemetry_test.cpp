/*
 * Drives OnboardingTelemetry with a hand-advanced scheduler against an emulated server and checks
 * which report bodies arrive, and when. Page, step and sign-up changes gather in the reporter and
 * leave as one call after 600 ms of quiet, while an outcome, a restart or leaving the foreground
 * sends at once. Each body carries the furthest progress so far plus the time spent per page. A
 * report that fails is parked in the preferences, where a later delivery clears it or the next
 * start sends it. Tests advance the scheduler first and then let the event loop run, since timers
 * and network traffic move separately. The last test covers the decoding of dwell rows and needs
 * no server.
 */
#include "telemetry_emulator_test.h"

#include "features/onboarding/application/onboarding_slide_dwell.h"
#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/session/user_session.h"

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

// Tests pass this through UserSession::key before touching the preferences, so the parked report
// belongs to one user namespace.
const char kOnboardingPendingKey[] = "onboarding_telemetry_pending_v1";

// Preferences, scheduler and emulator outlive a single reporter, so building a second one within a
// test plays the next start of the app on the same stored state.
class OnboardingTelemetryTest : public TelemetryEmulatorTest
{
protected:
    OnboardingTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    { }

    // The reporter gets plain pointers into the fixture, so it has to be destroyed before the
    // fixture is; the tests hold it in a local. With `enabled` false it acts as it does under a
    // test runner.
    std::unique_ptr<OnboardingTelemetry> makeTelemetry(bool enabled = true)
    {
        return std::make_unique<OnboardingTelemetry>(
            OnboardingTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, enabled});
    }

    // The procedure's parameters as sent, also those the emulator answered with a fault.
    Json calls() const
    {
        Json bodies = Json::array();
        for (const auto &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/record_onboarding_progress"))) {
            bodies.push_back(request.bodyJson());
        }
        return bodies;
    }

    // Waits until the emulator has seen `count` calls and the reporter has its answer.
    bool settle(OnboardingTelemetry &telemetry, size_t count)
    {
        // The emulator records a request before the reporter has its answer, so the count alone
        // would be too early to look at the parked value or the restart mark. The second
        // comparison makes one call too many fail as well: with `count` 1 and two calls seen, the
        // result is false.
        return waitFor([&] { return calls().size() >= count && !telemetry.isFlushing(); }) && calls().size() == count;
    }

    // Needs at least one recorded call, so use it after settle() has succeeded.
    Json last() const { return calls().back(); }

    // Gives the keys in the object's own iteration order, which lets a test check the order of the
    // parameters and not just their values.
    static QStringList keysOf(const Json &object)
    {
        QStringList keys;
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.append(qs(it.key()));
        }
        return keys;
    }

    // Answers a single RPC with status 500 and lets the following ones through. The failed request
    // still counts in calls(), so settle() must include it.
    void failNextSend()
    {
        emulator.injectFault(
            Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
};

} // namespace

TEST_F(OnboardingTelemetryTest, OpeningTheCarouselReportsTheWelcomeSlideAfterTheQuietPeriod)
{
    auto telemetry = makeTelemetry();
    telemetry->slideReached(QStringLiteral("welcome"), 0);
    scheduler.advance(599ms);
    // Advancing the scheduler fires due timers but moves no network traffic. Without this short
    // real wait, a request sent too early would not have reached the emulator yet and the zero
    // below would prove nothing.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 0u);
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    // These eight parameters go with every report, even when nothing has happened yet. Timing and
    // sign-up parameters are left out until they have a value, and the welcome slide at index 0
    // gives none.
    const Json expected = {
        {"p_device_id", ss(devices.getDeviceId())},
        {"p_platform", "linux"},
        {"p_slide", "welcome"},
        {"p_slide_index", 0},
        {"p_step", "carousel"},
        {"p_status", "in_progress"},
        {"p_restart", false},
        {"p_skipped_tour", false},
    };
    EXPECT_EQ(last(), expected);
    EXPECT_EQ(keysOf(last()), keysOf(expected)) << "the procedure's parameters in their order";
}

TEST_F(OnboardingTelemetryTest, PagingQuicklyIsOneReportThatTimesEverySlideButTheFirst)
{
    // On the scheduler's clock, welcome opens at 0 ms, appearance at 200 and library_setup at 500,
    // so the quiet period ends at 1100 and not at 600.
    auto telemetry = makeTelemetry();
    telemetry->slideReached(QStringLiteral("welcome"), 0);
    scheduler.advance(200ms);
    telemetry->slideReached(QStringLiteral("appearance"), 1);
    scheduler.advance(300ms);
    telemetry->stepReached(QStringLiteral("library_setup"));
    scheduler.advance(599ms);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 0u) << "every page change restarts the wait";
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    // A step is not a slide: reaching library_setup raises p_step and leaves the furthest slide at
    // appearance.
    EXPECT_EQ(last()["p_slide"], "appearance");
    EXPECT_EQ(last()["p_slide_index"], 1);
    EXPECT_EQ(last()["p_step"], "library_setup");
    // Appearance ran from 200 to 500 ms. Library_setup is still open when the report leaves at
    // 1100 ms, and its 600 ms so far are counted without closing it.
    EXPECT_EQ(last()["p_slide_ms"], (Json{{"appearance", 300}, {"library_setup", 600}}));
    EXPECT_EQ(keysOf(last()).last(), QStringLiteral("p_slide_ms"));

    // Paging back only moves the timing; the library page's time goes with the next report.
    scheduler.advance(1s);
    telemetry->slideReached(QStringLiteral("appearance"), 1);
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 1u);
    // Skipping the tour is a change worth a report, but it waits out the quiet period like a page
    // change.
    telemetry->skippedTour();
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(last()["p_skipped_tour"], true);
    EXPECT_EQ(last()["p_slide"], "appearance");
    // Times are running totals, not differences since the last report. Appearance had 300 ms and
    // gains 10 s plus the 600 ms of waiting; library_setup had 600 ms and gained 1 s before paging
    // back.
    EXPECT_EQ(last()["p_slide_ms"], (Json{{"appearance", 300 + 10600}, {"library_setup", 1600}}));
    // Only the first skip counts.
    telemetry->skippedTour();
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(OnboardingTelemetryTest, ASlideIsTimedAtMostFiveMinutes)
{
    auto telemetry = makeTelemetry();
    telemetry->slideReached(QStringLiteral("appearance"), 1);
    // The debounced send is answered before the clock jumps past the send limit.
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    scheduler.advance(301s);
    // Moving on closes the appearance stay at 600 ms + 301 s = 301600 ms, which is cut to 300000.
    telemetry->stepReached(QStringLiteral("library_setup"));
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(last()["p_slide_ms"]["appearance"], 300000);
}

TEST_F(OnboardingTelemetryTest, LeavingTheForegroundReportsAtOnceAndTimeAwayIsNotCounted)
{
    auto telemetry = makeTelemetry();
    telemetry->slideReached(QStringLiteral("appearance"), 1);
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 1));

    scheduler.advance(2s);
    // The first state that leaves the foreground triggers the report, with the open page counted
    // up to this moment: 600 ms + 2 s = 2600 ms.
    lifecycle.setState(AppLifecycleState::inactive);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(last()["p_slide_ms"], (Json{{"appearance", 2600}}));
    EXPECT_EQ(scheduler.pendingCount(), 0) << "sent without a timer";
    lifecycle.setState(AppLifecycleState::hidden);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 2u) << "one report per trip to the background";

    // The hour passes while the page's timing is stopped. Only the second after resuming is added,
    // so the total goes from 2600 to 3600 ms.
    scheduler.advance(1h);
    lifecycle.setState(AppLifecycleState::resumed);
    scheduler.advance(1s);
    // Going straight to paused, without passing inactive, reports just the same.
    lifecycle.setState(AppLifecycleState::paused);
    ASSERT_TRUE(settle(*telemetry, 3));
    EXPECT_EQ(last()["p_slide_ms"], (Json{{"appearance", 3600}}));

    // The landing slide is never timed, so leaving from it reports nothing.
    lifecycle.setState(AppLifecycleState::resumed);
    // No time passes between resuming and this call, so appearance gains nothing. Welcome also
    // lies below the furthest slide, so paging to it starts no quiet period, which the 5 s would
    // have run out.
    telemetry->slideReached(QStringLiteral("welcome"), 0);
    scheduler.advance(5s);
    lifecycle.setState(AppLifecycleState::paused);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(OnboardingTelemetryTest, TheOutcomeIsSentAtOnceAndMovesOnlyOnce)
{
    auto telemetry = makeTelemetry();
    telemetry->slideReached(QStringLiteral("welcome"), 0);
    telemetry->completedExistingAccount();
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(last()["p_status"], "completed_existing_account");
    EXPECT_EQ(scheduler.pendingCount(), 0) << "the pending debounce went with the immediate send";

    // The first outcome stands: a second, different one neither changes the status nor sends
    // anything.
    telemetry->completed();
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(telemetry->status(), QStringLiteral("completed_existing_account"));
}

TEST_F(OnboardingTelemetryTest, ARestartIsMarkedUntilAReportCarryingItWasDelivered)
{
    auto telemetry = makeTelemetry();
    // Fills the slide, step, timing, sign-up and status values first, so that the checks after the
    // restart show each of them being cleared. completed() sends at once and takes the waiting
    // changes along, hence a single call.
    telemetry->slideReached(QStringLiteral("welcome"), 0);
    scheduler.advance(500ms);
    telemetry->slideReached(QStringLiteral("appearance"), 1);
    telemetry->stepReached(QStringLiteral("notifications"));
    telemetry->authSheetShown();
    telemetry->completed();
    ASSERT_TRUE(settle(*telemetry, 1));

    failNextSend();
    telemetry->restarted();
    ASSERT_TRUE(settle(*telemetry, 2));
    const Json restart = last();
    EXPECT_EQ(restart["p_restart"], true);
    // With no slide reached, the name is sent as null and the index as 0, although
    // furthestSlideIndex() gives -1 in that state.
    EXPECT_EQ(restart["p_slide"], nullptr);
    EXPECT_EQ(restart["p_slide_index"], 0);
    EXPECT_EQ(restart["p_step"], "carousel");
    EXPECT_EQ(restart["p_status"], "in_progress");
    EXPECT_FALSE(restart.contains("p_slide_ms"));
    EXPECT_FALSE(restart.contains("p_auth_stage"));
    // What is parked is the body exactly as it was sent, restart mark included.
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(QLatin1String(kOnboardingPendingKey)))), restart)
        << "the failed report is parked";

    // The undelivered mark goes with the next report, which clears the parked one.
    telemetry->slideReached(QStringLiteral("welcome"), 0);
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 3));
    EXPECT_EQ(last()["p_restart"], true);
    EXPECT_EQ(last()["p_slide"], "welcome");
    EXPECT_FALSE(prefs.contains(UserSession::key(QLatin1String(kOnboardingPendingKey))));

    // The restart also reset the furthest slide; otherwise appearance, reached before it, would
    // not count as progress and no fourth report would leave.
    telemetry->slideReached(QStringLiteral("appearance"), 1);
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 4));
    EXPECT_EQ(last()["p_restart"], false);
}

TEST_F(OnboardingTelemetryTest, StepsReportOnlyRisingButEveryScreenStepIsTimed)
{
    auto telemetry = makeTelemetry();
    telemetry->stepReached(QStringLiteral("notifications"));
    scheduler.advance(100ms);
    telemetry->stepReached(QStringLiteral("profile"));
    scheduler.advance(200ms);
    telemetry->stepReached(QStringLiteral("bogus")); // neither stored nor timed; stops the timing
    scheduler.advance(100ms);
    telemetry->stepReached(QStringLiteral("signed_in")); // lower, and not a screen of its own
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    // Profile ranks below notifications, so reaching it later leaves the reported step where it
    // was.
    EXPECT_EQ(last()["p_step"], "notifications");
    // Notifications ran from 0 to 100 ms and profile from 100 to 300. The unknown step ends the
    // timing there, so the remaining 700 ms belong to no page.
    EXPECT_EQ(last()["p_slide_ms"], (Json{{"notifications", 100}, {"profile", 200}}));
    EXPECT_EQ(telemetry->furthestStep(), QStringLiteral("notifications"));
}

TEST_F(OnboardingTelemetryTest, AFailedReportIsParkedAndSentByTheNextStart)
{
    {
        // This reporter lives in an inner block so that it is gone before the next one starts; the
        // parked report passes between them through the preferences alone.
        auto telemetry = makeTelemetry();
        failNextSend();
        telemetry->slideReached(QStringLiteral("welcome"), 0);
        scheduler.advance(600ms);
        ASSERT_TRUE(settle(*telemetry, 1));
        // Nothing is retried until the next change.
        scheduler.advance(1min);
        TestSupport::pumpEventsFor(30ms);
        EXPECT_EQ(calls().size(), 1u);
    }
    const Json parked = parseJson(*prefs.getString(UserSession::key(QLatin1String(kOnboardingPendingKey))));
    EXPECT_EQ(parked["p_slide"], "welcome");

    auto next = makeTelemetry();
    // The boot flush sends the parked body unchanged, not one built from the new reporter's empty
    // state, and removes it once delivered.
    await(next->flushPendingOnBoot());
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(last(), parked);
    EXPECT_FALSE(prefs.contains(UserSession::key(QLatin1String(kOnboardingPendingKey))));
}

TEST_F(OnboardingTelemetryTest, AParkedValueThatIsNoObjectStaysAndIsNeverSent)
{
    // An array, a bare string and text that does not parse: each is neither sent nor deleted, so
    // the stored value is the same after the flush.
    for (const QString &stored : {QStringLiteral("[1,2]"), QStringLiteral("\"welcome\""), QStringLiteral("{not json")}) {
        prefs.setString(UserSession::key(QLatin1String(kOnboardingPendingKey)), stored);
        auto telemetry = makeTelemetry();
        await(telemetry->flushPendingOnBoot());
        EXPECT_EQ(calls().size(), 0u) << stored.toStdString();
        EXPECT_EQ(prefs.getString(UserSession::key(QLatin1String(kOnboardingPendingKey))), stored);
    }
}

TEST_F(OnboardingTelemetryTest, TheSignUpFunnelReportsOnlyChanges)
{
    auto telemetry = makeTelemetry();
    telemetry->authSheetShown();
    telemetry->authProviderTapped(QStringLiteral("google"));
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(last()["p_auth_stage"], "provider_tapped");
    EXPECT_EQ(last()["p_auth_provider"], "google");
    EXPECT_FALSE(last().contains("p_auth_error"));
    // Skips the eight parameters present in every report. No page was opened here, so there is no
    // p_slide_ms in between.
    EXPECT_EQ(keysOf(last()).mid(8), QStringList({"p_auth_stage", "p_auth_provider"}));

    // Lower stages and repeated values change nothing.
    telemetry->authSheetShown();
    telemetry->authProviderTapped(QStringLiteral("google"));
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 1u);

    // Another provider counts although the stage stays.
    telemetry->authProviderTapped(QStringLiteral("apple"));
    telemetry->authSubmitted();
    // A failure sets the error but is no stage of its own, so the stage stays at submitted. The
    // same error again is no change and sends nothing.
    telemetry->authFailed(QStringLiteral("network"));
    scheduler.advance(600ms);
    ASSERT_TRUE(settle(*telemetry, 2));
    EXPECT_EQ(last()["p_auth_stage"], "submitted");
    EXPECT_EQ(last()["p_auth_provider"], "apple");
    EXPECT_EQ(last()["p_auth_error"], "network");
    telemetry->authFailed(QStringLiteral("network"));
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 2u);

    struct Case
    {
        QStringList stages;
        QString expectedStage;
        int expectedRank;
    };
    // The stage only rises: in the second row submitted sets rank 3, and the two lower stages
    // after it are ignored. An unknown name leaves stage and rank as they were.
    const Case cases[] = {
        {{"account_created", "submitted"}, "account_created", 4},
        {{"submitted", "sheet_shown", "provider_tapped"}, "submitted", 3},
        {{"sheet_shown", "unknown"}, "sheet_shown", 1},
    };
    for (const Case &c : cases) {
        OnboardingAuthFunnel funnel;
        for (const QString &stage : c.stages) {
            funnel.reach(stage);
        }
        EXPECT_EQ(funnel.stage, c.expectedStage);
        EXPECT_EQ(funnel.rank, c.expectedRank);
    }
    OnboardingAuthFunnel funnel;
    // The result tells whether the stage moved, which separates a change worth reporting from a
    // repeat.
    EXPECT_TRUE(funnel.reach(QStringLiteral("account_created")));
    EXPECT_FALSE(funnel.reach(QStringLiteral("submitted")));
}

TEST_F(OnboardingTelemetryTest, UnderTheTestRunnerTheRunChangesButNothingLeaves)
{
    // A parked report is stored first so that the boot flush has something it could send; it must
    // still be there, unsent, at the end.
    prefs.setString(UserSession::key(QLatin1String(kOnboardingPendingKey)), QStringLiteral("{\"p_slide\":\"welcome\"}"));
    auto telemetry = makeTelemetry(false);
    telemetry->slideReached(QStringLiteral("appearance"), 1);
    telemetry->stepReached(QStringLiteral("library_setup"));
    telemetry->skippedTour();
    telemetry->completed();
    await(telemetry->flushPendingOnBoot());
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);

    EXPECT_EQ(telemetry->furthestSlideIndex(), -1) << "page reports return at once";
    EXPECT_EQ(telemetry->furthestStep(), QStringLiteral("carousel"));
    EXPECT_TRUE(telemetry->skippedTourFlag());
    EXPECT_EQ(telemetry->status(), QStringLiteral("completed"));
    // The state still follows the calls, and even this otherwise immediate send stays off the
    // network and leaves the parked value alone.
    telemetry->restarted();
    EXPECT_TRUE(telemetry->restartFlag());
    EXPECT_EQ(rpcRequests(), 0);
    EXPECT_EQ(prefs.getString(UserSession::key(QLatin1String(kOnboardingPendingKey))), QStringLiteral("{\"p_slide\":\"welcome\"}"));
}

TEST(OnboardingSlideDwell, DecodesTheFunnelsDwellRows)
{
    struct Case
    {
        const char *json;
        std::optional<QString> slide;
        qint64 avgMs;
    };
    // The average is cut, not rounded: 1234.9 gives 1234, and a null or missing one gives 0. The
    // slide is taken as text, so a missing one becomes "null" and the number 3 becomes "3".
    // Anything but an object yields no row.
    const Case cases[] = {
        {R"({"slide":"appearance","avgMs":1234.9,"medianMs":900,"n":12})", QStringLiteral("appearance"), 1234},
        {R"({"avgMs":50})", QStringLiteral("null"), 50},
        {R"({"slide":"welcome","avgMs":null,"n":null})", QStringLiteral("welcome"), 0},
        {R"({"slide":3})", QStringLiteral("3"), 0},
        {R"([{"slide":"welcome"}])", std::nullopt, 0},
        {R"("appearance")", std::nullopt, 0},
    };
    for (const Case &c : cases) {
        const std::optional<OnboardingSlideDwell> row = OnboardingSlideDwell::fromJson(parseJson(QString::fromUtf8(c.json)));
        // Has to be an ASSERT: it ends the test before `*c.slide` could be read from an empty
        // optional.
        ASSERT_EQ(row.has_value(), c.slide.has_value()) << c.json;
        if (row) {
            EXPECT_EQ(row->slide, *c.slide) << c.json;
            EXPECT_EQ(row->avgMs, c.avgMs) << c.json;
        }
    }
    // A wrong type inside an object throws instead of yielding no row. This holds for medianMs and
    // n too, even though the cases above check only the slide and the average.
    for (const char *bad : {R"({"slide":"a","avgMs":"12"})", R"({"slide":"a","medianMs":"x"})", R"({"slide":"a","n":true})"}) {
        EXPECT_THROW(OnboardingSlideDwell::fromJson(parseJson(QString::fromUtf8(bad))), JsonDecodeError) << bad;
    }
}
