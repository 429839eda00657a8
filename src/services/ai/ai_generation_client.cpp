/*
 * Asks a backend function for an analysis and returns its output as a JSON object, or throws an
 * error that callers can tell apart. `fetchAnalysisOutput` gets a token and builds the body,
 * `requestOutput` posts it and picks a path by status and content type, and `readAnalysisStream`
 * assembles a streamed answer while it feeds the caller's callbacks. Failed statuses go through
 * `mapError`.
 */
#include "services/ai/ai_generation_client.h"

#include "services/ai/partial_json.h"
#include "services/backend/function_response.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/backend/supabase_service.h"
#include "services/network/network_errors.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <memory>

namespace {

// Cancels the stream on every way out of the reading, a callback's exception included.
struct AnalysisStreamCancel
{
    FunctionResponse &response;
    // Runs after a normal end as well, and when the coroutine is destroyed while suspended. The
    // reference holds because the coroutine's own `response` parameter outlives this local.
    ~AnalysisStreamCancel() { response.abort(); }
};

// The result of an event stream: "status" events to the caller, "delta" texts gathered
// (and previewed after each), the last "done" output, or the gathered text whole.
Task<Json> readAnalysisStream(std::shared_ptr<FunctionResponse> response, QString kind, AnalysisRequestOptions options)
{
    const AnalysisStreamCancel cancel{*response};
    QString gathered;
    std::optional<Json> done;
    while (true) {
        auto next = response->nextLineBytes();
        const std::optional<QByteArray> line = co_await next;
        if (!line) {
            break;
        }
        const QString trimmed = decodeUtf8Strictly(*line, QStringLiteral("The analysis stream")).trimmed();
        if (!trimmed.startsWith(QLatin1String("data:"))) {
            continue;
        }
        // 5 is the length of "data:". Each such line is parsed as an event of its own, and one
        // that is not a JSON object is skipped without ending the stream.
        const QString payload = trimmed.mid(5).trimmed();
        if (payload.isEmpty()) {
            continue;
        }
        Json event;
        try {
            event = parseJson(payload);
        } catch (const FormatError &) {
            continue;
        }
        if (!event.is_object()) {
            continue;
        }
        const Json &type = JsonRead::memberOrNull(event, "type");
        if (type == Json("status")) {
            if (options.onStatus) {
                options.onStatus(event);
            }
        } else if (type == Json("delta")) {
            const Json &text = JsonRead::memberOrNull(event, "text");
            if (!text.is_string() || text.get_ref<const std::string &>().empty()) {
                continue;
            }
            // The deltas are pieces of one JSON text: `{"a":1,` and `"b":2}` parse only once
            // joined. Each preview therefore starts again from all the text so far.
            gathered += qs(text.get<std::string>());
            if (options.onPartial) {
                if (const std::optional<Json> partial = parsePartialJsonMap(gathered)) {
                    options.onPartial(filterPartialAnalysis(*partial));
                }
            }
        } else if (type == Json("done")) {
            const Json &output = JsonRead::memberOrNull(event, "output");
            if (output.is_object()) {
                // Reading goes on after this, so a later "done" replaces the output, and an
                // "error" event still makes the whole call fail.
                done = output;
            }
        } else if (type == Json("error")) {
            debugPrint(QStringLiteral("[AiGeneration] %1: the stream reported an error").arg(kind));
            const Json &error = JsonRead::memberOrNull(event, "error");
            throw StateError(error.is_string() ? qs(error.get<std::string>()) : options.fallbackError);
        }
    }
    if (done) {
        co_return *done;
    }
    Json whole;
    try {
        whole = parseJson(gathered);
    } catch (const FormatError &) {
        // Text cut short, or no text at all, ends as null here and is turned into the fallback
        // error below.
        whole = Json();
    }
    if (!whole.is_object()) {
        throw StateError(options.fallbackError);
    }
    co_return whole;
}

} // namespace

AnalysisBundleUncovered::AnalysisBundleUncovered()
    : VellumarError(QStringLiteral("The analysis is not covered by the installed bundle."))
{ }

AnalysisInProgress::AnalysisInProgress()
    : VellumarError(QStringLiteral("The analysis is already being generated."))
{ }

// The base class is built before `m_missing`, so the list is still whole when the message joins it
// and is moved only afterwards.
AnalysisMissingSummaries::AnalysisMissingSummaries(QStringList missing)
    : VellumarError(QStringLiteral("The analysis needs summaries that do not exist yet: %1").arg(missing.join(QStringLiteral(", "))))
    , m_missing(std::move(missing))
{ }

