/*
 * Runs a real SupabaseClient over HTTP against an emulated backend and checks both what the client
 * keeps and what the emulator was sent. The fixture gives the client, its scheduler and the
 * emulator one fake clock, so a test moves time itself and the only real waiting is for the
 * network. Most tests begin with signedInClient, then break something with injectFault or by
 * editing the stored session, and read the request log afterwards. The log grows through a whole
 * test, so it has to be cleared or counted beforehand when only a later step is of interest.
 * Services built on the client, such as device registration and offline grace, are tested through
 * the same path.
 */
#include "backend_emulator.h"

#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/device/device_registration_service.h"
#include "services/downloads/binary_download_client.h"
#include "services/preferences/preference_store.h"
#include "services/session/offline_grace_service.h"
#include "test_support.h"

#include <QFile>
#include <QNetworkReply>

#include <set>

using namespace std::chrono_literals;
using TestSupport::modeOf;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

const QString kEmail = QStringLiteral("reader@example.com");
const QString kPassword = QStringLiteral("correct horse battery");

// Puts the clock into the options in one expression, as the fixture needs them in its initialiser
// list.
BackendEmulator::Options emulatorOptions(const Clock *clock)
{
    BackendEmulator::Options options;
    options.clock = clock;
    return options;
}

// One emulator on 127.0.0.1 and clients on the same fake clock, so token lifetimes and
// the 25-second refresh limit are steered by the test.
class EmulatorClientTest : public ::testing::Test
{
protected:
    EmulatorClientTest()
        : scheduler(&clock)
        , emulator(emulatorOptions(&clock))
    {
        emulator.start();
    }

    // Builds a client for the emulator, or for another address if one is given. The store and the
    // scheduler are handed over by address, so they have to outlive the client; the tests declare
    // the store first for that reason.
    std::unique_ptr<SupabaseClient> makeClient(SecretStore &store, const QString &baseUrl = QString())
    {
        SupabaseClient::Deps deps;
        deps.config = BackendConfig{baseUrl.isEmpty() ? emulator.baseUrl() : baseUrl, emulator.publishableKey()};
        deps.scheduler = &scheduler;
        deps.secrets = &store;
        return std::make_unique<SupabaseClient>(deps);
    }

    // A signed-in client whose access token lives `ttlSeconds`.
    std::unique_ptr<SupabaseClient> signedInClient(SecretStore &store, int ttlSeconds = 3600)
    {
        // Set before the sign-in, because the lifetime belongs to the token that the sign-in
        // creates.
        emulator.authConfig().accessTokenTtlS = ttlSeconds;
        // The account is created by the first call only. A later call in the same test finds it
        // and signs in to it again.
        if (emulator.user(userId).is_null()) {
            userId = emulator.createUser(kEmail, kPassword).id;
        }
        auto client = makeClient(store);
        runTask(client->signInWithPassword(kEmail, kPassword));
        return client;
    }

    // Password sign-ins use the same endpoint, so refreshes are told apart by the grant type in
    // the query. The count covers the log since it was last cleared.
    int refreshRequests() const
    {
        int count = 0;
        for (const auto &record : emulator.requests(QStringLiteral("POST"), QStringLiteral("/auth/v1/token"))) {
            count += record.query.contains(QStringLiteral("grant_type=refresh_token")) ? 1 : 0;
        }
        return count;
    }

    TestSupport::ScopedAppPaths paths;
    // Declared before the scheduler and the emulator, which take its address while they are being
    // built. Members are set up in the order of declaration, whatever the initialiser list says.
    FakeClock clock;
    FakeScheduler scheduler;
    BackendEmulator emulator;
    QString userId;
};

} // namespace

