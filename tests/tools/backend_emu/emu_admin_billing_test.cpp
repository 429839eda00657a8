/*
 * Drives the emulated admin-billing function over HTTP: the tests post telemetry and AI requests
 * as the app would, then ask for the reports as an admin and compare them with figures worked out
 * by hand. The fixture holds the clock still and supplies helpers that send a device's day or
 * fetch a snapshot. Accounts and the admin list have to be set up before a report is asked for,
 * since other callers are refused. Two tests go without the fixture: one hands rows straight to
 * the report code, the other starts a second emulator on the first one's data directory.
 */
#include "tools/backend_emu/emu_client_fixture.h"

#include "emu_admin_billing.h"
#include "emu_schema.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace {

const QString kPassword = QStringLiteral("password1");

// The reports' times are compared to the second: the emulator's clock stands still but for
// the test's own steps, however long a loaded machine takes between two requests.
struct FrozenEmuClock
{
    FakeClock frozen{QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC)};
};

// FrozenEmuClock is listed first because bases are built in the order they are declared: the clock
// exists before EmuTest is constructed with options that point to it, and it is destroyed after
// EmuTest. Swapping the two would pass on a clock that isn't built yet.
class EmuAdminBillingTest : private FrozenEmuClock, public EmuTest
{
protected:
    EmuAdminBillingTest()
        : EmuTest(frozenOptions(frozen))
    { }

    // Static, because it runs before the fixture's own members exist. The options keep only the
    // clock's address, so the clock must live as long as the emulator.
    static BackendEmulator::Options frozenOptions(const Clock &clock)
    {
        BackendEmulator::Options options = emuTestOptions();
        options.clock = &clock;
        return options;
    }

    EmuReply adminBilling(const Json &body, const QString &bearer)
    {
        return post(QStringLiteral("/functions/v1/admin-billing"), body, bearer);
    }

    // The local date `days` from now, as the app's reporters write it.
    QString day(int days = 0) const { return emu.now().toLocalTime().date().addDays(days).toString(Qt::ISODate); }

    // Ties a device to an account through the same table call the app makes. A device that reports
    // without this step or a signed-in caller counts as a guest's. The ASSERT leaves only this
    // helper, not the test that called it.
    void registerDevice(const BackendEmulator::Account &account, const QString &deviceId)
    {
        const EmuReply reply = post(QStringLiteral("/rest/v1/user_devices"),
            Json{{"id", ss(deviceId)}, {"user_id", ss(account.id)}, {"platform", "linux"}}, account.accessToken);
        ASSERT_EQ(reply.status, 201) << reply.body.constData();
    }

    // Takes the parameters by value, so adding the platform doesn't change the caller's object.
    // These procedures answer 204, without a body, when a call is accepted.
    void report(const QString &procedure, Json params, const QString &bearer = {})
    {
        params["p_platform"] = "linux";
        const EmuReply reply = post(QStringLiteral("/rest/v1/rpc/") + procedure, params, bearer);
        ASSERT_EQ(reply.status, 204) << reply.body.constData();
    }

    // Sends one device's totals for one day. The day is given as text and is separate from the
    // time of the call, so a test can report for days before or after the frozen date.
    void featureDay(const QString &deviceId, const QString &dayText, const Json &opens, const Json &ms, const QString &bearer = {})
    {
        report(QStringLiteral("record_feature_activity"),
            Json{{"p_device_id", ss(deviceId)}, {"p_day", ss(dayText)}, {"p_screen_opens", opens}, {"p_screen_ms", ms}}, bearer);
    }

    // A body without an action asks for the full report. The status is checked with EXPECT, so a
    // refused call still returns its body and the failure shows up with the figures that follow.
    Json snapshot(const QString &bearer, int hours = 24)
    {
        const EmuReply reply = adminBilling(Json{{"hours", hours}}, bearer);
        EXPECT_EQ(reply.status, 200) << reply.body.constData();
        return reply.json();
    }

    // Finds a row by one of its text fields, which frees the tests from the order of the list. The
    // pointer leads into `list`, so that JSON must outlive it, and it is null when no row matches.
    static const Json *entry(const Json &list, const char *key, const std::string &value)
    {
        for (const Json &item : list) {
            if (item.value(key, std::string()) == value) {
                return &item;
            }
        }
        return nullptr;
    }

    // An admin with the reader's device, another account with a device of its own, and a
    // signed-out install; the function's answers and AI requests as the app would send them.
    void seedUsage()
    {
        admin = emu.createUser(QStringLiteral("admin@example.test"), kPassword);
        other = emu.createUser(QStringLiteral("reader@example.test"), kPassword);
        emu.setAdmins({QStringLiteral("admin@example.test")});
        registerDevice(admin, QStringLiteral("dev-admin"));
        registerDevice(other, QStringLiteral("dev-other"));

        // Only the reader gets a time here; the lexicon has an opening without milliseconds.
        featureDay(QStringLiteral("dev-admin"), day(), {{"reader", 3}, {"lexicon", 1}}, {{"reader", 90000}}, admin.accessToken);
        // Running totals of one day: the second call stands for the first.
        featureDay(QStringLiteral("dev-other"), day(), {{"reader", 1}, {"topic_quiz_tap", 2}}, {{"reader", 10000}}, other.accessToken);
        featureDay(QStringLiteral("dev-other"), day(), {{"reader", 2}, {"topic_quiz_tap", 2}}, {{"reader", 60000}}, other.accessToken);
        featureDay(QStringLiteral("dev-other"), day(1), {{"reader", 4}}, Json::object(), other.accessToken);
        // Before the window's first day.
        featureDay(QStringLiteral("dev-other"), day(-3), {{"atlas", 9}}, Json::object(), other.accessToken);
        // A signed-out install.
        featureDay(QStringLiteral("dev-guest"), day(), {{"welcome", 1}}, Json::object());

        report(QStringLiteral("record_bible_activity"),
            Json{{"p_device_id", "dev-admin"}, {"p_day", ss(day())}, {"p_opens", 2}, {"p_sheet_opens", {{"word", 1}}},
                {"p_panel_opens", {{"lexicon", 1}}}, {"p_panel_ms", {{"lexicon", 4000}}}, {"p_actions", {{"copy", 1}}}},
            admin.accessToken);

        // With "times" at 0 the script is not used up: it answers all three interpretive_weight
        // requests below.
        emu.scriptFunction(QStringLiteral("ai-generate"),
            Json::parse(R"({"match":{"body":{"kind":"interpretive_weight"}},"times":0,"reply":{"mode":"json","body":{"ok":true}}})"));
        // Two requests here and the failed one at the end make three for the admin, against one
        // for the other account, which settles the order of topUsers.
        for (int i = 0; i < 2; ++i) {
            post(QStringLiteral("/functions/v1/ai-generate"), Json{{"kind", "interpretive_weight"}}, admin.accessToken);
        }
        post(QStringLiteral("/functions/v1/ai-generate"), Json{{"kind", "interpretive_weight"}}, other.accessToken);
        // Unscripted: the 501 counts as a failed request.
        post(QStringLiteral("/functions/v1/ai-generate"), Json{{"kind", "summary"}}, admin.accessToken);
    }

