/*
 * Receives a browser's sign-in return over a short-lived HTTP server on this machine. The capture
 * function starts the listener, hands its origin to the launch callback and suspends on a shared
 * promise. Each connection collects a request head, gets one answer, and, if its address carries a
 * code or an error, settles that promise once the connection has closed. The timeout and the
 * listener's destructor settle the same promise with no URL, so the waiting coroutine always
 * resumes. The exchange of the code is left to the caller.
 */
#include "features/auth/application/oauth_loopback.h"

#include "utils/async.h"
#include "utils/scheduler.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <memory>
#include <optional>

namespace {

// The length counts the bytes of the body, not its characters, as HTTP requires; an empty body
// gives "Content-Length: 0". The blank line before the body ends the headers.
QByteArray loopbackHttpResponse(const QByteArray &statusLine, const QByteArray &body)
{
    return "HTTP/1.1 " + statusLine
        + "\r\n"
          "Content-Type: text/html; charset=utf-8\r\n"
          "Content-Length: "
        + QByteArray::number(body.size())
        + "\r\n"
          "Cache-Control: no-store\r\n"
          "Connection: close\r\n"
          "\r\n"
        + body;
}

// One provider sign-in's wait for the browser. Everything it opened goes with it: the
// server first, so that nobody new gets in, then every connection still open.
class LoopbackListener : public QObject
{
public:
    explicit LoopbackListener(Scheduler &scheduler)
        : m_scheduler(scheduler)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] { runGuarded([this] { acceptPending(); }, QStringLiteral("OAuth")); });
    }

    ~LoopbackListener() override
    {
        // Zero means that waitFor was never called, as when listening or the launch failed.
        if (m_timer != 0) {
            m_scheduler.cancel(m_timer);
        }
        m_server.close();
        for (QTcpSocket *socket : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
            // Must come before abort(), which can emit `disconnected` at once: a connection
            // already answered would otherwise run capture() on a listener being destroyed.
            disconnect(socket, nullptr, this, nullptr);
            socket->abort();
            delete socket;
        }
        // A wait still pending ends, so that nothing is left suspended on it.
        m_result.setValue(std::nullopt);
    }

    // Answers false when the port cannot be bound, for instance because another program holds it.
    // Port 0 lets the system pick a free one.
    bool listen(quint16 port)
    {
        // IPv4 loopback only; Qt shares neither the address nor the port unless asked.
        return m_server.listen(QHostAddress(QHostAddress::LocalHost), port);
    }

    // The port really bound, which differs from the requested one when that was 0; meaningful only
    // after listen() succeeded.
    quint16 port() const { return m_server.serverPort(); }
    QString origin() const { return QStringLiteral("http://127.0.0.1:") + QString::number(port()); }

    // Answers the captured URL, or none once `wait` has passed.
    SharedFuture<std::optional<QUrl>> waitFor(std::chrono::milliseconds wait)
    {
        Promise<std::optional<QUrl>> result = m_result;
        // The timer's callback holds a copy of the promise, not the listener; the destructor
        // cancels it if the browser returns first.
        m_timer = m_scheduler.schedule(wait, [result]() mutable { result.setValue(std::nullopt); });
        return m_result.future();
    }