// Two clients over one store play an application before and after a restart. The second never sees
// the password, so the user and both tokens it ends up with must come from the store.
TEST_F(EmulatorClientTest, SignInPersistsTheSessionAndANewClientRestoresIt)
{
    // As on a desktop without a keyring: the keyring reports itself unavailable.
    class NoKeyring final : public SecretStore
    {
    public:
        // Each operation throws, which sends the fallback store to its file.
        Task<std::optional<QString>> read(QString) override { throw SecretStoreUnavailable(QStringLiteral("none")); }
        Task<> write(QString, QString) override { throw SecretStoreUnavailable(QStringLiteral("none")); }
        Task<> remove(QString) override { throw SecretStoreUnavailable(QStringLiteral("none")); }
    };
    FallbackSecretStore store(std::make_unique<NoKeyring>(), std::make_unique<FileSecretStore>());
    // Used only to learn the path of the session file that the fallback store writes.
    FileSecretStore file;
    MemoryPreferenceStore prefs;

    userId = emulator.createUser(kEmail, kPassword).id;
    auto first = makeClient(store);
    QList<AuthChangeEvent> events;
    // Connected before the sign-in, so that the list holds each event from the start.
    QObject::connect(first.get(), &SupabaseClient::authStateChanged,
        [&](AuthChangeEvent event, const std::optional<AuthSession> &) { events.append(event); });
    const AuthSession session = runTask(first->signInWithPassword(kEmail, kPassword));
    EXPECT_EQ(session.user.id, userId);
    EXPECT_EQ(first->currentUserId(), userId);
    EXPECT_EQ(events, QList<AuthChangeEvent>{AuthChangeEvent::signedIn});

    const QString secretPath = file.pathFor(SupabaseClient::kSessionSecretKey);
    ASSERT_TRUE(QFile::exists(secretPath));
    // Readable and writable by the owner alone, since the file holds the tokens.
    EXPECT_EQ(modeOf(secretPath), mode_t(0600));

    auto second = makeClient(store);
    std::optional<AuthSession> announced;
    QObject::connect(second.get(), &SupabaseClient::authStateChanged, [&](AuthChangeEvent event, const std::optional<AuthSession> &s) {
        // Only the event of the restore itself is kept, with the session it carried.
        if (event == AuthChangeEvent::initialSession) {
            announced = s;
        }
    });
    runTask(second->restoreSession());
    ASSERT_TRUE(second->isSignedIn());
    EXPECT_EQ(second->currentUserId(), userId);
    EXPECT_EQ(second->currentSession()->accessToken, session.accessToken);
    EXPECT_EQ(second->currentSession()->refreshToken, session.refreshToken);
    ASSERT_TRUE(announced.has_value());
    EXPECT_EQ(announced->user.id, userId);
    // The restored token is accepted as this user's.
    runTask(second->select(PostgrestQuery(QStringLiteral("user_devices"))));
    const auto selects = emulator.requests(QStringLiteral("GET"), QStringLiteral("/rest/v1/user_devices"));
    // Stops here unless there is exactly one request, as the next lines read the first entry.
    ASSERT_EQ(selects.size(), 1);
    EXPECT_EQ(selects[0].authKind, QStringLiteral("user"));
    EXPECT_EQ(selects[0].userId, userId);

    runTask(second->signOut());
    EXPECT_FALSE(second->isSignedIn());
    // Signing out removes the stored session too, otherwise the next start would restore it.
    EXPECT_FALSE(QFile::exists(secretPath));
    EXPECT_TRUE(prefs.keys().isEmpty());
}

// The clock stands still in the first two blocks, so the lifetime of the token is also the time it
// has left. At 29 s it is renewed, at 31 s it is given out as it is.
TEST_F(EmulatorClientTest, FreshAccessTokenRefreshesOnlyWithinThirtySecondsOfExpiry)
{
    MemorySecretStore store;
    {
        auto client = signedInClient(store, 29);
        const QString old = client->currentSession()->accessToken;
        QList<AuthChangeEvent> events;
        QObject::connect(client.get(), &SupabaseClient::authStateChanged,
            [&](AuthChangeEvent event, const std::optional<AuthSession> &) { events.append(event); });
        const QString token = runTask(SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut));
        EXPECT_NE(token, old);
        EXPECT_EQ(token, client->currentSession()->accessToken);
        // One renewal, and the token handed back is the one the client now holds.
        EXPECT_EQ(refreshRequests(), 1);
        EXPECT_EQ(events, QList<AuthChangeEvent>{AuthChangeEvent::tokenRefreshed});
        // The renewed session was persisted.
        EXPECT_TRUE(store.peek(SupabaseClient::kSessionSecretKey)->contains(client->currentSession()->refreshToken));
    }
    // Drops the refresh of the first block, so the blocks below can expect a count of zero.
    emulator.clearRequestLog();
    {
        auto client = signedInClient(store, 31);
        const QString old = client->currentSession()->accessToken;
        EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut)), old);
        EXPECT_EQ(refreshRequests(), 0);
    }
    {
        // No expiry at all: never expired.
        auto client = signedInClient(store, 1);
        Json stored = parseJson(*store.peek(SupabaseClient::kSessionSecretKey));
        // A session cannot be issued without an expiry here, so the stored one is edited and
        // restored by a second client.
        stored["expires_at"] = nullptr;
        MemorySecretStore noExpiry;
        runTask(noExpiry.write(SupabaseClient::kSessionSecretKey, toJsonString(stored)));
        auto restored = makeClient(noExpiry);
        runTask(restored->restoreSession());
        // Far beyond the one second the token was issued for. Any expiry still taken into account
        // would cause a refresh.
        clock.advance(2h);
        EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(*restored, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut)),
            QString::fromStdString(stored["access_token"].get<std::string>()));
        EXPECT_EQ(refreshRequests(), 0);
    }
}