    BackendEmulator::Account admin;
    BackendEmulator::Account other;
};

// Walks the admin list through its states: empty, set from the test, then replaced through the
// control API. whoami answers anyone who passes the gateway with true or false, while the reports
// themselves answer 403.
TEST_F(EmuAdminBillingTest, OnlyAnAllowlistedVerifiedCallerIsAnAdmin)
{
    const auto adminAccount = emu.createUser(QStringLiteral("Boss@Example.test"), kPassword);
    const auto reader = emu.createUser(QStringLiteral("reader@example.test"), kPassword);
    const Json whoami = {{"action", "whoami"}};

    // Nobody by default.
    EXPECT_EQ(adminBilling(whoami, adminAccount.accessToken).json(), Json({{"isAdmin", false}}));

    emu.setAdmins({QStringLiteral("BOSS@example.TEST")});
    EXPECT_EQ(adminBilling(whoami, adminAccount.accessToken).json(), Json({{"isAdmin", true}}));
    EXPECT_EQ(adminBilling(whoami, reader.accessToken).json(), Json({{"isAdmin", false}}));
    // Signed out, with the publishable key only: nobody.
    EXPECT_EQ(adminBilling(whoami, {}).json(), Json({{"isAdmin", false}}));
    // No token at all: the gateway refuses before the function runs.
    EXPECT_EQ(emuSend(url(QStringLiteral("/functions/v1/admin-billing")), "POST", toJsonBytes(whoami),
                  {{"apikey", emu.publishableKey().toUtf8()}, {"Content-Type", "application/json"}})
                  .status,
        401);

    // Every other action is refused to anybody else, whatever the body claims.
    const Json asks[] = {Json{{"hours", 24}}, Json{{"action", "evals"}, {"hours", 24}},
        Json{{"action", "devotional"}, {"hours", 24}, {"includeAdminRuns", false}},
        Json{{"action", "onboarding"}, {"hours", 24}, {"includeAdminRuns", false}},
        Json{{"action", "paths"}, {"hours", 24}, {"includeAdminRuns", false}},
        Json{{"hours", 24}, {"isAdmin", true}, {"email", "boss@example.test"}, {"user_id", ss(adminAccount.id)}}};
    // The same bodies go to the reader, a signed-out caller and the admin. That the admin gets 200
    // shows that the refusal rests on the caller and not on the body, even for the last one, which
    // claims the admin's own address and id.
    for (const Json &ask : asks) {
        for (const QString &bearer : {reader.accessToken, QString()}) {
            const EmuReply reply = adminBilling(ask, bearer);
            EXPECT_EQ(reply.status, 403) << ask.dump();
            EXPECT_EQ(reply.json(), Json({{"error", "forbidden"}}));
        }
        EXPECT_EQ(adminBilling(ask, adminAccount.accessToken).status, 200) << ask.dump();
    }

    // The control API sets the list too, and answers it.
    const EmuHeaders control = {{"X-Emu-Token", emu.controlToken().toUtf8()}};
    const EmuReply set = post(QStringLiteral("/__emu/admins"), Json{{"emails", {"Reader@Example.Test"}}}, {}, control);
    ASSERT_EQ(set.status, 200) << set.body.constData();
    // The list comes back in small letters, and it replaces the earlier one: the reader is now an
    // admin and the first account no longer is.
    EXPECT_EQ(set.json(), Json({{"emails", {"reader@example.test"}}}));
    EXPECT_EQ(adminBilling(whoami, reader.accessToken).json(), Json({{"isAdmin", true}}));
    EXPECT_EQ(adminBilling(whoami, adminAccount.accessToken).json(), Json({{"isAdmin", false}}));

    // A script for the function still comes first.
    emu.scriptFunction(QStringLiteral("admin-billing"),
        Json::parse(R"({"match":{"body":{"action":"whoami"}},"reply":{"mode":"json","body":{"isAdmin":"scripted"}}})"));
    // The caller has just lost its place on the list and still gets the scripted value, so the
    // script answers before the admin list is consulted.
    EXPECT_EQ(adminBilling(whoami, adminAccount.accessToken).json(), Json({{"isAdmin", "scripted"}}));
}

