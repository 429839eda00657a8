/*
 * Turns the bytes arriving on local TCP connections into HTTP requests and passes each to the
 * handler with an Exchange to answer through. Incomplete requests wait in the socket's "buffer"
 * property until more bytes come. Exchanges stay in m_exchanges as long as the server lives, so a
 * handler may keep a pointer to its own and answer later. Everything runs from Qt signals, so the
 * server's thread needs a running event loop.
 */
#include "tiny_http_server_fixture.h"

#include <QHostAddress>

void TinyHttpServer::Exchange::head(int status, qint64 length, const QByteArray &extraHeaders)
{
    if (!m_socket) {
        return;
    }
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    // With a negative length the header is left out, and the client learns where the body ends
    // only from close().
    if (length >= 0) {
        text += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    text += extraHeaders;
    text += "\r\n";
    m_socket->write(text);
    m_socket->flush();
}

void TinyHttpServer::Exchange::body(const QByteArray &bytes)
{
    if (m_socket) {
        m_socket->write(bytes);
        m_socket->flush();
    }
}

void TinyHttpServer::Exchange::close()
{
    if (m_socket) {
        m_socket->disconnectFromHost();
    }
}

void TinyHttpServer::Exchange::respond(int status, const QByteArray &bytes, const QByteArray &extraHeaders)
{
    head(status, bytes.size(), extraHeaders);
    body(bytes);
}

TinyHttpServer::TinyHttpServer()
{
    // Port 0 lets the system pick a free port, which url() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            m_sockets.append(socket);
            socket->setProperty("buffer", QByteArray());
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

TinyHttpServer::~TinyHttpServer()
{
    dropConnections();
}

QUrl TinyHttpServer::url(const QByteArray &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) + QString::fromLatin1(path));
}

void TinyHttpServer::dropConnections()
{
    for (const auto &socket : m_sockets) {
        if (socket) {
            socket->abort();
        }
    }
    m_sockets.clear();
}

void TinyHttpServer::onReadable(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    while (true) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            break;
        }
        const QByteArray headText = buffer.left(end);
        const QList<QByteArray> lines = headText.split('\n');
        qsizetype bodyLength = 0;
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("content-length:")) {
                // 15 is the length of "content-length:", so "Content-Length: 12" gives 12.
                bodyLength = line.mid(15).trimmed().toLongLong();
            }
        }
        // Wait for the whole body, so the next request on the connection starts clean.
        if (buffer.size() < end + 4 + bodyLength) {
            break;
        }
        // Bytes past this request stay in the buffer, and the loop parses them as the next one.
        buffer.remove(0, end + 4 + bodyLength);
        const QList<QByteArray> parts = lines.value(0).trimmed().split(' ');
        Request request{parts.value(0), parts.value(1), headText};
        m_requests.append(request);
        m_exchanges.push_back(std::make_unique<Exchange>(socket));
        if (m_handler) {
            m_handler(request, *m_exchanges.back());
        }
    }
    socket->setProperty("buffer", buffer);
}