// Callers that arrive while a refresh is running wait for that one and get its token. A refresh
// for each of them would use the same refresh token several times.
TEST_F(EmulatorClientTest, ConcurrentFreshTokensShareOneRefresh)
{
    MemorySecretStore store;
    auto client = signedInClient(store, 29);
    const QString old = client->currentSession()->accessToken;
    std::vector<SharedFuture<QString>> callers;
    for (int i = 0; i < 3; ++i) {
        // All three are started before the first is waited for, so that they overlap.
        callers.push_back(start(SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut)));
    }
    for (const auto &caller : callers) {
        ASSERT_TRUE(TestSupport::waitUntilReady(caller, 5s));
        // Each caller gets the renewed token, not just the one that set off the refresh.
        EXPECT_EQ(TestSupport::resultOf(caller), client->currentSession()->accessToken);
    }
    EXPECT_NE(client->currentSession()->accessToken, old);
    EXPECT_EQ(refreshRequests(), 1);
}

// Takes one client through four ways a refresh can go wrong. The caller gets the old token back
// each time, and only the backend's own refusal ends the session.
TEST_F(EmulatorClientTest, FailedOrHungRefreshGivesTheOldToken)
{
    MemorySecretStore store;
    auto client = signedInClient(store, 29);
    const QString old = client->currentSession()->accessToken;

    // The request is accepted and never answered, so only the time limit can end the wait.
    emulator.injectFault(Json{{"match", {{"method", "POST"}, {"path_re", "^/auth/v1/token"}}}, {"action", {{"type", "hang"}}}});
    auto future = start(SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut));
    // The limit has to be on the fake scheduler before time moves. Advancing earlier would pass by
    // a timer that does not exist yet.
    ASSERT_TRUE(waitFor([&] { return scheduler.pendingCount() > 0; }));
    // The limit is 25 s: still waiting at 24 s, done one second later.
    scheduler.advance(24s);
    EXPECT_FALSE(future.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    EXPECT_EQ(TestSupport::resultOf(future), old);
    EXPECT_TRUE(client->isSignedIn());
    // Without this the hanging answer would still apply to the next attempt.
    emulator.clearFaults();

    // A network failure of the refresh is swallowed too, and keeps the session. (The
    // connection drops every time: Qt resends a request once on a dropped connection.)
    emulator.injectFault(Json{{"match", {{"method", "POST"}, {"path_re", "^/auth/v1/token"}}}, {"action", {{"type", "drop_before_head"}}}});
    EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut)), old);
    EXPECT_TRUE(client->isSignedIn());
    emulator.clearFaults();

    // "Auth session missing!": an expired session without a refresh token, no request.
    Json stored = parseJson(*store.peek(SupabaseClient::kSessionSecretKey));
    // Taken from the stored session, which has the access token with its short lifetime, so a
    // refresh would be due.
    stored["refresh_token"] = "";
    MemorySecretStore noRefresh;
    runTask(noRefresh.write(SupabaseClient::kSessionSecretKey, toJsonString(stored)));
    auto restored = makeClient(noRefresh);
    runTask(restored->restoreSession());
    // Cleared after the restore, so that the log shows the token call alone.
    emulator.clearRequestLog();
    EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(*restored, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut)),
        QString::fromStdString(stored["access_token"].get<std::string>()));
    EXPECT_TRUE(emulator.requestLog().isEmpty());

    // A refresh token the backend refuses ends the session.
    emulator.revokeSessions(userId);
    QList<AuthChangeEvent> events;
    QObject::connect(client.get(), &SupabaseClient::authStateChanged,
        [&](AuthChangeEvent event, const std::optional<AuthSession> &) { events.append(event); });
    // The refusal is not thrown at the caller either. It shows in the client, which is signed out
    // afterwards and has told its listeners once.
    EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut)), old);
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_EQ(events, QList<AuthChangeEvent>{AuthChangeEvent::signedOut});
}

