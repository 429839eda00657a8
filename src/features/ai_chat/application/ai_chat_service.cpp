/*
 * Posts the conversation and the current screen's context to a backend function and delivers the
 * answer as live events or as one finished result. Both ways build their body in
 * buildChatRequestBody and fetch a fresh access token before posting. The streamed way runs a
 * detached producer that pushes events into a sink and keeps the whole text, from which the
 * closing event is made. Its failures reach the listener through the sink, while those of the
 * single request leave through the awaited task.
 */
#include "features/ai_chat/application/ai_chat_service.h"

#include "features/ai_chat/domain/assistant_directives.h"
#include "services/backend/backend_config.h"
#include "services/backend/function_response.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"
#include "services/backend/supabase_service.h"
#include "services/network/network_errors.h"
#include "utils/async.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <memory>

namespace {

// The reply text of a JSON answer's "output": a string, or an object's "reply", else its
// "text", else its "raw" (each only when present and not null), which must be a string.
QString aiChatReplyText(const Json &output)
{
    if (output.is_string()) {
        return qs(output.get_ref<const std::string &>());
    }
    if (output.is_object()) {
        for (const char *key : {"reply", "text", "raw"}) {
            const Json &value = JsonRead::memberOrNull(output, key);
            if (value.is_null()) {
                continue;
            }
            if (value.is_string()) {
                return qs(value.get_ref<const std::string &>());
            }
            // A key that is present with the wrong type ends the search. An object with a number
            // under "reply" and a string under "text" therefore fails instead of falling back to
            // the text.
            break;
        }
    }
    throw StateError(AiChatService::kEmptyReply);
}

// The error of a streamed "error" event: its "error" string, or the unavailable sentence
// without one (a member of another type fails as it is).
StateError aiChatStreamError(const Json &event)
{
    const std::optional<QString> message = JsonRead::optionalString(event, "error");
    return StateError(message.value_or(AiChatService::kUnavailableMessage));
}

// A client given by the caller wins over the shared service, which must have been initialised. The
// result is a reference, so ownership stays where it was.
SupabaseClient &aiChatBackend(SupabaseClient *given)
{
    if (given) {
        return *given;
    }
    SupabaseService &service = SupabaseService::instance();
    if (!service.isInitialized()) {
        throw StateError(BackendConfig::kNotConfiguredMessage);
    }
    return service.client();
}

// Reads the event stream to its end: deltas and tool steps to the sink, then the
// finished reply. False when the listener went away first.
Task<bool> readAiChatEvents(std::shared_ptr<FunctionResponse> response, StreamSink<AiChatStreamEvent> sink, QString *reply)
{
    // The reply pointer leads to a local of the calling coroutine. It stays valid because the
    // caller awaits this one to its end.
    while (true) {
        auto next = response->nextLineBytes();
        const std::optional<QByteArray> bytes = co_await next;
        // Cancellation is tested before the end of input, so a listener that left gets false even
        // when the last line has just been read.
        if (sink.isCancelled()) {
            co_return false;
        }
        if (!bytes) {
            co_return true;
        }
        const std::optional<Json> found = sseDataObject(decodeUtf8Strictly(*bytes, QStringLiteral("The assistant's reply")));
        // Lines that carry no data object are passed over without ending the stream.
        if (!found) {
            continue;
        }
        const Json &event = *found;
        const Json &type = JsonRead::memberOrNull(event, "type");
        // Comparing JSON values needs no type test: a missing or non-string type equals none of
        // these names, and the event is ignored.
        if (type == Json("delta")) {
            const Json &text = JsonRead::memberOrNull(event, "text");
            if (!text.is_string() || text.get_ref<const std::string &>().empty()) {
                continue;
            }
            const QString fragment = qs(text.get_ref<const std::string &>());
            *reply += fragment;
            sink.add(AiChatDelta{fragment});
        } else if (type == Json("tool")) {
            const Json &label = JsonRead::memberOrNull(event, "label");
            if (!label.is_string() || label.get_ref<const std::string &>().empty()) {
                continue;
            }
            // These two reads are made for their type check alone; the values are dropped. A
            // member of the wrong type fails the turn instead of passing unnoticed.
            JsonRead::optionalString(event, "name");
            JsonRead::optionalBool(event, "ok");
            const QString phase = JsonRead::optionalString(event, "phase").value_or(QStringLiteral("start"));
            sink.add(AiChatToolStatus{qs(label.get_ref<const std::string &>()), phase});
        } else if (type == Json("error")) {
            // Throwing skips the closing event. Deltas already delivered stay with the listener,
            // followed by the failure.
            throw aiChatStreamError(event);
        }
        // "done" ends nothing: a later delta still joins the reply.
    }
}

Task<> readAiChatTurn(std::shared_ptr<FunctionResponse> response, StreamSink<AiChatStreamEvent> sink)
{
    // Set before any reading, so it governs the error body, the event stream and the plain answer
    // alike.
    response->setIdleLimit(AiChatService::kIdleLimit);
    const int status = response->status();
    if (status >= 400) {
        auto reading = response->readAll();
        const QByteArray body = co_await reading;
        debugPrint(QStringLiteral("[AiChat] %1 answered %2").arg(AiChatService::kFunction).arg(status));
        // The body is wrapped as a JSON string without being parsed, because an error page need
        // not be JSON; mapAiChatStatus does the parsing.
        throw mapAiChatStatus(status, Json(body.toStdString()));
    }
    if (response->isEventStream()) {
        QString reply;
        auto reading = readAiChatEvents(response, sink, &reply);
        // False means the listener left, and no closing event is sent then. Otherwise the reply is
        // finalised as a whole, since its pieces may break anywhere.
        if (co_await reading) {
            sink.add(AiChatStreamDone{AiChatService::finalizeRaw(reply)});
        }
        co_return;
    }
    // A server may answer a streaming request with plain JSON. The text is then sent as one delta
    // before the closing event, so the listener handles both kinds of answer in the same way.
    auto reading = response->readJson();
    const Json answer = co_await reading;
    if (!answer.is_object()) {
        throw StateError(AiChatService::kUnexpectedStreamReply);
    }
    const QString text = aiChatReplyText(JsonRead::memberOrNull(answer, "output"));
    if (!text.isEmpty()) {
        sink.add(AiChatDelta{text});
    }
    sink.add(AiChatStreamDone{AiChatService::finalizeRaw(text)});
}

// The streamed turn's producer, started by the listener's first next().
Task<> produceAiChatStream(StreamSink<AiChatStreamEvent> sink, SupabaseClient *given, Json body)
{
    // Nothing awaits this coroutine, so every exception has to be caught and handed to the sink.
    // The backend lookup sits inside for that reason.
    try {
        SupabaseClient &backend = aiChatBackend(given);
        auto fetchToken
            = SupabaseEdgeHttp::freshAccessToken(backend, backend.config().publishableKey, SupabaseEdgeHttp::kAssistantSignedOut);
        const QString token = co_await fetchToken;
        // A listener that left during the token fetch causes no request at all.
        if (sink.isCancelled()) {
            co_return;
        }
        // Only timeouts of the post and of the reading become the "too slow" error. One from the
        // token fetch happens outside this block and reaches the listener unchanged.
        try {
            auto post
                = SupabaseEdgeHttp::postFunction(backend, AiChatService::kFunction, std::move(body), token, AiChatService::kHeadLimit);
            const std::shared_ptr<FunctionResponse> response = co_await post;
            // The cancel handler holds the response weakly, so the handler does not keep it alive
            // once the turn has ended.
            const std::weak_ptr<FunctionResponse> weak = response;
            sink.onCancel([weak] {
                if (const auto open = weak.lock()) {
                    open->abort();
                }
            });
            // The handler is registered only after the post returned, so a cancellation during
            // that wait is tested for here.
            if (sink.isCancelled()) {
                co_return;
            }
            auto reading = readAiChatTurn(response, sink);
            co_await reading;
        } catch (const TimeoutError &) {
            debugPrint(QStringLiteral("[AiChat] no answer in time"));
            throw StateError(AiChatService::kTooSlowMessage);
        }
        sink.close();
    } catch (...) {
        sink.fail(std::current_exception());
    }
}

// The non-streaming counterpart. It applies one time limit to both the post and the reading, and
// lets exceptions, timeouts included, pass straight to the awaiting caller.
Task<AiChatResult> requestAiChatReply(SupabaseClient *given, Json body)
{
    SupabaseClient &backend = aiChatBackend(given);
    auto fetchToken = SupabaseEdgeHttp::freshAccessToken(backend, backend.config().publishableKey, SupabaseEdgeHttp::kAssistantSignedOut);
    const QString token = co_await fetchToken;
    auto post = SupabaseEdgeHttp::postFunction(backend, AiChatService::kFunction, std::move(body), token, SupabaseClient::kRequestTimeout);
    const std::shared_ptr<FunctionResponse> response = co_await post;
    response->setIdleLimit(SupabaseClient::kRequestTimeout);
    // The body is read before the status is looked at, because the error path and the reply path
    // both need it.
    auto reading = response->readAll();
    const QByteArray bytes = co_await reading;
    const int status = response->status();
    if (status >= 400) {
        debugPrint(QStringLiteral("[AiChat] %1 answered %2").arg(AiChatService::kFunction).arg(status));
        throw mapAiChatStatus(status, Json(bytes.toStdString()));
    }
    Json data;
    try {
        data = parseJson(bytes);
    } catch (const FormatError &) {
        // Unparseable text becomes null, so it meets the same shape error below as valid JSON that
        // is not an object.
        data = Json();
    }
    if (!data.is_object()) {
        throw StateError(AiChatService::kUnexpectedReplyShape);
    }
    co_return AiChatService::finalizeRaw(aiChatReplyText(JsonRead::memberOrNull(data, "output")));
}

} // namespace

