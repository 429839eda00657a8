#pragma once

// A test's own backend: the in-process emulator on 127.0.0.1 and the test's fake clock,
// and backend clients on the same clock, signed in as test users. Header-only so that
// every test executable (each links the emulator) can use it.

#include "backend_emulator.h"

#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

#include <memory>

class BackendTest : public ::testing::Test
{
protected:
    static BackendEmulator::Options emulatorOptions(const Clock *clock)
    {
        BackendEmulator::Options options;
        options.clock = clock;
        // These tests sign users in by the hundred; what a hash costs is the emulator's own test.
        options.passwordHashing = EmuPasswordHashing::Minimal;
        return options;
    }

    BackendTest()
        : scheduler(&clock)
        , emulator(emulatorOptions(&clock))
    {
        emulator.start();
        setLogEcho(false);
    }

    ~BackendTest() override
    {
        SupabaseService::instance().setClientForTesting(nullptr);
        UserSession::setFromSupabaseUserId(std::nullopt);
        setLogEcho(true);
    }

    // A client of the emulator on the test's clock and scheduler, signed out.
    std::unique_ptr<SupabaseClient> makeClient(SecretStore &store)
    {
        SupabaseClient::Deps deps;
        deps.config = BackendConfig{emulator.baseUrl(), emulator.publishableKey()};
        deps.scheduler = &scheduler;
        deps.clock = &clock;
        deps.secrets = &store;
        return std::make_unique<SupabaseClient>(deps);
    }

    // Signs `target` in as the user of `email`, creating the user on first use.
    QString signIn(SupabaseClient &target, const QString &email = QStringLiteral("reader@example.com"))
    {
        const QString password = QStringLiteral("correct horse battery");
        if (!m_created.contains(email)) {
            emulator.createUser(email, password);
            m_created.append(email);
        }
        const AuthSession session = TestSupport::runTask(target.signInWithPassword(email, password));
        return session.user.id;
    }

    // The usual set-up: `client` signed in as the reader, installed as the process's
    // client, and the preference namespace switched to the reader.
    void signInAsServiceClient()
    {
        client = makeClient(secrets);
        userId = signIn(*client);
        SupabaseService::instance().setClientForTesting(client.get());
        UserSession::setFromSupabaseUserId(userId);
    }

    TestSupport::ScopedAppPaths paths;
    FakeClock clock;
    FakeScheduler scheduler;
    BackendEmulator emulator;
    MemorySecretStore secrets;
    std::unique_ptr<SupabaseClient> client;
    QString userId;

private:
    QStringList m_created;
};
