/*
 * Checks that a client whose settings name no real backend refuses its calls with one fixed
 * StateError and sends nothing over the network. The first test counts requests in the network
 * manager itself, so a refusal that came after a request would still show. The second goes through
 * the process-wide SupabaseService, first without a client and then with a signed-out one, and
 * clears it again at the end.
 */
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/backend/supabase_service.h"

#include "test_support.h"

#include <QNetworkAccessManager>

using TestSupport::runTask;

namespace {

// Counts every request a client tries to make.
class CountingNetwork final : public QNetworkAccessManager
{
public:
    int requests = 0;

protected:
    // QNetworkAccessManager sends its get, post and other calls through this virtual method, so
    // counting here catches a request whatever its verb.
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        ++requests;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

template<typename T>
void expectNotConfigured(Task<T> task)
{
    try {
        runTask(std::move(task));
        // Reached only when the task ended without an error. ADD_FAILURE records that and carries
        // on, so the remaining calls are still tried.
        ADD_FAILURE() << "call did not fail";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY."));
    }
}

} // namespace

TEST(SupabaseUnconfiguredTest, PlaceholderAnywhereMeansNoBackendAndNoRequests)
{
    for (const QString &url :
        {QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("http://127.0.0.1:9/YOUR_PROJECT/"), QString()}) {
        CountingNetwork network;
        MemorySecretStore secrets;
        SupabaseClient client({BackendConfig{url, QStringLiteral("key-key-key-key")}, &network, nullptr, nullptr, &secrets});
        EXPECT_FALSE(client.isConfigured()) << url.toStdString();
        expectNotConfigured(client.signInWithPassword(QStringLiteral("a@b.c"), QStringLiteral("pw")));
        expectNotConfigured(client.signUp(QStringLiteral("a@b.c"), QStringLiteral("pw")));
        expectNotConfigured(client.select(PostgrestQuery(QStringLiteral("user_devices"))));
        expectNotConfigured(client.upsert(QStringLiteral("user_devices"), Json::array(), QStringLiteral("id")));
        expectNotConfigured(client.rpc(QStringLiteral("record_bible_activity")));
        expectNotConfigured(client.invokeFunction(QStringLiteral("ai-generate")));
        expectNotConfigured(client.openFunction(QStringLiteral("ai-generate"), Json::object()));
        expectNotConfigured(client.downloadObject(QStringLiteral("bibles"), QStringLiteral("kjv/index.json")));
        expectNotConfigured(SupabaseEdgeHttp::postFunction(
            client, QStringLiteral("ai-generate"), Json::object(), QStringLiteral("t"), std::chrono::seconds(25)));
        // Unlike the calls above, restoring ends normally without a backend: the fresh store holds
        // no session, so the client just stays signed out.
        runTask(client.restoreSession());
        EXPECT_FALSE(client.isSignedIn());
        EXPECT_EQ(network.requests, 0);
    }
    // The counter-case: even a one-letter key counts as configured once the address is free of the
    // placeholder.
    EXPECT_TRUE(BackendConfig({QStringLiteral("http://127.0.0.1:5"), QStringLiteral("k")}).isConfigured());
}

TEST(SupabaseServiceTest, ClientBeforeTheBootStepIsAProgrammingError)
{
    // The test binary never runs the boot step, so no client exists yet.
    ASSERT_FALSE(SupabaseService::instance().isInitialized());
    EXPECT_THROW(SupabaseService::instance().client(), StateError);
    EXPECT_THROW(runTask(SupabaseEdgeHttp::freshAccessToken(std::nullopt, SupabaseEdgeHttp::kJournalSignedOut)), StateError);

    MemorySecretStore secrets;
    SupabaseClient client(
        {BackendConfig{QStringLiteral("https://YOUR_PROJECT.supabase.co"), QStringLiteral("k")}, nullptr, nullptr, nullptr, &secrets});
    SupabaseService::instance().setClientForTesting(&client);
    EXPECT_EQ(&SupabaseService::instance().client(), &client);
    try {
        // The same call threw StateError before a client was set, so only the message shows that
        // this time the missing sign-in stopped it.
        runTask(SupabaseEdgeHttp::freshAccessToken(std::nullopt, SupabaseEdgeHttp::kJournalSignedOut));
        ADD_FAILURE() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Sign in to use Journal AI features."));
    }
    // The singleton holds the address of a local, so it is cleared before the client goes out of
    // scope.
    SupabaseService::instance().setClientForTesting(nullptr);
    EXPECT_FALSE(SupabaseService::instance().isInitialized());
}
