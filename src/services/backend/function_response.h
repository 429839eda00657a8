#pragma once

#include "utils/json.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>


// One server-sent event: the "event" name (empty for the default), its data lines
// joined with "\n", and its "id".
struct SseEvent
{
    QString event;
    QString data;
    QString id;
};

// The JSON object that one line of an event stream carries on a "data:" line (the line
// trimmed, then the payload after the prefix trimmed), as the backend's AI function writes
// one event per line; nullopt for any other line, an empty payload, a payload that is not
// JSON, or a value that is not an object.
std::optional<Json> sseDataObject(const QString &line);

// The answer of a backend function, with its body unread: read whole as JSON, or line
// by line and event by event when it is a stream of server-sent events.
class FunctionResponse
{
public:
    FunctionResponse(QNetworkReply *reply, Scheduler &scheduler, QStringList secrets);
    ~FunctionResponse();
    FunctionResponse(const FunctionResponse &) = delete;
    FunctionResponse &operator=(const FunctionResponse &) = delete;

    // Resumes once the status and headers are in. Throws NetworkError when the request
    // failed without an answer, TimeoutError (after aborting) when `limit` passed first;
    // a limit of 0 waits without one.
    Task<> waitForHead(std::chrono::milliseconds limit);

    int status() const;
    QString contentType() const;
    // The content type names "text/event-stream".
    bool isEventStream() const;

    Task<QByteArray> readAll();
    // The body as one JSON value; FormatError when it is not JSON.
    Task<Json> readJson();
    // One event's data, and one line, may hold this many bytes; past it the read fails.
    static constexpr qsizetype kMaxEventBytes = 1024 * 1024;

    // The next line without its line break (CRLF, LF or a bare CR, as event streams
    // define them); nullopt at the end of the body. FormatError (after aborting) for a
    // line longer than kMaxEventBytes. Malformed UTF-8 is replaced, not refused.
    Task<std::optional<QString>> nextLine();
    // The same line as the bytes that arrived, for a reader that must refuse malformed
    // UTF-8 itself (decodeUtf8Strictly).
    Task<std::optional<QByteArray>> nextLineBytes();
    // The next complete event; nullopt at the end of the stream. FormatError (after
    // aborting) when its data grows past kMaxEventBytes.
    Task<std::optional<SseEvent>> nextEvent();

    // Stops the transfer (a caller that got what it needs, or gave up waiting).
    void abort();

    // Bounds every later wait for more of the body (0, the default: no bound). When it
    // passes without a byte, the transfer is aborted and the read throws TimeoutError.
    void setIdleLimit(std::chrono::milliseconds limit) { m_idleLimit = limit; }

private:
    // Moves available bytes into the buffer; false at the end of the body.
    Task<bool> fill();
    [[noreturn]] void failOversizedEvent();

    QPointer<QNetworkReply> m_reply;
    Scheduler &m_scheduler;
    QStringList m_secrets;
    QByteArray m_buffer;
    bool m_ended = false;
    std::chrono::milliseconds m_idleLimit{0};
};
