/*
 * Stands in for the chat client so that a test controls when and how each turn ends. sendStream
 * records the history and opens a fresh sink; delta, tool, done and fail then act on that newest
 * sink, so call them after the turn has started. send needs no feeding: it answers from
 * plainReply, or throws when plainError is set.
 */
#pragma once

#include "features/ai_chat/application/ai_chat_service.h"

#include <QList>

// A chat client whose streamed turns the test feeds by hand and whose plain request
// answers as scripted.
class ScriptedAiChatService final : public AiChatService
{
public:
    ValueStream<AiChatStreamEvent> sendStream(std::optional<ScreenChatContext>, QList<AiChatMessagePtr> history) override
    {
        sent.append(history);
        sink = StreamSink<AiChatStreamEvent>();
        return sink.stream();
    }

    Task<AiChatResult> send(std::optional<ScreenChatContext>, QList<AiChatMessagePtr> history) override
    {
        ++plainRequests;
        sent.append(history);
        // Thrown inside a coroutine, the error reaches whoever awaits the task. The request is
        // counted and recorded first, so failed ones show up too.
        if (plainError) {
            throw StateError(*plainError);
        }
        co_return AiChatService::finalizeRaw(plainReply);
    }

    void delta(const QString &text) { sink.add(AiChatDelta{text}); }
    void tool(const QString &label, const QString &phase) { sink.add(AiChatToolStatus{label, phase}); }
    void done(const QString &raw)
    {
        sink.add(AiChatStreamDone{AiChatService::finalizeRaw(raw)});
        sink.close();
    }
    void fail(const QString &message) { sink.fail(std::make_exception_ptr(StateError(message))); }

    StreamSink<AiChatStreamEvent> sink;
    QList<QList<AiChatMessagePtr>> sent;
    int plainRequests = 0;
    QString plainReply = QStringLiteral("A plain answer.");
    std::optional<QString> plainError;
};
