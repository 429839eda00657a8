#include "telemetry_emulator_test.h"

#include "services/device/device_registration_service.h"
#include "services/lifecycle/app_lifecycle.h"
#include "services/session/user_session.h"
#include "services/telemetry/daily_telemetry.h"

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

// The smallest day record a reporter can have: one count and the dwell.
struct CountDay
{
    QString day;
    qint64 opens = 0;
    Json ms = Json::object();
    Json priorMs = Json::object();

    bool isEmpty() const { return opens == 0 && ms.empty(); }
    Json toJson() const { return Json{{"day", ss(day)}, {"opens", opens}, {"ms", ms}}; }
    Json toPayload(const QString &deviceId) const
    {
        // In the shape of the feature procedure, which the emulator knows.
        return Json{{"p_device_id", ss(deviceId)}, {"p_day", ss(day)}, {"p_platform", "linux"}, {"p_screen_opens", {{"panel", opens}}},
            {"p_screen_ms", ms}};
    }
    static std::optional<CountDay> decode(const QString &text)
    {
        try {
            const Json json = parseJson(text);
            CountDay stored;
            stored.day = qs(json.at("day").get<std::string>());
            stored.opens = json.at("opens").get<qint64>();
            stored.ms = json.at("ms");
            return stored;
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    void absorbStored(const CountDay &stored)
    {
        opens += stored.opens;
        sumTelemetryCounts(ms, stored.ms);
        priorMs = ms;
    }
};

const char kProcedure[] = "record_feature_activity";
const QString kDayKey = QStringLiteral("count_telemetry_day_v1");

class DailyTelemetryTest : public TelemetryEmulatorTest
{
protected:
    DailyTelemetryTest()
        : devices({&prefs, nullptr, nullptr})
    {
        clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::LocalTime));
    }

    std::unique_ptr<DailyTelemetry<CountDay>> make()
    {
        return std::make_unique<DailyTelemetry<CountDay>>(
            DailyTelemetrySpec{QString::fromLatin1(kProcedure), QStringLiteral("count_telemetry_pending_v1"), kDayKey, 5s, 14400000},
            TelemetryReporterDeps{&prefs, &scheduler, client.get(), &devices, &online, &lifecycle, true});
    }

    // One opening of "panel", in view for `dwell`, then the flush.
    bool count(DailyTelemetry<CountDay> &telemetry, std::chrono::milliseconds dwell)
    {
        const size_t before = rpcCalls(QString::fromLatin1(kProcedure)).size();
        telemetry.today().opens += 1;
        telemetry.tracker().enter(QStringLiteral("panel"));
        telemetry.mark();
        scheduler.advance(dwell);
        telemetry.tracker().leave();
        scheduler.advance(5s);
        return waitFor([&] { return rpcCalls(QString::fromLatin1(kProcedure)).size() > before && !telemetry.isFlushing(); });
    }

    Json last() const { return rpcCalls(QString::fromLatin1(kProcedure)).back()["params"]; }

    DeviceRegistrationService devices;
    AppLifecycle lifecycle;
};

// The stored record of the same day is read once and added to; any other stored value
// starts the day from nothing.
TEST_F(DailyTelemetryTest, ARestartAddsToTheStoredDayOnly)
{
    const struct
    {
        const char *what;
        QString stored;
        qint64 opens;
        qint64 ms;
    } cases[] = {
        {"same day", QStringLiteral(R"({"day":"2026-03-02","opens":3,"ms":{"panel":1000}})"), 4, 3000},
        {"another day", QStringLiteral(R"({"day":"2026-03-01","opens":3,"ms":{"panel":1000}})"), 1, 2000},
        {"not a record", QStringLiteral("{not json"), 1, 2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        emulator.reset();
        prefs.setString(UserSession::key(kDayKey), c.stored);
        auto telemetry = make();
        ASSERT_TRUE(count(*telemetry, 2s));
        EXPECT_EQ(last()["p_screen_opens"], (Json{{"panel", c.opens}}));
        EXPECT_EQ(last()["p_screen_ms"], (Json{{"panel", c.ms}}));
        EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(kDayKey)))["opens"], c.opens);
    }
}

