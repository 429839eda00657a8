#pragma once

#include "backend_emulator.h"

#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "services/telemetry/telemetry_online_flush.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "test_support.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

#include <memory>

// A reporter's world on one fake clock: the local backend emulator, a client of it, an
// in-memory preference store and an online flag fed by a fake connectivity source.
// Header-only so that the reporters' tests in every group can use it.
class TelemetryEmulatorTest : public ::testing::Test
{
protected:
    TelemetryEmulatorTest()
        : scheduler(&clock)
        , source(new FakeConnectivitySource())
        , connectivity(source)
        , online(TelemetryOnlineFlushDeps{&connectivity, false})
    {
        emulator.start();
        SupabaseClient::Deps deps;
        deps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        deps.scheduler = &scheduler;
        deps.clock = &clock;
        deps.secrets = &secrets;
        client = std::make_unique<SupabaseClient>(deps);
        online.start({});
    }

    TelemetryTransportDeps transportDeps() { return {&prefs, &scheduler, client.get(), &online}; }
    void setOnline(bool isOnline)
    {
        source->setKinds(isOnline ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{ConnectionKind::none});
    }
    Json rpcCalls(const QString &procedure) const { return emulator.rpcCalls(procedure); }
    int rpcRequests() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/rest/v1/rpc/")); }
    // Lets the event loop carry requests to the emulator and back without moving fake time.
    template<typename T>
    T await(Task<T> task)
    {
        return TestSupport::runTask(std::move(task));
    }

    TestSupport::ScopedAppPaths paths;
    FakeClock clock;
    FakeScheduler scheduler;
    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    MemoryPreferenceStore prefs;
    FakeConnectivitySource *source;
    ConnectivityService connectivity;
    TelemetryOnlineFlush online;
};
