/*
 * Follows theme reports from a pick to the posted body, against an emulator that logs each
 * request. An event updates a day record in the preference store at once, and a five-second wait
 * on the fake scheduler then posts that day's totals. The last sent payload is kept as text so
 * that a repeat can be skipped. scheduler.advance() moves both the timers and the date the code
 * sees, but a request reaches calls() only once the event loop has run. Building another
 * ThemeTelemetry on the same store plays the next start of the app.
 */
#include "telemetry_emulator_test.h"

#include "constants/bible_theme_palettes.h"
#include "features/settings/application/theme_telemetry.h"
#include "services/device/device_registration_service.h"
#include "services/session/user_session.h"
#include "shared/state/reading_preferences_store.h"

#include "recording_preference_store.h"

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

// The bare name, without a user. The parked report is stored per user, so tests wrap this in
// UserSession::key(), while kDayKey and kSentKey are used as they are.
const QString kThemePendingKey = QStringLiteral("theme_telemetry_pending_v1");

// The device service borrows the base fixture's prefs, which exist by then because base classes
// are constructed before members. One service lives through the whole test, so every telemetry
// object built in it reports the same device.
class ThemeTelemetryTest : public TelemetryEmulatorTest
{
protected:
    ThemeTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        // Local time, so the day boundary is where the test puts it whatever the zone.
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    }

    // Each call builds a fresh object over the same prefs, so whatever an earlier one stored is
    // what the new one loads. A null store means the fixture's own prefs; enabled = false gives
    // the object that must stay silent.
    std::unique_ptr<ThemeTelemetry> makeTelemetry(bool enabled = true, PreferenceStore *store = nullptr)
    {
        // The dependencies are plain pointers into the fixture. The online flag is passed by
        // address too, so a test can change it after construction and the telemetry sees the new
        // value.
        return std::make_unique<ThemeTelemetry>(
            ThemeTelemetryDeps{store ? store : &prefs, &scheduler, client.get(), &devices, &online, nullptr, enabled});
    }

    // The procedure's parameters as sent, also those the emulator answered with a fault.
    Json calls() const
    {
        // Built anew from the request log on each call, oldest first, so back() is the latest
        // report and clearRequestLog() starts the count from zero.
        Json bodies = Json::array();
        for (const auto &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/record_theme_activity"))) {
            bodies.push_back(request.bodyJson());
        }
        return bodies;
    }

    // Waits for at least count reports and an idle sender, then asks for exactly count. The second
    // check catches surplus reports: with two logged and count 1 the wait succeeds, but 2 == 1
    // makes the result false. A timeout is false as well.
    bool settle(ThemeTelemetry &telemetry, size_t count)
    {
        return waitFor([&] { return calls().size() >= count && !telemetry.isFlushing(); }) && calls().size() == count;
    }

    // Dereferences the stored value without a check, so call it only after an event has written a
    // day.
    Json storedDay() const { return parseJson(*prefs.getString(ThemeTelemetry::kDayKey)); }
    QString deviceId() { return devices.getDeviceId(); }

    DeviceRegistrationService devices;
};

} // namespace

