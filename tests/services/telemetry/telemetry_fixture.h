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
class TelemetryEmulatorTest : public ::testing::Test
{
protected:
    TelemetryEmulatorTest();

    TelemetryTransportDeps transportDeps() { return {&prefs, &scheduler, client.get(), &online}; }
    void setOnline(bool online);
    Json rpcCalls(const QString &procedure) const { return emulator.rpcCalls(procedure); }
    int rpcRequests() const;
    // Lets the event loop carry requests to the emulator and back without moving fake time.
    template<typename T>
    T await(QCoro::Task<T> task)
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
