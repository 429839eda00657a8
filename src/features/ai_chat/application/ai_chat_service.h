#pragma once

#include "features/ai_chat/domain/ai_chat_result.h"
#include "models/screen_chat_context.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/task.h"
#include "utils/value_stream.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <variant>

class SupabaseClient;

// The next fragment of the reply, in order; never empty.
struct AiChatDelta
{
    QString text;
};

// A tool step the server reports: its label (never empty) and phase ("start" unless the
// event names another).
struct AiChatToolStatus
{
    QString label;
    QString phase;
};

// The reply is complete: always the last event of a stream that did not fail.
struct AiChatStreamDone
{
    AiChatResult result;
};

using AiChatStreamEvent = std::variant<AiChatDelta, AiChatToolStatus, AiChatStreamDone>;

// One turn of the study assistant: the screen's context and the conversation so far
// posted to "ai-generate" as kind "screen_chat". Holds no state; the panel makes one and
// calls it for every turn. Every failure reaches the caller as an error whose text
// `aiChatErrorNotice` turns into the sentence shown.
class AiChatService
{
public:
    static inline const QString kFunction = QStringLiteral("ai-generate");
    static inline const QString kTooSlowMessage
        = QStringLiteral("The assistant is taking too long to respond — check your connection and try again.");
    static inline const QString kUnavailableMessage = QStringLiteral("The study assistant is unavailable.");
    static inline const QString kUnexpectedStreamReply = QStringLiteral("Unexpected response from ai-generate.");
    static inline const QString kUnexpectedReplyShape = QStringLiteral("Unexpected response shape from ai-generate.");
    static inline const QString kEmptyReply = QStringLiteral("Empty reply from assistant.");
    static constexpr std::chrono::seconds kHeadLimit{25};
    static constexpr std::chrono::seconds kIdleLimit{60};

    // Without a client: the process's backend client at each call.
    explicit AiChatService(SupabaseClient *backend = nullptr);
    virtual ~AiChatService() = default;

    // The streamed turn: deltas and tool steps while the reply is written, then the
    // result. Nothing is sent before the first next(); cancelling aborts the response
    // body and ends the stream without further events. A failure ends it by throwing from
    // next(): either time limit (25 s to the head, then 60 s between chunks) as
    // kTooSlowMessage, a status of 400 or above as `mapAiChatStatus`, anything else as it
    // came. Signed out, the publishable key is the bearer.
    virtual ValueStream<AiChatStreamEvent> sendStream(std::optional<ScreenChatContext> context, QList<AiChatMessagePtr> history);
    // The same turn asked for as one JSON reply (the fallback when a stream fails before
    // any text), within the client's request limit.
    virtual Task<AiChatResult> send(std::optional<ScreenChatContext> context, QList<AiChatMessagePtr> history);
    // Raw reply text gathered from a stream that ended without its done event.
    static AiChatResult finalizeRaw(const QString &raw);

private:
    SupabaseClient *backend() const;

    SupabaseClient *m_backend;
};

// The request: "kind" "screen_chat", "proposal_kinds", "screen_label",
// "screen_description", "screen_summary" (trimmed), "messages" (every message but the
// errors in wire form, the whole conversation), "passage_text" (the last entry's content,
// "(no message)" without one) and, streaming, "stream": true last.
Json buildChatRequestBody(const std::optional<ScreenChatContext> &context, const QList<AiChatMessagePtr> &history, bool streaming = false);

// The error a status of 400 or above stands for: a StateError with the body's "error"
// string, else "The study assistant is unavailable."; never the status itself. `body` is
// a decoded object, the body's text as a JSON string, or anything else for none.
StateError mapAiChatStatus(int status, const Json &body);