TEST_F(ThemeTelemetryTest, APickFromSettingsIsReportedFiveSecondsLater)
{
    auto telemetry = makeTelemetry();
    MemoryPreferenceStore readingPrefs;
    ReadingPreferencesStore reading(readingPrefs);
    // The listener holds telemetry by reference. That works because telemetry is declared before
    // reading and so is destroyed after it.
    reading.setThemePickListener([&telemetry](const QString &id, const QString &via) { telemetry->picked(id, via); });

    reading.setThemeId(QStringLiteral("sepia"));
    // 4999 ms and then 1 ms pin the wait to exactly five seconds. The pump in between gives a
    // report sent too early time to arrive, since without it the zero count would prove nothing.
    scheduler.advance(4999ms);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 0u);
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    // setThemeId() was called without a source, and the report still says "settings", so that is
    // the source a plain call stands for.
    const Json expected = {
        {"p_device_id", ss(deviceId())},
        {"p_day", "2026-03-02"},
        {"p_platform", "linux"},
        {"p_theme", "sepia"},
        {"p_theme_chosen", true},
        {"p_picks", {{"sepia", 1}}},
        {"p_sources", {{"settings", 1}}},
    };
    EXPECT_EQ(calls().back(), expected);
    // The stored day uses its own short names and leaves out the device and platform, which are
    // added only when the payload is built.
    EXPECT_EQ(storedDay(),
        (Json{{"day", "2026-03-02"}, {"theme", "sepia"}, {"chosen", true}, {"picks", {{"sepia", 1}}}, {"sources", {{"settings", 1}}}}));
    EXPECT_EQ(*prefs.getString(ThemeTelemetry::kSentKey), toJsonString(expected)) << "the sent report is remembered";

    // The current theme again is no pick.
    reading.setThemeId(QStringLiteral("sepia"));
    // Twice the wait, so a timer wrongly started by the repeated theme would have fired by now.
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 1u);

    // Hyphens become underscores in the theme and in the keys of the picks.
    reading.setThemeId(QStringLiteral("hc-light"), QStringLiteral("onboarding"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 2));
    // Reports carry the day's running totals, not what changed since the last one: sepia is still
    // there with 1 although the first report already had it.
    EXPECT_EQ(calls().back()["p_theme"], "hc_light");
    EXPECT_EQ(calls().back()["p_picks"], (Json{{"hc_light", 1}, {"sepia", 1}}));
    EXPECT_EQ(calls().back()["p_sources"], (Json{{"onboarding", 1}, {"settings", 1}}));
}

TEST_F(ThemeTelemetryTest, ABurstOfPicksIsOneReport)
{
    // The picks fall at 0, 2 and 6 seconds, so the due time moves from 5 to 7 and then to 11. At
    // 10.999 seconds nothing may have gone out. The one report names the last theme picked and
    // counts all three picks.
    auto telemetry = makeTelemetry();
    telemetry->picked(QStringLiteral("sepia"), QStringLiteral("settings"));
    scheduler.advance(2s);
    telemetry->picked(QStringLiteral("rose"), QStringLiteral("settings"));
    scheduler.advance(4s);
    telemetry->picked(QStringLiteral("sepia"), QStringLiteral("onboarding"));
    scheduler.advance(4999ms);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 0u) << "each change restarts the wait";
    scheduler.advance(1ms);
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(calls().back()["p_theme"], "sepia");
    EXPECT_EQ(calls().back()["p_picks"], (Json{{"rose", 1}, {"sepia", 2}}));
    EXPECT_EQ(calls().back()["p_sources"], (Json{{"onboarding", 1}, {"settings", 2}}));
}

