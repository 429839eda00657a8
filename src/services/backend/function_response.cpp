/*
 * Reads the answer of a backend function from a network reply as it arrives. fill is the one place
 * that takes bytes from the reply; it appends them to a shared buffer that readAll empties whole
 * and nextLineBytes cuts into lines. nextLine decodes those lines and nextEvent assembles them
 * into events, so the readers continue from where the previous one stopped. Callers wait for the
 * head first, since status and content type come from it.
 */
#include "services/backend/function_response.h"

#include "services/network/network_errors.h"
#include "services/network/redaction.h"
#include "services/network/reply_wait.h"

#include <QNetworkReply>

FunctionResponse::FunctionResponse(QNetworkReply *reply, Scheduler &scheduler, QStringList secrets)
    : m_reply(reply)
    , m_scheduler(scheduler)
    , m_secrets(std::move(secrets))
{ }

FunctionResponse::~FunctionResponse()
{
    // Gone already when its network manager went first.
    if (!m_reply) {
        return;
    }
    abort();
    // Deleted through the event loop, because a reply must not be deleted inside a handler of its
    // own signals.
    m_reply->deleteLater();
}

Task<> FunctionResponse::waitForHead(std::chrono::milliseconds limit)
{
    auto wait = ReplyWait::head(m_reply, m_scheduler, limit);
    if (!co_await wait) {
        abort();
        throw TimeoutError(QStringLiteral("The backend function did not answer in time"), limit);
    }
    // The wait can also end because the request failed before any header came. An error status has
    // a head and passes, so callers check status() themselves.
    if (!ReplyWait::hasHead(m_reply)) {
        throw NetworkError(Redaction::redact(m_reply->errorString(), m_secrets));
    }
}