AiChatService::AiChatService(SupabaseClient *backend)
    : m_backend(backend)
{ }

AiChatResult AiChatService::finalizeRaw(const QString &raw)
{
    return finalizeAssistantReply(raw);
}

ValueStream<AiChatStreamEvent> AiChatService::sendStream(std::optional<ScreenChatContext> context, QList<AiChatMessagePtr> history)
{
    StreamSink<AiChatStreamEvent> sink;
    ValueStream<AiChatStreamEvent> stream = sink.stream();
    // The body is built now, not at the first pull, so the request describes the conversation as
    // it was at the time of this call.
    Json body = buildChatRequestBody(context, history, true);
    SupabaseClient *backend = m_backend;
    // A stream that is never pulled posts nothing. The lambda holds the backend pointer instead of
    // this, so the service object may go away before the first pull. It is mutable because the
    // body is moved out of it.
    sink.startOnFirstNext([sink, backend, body = std::move(body)]() mutable {
        fireAndForget(produceAiChatStream(sink, backend, std::move(body)), QStringLiteral("AiChat stream"));
    });
    return stream;
}

Task<AiChatResult> AiChatService::send(std::optional<ScreenChatContext> context, QList<AiChatMessagePtr> history)
{
    auto request = requestAiChatReply(m_backend, buildChatRequestBody(context, history, false));
    co_return co_await request;
}

