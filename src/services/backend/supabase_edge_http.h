#pragma once

#include "services/backend/function_response.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class SupabaseClient;

// Raw calls to backend functions (the AI, assistant and journal features): the bearer
// token, refreshed first when the session is about to expire, and one process-wide HTTP
// client for the requests.
class SupabaseEdgeHttp
{
public:
    static constexpr std::chrono::seconds kRefreshLimit{25};

    static inline const QString kAnalyzeSignedOut = QStringLiteral("Sign in to analyze references.");
    static inline const QString kAssistantSignedOut = QStringLiteral("Sign in to use the AI assistant.");
    static inline const QString kJournalSignedOut = QStringLiteral("Sign in to use Journal AI features.");

    // The HTTP client for raw function calls, created on first use and never closed; a
    // test or embedding may install its own.
    static QNetworkAccessManager &client();
    static void setClientForTesting(QNetworkAccessManager *client);

    // The token to send: the session's access token, refreshed first (at most 25 s) when
    // it expires within 30 s. A failed or hung refresh gives the old token. Signed out,
    // the fallback when given; otherwise a SignedOutError carrying `signedOutMessage`.
    static Task<QString> freshAccessToken(std::optional<QString> fallbackToken, QString signedOutMessage);
    static Task<QString> freshAccessToken(SupabaseClient &backend, std::optional<QString> fallbackToken, QString signedOutMessage);

    // Base URL + "/functions/v1/" + name.
    static QUrl functionUrl(const SupabaseClient &backend, const QString &name);

    // POSTs `body` (add "stream": true for a streamed reply) with Content-Type, apikey and
    // the bearer `token`, and answers the response once its head is in, within
    // `sendLimit` (TimeoutError past it). Statuses above 399 are the caller's to map;
    // `isEventStream()` tells a stream of server-sent events from one JSON object.
    static Task<std::shared_ptr<FunctionResponse>> postFunction(
        SupabaseClient &backend, QString name, Json body, QString token, std::chrono::milliseconds sendLimit);
};