int FunctionResponse::status() const
{
    // Without a status line the attribute is invalid and converts to 0, which fill treats as a
    // failed transfer and not as an error answer.
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString FunctionResponse::contentType() const
{
    return QString::fromUtf8(m_reply->rawHeader("Content-Type"));
}

bool FunctionResponse::isEventStream() const
{
    // A substring test, because the header may carry parameters, as in "text/event-stream;
    // charset=utf-8".
    return contentType().contains(QLatin1String("text/event-stream"), Qt::CaseInsensitive);
}

void FunctionResponse::abort()
{
    if (!m_reply->isFinished()) {
        m_reply->abort();
    }
}

Task<bool> FunctionResponse::fill()
{
    while (true) {
        // Bytes are looked for before the end of the reply, so data that arrived together with the
        // end is still delivered.
        if (m_reply->bytesAvailable() > 0) {
            m_buffer += m_reply->readAll();
            co_return true;
        }
        if (m_reply->isFinished()) {
            // Error statuses keep their body (the caller maps the status); a broken transfer
            // of a good answer is a network error.
            if (m_reply->error() != QNetworkReply::NoError && status() < 400) {
                throw NetworkError(Redaction::redact(m_reply->errorString(), m_secrets));
            }
            co_return false;
        }
        // Without an idle limit a stream waits as long as the backend keeps it open.
        auto wait = ReplyWait::activity(m_reply, m_scheduler, m_idleLimit);
        if (co_await wait == ReplyWait::Outcome::timedOut) {
            abort();
            throw TimeoutError(QStringLiteral("The backend function sent nothing for %1 s").arg(m_idleLimit.count() / 1000), m_idleLimit);
        }
    }
}

Task<QByteArray> FunctionResponse::readAll()
{
    while (true) {
        auto more = fill();
        if (!co_await more) {
            break;
        }
    }
    // Includes bytes that earlier line reads left in the buffer.
    QByteArray out = std::move(m_buffer);
    m_buffer.clear();
    co_return out;
}

Task<Json> FunctionResponse::readJson()
{
    auto all = readAll();
    const QByteArray body = co_await all;
    co_return parseJson(body);
}

[[noreturn]] void FunctionResponse::failOversizedEvent()
{
    abort();
    throw FormatError(QStringLiteral("A server-sent event is larger than 1 MiB"));
}

Task<std::optional<QString>> FunctionResponse::nextLine()
{
    auto next = nextLineBytes();
    const std::optional<QByteArray> line = co_await next;
    if (!line) {
        co_return std::nullopt;
    }
    // Decoded only once the line is complete, so a multi-byte character split between two network
    // pieces stays whole.
    co_return QString::fromUtf8(*line);
}

Task<std::optional<QByteArray>> FunctionResponse::nextLineBytes()
{
    // Bytes already searched for a line break, so that a long line arriving in many
    // pieces is scanned once.
    qsizetype scanned = 0;
    while (true) {
        qsizetype end = -1;
        for (qsizetype i = scanned; i < m_buffer.size(); ++i) {
            if (m_buffer.at(i) == '\n' || m_buffer.at(i) == '\r') {
                end = i;
                break;
            }
        }
        // Points at the break itself when one was found, so a CR held back below is examined again
        // once the next byte is in.
        scanned = end >= 0 ? end : m_buffer.size();
        // A CR as the last byte may be the first half of a CRLF still on its way.
        const bool crAtEdge = end >= 0 && end == m_buffer.size() - 1 && m_buffer.at(end) == '\r' && !m_ended;
        if (end >= 0 && !crAtEdge) {
            // For "ab\r\ncd" the break is at 2 and 2 bytes long: "ab" is returned and "cd" stays
            // buffered.
            const qsizetype breakLength = m_buffer.at(end) == '\r' && end + 1 < m_buffer.size() && m_buffer.at(end + 1) == '\n' ? 2 : 1;
            QByteArray line = m_buffer.left(end);
            m_buffer.remove(0, end + breakLength);
            co_return line;
        }
        // Checked before waiting for more, so a line that never ends cannot grow the buffer
        // without bound.
        if (end < 0 && m_buffer.size() > kMaxEventBytes) {
            failOversizedEvent();
        }
        // The rest after the last break is returned as a final line; the next call finds the
        // buffer empty and answers nullopt.
        if (m_ended) {
            if (m_buffer.isEmpty()) {
                co_return std::nullopt;
            }
            QByteArray line = std::move(m_buffer);
            m_buffer.clear();
            co_return line;
        }
        auto more = fill();
        if (!co_await more) {
            // Goes round once more instead of returning, so that a held-back CR or an unfinished
            // last line is still handed out.
            m_ended = true;
        }
    }
}

std::optional<Json> sseDataObject(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1String("data:"))) {
        return std::nullopt;
    }
    // 5 is the length of "data:". A payload such as [DONE] is not JSON and [1] is not an object,
    // so both answer nullopt.
    const QString payload = trimmed.mid(5).trimmed();
    if (payload.isEmpty()) {
        return std::nullopt;
    }
    try {
        Json event = parseJson(payload);
        return event.is_object() ? std::optional<Json>(std::move(event)) : std::nullopt;
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

// Collects fields until a blank line closes the event: "event: done", "data: a", "data: b" and a
// blank line give the name "done" and the data "a\nb".
Task<std::optional<SseEvent>> FunctionResponse::nextEvent()
{
    SseEvent event;
    QStringList data;
    qsizetype dataBytes = 0;
    bool hasData = false;
    while (true) {
        auto next = nextLine();
        const std::optional<QString> line = co_await next;
        if (!line) {
            // A last event without its closing blank line still counts.
            if (hasData) {
                event.data = data.join(QLatin1Char('\n'));
                co_return event;
            }
            co_return std::nullopt;
        }
        if (line->isEmpty()) {
            if (hasData) {
                event.data = data.join(QLatin1Char('\n'));
                co_return event;
            }
            // A block without data is no event; its name and id are dropped so they cannot leak
            // into the next one.
            event = SseEvent();
            continue;
        }
        // Lines starting with a colon are comments, which servers often send as keep-alives.
        if (line->startsWith(QLatin1Char(':'))) {
            continue;
        }
        const qsizetype colon = line->indexOf(QLatin1Char(':'));
        const QString field = colon < 0 ? *line : line->left(colon);
        QString value = colon < 0 ? QString() : line->mid(colon + 1);
        // Just one space belongs to the syntax: "data:  x" keeps its second space.
        if (value.startsWith(QLatin1Char(' '))) {
            value.remove(0, 1);
        }
        if (field == QLatin1String("data")) {
            // Summed over the event's data lines, since many short lines would each pass the limit
            // for a single line.
            dataBytes += value.size();
            if (dataBytes > kMaxEventBytes) {
                failOversizedEvent();
            }
            data.append(value);
            // Set even for an empty value, so a bare "data:" line still produces an event.
            hasData = true;
        } else if (field == QLatin1String("event")) {
            event.event = value;
        } else if (field == QLatin1String("id")) {
            event.id = value;
        }
    }
}
