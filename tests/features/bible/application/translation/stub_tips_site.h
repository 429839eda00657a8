/*
 * Serves just enough HTTP for the tests that look for a page: the bytes of a connection are
 * gathered until the blank line that ends the headers, then the requested path is recorded in
 * asked and answered from pages. A test sets pages or silent first, and reads asked afterwards to
 * see what was requested and in which order.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// The notes site on loopback: HEAD answers 200 for the pages it has, 404 for the rest,
// or nothing at all while `silent`.
class StubTipsSite : public QObject
{
public:
    StubTipsSite()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }

    QUrl site() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

    QSet<QByteArray> pages;
    QList<QByteArray> asked;
    bool silent = false;

private:
    void answer(QTcpSocket *socket)
    {
        // A request may arrive in several reads, so its bytes are kept per socket until the
        // headers are complete.
        m_buffer[socket] += socket->readAll();
        if (!m_buffer[socket].contains("\r\n\r\n")) {
            return;
        }
        // "HEAD /tip_verse/gen-111/ HTTP/1.1" splits into three parts and value(1) is the path; a
        // line without a space gives an empty path instead of failing.
        const QList<QByteArray> line = m_buffer[socket].left(m_buffer[socket].indexOf("\r\n")).split(' ');
        m_buffer.remove(socket);
        asked.append(line.value(1));
        // The path is recorded before this check, so a test can wait for the request even when no
        // answer will come.
        if (silent) {
            return;
        }
        const QByteArray status = pages.contains(line.value(1)) ? "200 OK" : "404 Not Found";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\n\r\n");
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};