TEST_F(EmuAdminBillingTest, RefusesMalformedRequestsAndKeepsTheWindowInRange)
{
    const auto boss = emu.createUser(QStringLiteral("boss@example.test"), kPassword);
    emu.setAdmins({QStringLiteral("boss@example.test")});
    // Valid JSON, but an array where the function expects an object.
    const EmuReply list = send("POST", QStringLiteral("/functions/v1/admin-billing"), "[1,2]", boss.accessToken);
    EXPECT_EQ(list.status, 400);
    EXPECT_TRUE(list.json().contains("error"));
    // An unknown action, an action that isn't text, and hours given as text or as a boolean: a
    // wrong type is refused, while a number out of range is not, as the windows below show.
    const Json refused[] = {Json{{"action", "spend"}}, Json{{"action", 3}}, Json{{"hours", "24"}}, Json{{"hours", true}}};
    for (const Json &body : refused) {
        const EmuReply reply = adminBilling(body, boss.accessToken);
        EXPECT_EQ(reply.status, 400) << body.dump();
        EXPECT_TRUE(reply.json().contains("error")) << body.dump();
    }
    // Hours from 1 to 2160 are taken as they are. Outside that range the window falls back to 24
    // instead of stopping at the nearest limit, so 2161 reports 24 and not 2160. The null entry
    // stands for a body without hours.
    const std::pair<Json, int> windows[] = {{Json(168), 168}, {Json(2160), 2160}, {Json(1), 1}, {Json(0), 24}, {Json(2161), 24},
        {Json(-5), 24}, {Json(), 24}, {Json(24.9), 24}};
    for (const auto &[hours, reported] : windows) {
        Json body = Json::object();
        if (!hours.is_null()) {
            body["hours"] = hours;
        }
        const EmuReply reply = adminBilling(body, boss.accessToken);
        ASSERT_EQ(reply.status, 200) << body.dump();
        EXPECT_EQ(reply.json()["hours"], reported) << body.dump();
    }
}

TEST_F(EmuAdminBillingTest, TheSnapshotCountsWhatTheBackendReceived)
{
    seedUsage();
    const Json reply = snapshot(admin.accessToken);
    EXPECT_EQ(reply["hours"], 24);
    // The emulator has no vendors to bill, so the spend is zero and the vendor list is empty but
    // present.
    EXPECT_EQ(reply["totalSpendUsd"], 0.0);
    EXPECT_EQ(reply["vendors"], Json::array());
    EXPECT_TRUE(QString::fromStdString(reply["generatedAt"].get<std::string>()).startsWith(QStringLiteral("2026-06-15T12:00:0")));
    EXPECT_TRUE(QString::fromStdString(reply["generatedAt"].get<std::string>()).endsWith(QLatin1Char('Z')));
    const Json &metrics = reply["metrics"];

    // Both accounts were made at the frozen time, so they are new as well as active, and seedUsage
    // registered a device for each.
    EXPECT_EQ(metrics["users"], Json({{"total", 2}, {"new", 2}, {"active", 2}, {"withDevice", 2}, {"noDevice", 0}}));
    // Two devices are registered; the third, dev-guest, is known only from its telemetry and is
    // the one guest.
    EXPECT_EQ(metrics["devices"]["total"], 3);
    EXPECT_EQ(metrics["devices"]["guests"], 1);
    EXPECT_EQ(metrics["devices"]["activeGuests"], 1);
    // The first list covers accounts only and so has two devices. The second adds the guest's
    // install: three devices, but still two users.
    EXPECT_EQ(metrics["platforms"], Json::parse(R"([{"platform":"linux","users":2,"devices":2}])"));
    EXPECT_EQ(metrics["devicePlatforms"], Json::parse(R"([{"platform":"linux","users":2,"devices":3}])"));

    EXPECT_EQ(metrics["kinds"], Json::parse(R"([
        {"kind":"interpretive_weight","requests":3,"users":2,"accounts":2,"devices":0,"usd":0.0,"tokens":0},
        {"kind":"summary","requests":1,"users":1,"accounts":1,"devices":0,"usd":0.0,"tokens":0}])"));
    // The health rows split the requests by outcome: three scripted answers are ok, and the
    // unscripted summary is the one failure.
    EXPECT_EQ(metrics["health"], Json::parse(R"([
        {"kind":"interpretive_weight","ok":3,"failed":0,"cached":0,"abandoned":0},
        {"kind":"summary","ok":0,"failed":1,"cached":0,"abandoned":0}])"));
    ASSERT_EQ(metrics["topUsers"].size(), 2u);
    // People appear by the first eight characters of their id, not by their address.
    EXPECT_EQ(metrics["topUsers"][0]["ref"], ss(admin.id.left(8)));
    EXPECT_EQ(metrics["topUsers"][0]["requests"], 3);
    EXPECT_EQ(metrics["topUsers"][1]["requests"], 1);
    EXPECT_EQ(metrics["topUsers"][0]["owner"], "account");

    const Json &features = metrics["features"];
    // The next day's call counts beside today's; the call before the window does not.
    EXPECT_EQ(features["people"], 3);
    // Today and tomorrow. The atlas call three days back lies outside the window, which is also
    // why its screen is missing from the list.
    EXPECT_EQ(features["days"], 2);
    EXPECT_EQ(features["devices"], 3);
    EXPECT_EQ(features["screenCount"], 4); // reader, lexicon, topic_quiz_tap, welcome
    const Json *reader = entry(features["screens"], "screen", "reader");
    ASSERT_TRUE(reader);
    // 3 + 2 (the day's latest call, not 1 + 2) + 4 the next day; (90 s + 60 s) over 2 people.
    EXPECT_EQ(*reader, Json({{"screen", "reader"}, {"people", 2}, {"opens", 9}, {"avg_seconds", 75}}));
    EXPECT_EQ(features["screens"][0]["screen"], "reader");
    const Json *quizTaps = entry(features["screens"], "screen", "topic_quiz_tap");
    ASSERT_TRUE(quizTaps);
    EXPECT_EQ((*quizTaps)["opens"], 2);
    EXPECT_FALSE(entry(features["screens"], "screen", "atlas"));

    const Json &bible = metrics["bible"];
    EXPECT_EQ(bible["people"], 1);
    EXPECT_EQ(bible["opens"], 2);
    EXPECT_EQ(bible["sheetPeople"], 1);
    EXPECT_EQ(bible["sheets"], Json::parse(R"([{"source":"word","opens":1,"people":1}])"));
    // One opening of 4000 ms gives an average of 4 seconds; the report turns milliseconds into
    // seconds here.
    EXPECT_EQ(bible["panels"], Json::parse(R"([{"panel":"lexicon","people":1,"opens":1,"avg_seconds":4}])"));
    EXPECT_EQ(bible["actions"], Json::parse(R"([{"action":"copy","taps":1,"people":1}])"));

    // Nothing reported these: their sections are left out.
    for (const char *key : {"insights", "themes", "devotional", "paths", "onboarding"}) {
        EXPECT_FALSE(metrics.contains(key)) << key;
    }

    // A window of one hour leaves out the AI requests made before it.
    emu.advanceClock(std::chrono::hours(2));
    // Two hours later a one-hour window holds none of the AI requests, and the list is empty, not
    // absent. The token is asked for again because the one in `admin` was issued before the clock
    // moved.
    EXPECT_EQ(snapshot(emu.accessToken(admin.id), 1)["metrics"]["kinds"], Json::array());
}