// Each entry point of a client that is not configured must refuse before it reaches the network.
TEST_F(EmulatorClientTest, PlaceholderUrlMakesNoRequestsAtAll)
{
    MemorySecretStore store;
    MemoryPreferenceStore prefs;
    // The address still leads to the emulator, so a request that slipped out would turn up in its
    // log and fail the last check.
    auto client = makeClient(store, emulator.baseUrl() + QStringLiteral("/YOUR_PROJECT"));
    EXPECT_FALSE(client->isConfigured());
    EXPECT_THROW(runTask(client->signInWithPassword(kEmail, kPassword)), StateError);
    EXPECT_THROW(runTask(client->select(PostgrestQuery(QStringLiteral("user_devices")))), StateError);
    EXPECT_THROW(runTask(client->upsert(QStringLiteral("user_devices"), Json::array(), QStringLiteral("id"))), StateError);
    EXPECT_THROW(runTask(client->rpc(QStringLiteral("record_bible_activity"))), StateError);
    EXPECT_THROW(runTask(client->invokeFunction(QStringLiteral("ai-generate"))), StateError);
    EXPECT_THROW(
        runTask(SupabaseEdgeHttp::postFunction(*client, QStringLiteral("ai-generate"), Json::object(), emulator.publishableKey(), 25s)),
        StateError);
    EXPECT_THROW(runTask(client->downloadObject(QStringLiteral("bibles"), QStringLiteral("kjv/index.json"))), StateError);
    DeviceRegistrationService devices({&prefs, &clock, client.get()});
    // The service answers with no id where the client's own calls throw.
    EXPECT_EQ(runTask(devices.registerDevice()), std::nullopt);
    // Without a session the token passed in as the fallback is handed back.
    EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(*client, emulator.publishableKey(), SupabaseEdgeHttp::kAssistantSignedOut)),
        emulator.publishableKey());
    EXPECT_TRUE(emulator.requestLog().isEmpty());
}

// A row is identified by user and device together. That is why one installation can be registered
// by two accounts without either replacing the other's row.
TEST_F(EmulatorClientTest, RegisterUpsertsThisDevicesRow)
{
    MemorySecretStore store;
    MemoryPreferenceStore prefs;
    auto client = signedInClient(store);
    DeviceRegistrationService devices({&prefs, &clock, client.get()});
    const auto id = runTask(devices.registerDevice());
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, devices.getDeviceId());
    Json rows = emulator.rows(QStringLiteral("user_devices"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id"], ss(*id));
    EXPECT_EQ(rows[0]["user_id"], ss(userId));
    EXPECT_EQ(rows[0]["platform"], "linux");
    EXPECT_FALSE(rows[0]["last_seen_at"].is_null());
    const auto upserts = emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_devices"));
    ASSERT_EQ(upserts.size(), 1);
    // The conflict target names both columns, with the comma encoded as %2C.
    EXPECT_TRUE(upserts[0].query.contains(QStringLiteral("on_conflict=user_id%2Cid"))) << upserts[0].query.toStdString();

    // Another account on this installation registers the device as its own: a row of its
    // own beside the first account's, which stays as it was.
    const QString other = emulator.createUser(QStringLiteral("second@example.com"), kPassword).id;
    runTask(client->signInWithPassword(QStringLiteral("second@example.com"), kPassword));
    // The device id belongs to the installation, so it stays the same under another account.
    EXPECT_EQ(runTask(devices.registerDevice()), id);
    const auto second = emulator.requests(QStringLiteral("POST"), QStringLiteral("/rest/v1/user_devices"));
    // The log was not cleared, so the first registration is entry 0 and the new one is entry 1.
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[1].bodyJson()[0]["id"], ss(*id));
    EXPECT_EQ(second[1].bodyJson()[0]["user_id"], ss(other));
    EXPECT_EQ(second[1].userId, other);
    EXPECT_EQ(second[1].status, 201);
    // A set, because the order of the rows does not matter. The loop also checks that both carry
    // the same device id.
    std::set<std::string> owners;
    for (const Json &row : emulator.rows(QStringLiteral("user_devices"))) {
        EXPECT_EQ(row["id"], ss(*id));
        owners.insert(row["user_id"].get<std::string>());
    }
    EXPECT_EQ(owners, (std::set<std::string>{ss(userId), ss(other)}));

    // Signed out: nothing is sent. A failing backend is ignored.
    runTask(client->signOut());
    // Counted after signing out, which sends a request of its own.
    const int before = emulator.requestLog().size();
    EXPECT_EQ(runTask(devices.registerDevice()), std::nullopt);
    EXPECT_EQ(emulator.requestLog().size(), before);
    runTask(client->signInWithPassword(kEmail, kPassword));
    emulator.injectFault(Json{{"match", {{"path_re", "^/rest/v1/user_devices"}}}, {"action", {{"type", "status"}, {"status", 500}}}});
    // The answer of 500 is swallowed, and the device id is returned as if the row had been
    // written.
    EXPECT_EQ(runTask(devices.registerDevice()), id);
}

