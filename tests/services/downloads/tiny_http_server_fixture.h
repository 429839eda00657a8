#pragma once

// A very small HTTP/1.1 server on 127.0.0.1 for tests of the download client: each
// request goes to a handler that may answer at once, answer part of the body and hold
// the connection (a stall), or never answer (a hung head).

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <memory>

class TinyHttpServer : public QObject
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray headers;
    };

    // The handler's side of one request.
    class Exchange
    {
    public:
        Exchange(QTcpSocket *socket)
            : m_socket(socket)
        { }
        // Writes the status line and headers (Content-Length when `length` >= 0).
        void head(int status, qint64 length = -1, const QByteArray &extraHeaders = QByteArray());
        void body(const QByteArray &bytes);
        void close();
        // A complete answer.
        void respond(int status, const QByteArray &bytes, const QByteArray &extraHeaders = QByteArray());

    private:
        QPointer<QTcpSocket> m_socket;
    };

    using Handler = std::function<void(const Request &, Exchange &)>;

    TinyHttpServer();
    ~TinyHttpServer() override;

    QUrl url(const QByteArray &path) const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    int requestCount() const { return int(m_requests.size()); }
    const QList<Request> &requests() const { return m_requests; }
    // Drops every open connection (a stalled exchange is then broken).
    void dropConnections();

private:
    void onReadable(QTcpSocket *socket);

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
    std::vector<std::unique_ptr<Exchange>> m_exchanges;
};