// Calls the report code directly with rows made in memory, so it needs no emulator and can set
// owners and devices that would take several requests to arrange.
TEST(EmuAdminReports, LeavingOutTheAdminDropsItsCallsAndThoseOfItsDevices)
{
    EmuAdminWindow window;
    window.hours = 24;
    window.nowMs = QDateTime(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
    const std::string today = QDateTime::fromMSecsSinceEpoch(window.nowMs).toLocalTime().date().toString(Qt::ISODate).toStdString();
    // The telemetry rows hold the address of this object, so it has to stay alive until the last
    // report has been made.
    const Json opens = {{"p_screen_opens", {{"reader", 1}}}};
    EmuAdminData data;
    data.accounts = {{"admin-1", "boss@example.test", window.nowMs, window.nowMs}, {"user-2", "reader@example.test", window.nowMs, 0}};
    data.devices = {{"dev-admin", "admin-1", "linux", window.nowMs, window.nowMs}};
    data.telemetry = {
        {"record_feature_activity", &opens, "admin-1", "dev-admin", today, "linux", window.nowMs},
        // Signed out, from the admin's device: still the admin's own use.
        {"record_feature_activity", &opens, "", "dev-admin", today, "linux", window.nowMs},
        {"record_feature_activity", &opens, "user-2", "dev-2", today, "linux", window.nowMs},
        // A device id in the call is no reason to leave another account out.
        {"record_feature_activity", &opens, "", "dev-guest", today, "linux", window.nowMs},
    };
    data.aiCalls = {{"summary", "admin-1", 200, window.nowMs}, {"summary", "user-2", 200, window.nowMs}};

    const Json all = EmuAdminReports::metrics(data, window);
    // The admin's signed-out call counts as a separate person here, known by its device, so four
    // calls give four people: admin-1, dev-admin, user-2 and dev-guest.
    EXPECT_EQ(all["features"]["screens"][0]["people"], 4);
    EXPECT_EQ(all["kinds"][0]["requests"], 2);

    const Json rest = EmuAdminReports::metrics(data.withoutUsers({"admin-1"}), window);
    // Both of the admin's calls go: one by its account, the other because dev-admin is registered
    // to that account. user-2 and the guest remain, with dev-2 and dev-guest as the two devices.
    EXPECT_EQ(rest["features"]["screens"][0]["people"], 2);
    EXPECT_EQ(rest["features"]["devices"], 2);
    EXPECT_EQ(rest["kinds"][0]["requests"], 1);
    // The accounts themselves are still counted.
    EXPECT_EQ(rest["users"]["total"], 2);
}

// Each device's day as the devotional reporter sends it: an admin, a reader with a read-through
// plan and a guest who met the older journey.
TEST_F(EmuAdminBillingTest, TheDevotionalSectionCountsPeopleDaysAndTheDayTwoCohort)
{
    admin = emu.createUser(QStringLiteral("admin@example.test"), kPassword);
    other = emu.createUser(QStringLiteral("reader@example.test"), kPassword);
    emu.setAdmins({QStringLiteral("admin@example.test")});
    registerDevice(admin, QStringLiteral("dev-admin"));
    const auto devotional = [this](const char *device, int days, const Json &counts, const QString &bearer = {}) {
        // Every counter the reporter always sends, at 0 unless given.
        Json params = Json::parse(R"({"p_opens":0,"p_sessions_started":0,"p_sessions_completed":0,"p_quiz_right":0,
            "p_quiz_wrong":0,"p_max_level":0,"p_streak":0,"p_banked":false,"p_steps_done":0,"p_plan_chapters":0,"p_plan_books":0})");
        // The given counts are laid over the zeros. Device and day are written afterwards, so the
        // counts can't replace them.
        params.update(counts);
        params["p_device_id"] = device;
        params["p_day"] = ss(day(days));
        report(QStringLiteral("record_devotional_activity"), params, bearer);
    };
    // Before the week: the reader's first day, so the reader is no newcomer.
    devotional("dev-other", -9, {{"p_opens", 4}}, other.accessToken);
    // Two and one days back lie within the 168-hour window, nine days back does not. The window
    // therefore holds three days of this reader.
    devotional("dev-other", -2,
        {{"p_opens", 1}, {"p_banked", true}, {"p_streak", 1}, {"p_steps_done", 1}, {"p_plan_chapters", 2},
            {"p_reading_mode", "book_by_book"}},
        other.accessToken);
    devotional("dev-other", -1, {{"p_opens", 2}, {"p_plan_chapters", 2}, {"p_reading_mode", "book_by_book"}}, other.accessToken);
    // Running totals of one day: the second call stands for the first.
    devotional("dev-other", 0, {{"p_opens", 1}}, other.accessToken);
    devotional("dev-other", 0,
        {{"p_opens", 3}, {"p_sessions_started", 1}, {"p_sessions_completed", 1}, {"p_banked", true}, {"p_streak", 1}, {"p_steps_done", 1},
            {"p_plan_chapters", 3}, {"p_plan_books", 1}, {"p_reading_mode", "book_by_book"}, {"p_depth", "chapter"},
            {"p_step_opens", {{"scripture", 2}}}, {"p_step_done", {{"scripture", 1}}}, {"p_step_ms", {{"scripture", 90000}}}},
        other.accessToken);
    devotional("dev-guest", -3,
        {{"p_opens", 1}, {"p_steps_done", 3}, {"p_quiz_right", 2}, {"p_quiz_wrong", 1}, {"p_max_level", 2}, {"p_streak", 2},
            {"p_banked", true}, {"p_reading_mode", "curated"}, {"p_step_opens", {{"topic_quiz", 1}}}, {"p_step_done", {{"topic_quiz", 1}}},
            {"p_step_ms", {{"topic_quiz", 30000}}}});
    devotional("dev-guest", -2, {{"p_opens", 1}});
    devotional("dev-admin", 0, {{"p_opens", 5}, {"p_streak", 40}}, admin.accessToken);

    const Json record = snapshot(admin.accessToken, 168)["metrics"]["devotional"];
    EXPECT_EQ(record["users"], 3);
    EXPECT_EQ(record["guests"], 1);
    EXPECT_EQ(record["opens"], 13); // 1 + 2 + 3, 1 + 1, 5: the day before the week left out
    EXPECT_EQ(record["bankedUsers"], 2);
    // The reader banked two days and the guest one.
    EXPECT_EQ(record["bankedDays"], 3);
    // A person's day counts once however many reports it had: three for the reader, two for the
    // guest and one for the admin.
    EXPECT_EQ(record["activeDays"], 6);
    EXPECT_EQ(record["sessionsStarted"], 1);
    EXPECT_EQ(record["sessionsCompleted"], 1);
    EXPECT_EQ(record["quizRight"], 2);
    EXPECT_EQ(record["quizWrong"], 1);
    EXPECT_EQ(record["longestStreak"], 40);
    // The average time is per opening: 90000 ms over 2 openings is 45000, although the step was
    // finished only once.
    EXPECT_EQ(*entry(record["steps"], "kind", "scripture"),
        Json({{"kind", "scripture"}, {"viewed", 2}, {"done", 1}, {"users", 1}, {"avgMs", 45000}}));
    EXPECT_EQ((*entry(record["steps"], "kind", "topic_quiz"))["avgMs"], 30000);
    // Each person's latest streak: the guest's last day sent none.
    EXPECT_EQ(record["streaks"], Json::parse(R"([{"bucket":0,"users":1},{"bucket":1,"users":1},{"bucket":4,"users":1}])"));
    // Only the guest sent a level above 0; a level of 0 makes no row.
    EXPECT_EQ(record["levels"], Json::parse(R"([{"level":2,"users":1}])"));
    // Groups days by the steps finished on them: the reader had one step on two days, the guest
    // three steps on one. Days without a finished step are left out.
    EXPECT_EQ(record["progress"], Json::parse(R"([{"steps":1,"days":2},{"steps":3,"days":1}])"));
    // The reader sent the same mode on three days and still counts as one user. The admin sent no
    // mode and appears in neither row.
    EXPECT_EQ(record["modes"], Json::parse(R"([{"mode":"book_by_book","users":1},{"mode":"curated","users":1}])"));
    EXPECT_EQ(record["depths"], Json::parse(R"([{"depth":"chapter","users":1}])"));
    // The plan's chapters are a running total, so the reader's 2, 2 and 3 give 3 and not 7, while
    // the reading days do add up to three.
    EXPECT_EQ(record["reading"], Json({{"readers", 1}, {"finishers", 1}, {"chapters", 3}, {"readingDays", 3}}));
    // These figures come from the guest's first day: 2 right and 1 wrong make the 3 answers, and
    // level 2 makes one user beyond the first level.
    EXPECT_EQ(record["history"], Json({{"journeyDays", 1}, {"quizAnswers", 3}, {"multiLevelUsers", 1}}));
    EXPECT_EQ(record["daily"],
        Json::array({Json{{"day", ss(day(-3))}, {"users", 1}, {"banked", 1}}, Json{{"day", ss(day(-2))}, {"users", 2}, {"banked", 1}},
            Json{{"day", ss(day(-1))}, {"users", 1}, {"banked", 0}}, Json{{"day", ss(day())}, {"users", 2}, {"banked", 1}}}));
    // Only the guest began in the week before today, banked that day and came back the next.
    EXPECT_EQ(record["retention"],
        Json({{"people", 1}, {"bankedDay1", 1}, {"openedDay2", 1}, {"bankedDay2", 0}, {"returnedWithin7", 1}, {"returnedAny", 1}}));

    // The section's own report leaves the admin out; a day's window keeps yesterday and today.
    const Json mine = {{"action", "devotional"}, {"hours", 168}, {"includeAdminRuns", false}};
    // Without the admin the 13 openings lose 5, and the longest streak drops from the admin's 40
    // to the guest's 2.
    const Json rest = adminBilling(mine, admin.accessToken).json()["devotional"];
    EXPECT_EQ(rest["users"], 2);
    EXPECT_EQ(rest["opens"], 8);
    EXPECT_EQ(rest["longestStreak"], 2);
    // From here on `day` is this report and hides the fixture's day() helper. The admin counts
    // again because the body doesn't ask to leave admins out: 2 + 3 openings of the reader and 5
    // of the admin give 10.
    const Json day = adminBilling(Json{{"action", "devotional"}, {"hours", 24}}, admin.accessToken).json()["devotional"];
    EXPECT_EQ(day["users"], 2);
    EXPECT_EQ(day["opens"], 10);
    // Nobody of this window began in it before today.
    EXPECT_FALSE(day.contains("retention"));
}