TEST_F(ThemeTelemetryTest, AStartOnTheSameDayAddsToTheDayAndRepeatsNothing)
{
    {
        auto first = makeTelemetry();
        // Being in use is not a pick: it sets the theme and starts the wait but adds nothing to
        // the counts.
        first->inUse(QStringLiteral("sepia"), true);
        scheduler.advance(5s);
        ASSERT_TRUE(settle(*first, 1));
        // Nothing is flushed at shutdown: this pick waits in the stored day.
        first->picked(QStringLiteral("sepia"), QStringLiteral("settings"));
        // Only one of the five seconds passes before the object is destroyed, so its pending timer
        // must die with it.
        scheduler.advance(1s);
    }
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 1u);
    // The pick is in the store although its report never went out, which shows the day is written
    // when the event happens and not when it is sent.
    EXPECT_EQ(storedDay()["picks"], (Json{{"sepia", 1}}));

    {
        auto second = makeTelemetry();
        // The stored record has today's date, so its count is taken over. The payload now has a
        // pick that the last sent one lacked, and that difference is what lets it through.
        second->inUse(QStringLiteral("sepia"), true);
        scheduler.advance(5s);
        ASSERT_TRUE(settle(*second, 2));
        EXPECT_EQ(calls().back()["p_picks"], (Json{{"sepia", 1}}));
    }

    // The same theme, no pick: the report would be the one sent last.
    auto third = makeTelemetry();
    third->inUse(QStringLiteral("sepia"), true);
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(ThemeTelemetryTest, AnUnknownStoredThemeIsReportedAsTheDarkPaletteInUse)
{
    MemoryPreferenceStore readingPrefs;
    // Written straight to the store before initialize() reads it, because the value has to be an
    // id that matches no palette.
    readingPrefs.setString(ReadingPreferencesStore::kThemeIdKey, QStringLiteral("no-such-theme"));
    ReadingPreferencesStore reading(readingPrefs);
    reading.initialize();
    auto telemetry = makeTelemetry();
    // As the boot reports the palette in use.
    telemetry->inUse(reading.themePalette().id, reading.themeChosen());
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));
    EXPECT_EQ(calls().back()["p_theme"], "dark");
    // An empty count map is left out of the payload altogether, rather than sent as an empty
    // object.
    EXPECT_FALSE(calls().back().contains("p_picks"));
}

TEST_F(ThemeTelemetryTest, YesterdaysRecordIsSentOnceAtLoadUnlessItWasSentAlready)
{
    const Json yesterday
        = {{"day", "2026-03-01"}, {"theme", "rose"}, {"chosen", true}, {"picks", {{"rose", 2}}}, {"sources", {{"settings", 2}}}};
    // Built with the same toPayload() that sending uses, because the remembered report is compared
    // as text. The device id is fetched before prefs is cleared below, and must stay the same
    // afterwards for the comparison to hold.
    const QString sentBefore = toJsonString(ThemeTelemetryDay::fromJson(yesterday)->toPayload(deviceId()));
    for (const bool remembered : {false, true}) {
        // Both the log and the store are reset, otherwise the second pass would start with the
        // first pass's requests, stored day and sent report.
        emulator.clearRequestLog();
        prefs.clear();
        prefs.setString(ThemeTelemetry::kDayKey, toJsonString(yesterday));
        if (remembered) {
            prefs.setString(ThemeTelemetry::kSentKey, sentBefore);
        }
        auto telemetry = makeTelemetry();
        telemetry->inUse(QStringLiteral("rose"), true);
        // The scheduler isn't advanced here: the report for a finished day leaves at load, without
        // the five-second wait.
        TestSupport::pumpEventsFor(50ms);
        const size_t farewell = remembered ? 0 : 1;
        ASSERT_EQ(calls().size(), farewell) << remembered;
        if (!remembered) {
            EXPECT_EQ(toJsonString(calls().back()), sentBefore);
        }
        // Today's record takes the stored one's place at once, without yesterday's counts.
        EXPECT_EQ(storedDay(),
            (Json{{"day", "2026-03-02"}, {"theme", "rose"}, {"chosen", true}, {"picks", Json::object()}, {"sources", Json::object()}}));
        scheduler.advance(5s);
        // Today's report comes on top of the farewell, so the totals are 2 when yesterday was
        // still unsent and 1 when it was remembered as sent.
        ASSERT_TRUE(settle(*telemetry, farewell + 1));
        EXPECT_EQ(calls().back()["p_day"], "2026-03-02");
        EXPECT_FALSE(calls().back().contains("p_picks"));
        EXPECT_FALSE(prefs.contains(UserSession::key(kThemePendingKey))) << "a farewell is never parked";
    }
}