// The time of the last contact is kept in the preferences for each user. Once 31 days have passed
// since then, the session is ended on this device even if the backend cannot be reached.
TEST_F(EmulatorClientTest, OfflineGraceSignsOutLocallyAfterThirtyOneDays)
{
    MemorySecretStore store;
    MemoryPreferenceStore prefs;
    auto client = signedInClient(store);
    OfflineGraceService grace({&prefs, &clock});

    // No stored time yet: the check stores now and keeps the session.
    EXPECT_FALSE(runTask(grace.enforce(*client)));
    EXPECT_EQ(prefs.getInt(QStringLiteral("last_server_auth_at_user_") + userId), clock.nowMs());

    // One hour short of 31 days. The check below must not renew the stored time, or the next hour
    // would not reach the limit.
    clock.advance(30 * 24h + 23h);
    EXPECT_FALSE(runTask(grace.enforce(*client)));
    EXPECT_TRUE(client->isSignedIn());

    clock.advance(1h);
    // Offline: the backend part fails, yet the session is gone here at once.
    emulator.injectFault(Json{{"match", {{"path_re", "^/auth/v1/logout"}}}, {"action", {{"type", "drop_before_head"}}}});
    bool sawSignOut = false;
    QObject::connect(
        client.get(), &SupabaseClient::authStateChanged, [&](AuthChangeEvent event, const std::optional<AuthSession> &session) {
            // True only if the event came without a session, so listeners never see a signed-out
            // event that still carries one.
            sawSignOut = event == AuthChangeEvent::signedOut && !session;
        });
    // The failed request is reported to the caller, but only after the local sign-out, as the
    // checks below show.
    EXPECT_THROW(runTask(grace.enforce(*client)), NetworkError);
    EXPECT_TRUE(sawSignOut);
    EXPECT_FALSE(client->isSignedIn());
    // The stored copy is gone as well, so a restart does not bring the session back.
    EXPECT_FALSE(store.peek(SupabaseClient::kSessionSecretKey).has_value());
    const auto logouts = emulator.requests(QStringLiteral("POST"), QStringLiteral("/auth/v1/logout"));
    // The number is left open, because Qt may send a request again when the connection drops.
    ASSERT_FALSE(logouts.isEmpty());
    for (const auto &logout : logouts) {
        // The local scope ends this session only and leaves the user's other devices signed in.
        EXPECT_TRUE(logout.query.contains(QStringLiteral("scope=local")));
    }
}

