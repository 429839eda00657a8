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
    abort();
    m_reply->deleteLater();
}

QCoro::Task<> FunctionResponse::waitForHead(std::chrono::milliseconds limit)
{
    auto wait = ReplyWait::head(m_reply, m_scheduler, limit);
    if (!co_await wait) {
        abort();
        throw TimeoutError(QStringLiteral("The backend function did not answer in time"), limit);
    }
    if (!ReplyWait::hasHead(m_reply)) {
        throw NetworkError(Redaction::redact(m_reply->errorString(), m_secrets));
    }
}

int FunctionResponse::status() const
{
    return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString FunctionResponse::contentType() const
{
    return QString::fromUtf8(m_reply->rawHeader("Content-Type"));
}

bool FunctionResponse::isEventStream() const
{
    return contentType().contains(QLatin1String("text/event-stream"), Qt::CaseInsensitive);
}

void FunctionResponse::abort()
{
    if (!m_reply->isFinished()) {
        m_reply->abort();
    }
}

QCoro::Task<bool> FunctionResponse::fill()
{
    while (true) {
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
        // Streams wait as long as the backend keeps them open; callers bound the whole call.
        auto wait = ReplyWait::activity(m_reply, m_scheduler, std::chrono::milliseconds(0));
        co_await wait;
    }
}

QCoro::Task<QByteArray> FunctionResponse::readAll()
{
    while (true) {
        auto more = fill();
        if (!co_await more) {
            break;
        }
    }
    QByteArray out = std::move(m_buffer);
    m_buffer.clear();
    co_return out;
}

QCoro::Task<Json> FunctionResponse::readJson()
{
    auto all = readAll();
    const QByteArray body = co_await all;
    co_return parseJson(body);
}

QCoro::Task<std::optional<QString>> FunctionResponse::nextLine()
{
    while (true) {
        const qsizetype newline = m_buffer.indexOf('\n');
        if (newline >= 0) {
            QByteArray line = m_buffer.left(newline);
            m_buffer.remove(0, newline + 1);
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            co_return QString::fromUtf8(line);
        }
        auto more = fill();
        if (!co_await more) {
            if (m_buffer.isEmpty()) {
                co_return std::nullopt;
            }
            QByteArray line = std::move(m_buffer);
            m_buffer.clear();
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            co_return QString::fromUtf8(line);
        }
    }
}

QCoro::Task<std::optional<SseEvent>> FunctionResponse::nextEvent()
{
    SseEvent event;
    QStringList data;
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
            event = SseEvent();
            continue;
        }
        if (line->startsWith(QLatin1Char(':'))) {
            continue;
        }
        const qsizetype colon = line->indexOf(QLatin1Char(':'));
        const QString field = colon < 0 ? *line : line->left(colon);
        QString value = colon < 0 ? QString() : line->mid(colon + 1);
        if (value.startsWith(QLatin1Char(' '))) {
            value.remove(0, 1);
        }
        if (field == QLatin1String("data")) {
            data.append(value);
            hasData = true;
        } else if (field == QLatin1String("event")) {
            event.event = value;
        } else if (field == QLatin1String("id")) {
            event.id = value;
        }
    }
}