TEST_F(ThemeTelemetryTest, MidnightSendsTheFinishedDayAndCarriesTheThemeOver)
{
    // Ten seconds before midnight: the first report leaves at 23:59:55, and the ten seconds after
    // it lead to 00:00:05 on 3 March.
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 50), Qt::LocalTime));
    auto telemetry = makeTelemetry();
    telemetry->picked(QStringLiteral("sepia"), QStringLiteral("settings"));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 1));

    scheduler.advance(10s);
    // The first event after midnight closes the old day before it is counted itself, so rose is
    // missing from the 2 March report. That report goes out at once, even though the same single
    // pick was already reported at 23:59:55.
    telemetry->picked(QStringLiteral("rose"), QStringLiteral("settings"));
    ASSERT_TRUE(waitFor([&] { return calls().size() == 2; }));
    EXPECT_EQ(calls().back()["p_day"], "2026-03-02");
    EXPECT_EQ(calls().back()["p_picks"], (Json{{"sepia", 1}}));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 3));
    EXPECT_EQ(calls().back()["p_day"], "2026-03-03");
    EXPECT_EQ(calls().back()["p_picks"], (Json{{"rose", 1}}));

    // A new day with no event yet still knows the theme in use.
    scheduler.advance(24h);
    telemetry->inUse(QStringLiteral("rose"), true);
    // The fourth report is the farewell for 3 March, and the fifth, after the usual wait, is the
    // first for 4 March.
    ASSERT_TRUE(waitFor([&] { return calls().size() == 4; }));
    scheduler.advance(5s);
    ASSERT_TRUE(settle(*telemetry, 5));
    EXPECT_EQ(calls().back()["p_day"], "2026-03-04");
    EXPECT_EQ(calls().back()["p_theme"], "rose");
    EXPECT_FALSE(calls().back().contains("p_picks"));
}

TEST_F(ThemeTelemetryTest, AReportMadeOfflineIsParkedAndSentByTheNextStart)
{
    {
        auto telemetry = makeTelemetry();
        setOnline(false);
        telemetry->picked(QStringLiteral("sepia"), QStringLiteral("settings"));
        scheduler.advance(5s);
        TestSupport::pumpEventsFor(30ms);
        // While offline no request is even attempted. The finished payload is parked instead, and
        // the sent key stays unset because nothing has been delivered.
        EXPECT_EQ(rpcRequests(), 0);
        ASSERT_TRUE(prefs.contains(UserSession::key(kThemePendingKey)));
        EXPECT_FALSE(prefs.contains(ThemeTelemetry::kSentKey));
    }
    const Json parked = parseJson(*prefs.getString(UserSession::key(kThemePendingKey)));
    EXPECT_EQ(parked["p_picks"], (Json{{"sepia", 1}}));

    setOnline(true);
    auto next = makeTelemetry();
    // Sends the parked report without any scheduler time. It goes out exactly as it was stored,
    // and the key is removed afterwards so that a later start can't send it again.
    await(next->flushPendingOnBoot());
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls().back(), parked);
    EXPECT_FALSE(prefs.contains(UserSession::key(kThemePendingKey)));
}