TEST_F(EmuAdminBillingTest, ThePathsSectionCountsBothModesTheirAnswersAndHowFarPeopleGet)
{
    admin = emu.createUser(QStringLiteral("admin@example.test"), kPassword);
    other = emu.createUser(QStringLiteral("reader@example.test"), kPassword);
    emu.setAdmins({QStringLiteral("admin@example.test")});
    const auto paths = [this](const char *device, int days, const Json &counts, const QString &bearer = {}) {
        Json params = Json::parse(R"({"p_opens":0,"p_paths_started":0,"p_paths_completed":0,"p_trivia_started":0,
            "p_trivia_completed":0,"p_trivia_chapters":0,"p_paths_done":0,"p_chapters_done":0,"p_books_done":0,
            "p_best_medium_run":0,"p_best_hard_run":0,"p_banked":false})");
        // As in the devotional test, the counts overlay the zeros, and device and day are set
        // last.
        params.update(counts);
        params["p_device_id"] = device;
        params["p_day"] = ss(day(days));
        report(QStringLiteral("record_paths_activity"), params, bearer);
    };
    paths("dev-other", -1, {{"p_opens", 1}, {"p_trivia_started", 1}, {"p_trivia_completed", 1}, {"p_chapters_done", 1}}, other.accessToken);
    // The chapters done are the person's standing so far: the 3 sent today takes the place of
    // yesterday's 1 when the furthest figures are gathered.
    paths("dev-other", 0,
        {{"p_opens", 2}, {"p_mode_opens", {{"trivia", 2}, {"catechism", 1}}}, {"p_mode_ms", {{"trivia", 120000}, {"catechism", 65000}}},
            {"p_paths_started", 1}, {"p_path_answers", {{"catechism", 4}}}, {"p_path_right", {{"catechism", 3}}}, {"p_trivia_started", 2},
            {"p_trivia_completed", 1}, {"p_trivia_answers", {{"easy", 5}, {"hard", 5}}}, {"p_trivia_right", {{"easy", 5}, {"hard", 1}}},
            {"p_trivia_scopes", {{"gospels", 2}}}, {"p_trivia_levels", {{"easy", 1}}}, {"p_chapters_done", 3}, {"p_best_medium_run", 4},
            {"p_banked", true}},
        other.accessToken);
    // With the reader's 3 chapters the guest's 12 make 15 in all. Their median is 7.5, reported as
    // 7.
    paths("dev-guest", 0, {{"p_opens", 1}, {"p_paths_completed", 1}, {"p_paths_done", 2}, {"p_chapters_done", 12}, {"p_books_done", 1}});
    // Parameters of the wrong kind: the call is passed over.
    paths("dev-odd", 0, {{"p_opens", "two"}});

    const Json record = snapshot(admin.accessToken, 168)["metrics"]["paths"];
    // The device that sent a word for its openings is missing from the users, not counted with 0
    // openings.
    EXPECT_EQ(record["users"], 2);
    EXPECT_EQ(record["guests"], 1);
    EXPECT_EQ(record["opens"], 4);
    EXPECT_EQ(record["pathsStarted"], 1);
    EXPECT_EQ(record["pathsCompleted"], 1);
    // Daily counts do add up over the days, unlike the furthest figures: 1 yesterday and 2 today.
    EXPECT_EQ(record["triviaStarted"], 3);
    EXPECT_EQ(record["triviaCompleted"], 2);
    EXPECT_EQ(record["bankedDays"], 1);
    // Two openings took 120000 ms, so the average is 60000. The catechism was opened once, and its
    // average is its whole time.
    EXPECT_EQ(*entry(record["modes"], "mode", "trivia"), Json({{"mode", "trivia"}, {"opens", 2}, {"users", 1}, {"avgMs", 60000}}));
    EXPECT_EQ((*entry(record["modes"], "mode", "catechism"))["avgMs"], 65000);
    EXPECT_EQ(record["kinds"], Json::parse(R"([{"kind":"catechism","answered":4,"right":3,"users":1}])"));
    EXPECT_EQ(*entry(record["levels"], "level", "hard"), Json({{"level", "hard"}, {"answered", 5}, {"right", 1}, {"users", 1}}));
    EXPECT_EQ(record["scopes"], Json::parse(R"([{"scope":"gospels","rounds":2,"users":1}])"));
    EXPECT_EQ(record["quick"], Json::parse(R"([{"level":"easy","rounds":1}])"));
    // Each person's furthest figures; the median over the two who walked 3 and 12 chapters.
    EXPECT_EQ(record["reach"],
        Json({{"pathsDone", 2}, {"chaptersDone", 15}, {"booksDone", 1}, {"bestMediumRun", 4}, {"bestHardRun", 0}, {"medianChapters", 7},
            {"walkers", 2}}));
    // The reader began yesterday, finished a round that day, came back today and finished another.
    // The guest's first day is today, so there is no next day to judge and the guest is not among
    // the people here.
    EXPECT_EQ(record["retention"],
        Json({{"people", 1}, {"finishedDay1", 1}, {"returnedDay2", 1}, {"finishedDay2", 1}, {"returnedWithin7", 1}, {"returnedAny", 1}}));
    EXPECT_EQ(record["daily"],
        Json::array({Json{{"day", ss(day(-1))}, {"users", 1}, {"banked", 0}}, Json{{"day", ss(day())}, {"users", 2}, {"banked", 1}}}));
    // The section asked for by itself must equal the one in the snapshot. The admin sent nothing
    // in this test, so leaving admins out changes no figure.
    EXPECT_EQ(
        adminBilling(Json{{"action", "paths"}, {"hours", 168}, {"includeAdminRuns", false}}, admin.accessToken).json()["paths"], record);
}

