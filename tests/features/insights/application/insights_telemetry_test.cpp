// The insights page's day of usage: what each report counts, the section time cap, the
// payload, the restart within a day, a failed send parked, and silence under the runner.

#include "features/insights/application/insights_telemetry.h"

#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/session/user_session.h"
#include "telemetry_emulator_test.h"

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

// Drives the telemetry with a hand-set clock, a scheduler the test advances and an emulated
// server, then checks three places: the counts in memory, the posted bodies and the stored
// preferences. Opening a page books a send for later, section time adds to the same day, and
// leaving the page sends without waiting. The preferences outlive a telemetry object, so a second
// object in the same test stands for a restart. Request counts run over the whole test, so each
// later wait names the total so far.
class InsightsTelemetryTest : public TelemetryEmulatorTest
{
protected:
    InsightsTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        // The stored days written and expected below carry this date, so changing it would turn
        // "2026-03-02" into another day and its counts would not carry over.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    }

    // Passing a definite true keeps the telemetry counting although it runs inside a test; the
    // last test passes no value and gets a disabled one.
    std::unique_ptr<InsightsTelemetry> makeTelemetry(bool enabled = true)
    {
        // The telemetry is handed pointers to fixture members, so it must be destroyed before the
        // fixture; the tests keep it in a local for that reason.
        return std::make_unique<InsightsTelemetry>(
            InsightsTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, enabled});
    }

    QList<Json> calls() const
    {
        QList<Json> bodies;
        // Filtering by method and path keeps requests to other endpoints out of the totals that
        // settle() compares.
        for (const auto &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/record_insights_activity"))) {
            bodies.append(request.bodyJson());
        }
        return bodies;
    }

    bool settle(qsizetype count)
    {
        // Waiting for "at least" and then comparing exactly makes a surplus request fail at once
        // instead of running into the timeout. A surplus request that arrives after the check is
        // not seen.
        return waitFor([&] { return calls().size() >= count; }) && calls().size() == count;
    }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
};

} // namespace

TEST(InsightsTelemetryKeys, BookKeysAreSlugsOfAtMostFortyCharacters)
{
    EXPECT_EQ(insightsBookKey(QStringLiteral("1-john")), "b_1_john");
    EXPECT_EQ(insightsBookKey(QStringLiteral("Song of Songs")), "b_song_of_songs");
    EXPECT_EQ(insightsBookKey(QStringLiteral("--ruth--")), "b_ruth");
    // The limit covers the prefix too: with "b_" in front, 38 of the 60 letters remain.
    EXPECT_EQ(insightsBookKey(QString(60, QLatin1Char('a'))).size(), 40);
}

TEST_F(InsightsTelemetryTest, OpensScopesBooksSectionsAndTouchesAreCountedForTheDay)
{
    auto telemetry = makeTelemetry();
    telemetry->pageOpened(QStringLiteral("1-john"), true);
    telemetry->pageOpened(QStringLiteral("1-john"), true);
    // Showing another scope adds to the scopes but is no open, so the scopes add up to 3 while
    // opens stays at 2.
    telemetry->scopeShown(false);
    // Held by reference: the checks further down read the counts as later calls change them.
    const InsightsTelemetryDay &day = telemetry->day();
    EXPECT_EQ(day.opens, 2);
    EXPECT_EQ(day.scopes, (Json{{"book", 2}, {"chapter", 1}}));
    EXPECT_EQ(day.books, (Json{{"b_1_john", 2}}));

    // The same section twice is one view and its time; a call without it makes the next a new view.
    telemetry->sectionsSeen({QStringLiteral("places")}, 1000);
    // A key repeated within one call adds its time once: 1000 + 1000 is 2000, not 3000.
    telemetry->sectionsSeen({QStringLiteral("places"), QStringLiteral("places")}, 1000);
    EXPECT_EQ(day.views, (Json{{"places", 1}}));
    EXPECT_EQ(day.ms, (Json{{"places", 2000}}));
    // An empty list ends the running view, so the next call raises the views from 1 to 2.
    telemetry->sectionsSeen({}, 0);
    telemetry->sectionsSeen({QStringLiteral("places")}, 1000);
    EXPECT_EQ(day.views, (Json{{"places", 2}}));
    telemetry->sectionTouched(QStringLiteral("places"));
    EXPECT_EQ(day.touches, (Json{{"places", 1}}));

    // Section time stops at four hours.
    telemetry->sectionsSeen({QStringLiteral("patriarch")}, InsightsTelemetry::kSectionCapMs - 500);
    // Uncapped, this would end 500 ms above the limit; the part that still fits is added and the
    // rest dropped.
    telemetry->sectionsSeen({QStringLiteral("patriarch")}, 1000);
    EXPECT_EQ(day.ms.at("patriarch"), InsightsTelemetry::kSectionCapMs);

    // Past 60 books a new one is not listed, but its open and scope still count.
    for (int i = 0; i < 59; ++i) {
        // These 59 join "b_1_john" to fill the list to exactly 60. Opens then run 2 + 59 + 1 = 62
        // and chapter scopes 1 + 59 + 1 = 61, the last one being jude.
        telemetry->pageOpened(QStringLiteral("book-%1").arg(i), false);
    }
    telemetry->pageOpened(QStringLiteral("jude"), false);
    EXPECT_EQ(day.books.size(), 60u);
    EXPECT_FALSE(day.books.contains("b_jude"));
    EXPECT_EQ(day.opens, 62);
    EXPECT_EQ(day.scopes.at("chapter"), 61);
}