TEST_F(ThemeTelemetryTest, StoredRecordsDecodeForgivingly)
{
    struct Case
    {
        const char *json;
        bool decodes;
        std::optional<QString> theme;
        bool chosen;
        QMap<QString, qint64> picks;
    };
    // A field of the wrong type is dropped on its own: 2.9 is cut to 2, the text "x" and the
    // boolean count vanish, a list of sources reads as empty, and chosen is true only for a real
    // JSON boolean, not for "true" or 1. Only a missing string day, or a top level that is no
    // object, rejects the record.
    const Case cases[] = {
        {R"({"day":"2026-03-02","theme":"sepia","chosen":true,"picks":{"sepia":2.9,"rose":"x"},"sources":[1]})", true, "sepia", true,
            {{"sepia", 2}}},
        // What the earlier build stored: no theme and no counts, so no content.
        {R"({"day":"2026-03-02","palette":"sepia","picked":true})", true, std::nullopt, false, {}},
        {R"({"day":"2026-03-02","theme":7,"chosen":"true","picks":{"sepia":true}})", true, std::nullopt, false, {}},
        {R"({"day":"2026-03-02","chosen":1})", true, std::nullopt, false, {}},
        {R"({"day":20260302,"theme":"sepia"})", false, std::nullopt, false, {}},
        {R"(["2026-03-02"])", false, std::nullopt, false, {}},
    };
    for (const Case &c : cases) {
        const auto day = ThemeTelemetryDay::fromJson(parseJson(QString::fromUtf8(c.json)));
        ASSERT_EQ(day.has_value(), c.decodes) << c.json;
        if (day) {
            EXPECT_EQ(day->theme, c.theme) << c.json;
            EXPECT_EQ(day->chosen, c.chosen) << c.json;
            EXPECT_EQ(day->picks, c.picks) << c.json;
            EXPECT_TRUE(day->sources.isEmpty()) << c.json;
        }
    }

    // A damaged stored day is passed over and replaced by today's.
    for (const char *damaged : {"[1]", R"({"day":5,"theme":"rose","picks":{"rose":3}})", "{cut"}) {
        // Every round ends in the same report, so the sent key from the round before must go too,
        // or the next report would be skipped as a repeat.
        prefs.clear();
        emulator.clearRequestLog();
        prefs.setString(ThemeTelemetry::kDayKey, QString::fromUtf8(damaged));
        auto telemetry = makeTelemetry();
        telemetry->picked(QStringLiteral("sepia"), QStringLiteral("settings"));
        scheduler.advance(5s);
        ASSERT_TRUE(settle(*telemetry, 1)) << damaged;
        // Exactly one pick shows that nothing was salvaged from the damaged record, not even the
        // three rose picks under a numeric day.
        EXPECT_EQ(calls().back()["p_picks"], (Json{{"sepia", 1}})) << damaged;
        EXPECT_EQ(storedDay()["day"], "2026-03-02") << damaged;
    }

    // A same-day record's theme counts only where this run has none.
    ThemeTelemetryDay current{QStringLiteral("2026-03-02"), QStringLiteral("rose"), false, {{"rose", 1}}, {{"settings", 1}}};
    // Counts are added per theme, so rose becomes 1 + 2 = 3 and sepia joins with 1. The chosen
    // flag belongs to its theme: since rose stays, the other record's true is ignored along with
    // sepia.
    current.absorb(ThemeTelemetryDay{QStringLiteral("2026-03-02"), QStringLiteral("sepia"), true, {{"rose", 2}, {"sepia", 1}}, {}});
    EXPECT_EQ(current.theme, QStringLiteral("rose"));
    EXPECT_FALSE(current.chosen);
    EXPECT_EQ(current.picks, (QMap<QString, qint64>{{"rose", 3}, {"sepia", 1}}));
    ThemeTelemetryDay empty{QStringLiteral("2026-03-02")};
    empty.absorb(ThemeTelemetryDay{QStringLiteral("2026-03-02"), QStringLiteral("sepia"), true});
    EXPECT_EQ(empty.theme, QStringLiteral("sepia"));
    EXPECT_TRUE(empty.chosen);
}

TEST_F(ThemeTelemetryTest, UnderTheTestRunnerNothingIsReadWrittenOrSent)
{
    RecordingPreferenceStore recorded;
    recorded.setString(UserSession::key(kThemePendingKey), QStringLiteral("{\"p_day\":\"2026-03-01\"}"));
    // Forgets the write that planted the parked report, so that the checks below see only what the
    // telemetry does.
    recorded.writes.clear();
    auto telemetry = makeTelemetry(false, &recorded);
    telemetry->inUse(QStringLiteral("sepia"), true);
    telemetry->picked(QStringLiteral("rose"), QStringLiteral("settings"));
    // A parked report is waiting in the store, yet a disabled object must return without so much
    // as reading the key.
    await(telemetry->flushPendingOnBoot());
    scheduler.advance(10s);
    TestSupport::pumpEventsFor(30ms);
    EXPECT_TRUE(recorded.reads.isEmpty()) << recorded.reads.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(recorded.writes.isEmpty());
    EXPECT_EQ(rpcRequests(), 0);
}
