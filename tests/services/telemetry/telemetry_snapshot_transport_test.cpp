/*
 * Exercises TelemetrySnapshotTransport, which posts one JSON payload, parks it in the preferences
 * and resends it later, and TelemetryOnlineFlush, which runs its callbacks when the connection
 * returns. send() only answers whether the call completed; parking a failed payload is a separate
 * step the caller takes, as the tests do here. Preference keys go through UserSession, so a parked
 * payload belongs to the user signed in at that moment. await() runs the event loop without moving
 * fake time, and timeouts pass only through the scheduler.
 */
#include "telemetry_emulator_test.h"

#include "services/session/user_session.h"
#include "services/telemetry/telemetry_reporters.h"
#include "utils/errors.h"

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

const QString kSnapshotProcedure = QStringLiteral("record_feature_activity");
const QString kPending = QStringLiteral("feature_telemetry_pending_v1");

// The number of opens tells payloads apart, so a test can see which one was kept or sent.
Json payload(int opens = 1)
{
    return Json{{"p_device_id", "device-1"}, {"p_day", "2026-01-01"}, {"p_platform", "linux"}, {"p_screen_opens", {{"bible", opens}}}};
}

// A store whose writes can be made to fail, as a full disk would.
class FailingSnapshotStore final : public PreferenceStore
{
public:
    // Reads and removals work whatever failWrites says, so a test can look at what a failed write
    // left behind.
    std::optional<PreferenceValue> value(const QString &key) const override { return m_inner.value(key); }
    void setValue(const QString &key, const PreferenceValue &value) override
    {
        if (failWrites) {
            throw StateError(QStringLiteral("[Preferences] write of %1 failed: disk full").arg(key));
        }
        m_inner.setValue(key, value);
    }
    // Goes through setValue() so that a batch obeys failWrites too: it throws at its first entry,
    // before anything is stored.
    void setValues(const PreferenceWrites &values) override
    {
        for (const auto &[key, value] : values) {
            setValue(key, value);
        }
    }
    void remove(const QString &key) override { m_inner.remove(key); }
    bool contains(const QString &key) const override { return m_inner.contains(key); }
    QStringList keys() const override { return m_inner.keys(); }
    void clear() override { m_inner.clear(); }

    bool failWrites = false;

private:
    MemoryPreferenceStore m_inner;
};

} // namespace

using TelemetrySnapshotTransportTest = TelemetryEmulatorTest;

TEST_F(TelemetrySnapshotTransportTest, SendCallsTheProcedureAndAnswersWhetherItCompleted)
{
    TelemetrySnapshotTransport transport(kSnapshotProcedure, kPending, transportDeps());
    LogCapture log;

    EXPECT_TRUE(await(transport.send(payload())));
    const Json calls = rpcCalls(kSnapshotProcedure);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["params"], payload());

    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 500}}}});
    // A server error comes back as false and not as an exception.
    EXPECT_FALSE(await(transport.send(payload())));

    // A client without a backend behind it fails before any request.
    SupabaseClient::Deps unconfigured;
    unconfigured.scheduler = &scheduler;
    unconfigured.secrets = &secrets;
    unconfigured.config = BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("key")};
    SupabaseClient nowhere(unconfigured);
    TelemetrySnapshotTransport lost(kSnapshotProcedure, kPending, {&prefs, &scheduler, &nowhere, &online});
    EXPECT_FALSE(await(lost.send(payload())));

    // None of the failures above may write to the log.
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TelemetrySnapshotTransportTest, SendGivesUpAfterEightSeconds)
{
    // Without "times" the fault applies to every matching request, and the emulator never answers.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"action", {{"type", "hang"}}}});
    TelemetrySnapshotTransport transport(kSnapshotProcedure, kPending, transportDeps());
    auto sent = TestSupport::start(transport.send(payload()));
    // The request must be on its way before fake time moves, so that the missing answer is what
    // runs into the limit.
    ASSERT_TRUE(waitFor([&] { return rpcRequests() == 1; }));
    // One millisecond short of the limit the task is still open; the next one makes 8000 ms and
    // ends it with false.
    scheduler.advance(7999ms);
    EXPECT_FALSE(sent.isReady());
    scheduler.advance(1ms);
    ASSERT_TRUE(sent.isReady());
    EXPECT_FALSE(TestSupport::resultOf(sent));
}

TEST_F(TelemetrySnapshotTransportTest, OfflineSendMakesNoRequest)
{
    setOnline(false);
    ASSERT_FALSE(online.isOnline());
    TelemetrySnapshotTransport transport(kSnapshotProcedure, kPending, transportDeps());
    auto sent = TestSupport::start(transport.send(payload()));
    // Ready without a turn of the event loop, so the online check comes before anything that
    // waits.
    ASSERT_TRUE(sent.isReady());
    EXPECT_FALSE(TestSupport::resultOf(sent));
    TestSupport::pumpEventsFor(50ms);
    EXPECT_EQ(rpcRequests(), 0);
}