TEST_F(InsightsTelemetryTest, SectionTimeDoesNotPushTheSendBackAndLeavingSendsAtOnce)
{
    auto telemetry = makeTelemetry();
    telemetry->pageOpened(QStringLiteral("genesis"), true);
    // A second each: the send stays due five seconds after the open.
    for (int i = 0; i < 4; ++i) {
        scheduler.advance(1s);
        telemetry->sectionsSeen({QStringLiteral("places")}, 1000);
    }
    // The fifth second since the open. If section time restarted the wait, nothing would be due
    // yet and settle(1) would fail.
    scheduler.advance(1s);
    ASSERT_TRUE(settle(1));
    const Json payload = calls().back();
    EXPECT_EQ(payload.at("p_opens"), 1);
    EXPECT_EQ(payload.at("p_scope_opens"), (Json{{"book", 1}}));
    EXPECT_EQ(payload.at("p_books"), (Json{{"b_genesis", 1}}));
    EXPECT_EQ(payload.at("p_section_views"), (Json{{"places", 1}}));
    EXPECT_EQ(payload.at("p_section_ms"), (Json{{"places", 4000}}));
    // A map without entries is left out of the payload, whereas the stored day below keeps
    // "touches" as an empty object.
    EXPECT_FALSE(payload.contains("p_section_touches"));
    EXPECT_EQ(payload.at("p_platform"), "linux");

    telemetry->pageLeft();
    // The scheduler is not advanced here, so this second request can come only from leaving the
    // page.
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(*prefs.getString(UserSession::key(InsightsTelemetry::kDayKey)),
        R"({"day":"2026-03-02","opens":1,"scopes":{"book":1},"books":{"b_genesis":1},"views":{"places":1},"ms":{"places":4000},"touches":{}})");
}

TEST_F(InsightsTelemetryTest, ARestartTheSameDayGoesOnFromTheStoredCountsAndAFailedSendIsParked)
{
    // The views have the wrong type and the books are missing, yet the usable counts must survive:
    // opens 3 + 1 = 4 and places 500 + 1000 = 1500.
    prefs.setString(UserSession::key(InsightsTelemetry::kDayKey), R"({"day":"2026-03-02","opens":3,"scopes":{"book":3},"ms":{"places":500},"views":"x"})");
    auto telemetry = makeTelemetry();
    // The fault applies once, so the first report fails and the one from the later telemetry gets
    // through.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    telemetry->pageOpened(QStringLiteral("ruth"), true);
    telemetry->sectionsSeen({QStringLiteral("places")}, 1000);
    telemetry->pageLeft();
    ASSERT_TRUE(settle(1));
    // The request is recorded before its failure has been handled, so the parked payload needs a
    // wait of its own.
    ASSERT_TRUE(waitFor([&] { return prefs.contains(UserSession::key(InsightsTelemetry::kPendingKey)); }));
    const Json parked = parseJson(*prefs.getString(UserSession::key(InsightsTelemetry::kPendingKey)));
    EXPECT_EQ(parked.at("p_opens"), 4);
    EXPECT_EQ(parked.at("p_scope_opens"), (Json{{"book", 4}}));
    EXPECT_EQ(parked.at("p_section_ms"), (Json{{"places", 1500}}));

    // A stored day of another date is not taken in.
    prefs.setString(UserSession::key(InsightsTelemetry::kDayKey), R"({"day":"2026-03-01","opens":9})");
    auto later = makeTelemetry();
    later->pageOpened(QStringLiteral("ruth"), true);
    later->pageLeft();
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(calls().back().at("p_opens"), 1);
}

TEST_F(InsightsTelemetryTest, UnderTheTestRunnerNothingIsCountedOrSent)
{
    // Built directly because makeTelemetry() takes a bool and cannot pass the empty value.
    InsightsTelemetry silent(InsightsTelemetryDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, std::nullopt});
    EXPECT_FALSE(silent.isEnabled());
    silent.pageOpened(QStringLiteral("genesis"), true);
    silent.sectionsSeen({QStringLiteral("places")}, 1000);
    silent.pageLeft();
    // Well past the five-second delay, so a send wrongly booked would have fired; the event
    // pumping after it gives such a request time to arrive.
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(silent.day().opens, 0);
    EXPECT_EQ(rpcRequests(), 0);
    EXPECT_FALSE(prefs.contains(UserSession::key(InsightsTelemetry::kDayKey)));
}