// Takes rows through upsert, select, update and delete, with an id made of the characters that
// separate parameters and list elements. An encoding slip would match no row or the wrong one.
TEST_F(EmulatorClientTest, TablesRoundTripHostileValuesAndRedactErrors)
{
    MemorySecretStore store;
    auto client = signedInClient(store);
    // The comma could split a list, the ampersand could start a new parameter, and the quotes and
    // brackets could end a list early.
    const QString tricky = QStringLiteral("a,b&user_id=eq.x(\"q\")");
    Json rows = Json::array({
        {{"id", ss(tricky)}, {"user_id", ss(userId)}, {"name", "Grace"}, {"color", "#fff"}, {"description", nullptr}, {"is_custom", true},
            {"passage_count", 1}, {"created_at", 1}, {"updated_at", 1}, {"device_id", "d"}},
        {{"id", "plain"}, {"user_id", ss(userId)}, {"name", "Faith"}, {"color", "#000"}, {"description", "x"}, {"is_custom", false},
            {"passage_count", 2}, {"created_at", 2}, {"updated_at", 2}, {"device_id", "d"}},
    });
    // The conflict columns are given with a space after the comma here and without one below; both
    // forms are accepted.
    runTask(client->upsert(QStringLiteral("user_topics"), rows, QStringLiteral("id, user_id")));
    // An upsert sending fewer columns changes only those.
    runTask(client->upsert(QStringLiteral("user_topics"),
        Json::array({{{"id", ss(tricky)}, {"user_id", ss(userId)}, {"name", "Grace alone"}}}), QStringLiteral("id,user_id")));
    Json found = runTask(client->select(PostgrestQuery(QStringLiteral("user_topics")).eq(QStringLiteral("id"), ss(tricky))));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["name"], "Grace alone");
    // The second upsert sent no colour, so the first one's value has to be still there.
    EXPECT_EQ(found[0]["color"], "#fff");

    found = runTask(client->select(PostgrestQuery(QStringLiteral("user_topics"))
                                       .select(QStringLiteral("id"))
                                       .in(QStringLiteral("id"), QStringList{tricky, QStringLiteral("plain")})
                                       .order(QStringLiteral("id"))));
    // Both ids are found, so the comma in the first did not break up the list.
    EXPECT_EQ(found.size(), 2u);

    runTask(client->update(
        PostgrestQuery(QStringLiteral("user_topics")).eq(QStringLiteral("id"), "plain"), Json{{"deleted_at", "2026-01-01T00:00:00Z"}}));
    // The row just marked as deleted drops out, which leaves the one with the difficult id.
    found = runTask(client->select(PostgrestQuery(QStringLiteral("user_topics")).isNull(QStringLiteral("deleted_at"))));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["id"], ss(tricky));
    runTask(client->deleteRows(PostgrestQuery(QStringLiteral("user_topics")).eq(QStringLiteral("id"), ss(tricky))));
    // Only that one row is removed. The marked row stays in the table, as the mark is just a
    // column value.
    EXPECT_EQ(emulator.rows(QStringLiteral("user_topics")).size(), 1u);
    // Neither a delete nor an update touches every row of a table; neither is sent.
    emulator.clearRequestLog();
    // No filter would mean the whole table, so the client refuses.
    EXPECT_THROW(runTask(client->deleteRows(PostgrestQuery(QStringLiteral("user_topics")))), ArgumentError);
    // Columns and a limit are no filter, so this update is refused in the same way.
    EXPECT_THROW(runTask(client->update(
                     PostgrestQuery(QStringLiteral("user_topics")).select(QStringLiteral("id")).limit(1), Json{{"name", "Everyone"}})),
        ArgumentError);
    EXPECT_TRUE(emulator.requestLog().isEmpty());
    // The remaining row has kept its name, so the refused update changed nothing.
    EXPECT_EQ(emulator.rows(QStringLiteral("user_topics"))[0]["name"], "Faith");

    try {
        runTask(client->select(PostgrestQuery(QStringLiteral("no_such_table"))));
        // Reached only if the select did not throw, in which case the checks in the handler would
        // be skipped unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const BackendHttpError &error) {
        EXPECT_GE(error.status(), 400);
        // The text of an error may end up in a log, so neither the access token nor the key may be
        // part of it.
        EXPECT_FALSE(error.message().contains(client->currentSession()->accessToken));
        EXPECT_FALSE(error.message().contains(emulator.publishableKey()));
    }
}