// Every report of the intro is the whole run so far; a restart begins another run.
TEST_F(EmuAdminBillingTest, TheOnboardingFunnelFollowsEachRunToItsOutcome)
{
    admin = emu.createUser(QStringLiteral("admin@example.test"), kPassword);
    other = emu.createUser(QStringLiteral("reader@example.test"), kPassword);
    emu.setAdmins({QStringLiteral("admin@example.test")});
    const auto run = [this](const char *device, const char *slide, int index, const char *step, const char *status,
                         Json extra = Json::object(), const QString &bearer = {}) {
        Json params = {{"p_device_id", device}, {"p_slide", slide}, {"p_slide_index", index}, {"p_step", step}, {"p_status", status},
            {"p_restart", false}, {"p_skipped_tour", false}};
        // Here the extras come last and may replace a default, as the restart and skipped-tour
        // flags do below.
        params.update(extra);
        report(QStringLiteral("record_onboarding_progress"), params, bearer);
    };
    // Starts dev-a's run at 12:00. The two clock steps of 2 and 3 minutes put its end at 12:05,
    // which gives the 5 minutes expected below.
    run("dev-a", "welcome", 0, "carousel", "in_progress");
    emu.advanceClock(std::chrono::minutes(2));
    run("dev-a", "appearance", 1, "carousel", "in_progress", {{"p_slide_ms", {{"appearance", 4000}}}});
    emu.advanceClock(std::chrono::minutes(3));
    run("dev-a", "nav_swap", 2, "profile", "completed", {{"p_slide_ms", {{"appearance", 4000}, {"nav_swap", 2000}}}});
    run("dev-b", "welcome", 0, "carousel", "in_progress", {{"p_skipped_tour", true}}, other.accessToken);
    emu.advanceClock(std::chrono::minutes(1));
    // The visitor already had an account, which is an outcome of its own: it counts as existing
    // and not as completed.
    run("dev-b", "welcome", 0, "carousel", "completed_existing_account", {{"p_skipped_tour", true}}, other.accessToken);
    // A report after the outcome does not change it.
    run("dev-b", "welcome", 0, "carousel", "in_progress", Json::object(), other.accessToken);
    run("dev-c", "appearance", 1, "carousel", "in_progress");
    // The guest who finished signs in on that device afterwards.
    registerDevice(other, QStringLiteral("dev-a"));
    emu.advanceClock(std::chrono::hours(30));
    // The restart flag opens a second run for dev-c, so the first one stays as it was left 30
    // hours earlier.
    run("dev-c", "welcome", 0, "carousel", "in_progress", {{"p_restart", true}});

    const Json funnel = snapshot(emu.accessToken(admin.id), 168)["metrics"]["onboarding"];
    // Runs are counted, not devices: one each for dev-a and dev-b and two for dev-c. The next four
    // figures share these four runs out, one to each outcome.
    EXPECT_EQ(funnel["started"], 4);
    EXPECT_EQ(funnel["completed"], 1);
    EXPECT_EQ(funnel["existing"], 1);
    EXPECT_EQ(funnel["inProgress"], 1);
    EXPECT_EQ(funnel["abandoned"], 1); // dev-c's first run, untouched for 30 hours
    EXPECT_EQ(funnel["skippedTour"], 1);
    // The one run that skipped the tour, dev-b's, ended with an existing account, so it is no
    // completed run.
    EXPECT_EQ(funnel["skippedCompleted"], 0);
    EXPECT_EQ(funnel["medianMinutes"], 5.0);
    // The steps a run reported; one it passed over is not counted for it.
    EXPECT_EQ(funnel["steps"], Json::parse(R"([{"step":"carousel","reached":4},{"step":"profile","reached":1}])"));
    // A slide counts for the runs that got at least that far. dev-c's first run reported only
    // "appearance", at index 1, and still counts for "welcome" at index 0, which makes four.
    EXPECT_EQ(funnel["slideReach"], Json::parse(R"([{"slide":"welcome","reached":4},{"slide":"appearance","reached":2},
        {"slide":"nav_swap","reached":1}])"));
    // dev-a sent 4000 ms for "appearance" in two reports. The later report stands for the earlier,
    // so the time is 4000 and not 8000.
    EXPECT_EQ(funnel["dwell"], Json::parse(R"([{"slide":"appearance","avgMs":4000},{"slide":"nav_swap","avgMs":2000}])"));
    // The slides where unfinished runs stand: dev-c's first run at "appearance" and its second at
    // "welcome". dev-b was also at "welcome", but its run has an outcome.
    const Json stalled = funnel["slides"];
    ASSERT_EQ(stalled.size(), 2u);
    EXPECT_EQ(entry(stalled, "slide", "appearance")->at("stalled"), 1);
    EXPECT_EQ(entry(stalled, "slide", "welcome")->at("stalled"), 1);
    // dev-a's reports carried no account, so it finished as a guest. Registering the device to an
    // account afterwards doesn't alter that; it is counted separately as a later sign-in.
    EXPECT_EQ(funnel["completedAsGuest"], 1);
    EXPECT_EQ(funnel["completedWithAccount"], 0);
    EXPECT_EQ(funnel["guestsLaterSignedIn"], 1);
    ASSERT_EQ(funnel["finishers"].size(), 1u);
    // A copy, so that the time can be checked by its beginning and then removed before the
    // remaining fields are compared as a whole.
    Json finisher = funnel["finishers"][0];
    EXPECT_TRUE(finisher["completedAt"].get<std::string>().starts_with("2026-06-15T12:05:00")) << finisher.dump();
    finisher.erase("completedAt");
    EXPECT_EQ(finisher, Json({{"deviceId", "dev-a"}, {"platform", "linux"}, {"minutes", 5.0}, {"asGuest", true}, {"hasAccount", true}}));

    // A day's window holds only the restarted run.
    const Json day = adminBilling(Json{{"action", "onboarding"}, {"hours", 24}}, emu.accessToken(admin.id)).json()["onboarding"];
    EXPECT_EQ(day["started"], 1);
    EXPECT_EQ(day["inProgress"], 1);
    // No run in this window has finished, so the median is left out instead of being given as 0.
    EXPECT_FALSE(day.contains("medianMinutes"));
}

