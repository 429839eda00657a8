/*
 * Sends raw POST requests to backend functions through one HTTP client and works out the bearer
 * token for them. A caller first awaits freshAccessToken, which reads the session and refreshes it
 * when it is close to expiry, then hands the result to postFunction, which sends that token as
 * given and returns once the response head has arrived. The two steps share no token state, so
 * postFunction does not renew a token that was fetched long before.
 */
#include "services/backend/supabase_edge_http.h"

#include "services/backend/backend_errors.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_service.h"
#include "services/network/app_network_access.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QNetworkReply>

namespace {

// Null means the shared client is in use. The pointer is not owned: whoever installs a client
// keeps it alive until it is replaced or reset to null.
QNetworkAccessManager *g_testClient = nullptr;

} // namespace

QNetworkAccessManager &SupabaseEdgeHttp::client()
{
    if (g_testClient) {
        return *g_testClient;
    }
    return AppNetworkAccessManager::shared();
}

void SupabaseEdgeHttp::setClientForTesting(QNetworkAccessManager *client)
{
    g_testClient = client;
}

Task<QString> SupabaseEdgeHttp::freshAccessToken(std::optional<QString> fallbackToken, QString signedOutMessage)
{
    auto task = freshAccessToken(SupabaseService::instance().client(), std::move(fallbackToken), std::move(signedOutMessage));
    co_return co_await task;
}

Task<QString> SupabaseEdgeHttp::freshAccessToken(
    SupabaseClient &backend, std::optional<QString> fallbackToken, QString signedOutMessage)
{
    const std::optional<AuthSession> session = backend.currentSession();
    if (!session) {
        // A fallback that is present but empty is still returned; only nullopt leads to the error.
        if (fallbackToken) {
            co_return *fallbackToken;
        }
        throw SignedOutError(signedOutMessage);
    }
    // The clock counts milliseconds and the expiry check takes seconds; the division drops the
    // fraction, so 1999 ms is second 1.
    const qint64 nowSeconds = backend.clock().nowMs() / 1000;
    if (!session->isExpired(nowSeconds, SupabaseClient::kExpiryMarginSeconds)) {
        co_return session->accessToken;
    }
    // Declared outside the try so that a caught VellumarError leaves it empty, which the check
    // below reads as "use the old token". Exceptions of other types pass through to the caller.
    std::optional<AuthSession> refreshed;
    try {
        auto refresh = withTimeout(backend.scheduler(), kRefreshLimit, backend.refreshSession());
        refreshed = co_await refresh;
    } catch (const VellumarError &) {
        // Authentication and network failures, "Auth session missing!": the old token goes
        // out and the function's rejection reaches the caller as a status.
    }
    if (!refreshed) {
        co_return session->accessToken;
    }
    // The session is read again because it may have been replaced during the wait; the stored
    // token then wins over the one this refresh returned. If no session is left, the refreshed
    // token is used.
    const auto current = backend.currentSession();
    co_return current ? current->accessToken : refreshed->accessToken;
}

QUrl SupabaseEdgeHttp::functionUrl(const SupabaseClient &backend, const QString &name)
{
    return backend.functionUrl(name);
}

Task<std::shared_ptr<FunctionResponse>> SupabaseEdgeHttp::postFunction(
    SupabaseClient &backend, QString name, Json body, QString token, std::chrono::milliseconds sendLimit)
{
    // Checked before the URL and headers are built, since both are taken from the configuration.
    if (!backend.isConfigured()) {
        throw StateError(BackendConfig::kNotConfiguredMessage);
    }
    QNetworkRequest request(functionUrl(backend, name));
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    request.setRawHeader("apikey", backend.config().publishableKey.toUtf8());
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QStringList secrets = backend.secretsToRedact();
    // The token passed in need not be the session's own, so it is added to the redaction list by
    // hand.
    secrets << token;
    auto response = std::make_shared<FunctionResponse>(client().post(request, toJsonBytes(body)), backend.scheduler(), secrets);
    auto head = response->waitForHead(sendLimit);
    // An exception here, such as the one for the time limit, ends the call without handing out a
    // response. The status itself is not looked at.
    co_await head;
    co_return response;
}