Json buildChatRequestBody(const std::optional<ScreenChatContext> &context, const QList<AiChatMessagePtr> &history, bool streaming)
{
    Json messages = Json::array();
    for (const AiChatMessagePtr &message : history) {
        // Error messages belong to the local conversation only; sending them would present them to
        // the assistant as part of the talk.
        if (!message->isError()) {
            messages.push_back(message->toWireFormat());
        }
    }
    // The last message's content is copied before the array is moved into the body below. If only
    // errors, or nothing at all, were in the history, the placeholder text is used.
    Json passageText = messages.empty() ? Json("(no message)") : messages.back()["content"];
    // Without a context the screen members are sent as empty strings, so the body has the same
    // members either way.
    Json body = {
        {"kind", "screen_chat"},
        {"proposal_kinds", {"reference", "journal_ingest", "topic_scan"}},
        {"screen_label", context ? ss(context->label) : std::string()},
        {"screen_description", context ? ss(context->description) : std::string()},
        {"screen_summary", context ? ss(context->trimmedSummary()) : std::string()},
        {"messages", std::move(messages)},
        {"passage_text", std::move(passageText)},
    };
    // The member is left out of a plain request, not sent as false.
    if (streaming) {
        body["stream"] = true;
    }
    return body;
}

// The status does not influence the result; the message comes from the body alone. A body with the
// text {"error":"Busy"} gives "Busy", while an HTML page or an empty body gives the unavailable
// sentence.
StateError mapAiChatStatus(int, const Json &body)
{
    Json fields;
    if (body.is_object()) {
        fields = body;
    } else if (body.is_string() && !body.get_ref<const std::string &>().empty()) {
        try {
            fields = parseJson(QByteArray::fromStdString(body.get_ref<const std::string &>()));
        } catch (const FormatError &) {
            fields = Json();
        }
    }
    const Json &error = JsonRead::memberOrNull(fields, "error");
    return StateError(error.is_string() ? qs(error.get_ref<const std::string &>()) : AiChatService::kUnavailableMessage);
}