// Pins down what "nothing" looks like in each report: evals answers with two empty lists, the
// three sections answer 200 without their key, and the snapshot has an empty list of kinds but no
// features or bible section.
TEST_F(EmuAdminBillingTest, TheReportsAnswerEmptyWhereNothingWasRecorded)
{
    const auto boss = emu.createUser(QStringLiteral("boss@example.test"), kPassword);
    emu.setAdmins({QStringLiteral("boss@example.test")});
    EXPECT_EQ(
        adminBilling(Json{{"action", "evals"}, {"hours", 168}}, boss.accessToken).json(), Json::parse(R"({"evals":[],"latency":[]})"));
    for (const char *action : {"devotional", "onboarding", "paths"}) {
        const EmuReply reply = adminBilling(Json{{"action", action}, {"hours", 24}, {"includeAdminRuns", false}}, boss.accessToken);
        EXPECT_EQ(reply.status, 200);
        EXPECT_FALSE(reply.json().contains(action)) << action;
    }
    const Json metrics = snapshot(boss.accessToken)["metrics"];
    EXPECT_EQ(metrics["kinds"], Json::array());
    EXPECT_FALSE(metrics.contains("features"));
    EXPECT_FALSE(metrics.contains("bible"));
}

TEST_F(EmuAdminBillingTest, AStoredCallWithMalformedParametersIsSkipped)
{
    seedUsage();
    // Writes rows straight into the table, so they don't pass through the procedure calls. The
    // four are a list where counts by screen belong, parameters that are no object, a day that is
    // no date, and a count given as a word.
    emu.seed(QStringLiteral("emu_telemetry_calls"),
        Json::parse(R"([{"id":"bad-1","name":"record_feature_activity","params":{"p_device_id":"dev-x","p_day":")" + day().toStdString()
            + R"(","p_screen_opens":["reader"]},"user_id":"","device_id":"dev-x","day":"","at_ms":1},
            {"id":"bad-2","name":"record_feature_activity","params":"not an object","at_ms":1},
            {"id":"bad-3","name":"record_bible_activity","params":{"p_device_id":"dev-x","p_day":"someday","p_opens":4},"at_ms":1},
            {"id":"bad-4","name":"record_bible_activity","params":{"p_device_id":"dev-y","p_day":")"
            + day().toStdString() + R"(","p_opens":"four"},"at_ms":1}])"));
    const Json metrics = snapshot(admin.accessToken)["metrics"];
    // These are the same figures as without the four rows, so a bad row adds nothing and doesn't
    // stop the good ones from being counted.
    EXPECT_EQ(entry(metrics["features"]["screens"], "screen", "reader")->at("opens"), 9);
    EXPECT_EQ(metrics["bible"]["opens"], 2);
}