private:
    void acceptPending()
    {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Sockets start out as children of the server; the destructor looks for them among the
            // listener's direct children.
            socket->setParent(this);
            // A request may arrive in pieces, so the bytes read so far are kept between signals,
            // one buffer for each connection.
            auto head = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, head] { runGuarded([&] { readHead(socket, *head); }, QStringLiteral("OAuth")); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void readHead(QTcpSocket *socket, QByteArray &head)
    {
        // Reads at most one byte past the limit, enough to tell a head that is too long from one
        // that just fits. With a limit of 100 and 60 bytes held, it asks for up to 41.
        head.append(socket->read(kOAuthLoopbackHeadLimit + 1 - head.size()));
        const qsizetype end = head.indexOf("\r\n\r\n");
        // The four bytes of the blank line count towards the limit. A head that is still
        // incomplete and within it matches neither branch and waits for more data.
        if (end >= 0 && end + 4 <= kOAuthLoopbackHeadLimit) {
            // One answer for each connection: bytes that follow the head are not read.
            disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
            answer(socket, head.left(end));
        } else if (head.size() > kOAuthLoopbackHeadLimit) {
            // More head than any browser sends: not worth an answer.
            disconnect(socket, nullptr, this, nullptr);
            socket->abort();
        }
    }

    void answer(QTcpSocket *socket, const QByteArray &head)
    {
        // "GET /?code=abc HTTP/1.1" splits into three parts, and the middle one, "/?code=abc", is
        // appended to the origin. Neither the method nor the path is compared with anything.
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        std::optional<QUrl> returned;
        if (requestLine.size() == 3 && requestLine[1].startsWith('/')) {
            // The listener's own origin: a Host header is the browser's to choose.
            const QUrl url(origin() + QString::fromLatin1(requestLine[1]));
            const QUrlQuery query(url);
            // An `error` return is captured as well, so that a refusal at the provider ends the
            // wait at once instead of running into the timeout.
            if (url.isValid() && (query.hasQueryItem(QStringLiteral("code")) || query.hasQueryItem(QStringLiteral("error")))) {
                returned = url;
            }
        }
        // Browsers also ask for things like a site icon; such requests get a 404 and the listener
        // goes on waiting.
        if (!returned) {
            socket->write(loopbackHttpResponse("404 Not Found", QByteArray()));
            socket->disconnectFromHost();
            return;
        }
        // The return counts once its page is out and the connection closed.
        connect(socket, &QTcpSocket::disconnected, this, [this, url = *returned] { capture(url); });
        socket->write(loopbackHttpResponse("200 OK", oauthLoopbackReplyPage()));
        // Sends what is still buffered before closing, where abort() would drop the page.
        socket->disconnectFromHost();
    }

    void capture(const QUrl &url)
    {
        // A second return, such as a reloaded tab, is ignored; the first URL stands.
        if (m_captured) {
            return;
        }
        m_captured = true;
        // Resumed on the next turn of the loop, never inside this connection's own signal:
        // the waiting sign-in deletes the listener and the connection with it.
        Promise<std::optional<QUrl>> result = m_result;
        // The application object is the context, not the listener: a queued call is dropped when
        // its context is destroyed, and this one needs only its own copies of the promise and the
        // URL.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [result, url]() mutable { result.setValue(url); }, Qt::QueuedConnection);
    }

    Scheduler &m_scheduler;
    QTcpServer m_server;
    Promise<std::optional<QUrl>> m_result;
    Scheduler::TimerId m_timer = 0;
    bool m_captured = false;
};

} // namespace

// Styles are inline and nothing else is loaded, since the listener would answer a request for
// another file with a 404.
QByteArray oauthLoopbackReplyPage()
{
    return QByteArrayLiteral("<!DOCTYPE html>\n"
                             "<html lang=\"en\">\n"
                             "<head>\n"
                             "<meta charset=\"utf-8\">\n"
                             "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                             "<title>Vellumar</title>\n"
                             "<style>\n"
                             "html, body { height: 100%; margin: 0; }\n"
                             "body { display: flex; align-items: center; justify-content: center; background: #1b1b1f; color: #e7e4dd; "
                             "font-family: system-ui, sans-serif; }\n"
                             ".box { max-width: 24rem; padding: 2rem; text-align: center; }\n"
                             "h1 { margin: 0 0 0.5rem; font-weight: 600; font-size: 1.25rem; }\n"
                             "p { margin: 0; opacity: 0.7; }\n"
                             "</style>\n"
                             "</head>\n"
                             "<body>\n"
                             "<div class=\"box\">\n"
                             "<h1>You're signed in</h1>\n"
                             "<p>You can close this tab and return to Vellumar.</p>\n"
                             "</div>\n"
                             "</body>\n"
                             "</html>\n");
}

Task<QUrl> captureLoopbackRedirect(LoopbackLaunch launch)
{
    auto capturing = captureLoopbackRedirect(std::move(launch), LoopbackOptions{});
    co_return co_await capturing;
}

Task<QUrl> captureLoopbackRedirect(LoopbackLaunch launch, LoopbackOptions options)
{
    Scheduler &scheduler = options.scheduler ? *options.scheduler : Scheduler::system();
    // Owned by the coroutine, so every way out, exceptions included, closes the server and its
    // connections.
    auto listener = std::make_unique<LoopbackListener>(scheduler);
    if (!listener->listen(options.port)) {
        throw DesktopOAuthException(QStringLiteral("Could not start the local sign-in listener on port %1. "
                                                   "Close whatever is using that port and retry.")
                                        .arg(options.port));
    }
    // An exception of the launch passes through, the listener closing on the way out.
    if (!launch(listener->origin())) {
        throw DesktopOAuthException(QStringLiteral("Unable to open the browser for sign-in."));
    }
    SharedFuture<std::optional<QUrl>> returned = listener->waitFor(options.wait);
    const std::optional<QUrl> url = co_await returned;
    // Closes the listener before either outcome is reported, freeing the port for another attempt;
    // `url` is a separate value and outlives it.
    listener.reset();
    if (!url) {
        throw DesktopOAuthException(QStringLiteral("Timed out waiting for sign-in to complete in the browser."));
    }
    co_return *url;
}