// At midnight the old day goes once with the dwell it had left, and the new day starts empty.
TEST_F(DailyTelemetryTest, ADayThatEndedIsSentOnceOnItsOwn)
{
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 50), Qt::LocalTime));
    auto telemetry = make();
    ASSERT_TRUE(count(*telemetry, 1s));
    int newDays = 0;
    telemetry->setOnNewDay([&newDays] { ++newDays; });
    telemetry->tracker().enter(QStringLiteral("panel"));
    scheduler.advance(10s);
    telemetry->today();
    EXPECT_EQ(newDays, 1);
    ASSERT_TRUE(waitFor([&] { return rpcCalls(QString::fromLatin1(kProcedure)).size() == 2; }));
    EXPECT_EQ(last()["p_day"], "2026-03-02");
    EXPECT_EQ(last()["p_screen_ms"], (Json{{"panel", 11000}}));
    EXPECT_EQ(telemetry->current().day, QStringLiteral("2026-03-03"));
    EXPECT_TRUE(telemetry->current().isEmpty());
}

} // namespace

namespace {

// Signs the test's client in as the account of `email` (made on first use) and moves the
// preference namespace to it, as a sign-in does in the app.
QString dailyTelemetrySignIn(BackendEmulator &emulator, SupabaseClient &client, const QString &email)
{
    const QString password = QStringLiteral("correct horse battery");
    try {
        emulator.createUser(email, password);
    } catch (const std::exception &) {
        // Made by an earlier sign-in of the test.
    }
    const QString id = TestSupport::runTask(client.signInWithPassword(email, password)).user.id;
    UserSession::setFromSupabaseUserId(id);
    return id;
}

} // namespace

// The day's counts belong to the account they were counted for: after a switch the first
// account's use is not reported as the second's, and it goes on where it was when the
// first account is back.
TEST_F(DailyTelemetryTest, EachAccountReportsOnlyWhatItCounted)
{
    const QString first = dailyTelemetrySignIn(emulator, *client, QStringLiteral("first@example.com"));
    auto telemetry = make();
    ASSERT_TRUE(count(*telemetry, 1s));
    EXPECT_EQ(rpcCalls(QString::fromLatin1(kProcedure)).back()["user_id"], ss(first));
    // Counted, and the account changes before the delay is over.
    telemetry->today().opens += 1;
    telemetry->mark();
    TestSupport::runTask(client->signOut());
    const QString second = dailyTelemetrySignIn(emulator, *client, QStringLiteral("second@example.com"));
    const size_t before = rpcCalls(QString::fromLatin1(kProcedure)).size();
    scheduler.advance(5s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(rpcCalls(QString::fromLatin1(kProcedure)).size(), before) << "the first account's day is not sent as the second's";

    ASSERT_TRUE(count(*telemetry, 1s));
    const Json secondsCall = rpcCalls(QString::fromLatin1(kProcedure)).back();
    EXPECT_EQ(secondsCall["user_id"], ss(second));
    EXPECT_EQ(secondsCall["params"]["p_screen_opens"], (Json{{"panel", 1}}));

    TestSupport::runTask(client->signOut());
    EXPECT_EQ(dailyTelemetrySignIn(emulator, *client, QStringLiteral("first@example.com")), first);
    ASSERT_TRUE(count(*telemetry, 1s));
    const Json firstsCall = rpcCalls(QString::fromLatin1(kProcedure)).back();
    EXPECT_EQ(firstsCall["user_id"], ss(first));
    EXPECT_EQ(firstsCall["params"]["p_screen_opens"], (Json{{"panel", 3}}));
    UserSession::setFromSupabaseUserId(std::nullopt);
}
