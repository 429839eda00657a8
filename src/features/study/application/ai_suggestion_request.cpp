/*
 * Posts one suggestion request to the AI generation function and decodes the answer. The steps run
 * in order, each awaited before the next: choose a client, get a token, post the body, then read
 * the reply according to its status. An error status ends in a StateError whose text is meant for
 * the user.
 */
#include "features/study/application/ai_suggestion_request.h"

#include "services/ai/ai_generation_client.h"
#include "services/backend/backend_config.h"
#include "services/backend/function_response.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/backend/supabase_service.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

SupabaseClient *aiSuggestionClient(SupabaseClient *given)
{
    if (given) {
        return given;
    }
    SupabaseService &backend = SupabaseService::instance();
    // The service's client is asked for only once it is initialized; until then null makes the
    // caller report the backend as not configured.
    return backend.isInitialized() ? &backend.client() : nullptr;
}

// The body of an error reply as JSON; null when it is not.
Task<Json> aiSuggestionErrorBody(std::shared_ptr<FunctionResponse> response)
{
    // A body that can't be read or parsed becomes null instead of throwing, so the caller still
    // reports the error status with its own sentence.
    try {
        auto reading = response->readAll();
        const QByteArray bytes = co_await reading;
        co_return bytes.trimmed().isEmpty() ? Json() : parseJson(bytes);
    } catch (const std::exception &) {
        co_return Json();
    }
}

} // namespace

Task<Json> requestAiSuggestion(SupabaseClient *client, Json body, AiSuggestionSentences sentences)
{
    SupabaseClient *backend = aiSuggestionClient(client);
    if (!backend || !backend->isConfigured()) {
        // Not the user's doing, and nothing the sentence for it would help with: the
        // callers' general sentence shows.
        throw VellumarError(BackendConfig::kNotConfiguredMessage);
    }
    auto tokenTask = SupabaseEdgeHttp::freshAccessToken(*backend, backend->config().publishableKey, sentences.signedOut);
    const QString token = co_await tokenTask;
    auto posting = SupabaseEdgeHttp::postFunction(*backend, AiGenerationClient::kFunction, std::move(body), token, SupabaseClient::kRequestTimeout);
    std::shared_ptr<FunctionResponse> response = co_await posting;
    const int status = response->status();
    if (status < 200 || status > 299) {
        auto reading = aiSuggestionErrorBody(response);
        const Json error = co_await reading;
        debugPrint(QStringLiteral("[AiSuggestion] %1 answered %2").arg(AiGenerationClient::kFunction, QString::number(status)));
        // Comes before the body's text, so the signed-out sentence wins over the server's. A 401
        // while signed in goes on to the checks below.
        if (status == 401 && !backend->isSignedIn()) {
            throw StateError(sentences.signedOut);
        }
        // The value is read only after the body proves to be an object with that key; a null body
        // falls through to the general sentence.
        if (error.is_object() && error.contains("error") && error["error"].is_string()) {
            throw StateError(jsonText(error["error"]));
        }
        throw StateError(sentences.failed);
    }
    try {
        auto reading = response->readJson();
        // Awaited inside the try so that a FormatError is caught here; other errors while reading
        // go on to the caller.
        co_return co_await reading;
    } catch (const FormatError &) {
        co_return Json();
    }
}