TEST_F(TelemetrySnapshotTransportTest, ParkKeepsOnePayloadAndClearsOnlyItsOwn)
{
    // A payload an earlier run parked stays until it is resent.
    prefs.setString(UserSession::key(kPending), toJsonString(payload(7)));
    TelemetrySnapshotTransport transport(kSnapshotProcedure, kPending, transportDeps());
    // This transport has parked nothing itself, so the call leaves the stored payload alone.
    transport.clearParked();
    EXPECT_EQ(prefs.getString(UserSession::key(kPending)), toJsonString(payload(7)));

    transport.park(payload(1));
    // There is a single slot, so the second payload replaces the first.
    transport.park(payload(2));
    EXPECT_TRUE(transport.isParked());
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(kPending))), payload(2));
    transport.clearParked();
    EXPECT_FALSE(transport.isParked());
    EXPECT_FALSE(prefs.contains(UserSession::key(kPending)));

    // A write that fails leaves nothing to clear.
    FailingSnapshotStore failing;
    // Stored while writes still work; from the next line on they throw.
    failing.setString(UserSession::key(kPending), toJsonString(payload(7)));
    failing.failWrites = true;
    TelemetrySnapshotTransport stuck(kSnapshotProcedure, kPending, {&failing, &scheduler, client.get(), &online});
    // The store's exception does not reach the caller. The transport stays unparked, and that
    // keeps clearParked() from removing the older payload, which was never sent.
    stuck.park(payload(1));
    EXPECT_FALSE(stuck.isParked());
    stuck.clearParked();
    EXPECT_EQ(failing.getString(UserSession::key(kPending)), toJsonString(payload(7)));
}

TEST_F(TelemetrySnapshotTransportTest, FlushPendingResendsOnlyParkedObjects)
{
    TelemetrySnapshotTransport transport(kSnapshotProcedure, kPending, transportDeps());
    // With nothing stored there is nothing to send.
    await(transport.flushPending());
    EXPECT_EQ(rpcRequests(), 0);

    // An array, a bare string and a cut-off object are among the texts that are not JSON objects.
    // They are neither sent nor removed.
    const QString unusable[] = {QStringLiteral("[1, 2]"), QStringLiteral("\"text\""), QStringLiteral("{\"p_day\":"), QString()};
    for (const QString &text : unusable) {
        prefs.setString(UserSession::key(kPending), text);
        await(transport.flushPending());
        EXPECT_EQ(prefs.getString(UserSession::key(kPending)), text) << text.toStdString();
    }
    EXPECT_EQ(rpcRequests(), 0);

    // A failed resend keeps the payload; a successful one removes it.
    prefs.setString(UserSession::key(kPending), toJsonString(payload(3)));
    // Used up by the first resend, so the second one gets through.
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/rpc/"}}}, {"times", 1}, {"action", {{"type", "status"}, {"status", 503}}}});
    await(transport.flushPending());
    EXPECT_TRUE(prefs.contains(UserSession::key(kPending)));
    await(transport.flushPending());
    EXPECT_FALSE(prefs.contains(UserSession::key(kPending)));
    const Json calls = rpcCalls(kSnapshotProcedure);
    // Two requests went out, but rpcCalls() does not list the one answered with the fault.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["params"], payload(3));
}

