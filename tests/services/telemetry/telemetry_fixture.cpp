/*
 * Builds the shared world of the telemetry tests by starting the emulator, pointing a client at it
 * and steering the online flag through the fake connectivity source.
 */
#include "telemetry_fixture.h"

// The false given to online overrides the test runner mark, under which start() would not
// subscribe.
TelemetryEmulatorTest::TelemetryEmulatorTest()
    : scheduler(&clock)
    , source(new FakeConnectivitySource())
    , connectivity(source)
    , online(TelemetryOnlineFlushDeps{&connectivity, false})
{
    // Comes first because the client's configuration is read from the emulator.
    emulator.start();
    SupabaseClient::Deps deps;
    deps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
    deps.scheduler = &scheduler;
    deps.clock = &clock;
    deps.secrets = &secrets;
    client = std::make_unique<SupabaseClient>(deps);
    online.start({});
}

void TelemetryEmulatorTest::setOnline(bool isOnline)
{
    source->setKinds(isOnline ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{ConnectionKind::none});
}

int TelemetryEmulatorTest::rpcRequests() const
{
    return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/"));
}