// Builds its own emulators instead of using the fixture, since it needs two of them, one after the
// other, on the same data directory.
TEST(EmuAdminBillingSaved, TelemetryAndAiCallsOutliveARestart)
{
    QTemporaryDir root;
    BackendEmulator::Options options;
    options.dataDir = root.filePath(QStringLiteral("backend"));
    options.passwordHashing = EmuPasswordHashing::Minimal;
    const auto call = [](BackendEmulator &emu, const QString &path, const Json &body, const QString &token) {
        return emuSend(emu.baseUrl() + path, "POST", toJsonBytes(body),
            {{"apikey", emu.publishableKey().toUtf8()}, {"Content-Type", "application/json"},
                {"Authorization", "Bearer " + token.toUtf8()}});
    };
    QString token;
    {
        // Lives only in this block, so the first emulator is destroyed before the second opens the
        // directory.
        BackendEmulator emu(options);
        emu.start();
        const auto boss = emu.createUser(QStringLiteral("boss@example.test"), kPassword);
        // Kept outside the block and used again below, so the account and its token have to work
        // after the restart as well.
        token = boss.accessToken;
        // These options name no clock, unlike the fixture's, so the day comes from the machine's
        // own date.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        ASSERT_EQ(
            call(emu, QStringLiteral("/rest/v1/rpc/record_feature_activity"),
                Json{{"p_device_id", "dev-1"}, {"p_day", ss(today)}, {"p_platform", "linux"}, {"p_screen_opens", {{"reader", 2}}}}, token)
                .status,
            204);
        EXPECT_EQ(call(emu, QStringLiteral("/functions/v1/ai-generate"), Json{{"kind", "summary"}}, token).status, 501);
    }
    BackendEmulator emu(options);
    emu.start();
    // The admin list is set on the new emulator before the report is asked for.
    emu.setAdmins({QStringLiteral("boss@example.test")});
    // A call that arrives before anybody reads the saved ones joins them.
    ASSERT_EQ(call(emu, QStringLiteral("/rest/v1/rpc/record_feature_activity"),
                  Json{{"p_device_id", "dev-2"}, {"p_day", ss(QDate::currentDate().toString(Qt::ISODate))}, {"p_platform", "linux"},
                      {"p_screen_opens", {{"reader", 3}}}},
                  token)
                  .status,
        204);
    const EmuReply reply = call(emu, QStringLiteral("/functions/v1/admin-billing"), Json{{"hours", 24}}, token);
    ASSERT_EQ(reply.status, 200) << reply.body.constData();
    const Json metrics = reply.json()["metrics"];
    EXPECT_EQ(metrics["kinds"][0]["kind"], "summary");
    EXPECT_EQ(metrics["health"][0]["failed"], 1);
    // 2 openings saved before the restart and 3 sent after it, from two devices: the new call is
    // added to the stored ones and does not replace them.
    EXPECT_EQ(metrics["features"]["screens"][0]["opens"], 5);
    EXPECT_EQ(metrics["features"]["devices"], 2);
    // The two feature calls and the AI request, which is kept in the same table.
    EXPECT_EQ(emu.rows(QStringLiteral("emu_telemetry_calls")).size(), 3u);
}

} // namespace