AiGenerationClient &AiGenerationClient::instance()
{
    static AiGenerationClient client;
    return client;
}

AiGenerationClient::AiGenerationClient() = default;

AiGenerationClient::AiGenerationClient(SupabaseClient *backend)
    : m_backend(backend)
{ }

SupabaseClient &AiGenerationClient::backend() const
{
    // Looked up on each call, so a client made without a backend uses the service's client of that
    // moment.
    return m_backend ? *m_backend : SupabaseService::instance().client();
}

Task<Json> AiGenerationClient::fetchAnalysisOutput(
    QString kind, QString passageRef, QString passageText, AnalysisRequestOptions options)
{
    auto fetchToken = SupabaseEdgeHttp::freshAccessToken(backend(), std::nullopt, options.signedOutMessage);
    const QString token = co_await fetchToken;
    Json body = {{"kind", ss(kind)}, {"passage_ref", ss(passageRef)}, {"passage_text", ss(passageText)}};
    if (options.translation) {
        body["translation"] = ss(*options.translation);
    }
    body["stream"] = true;
    if (options.extraFields.is_object()) {
        for (const auto &[key, value] : options.extraFields.items()) {
            // Copied in last, so an extra field wins over a standard one of the same name,
            // "stream" included.
            body[key] = value;
        }
    }
    try {
        // The await has to stay inside the `try`, since the coroutine's exceptions surface there.
        // A timeout while posting or reading is thus reworded, one while fetching the token is
        // not. `kind` is copied, not moved, because the handler logs it.
        auto request = requestOutput(kind, std::move(body), token, std::move(options));
        co_return co_await request;
    } catch (const TimeoutError &) {
        debugPrint(QStringLiteral("[AiGeneration] %1: no answer in time").arg(kind));
        throw StateError(kTooSlowMessage);
    }
}

Task<Json> AiGenerationClient::requestOutput(QString kind, Json body, QString token, AnalysisRequestOptions options)
{
    auto post = SupabaseEdgeHttp::postFunction(backend(), kFunction, std::move(body), std::move(token), kHeadLimit);
    const std::shared_ptr<FunctionResponse> response = co_await post;
    // Set before the body is read, so it covers the error body, the plain reply and the stream
    // alike.
    response->setIdleLimit(kIdleLimit);
    const int status = response->status();
    if (status >= 400) {
        auto reading = response->readAll();
        const QByteArray errorBody = co_await reading;
        // Only the status reaches the log: the body may echo what was asked.
        debugPrint(QStringLiteral("[AiGeneration] %1 failed with status %2").arg(kind).arg(status));
        std::rethrow_exception(mapError(status, errorBody, options.fallbackError));
    }
    // The reply's own type decides, not the "stream" field sent. A plain JSON reply calls neither
    // `onStatus` nor `onPartial`.
    if (!response->isEventStream()) {
        auto reading = response->readJson();
        const Json reply = co_await reading;
        const Json &output = JsonRead::memberOrNull(reply, "output");
        if (!output.is_object()) {
            throw StateError(options.fallbackError);
        }
        co_return output;
    }
    auto streaming = readAnalysisStream(response, std::move(kind), std::move(options));
    co_return co_await streaming;
}

std::exception_ptr AiGenerationClient::mapError(int status, const QByteArray &body, const QString &fallback)
{
    Json fields = Json::object();
    try {
        Json decoded = parseJson(body);
        if (decoded.is_object()) {
            fields = std::move(decoded);
        }
    } catch (const FormatError &) {
        // No fields: the fallback below.
    }
    if (status == 409) {
        // The checks run in this order, and only a JSON `true` counts, not 1 or "true". A 409 with
        // {"missing":["a","b"]} names both summaries; one with none of the three fields is treated
        // like any other status.
        if (JsonRead::memberOrNull(fields, "bundle_uncovered") == Json(true)) {
            return std::make_exception_ptr(AnalysisBundleUncovered());
        }
        if (JsonRead::memberOrNull(fields, "in_progress") == Json(true)) {
            return std::make_exception_ptr(AnalysisInProgress());
        }
        const Json &missing = JsonRead::memberOrNull(fields, "missing");
        if (missing.is_array()) {
            QStringList names;
            for (const Json &name : missing) {
                names.append(jsonText(name));
            }
            return std::make_exception_ptr(AnalysisMissingSummaries(names));
        }
    }
    const Json &error = JsonRead::memberOrNull(fields, "error");
    // {"error":"busy"} gives "busy"; a body that is not a JSON object, or whose "error" is not a
    // string, gives the fallback.
    return std::make_exception_ptr(StateError(error.is_string() ? qs(error.get<std::string>()) : fallback));
}