// Callbacks run on the change from offline to online only. Reports that leave the state as it was,
// or that go offline, run none.
TEST_F(TelemetrySnapshotTransportTest, ComingBackOnlineRunsEveryCallbackOnce)
{
    QStringList ran;
    QList<TelemetryOnlineFlush::FlushCallback> callbacks;
    for (const TelemetryReporter &reporter : telemetryReporters()) {
        // The name is copied into the callback, which is run long after this loop has ended.
        callbacks.append([&ran, name = reporter.name]() -> Task<> {
            ran.append(name);
            if (name == QLatin1String("feature")) {
                // Thrown after the name is recorded. The four callbacks behind it must still run,
                // and the failure must not appear in the log.
                throw StateError(QStringLiteral("flush failed"));
            }
            co_return;
        });
    }
    LogCapture log;
    online.start(callbacks);

    setOnline(true); // the flag starts online: no change
    EXPECT_TRUE(ran.isEmpty());
    setOnline(false);
    EXPECT_FALSE(online.isOnline());
    EXPECT_TRUE(ran.isEmpty());
    setOnline(true);
    EXPECT_TRUE(online.isOnline());
    EXPECT_EQ(ran,
        QStringList({QStringLiteral("onboarding"), QStringLiteral("devotional"), QStringLiteral("feature"), QStringLiteral("paths"),
            QStringLiteral("insights"), QStringLiteral("bible"), QStringLiteral("theme")}));
    // From wifi to mobile the device stays online, so no callback runs again.
    source->setKinds(QList<ConnectionKind>{ConnectionKind::mobile});
    EXPECT_EQ(ran.size(), 7);

    // A later start replaces the callbacks without a second subscription.
    int replaced = 0;
    online.start({[&replaced]() -> Task<> {
        ++replaced;
        co_return;
    }});
    // One trip offline and back. A second subscription would raise replaced to 2, and callbacks
    // kept from the first start would lengthen ran.
    setOnline(false);
    setOnline(true);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(ran.size(), 7);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(TelemetrySnapshotTransportTest, OnlineStateComesFromTheConnectivityType)
{
    struct Case
    {
        std::optional<QList<ConnectionKind>> kinds;
        bool online;
    };
    // An empty list and a list of nothing but none mean offline; a single other kind is enough to
    // be online.
    const Case cases[] = {
        {QList<ConnectionKind>{}, false}, {QList<ConnectionKind>{ConnectionKind::none, ConnectionKind::none}, false},
        {QList<ConnectionKind>{ConnectionKind::none, ConnectionKind::vpn}, true}, {QList<ConnectionKind>{ConnectionKind::ethernet}, true},
        {std::nullopt, true}, // the platform cannot tell: keep trying
    };
    for (const Case &c : cases) {
        source->setKinds(c.kinds);
        EXPECT_EQ(online.isOnline(), c.online);
    }

    // Started offline, the first report already counts.
    source->setKinds(QList<ConnectionKind>{ConnectionKind::none});
    // Built while the source reports none, so it starts offline and the online report that follows
    // is a change.
    TelemetryOnlineFlush late(TelemetryOnlineFlushDeps{&connectivity, false});
    int ran = 0;
    late.start({[&ran]() -> Task<> {
        ++ran;
        co_return;
    }});
    EXPECT_FALSE(late.isOnline());
    setOnline(true);
    EXPECT_EQ(ran, 1);
}

TEST_F(TelemetrySnapshotTransportTest, UnderTheTestRunnerStartSubscribesToNothing)
{
    // The true stands for running under the test runner. start() then does not subscribe, so the
    // trip offline and back never reaches this object: its flag stays online and the callback does
    // not run.
    TelemetryOnlineFlush quiet(TelemetryOnlineFlushDeps{&connectivity, true});
    int ran = 0;
    quiet.start({[&ran]() -> Task<> {
        ++ran;
        co_return;
    }});
    EXPECT_FALSE(quiet.isSubscribed());
    setOnline(false);
    setOnline(true);
    EXPECT_TRUE(quiet.isOnline());
    EXPECT_EQ(ran, 0);

    // The shared test entry marks every test process.
    TelemetryOnlineFlush fromEnvironment(TelemetryOnlineFlushDeps{&connectivity, std::nullopt});
    fromEnvironment.start({});
    EXPECT_FALSE(fromEnvironment.isSubscribed());
    // The fixture's own object was given false, which outweighs the mark on the process.
    EXPECT_TRUE(online.isSubscribed());
}

// A payload parked for one user waits for that user: another signed in meanwhile never
// sends it as theirs, nor does a park of theirs replace it.
TEST_F(TelemetrySnapshotTransportTest, AParkedPayloadWaitsForTheUserItWasSentFor)
{
    TelemetrySnapshotTransport transport(kSnapshotProcedure, kPending, transportDeps());
    setOnline(false);
    ASSERT_TRUE(waitFor([&] { return !online.isOnline(); }));
    // The preference key follows the signed-in user, so the two parks below land in different
    // slots.
    UserSession::setFromSupabaseUserId(QStringLiteral("first-user"));
    EXPECT_FALSE(await(transport.send(payload(1))));
    transport.park(payload(1));
    UserSession::setFromSupabaseUserId(QStringLiteral("second-user"));
    EXPECT_FALSE(await(transport.send(payload(2))));
    transport.park(payload(2));
    // keyIn() names the first user's slot directly, because key() now leads to the second user's.
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::keyIn(kPending, QStringLiteral("user_first-user")))), payload(1));
    EXPECT_EQ(parseJson(*prefs.getString(UserSession::key(kPending))), payload(2));

    setOnline(true);
    ASSERT_TRUE(waitFor([&] { return online.isOnline(); }));
    // Resends the current user's payload only. The first user's stays parked until that user is
    // back.
    await(transport.flushPending());
    ASSERT_EQ(rpcCalls(kSnapshotProcedure).size(), 1u);
    EXPECT_EQ(rpcCalls(kSnapshotProcedure)[0]["params"], payload(2));
    EXPECT_TRUE(prefs.contains(UserSession::keyIn(kPending, QStringLiteral("user_first-user"))));
    UserSession::setFromSupabaseUserId(QStringLiteral("first-user"));
    await(transport.flushPending());
    ASSERT_EQ(rpcCalls(kSnapshotProcedure).size(), 2u);
    EXPECT_EQ(rpcCalls(kSnapshotProcedure)[1]["params"], payload(1));
    // The session user is shared by the whole process, so it is cleared for the tests that follow.
    UserSession::setFromSupabaseUserId(std::nullopt);
}