// Follows one client through a mailed code, a change of profile and a provider sign-in. Each part
// starts from the state the one before has left, so their order matters.
TEST_F(EmulatorClientTest, SignUpCodesAndProviderSignIn)
{
    MemorySecretStore store;
    auto client = makeClient(store);
    // Sign-up waits for the mailed code.
    const AuthResponse signUp = runTask(client->signUp(QStringLiteral("new@example.com"), kPassword));
    // The account exists but nobody is signed in yet: the answer has a user and no session.
    EXPECT_FALSE(signUp.session.has_value());
    ASSERT_TRUE(signUp.user.has_value());
    EXPECT_FALSE(client->isSignedIn());
    try {
        runTask(client->signInWithPassword(QStringLiteral("new@example.com"), kPassword));
        ADD_FAILURE() << "unconfirmed sign-in succeeded";
    } catch (const AuthError &error) {
        // Callers tell this case from a wrong password by the code.
        EXPECT_EQ(error.code(), QStringLiteral("email_not_confirmed"));
    }
    // The emulator remembers the code it would have mailed.
    const QString code = emulator.lastCode(QStringLiteral("new@example.com"));
    ASSERT_FALSE(code.isEmpty());
    const AuthResponse verified = runTask(client->verifyOtp(QStringLiteral("new@example.com"), code, OtpType::signup));
    ASSERT_TRUE(verified.session.has_value());
    // Confirming the code signs the client in as the same user the sign-up had returned.
    EXPECT_EQ(client->currentUserId(), signUp.user->id);

    const AuthUser updated = runTask(client->updateUser(Json{{"data", {{"display_name", "Ruth"}}}}));
    EXPECT_EQ(updated.userMetadata["display_name"], "Ruth");
    // The client's own copy of the user is brought up to date too, without another request by the
    // caller.
    EXPECT_EQ(client->currentUser()->userMetadata["display_name"], "Ruth");

    // Provider sign-in: the browser's trip is played by a plain GET of the authorise URL,
    // whose redirect carries the code back.
    runTask(client->signOut());
    // Decides which account the provider reports for the next sign-in.
    emulator.setNextOAuth(Json{{"email", "provider@example.com"}});
    const QUrl authorize = client->oauthSignInUrl(QStringLiteral("google"), QStringLiteral("http://127.0.0.1:8484"));
    // The client sends a challenge here and needs the matching verifier to exchange the code, so
    // both steps have to go through the same client.
    EXPECT_TRUE(authorize.toString().contains(QStringLiteral("code_challenge_method=s256")));
    QNetworkAccessManager browser;
    // The redirect must not be followed, as its target is the application's own return address.
    // The test only wants the Location header.
    browser.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = browser.get(QNetworkRequest(authorize));
    ASSERT_TRUE(waitFor([&] { return reply->isFinished(); }));
    const QUrl back = QUrl::fromEncoded(reply->rawHeader("Location"));
    reply->deleteLater();
    ASSERT_TRUE(back.query().contains(QStringLiteral("code=")));
    const AuthSession session = runTask(client->exchangeCodeForSession(back));
    EXPECT_EQ(session.user.email, QStringLiteral("provider@example.com"));
    EXPECT_TRUE(client->isSignedIn());

    // A return carrying an error raises the provider's description.
    try {
        // The description arrives percent-encoded and is decoded for the message: User%20cancelled
        // becomes User cancelled.
        runTask(client->exchangeCodeForSession(
            QUrl(QStringLiteral("http://127.0.0.1:8484/?error=access_denied&error_description=User%20cancelled"))));
        ADD_FAILURE() << "no error";
    } catch (const AuthError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("User cancelled"));
    }
}

// Checks that functions, procedures and storage downloads all work through the one signed-in
// client, and that names and parameters arrive unchanged.
TEST_F(EmulatorClientTest, FunctionsProceduresAndStorageCarryTheSession)
{
    MemorySecretStore store;
    auto client = signedInClient(store);
    // The reply is an event stream of two parts, so the text is only complete when both have been
    // read and joined.
    emulator.scriptFunction(QStringLiteral("ai-generate"),
        Json{{"reply", {{"mode", "sse"}, {"events", Json::array({{{"delta", "In"}}, {{"delta", " the beginning"}}})}}}});
    const QString token = runTask(SupabaseEdgeHttp::freshAccessToken(*client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut));
    auto stream = runTask(
        SupabaseEdgeHttp::postFunction(*client, QStringLiteral("ai-generate"), Json{{"kind", "assistant"}, {"stream", true}}, token, 25s));
    EXPECT_EQ(stream->status(), 200);
    ASSERT_TRUE(stream->isEventStream());
    QString text;
    // An empty result marks the end of the stream and ends the loop.
    while (auto event = runTask(stream->nextEvent())) {
        text += qs(parseJson(event->data)["delta"].get<std::string>());
    }
    EXPECT_EQ(text, QStringLiteral("In the beginning"));
    const auto calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    ASSERT_EQ(calls.size(), 1);
    // The call was made with the user's token and not just the publishable key.
    EXPECT_EQ(calls[0].authKind, QStringLiteral("user"));
    EXPECT_EQ(calls[0].bodyJson()["stream"], true);

    emulator.scriptFunction(QStringLiteral("bible-text"), Json{{"reply", {{"mode", "json"}, {"body", {{"verses", 31}}}}}});
    EXPECT_EQ(runTask(client->invokeFunction(QStringLiteral("bible-text"), Json{{"book", "genesis"}})), (Json{{"verses", 31}}));

    const Json params = {{"p_device_id", "d-1"}, {"p_day", "2026-01-01"}, {"p_platform", "linux"}, {"p_opens", 2}};
    runTask(client->rpc(QStringLiteral("record_bible_activity"), params));
    const Json rpcCalls = emulator.rpcCalls(QStringLiteral("record_bible_activity"));
    ASSERT_EQ(rpcCalls.size(), 1u);
    // The parameters arrive as they were given, with nothing added or renamed.
    EXPECT_EQ(rpcCalls[0]["params"], params);

    // The space in the path has to become %20, while the slashes stay as separators.
    emulator.putObject(QStringLiteral("bibles"), QStringLiteral("packs/web 2024/index.json"), "{\"books\":[]}", "application/json");
    const QUrl url = client->publicObjectUrl(QStringLiteral("bibles"), QStringLiteral("packs/web 2024/index.json"));
    EXPECT_TRUE(url.toString(QUrl::FullyEncoded).endsWith(QStringLiteral("/storage/v1/object/public/bibles/packs/web%202024/index.json")));
    DownloadHttpClient http(&scheduler);
    // Set for the whole class, so it has to be taken back below: the client is a local variable,
    // and the pointer would otherwise outlive it.
    BinaryDownloadClient::setClientForTesting(&http);
    EXPECT_EQ(runTask(BinaryDownloadClient::readBytes(url)), "{\"books\":[]}");
    BinaryDownloadClient::setClientForTesting(nullptr);
    // The same object through the client's own download, which takes bucket and path instead of a
    // URL.
    EXPECT_EQ(runTask(client->downloadObject(QStringLiteral("bibles"), QStringLiteral("packs/web 2024/index.json"))), "{\"books\":[]}");
    // Thrown by the call itself, before there is any task to run.
    EXPECT_THROW(client->publicObjectUrl(QStringLiteral("bibles"), QStringLiteral("../secrets")), ArgumentError);
}

// The message is what a user can be shown and is never empty in these cases. The body message
// holds only what the function itself said, so an empty one tells the caller that the text came
// from the client.
TEST_F(EmulatorClientTest, FunctionErrorsTellTheirOwnTextFromTheClientsAndWaitAsLongAsAsked)
{
    MemorySecretStore store;
    auto client = signedInClient(store);
    struct Row
    {
        const char *name;
        Json reply;
        QString message;
        QString bodyMessage;
        QString reasonPhrase;
    };
    // The last row shows the difference: with no body the message falls back to HTTP 500, while
    // the body message stays empty.
    const Row rows[] = {
        {"an error field", Json{{"status", 500}, {"body", {{"error", "quota"}}}}, QStringLiteral("quota"), QStringLiteral("quota"),
            QStringLiteral("Internal Server Error")},
        {"plain text", Json{{"mode", "raw"}, {"status", 502}, {"body_text", "upstream gone"}}, QStringLiteral("upstream gone"),
            QStringLiteral("upstream gone"), QStringLiteral("Bad Gateway")},
        {"no body", Json{{"mode", "raw"}, {"status", 500}, {"body_text", ""}}, QStringLiteral("HTTP 500"), QString(),
            QStringLiteral("Internal Server Error")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Scripts the function anew in each round, which replaces the reply of the round before.
        emulator.scriptFunction(QStringLiteral("bible-text"), Json{{"reply", row.reply}});
        try {
            runTask(client->invokeFunction(QStringLiteral("bible-text")));
            ADD_FAILURE() << "no error";
        } catch (const BackendHttpError &error) {
            EXPECT_EQ(error.message(), row.message);
            EXPECT_EQ(error.bodyMessage(), row.bodyMessage);
            EXPECT_EQ(error.reasonPhrase(), row.reasonPhrase);
        }
    }

    // A function given longer than the usual limit is still waited for past it.
    emulator.injectFault(
        Json{{"match", {{"path_re", "/functions/v1/bible-text"}}}, {"times", 1}, {"action", {{"type", "delay_head_ms"}, {"ms", 60000}}}});
    // The rounds above have already called functions, so the new request is recognised by the
    // count going up by one.
    const int before = emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/"));
    const auto waiting = TestSupport::start(client->invokeFunction(QStringLiteral("bible-text"), Json::object(), 45s));
    // Time may only move once the request has arrived, so that the limit is already running.
    ASSERT_TRUE(waitFor([&] { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/")) == before + 1; }));
    // One second past the usual limit. A call that ignored the 45 s it was given would have ended
    // by now.
    scheduler.advance(SupabaseClient::kRequestTimeout + 1s);
    EXPECT_FALSE(waiting.isReady());
    // Together with the step before this makes 46 s, one more than allowed, whatever the usual
    // limit is. The delayed answer would need 60 s.
    scheduler.advance(45s - SupabaseClient::kRequestTimeout);
    ASSERT_TRUE(TestSupport::waitUntilReady(waiting, 5s));
    try {
        TestSupport::resultOf(waiting);
        ADD_FAILURE() << "no time-out";
    } catch (const TimeoutError &error) {
        // The message names the function and the limit that was asked for, not the usual one.
        EXPECT_EQ(error.message(), QStringLiteral("bible-text did not answer within 45 s"));
    }
}
