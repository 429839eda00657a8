/*
 * Serves HTTP/1.x on the loopback interface and can misbehave on request: delayed heads, slow
 * pieces, stalls and cut connections. The server hands each accepted socket to a connection
 * object, which collects bytes, parses one request at a time, calls the shared handler and writes
 * the response piece by piece through the event loop. The busy flag holds further requests back in
 * the buffer until the current response has finished. The dead flag marks a connection whose
 * deletion is still pending, so that late signals and timers do no more work. A handler may also
 * defer its answer, and the server then asks it again through resumeDeferred().
 */
#include "emu_http.h"

#include "utils/errors.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

// Checked only while the end of the head has not arrived, to stop a buffer that would otherwise
// keep growing.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// Applies to a declared Content-Length and to the running sum of a chunked body alike.
constexpr qint64 kMaxBodyBytes = 64LL * 1024 * 1024;

QString decodeComponent(QByteArray text, bool plusIsSpace)
{
    if (plusIsSpace) {
        // Must happen before percent-decoding, or an encoded plus would become a space too:
        // "a+b%2B" has to give "a b+". In a path the plus is an ordinary character.
        text.replace('+', ' ');
    }
    return QUrl::fromPercentEncoding(text);
}

} // namespace

// Returns the first header of that name, whatever its case. Missing and empty headers both give an
// empty value; hasHeader() tells them apart.
QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// Names are compared exactly, unlike header names, and the first of several equal names wins. "?a"
// and a missing "a" both give an empty value, which is what hasQuery() is for.
QString HttpRequest::queryValue(const QString &name) const
{
    for (const auto &[key, value] : query) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

bool HttpRequest::hasQuery(const QString &name) const
{
    for (const auto &entry : query) {
        if (entry.first == name) {
            return true;
        }
    }
    return false;
}

// Replaces the value in place, so a name set through here appears once, in its first spelling and
// position.
void HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

HttpResponse HttpResponse::json(int status, const Json &body)
{
    return bytes(status, toJsonBytes(body), "application/json; charset=utf-8");
}

HttpResponse HttpResponse::bytes(int status, const QByteArray &body, const QByteArray &contentType)
{
    HttpResponse response;
    response.status = status;
    response.body = body;
    // An empty content type leaves the header out instead of sending it blank.
    if (!contentType.isEmpty()) {
        response.setHeader("Content-Type", contentType);
    }
    return response;
}

HttpResponse HttpResponse::empty(int status)
{
    HttpResponse response;
    response.status = status;
    return response;
}

QByteArray httpReasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 409:
        return "Conflict";
    case 413:
        return "Payload Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    // A status not listed here still gets a phrase, so scripts may use any number.
    default:
        return "Status";
    }
}

EmuHttpServer::EmuHttpServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &EmuHttpServer::onNewConnection);
}

EmuHttpServer::~EmuHttpServer()
{
    dropConnections();
}

// Port 0 lets the system choose a free port, which port() reports afterwards.
void EmuHttpServer::listen(quint16 port)
{
    if (port == 8484) {
        throw StateError(QStringLiteral("port 8484 belongs to the sign-in listener; choose another"));
    }
    if (!m_server->listen(QHostAddress::LocalHost, port)) {
        throw StateError(QStringLiteral("could not listen on 127.0.0.1:%1: %2").arg(port).arg(m_server->errorString()));
    }
}

void EmuHttpServer::close()
{
    m_server->close();
    dropConnections();
}

quint16 EmuHttpServer::port() const
{
    return m_server->serverPort();
}

bool EmuHttpServer::isListening() const
{
    return m_server->isListening();
}

void EmuHttpServer::dropConnections()
{
    const auto connections = m_connections;
    // The list is copied and emptied before any connection is closed, so code that runs while a
    // socket aborts finds no connections left. Entries whose object is already gone read as null.
    m_connections.clear();
    for (const auto &connection : connections) {
        if (connection) {
            connection->closeNow();
        }
    }
}

void EmuHttpServer::resumeDeferred()
{
    // Works on a copy because answering runs the handler, and the loop must not depend on the list
    // staying unchanged meanwhile.
    const auto connections = m_connections;
    for (const auto &connection : connections) {
        if (connection) {
            connection->answerDeferred();
        }
    }
}

void EmuHttpServer::onNewConnection()
{
    // One signal can stand for several waiting sockets, so the queue is drained completely.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Loopback only, even if a caller bound something else by mistake.
        if (!socket->peerAddress().isLoopback()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Connections delete themselves and leave null pointers behind; clearing them here keeps
        // the list from growing with every connection ever made.
        m_connections.removeIf([](const QPointer<EmuHttpConnection> &c) { return c.isNull(); });
        m_connections.append(new EmuHttpConnection(socket, &m_handler, this));
    }
}

EmuHttpConnection::EmuHttpConnection(QTcpSocket *socket, EmuHttpServer::Handler *handler, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(handler)
{
    // The socket becomes a child of the connection, and the connection is a child of the server,
    // so the handler pointer does not outlive the server's member it points to.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &EmuHttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        // deleteLater() acts only once control returns to the event loop, so the flag is needed to
        // stop work in the meantime.
        m_dead = true;
        deleteLater();
    });
    // Bytes that arrived before the signal was connected would not be announced again. The read is
    // queued so that it runs after construction.
    if (socket->bytesAvailable() > 0) {
        QTimer::singleShot(0, this, &EmuHttpConnection::onReadyRead);
    }
}

void EmuHttpConnection::closeNow()
{
    // Set before abort(), which can emit the disconnected signal at once. Calling deleteLater() a
    // second time is harmless in Qt, as the object is still deleted once.
    m_dead = true;
    m_socket->abort();
    deleteLater();
}

void EmuHttpConnection::onReadyRead()
{
    if (m_dead) {
        return;
    }
    m_buffer.append(m_socket->readAll());
    // While a response is under way, new bytes are only stored; finishResponse() picks them up
    // later.
    if (!m_busy) {
        tryParse();
    }
}

void EmuHttpConnection::fail(int status, const QByteArray &message)
{
    HttpResponse response = HttpResponse::json(status, Json{{"message", message.toStdString()}});
    // After a malformed or oversized request the start of the next one cannot be found in the
    // buffer, so the connection closes once the error is sent.
    m_keepAlive = false;
    startResponse(std::move(response));
}

// Takes the head and its blank line off the buffer and fills the request from it, leaving any body
// bytes at the front. Returning false makes the caller answer 400.
bool EmuHttpConnection::parseHead(qsizetype headEnd)
{
    const QByteArray head = m_buffer.left(headEnd);
    m_buffer.remove(0, headEnd + 4);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        return false;
    }
    m_request = HttpRequest{};
    m_request.method = requestLine[0].toUpper();
    const QByteArray target = requestLine[1];
    // The target is split at the question mark before decoding, so an encoded %3F stays part of
    // the path.
    const qsizetype question = target.indexOf('?');
    m_request.path = decodeComponent(question < 0 ? target : target.left(question), false);
    if (question >= 0) {
        m_request.rawQuery = target.mid(question + 1);
        for (const QByteArray &pair : m_request.rawQuery.split('&')) {
            if (pair.isEmpty()) {
                continue;
            }
            // Only the first equals sign separates: "a=1&b&c=x=y" gives a = "1", b = "" and c =
            // "x=y". Order and repeated names are kept.
            const qsizetype eq = pair.indexOf('=');
            const QByteArray key = eq < 0 ? pair : pair.left(eq);
            const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            m_request.query.append({decodeComponent(key, true), decodeComponent(value, true)});
        }
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // Rejects a line without a colon as well as one with an empty name.
        if (colon <= 0) {
            return false;
        }
        m_request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray connection = m_request.header("Connection").toLower();
    // HTTP/1.0 closes unless the client asks to keep the connection; later versions keep it unless
    // the client asks to close.
    if (requestLine[2] == "HTTP/1.0") {
        m_keepAlive = connection.contains("keep-alive");
    } else {
        m_keepAlive = !connection.contains("close");
    }
    m_chunkedRequest = m_request.header("Transfer-Encoding").toLower().contains("chunked");
    bool ok = true;
    const QByteArray lengthText = m_request.header("Content-Length");
    // No Content-Length means no body, unless the request is chunked.
    m_contentLength = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
    if (!ok || m_contentLength < 0) {
        return false;
    }
    m_sentContinue = false;
    return true;
}

// Runs again whenever bytes arrive, so its progress lives in members: a parsed head and the chunks
// decoded so far survive an early return. After a response that finishes at once, the loop goes on
// to the next request in the buffer.
void EmuHttpConnection::tryParse()
{
    while (!m_busy && !m_dead) {
        if (!m_haveHead) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd < 0) {
                if (m_buffer.size() > kMaxHeadBytes) {
                    fail(431, "request head too large");
                }
                return;
            }
            if (!parseHead(headEnd)) {
                fail(400, "malformed request");
                return;
            }
            m_haveHead = true;
            if (m_contentLength > kMaxBodyBytes) {
                fail(413, "request body too large");
                return;
            }
        }
        // The client may hold its body back until it sees this line. The flag keeps it from being
        // sent again each time more of the body arrives.
        if (m_request.header("Expect").toLower() == "100-continue" && !m_sentContinue) {
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            m_sentContinue = true;
        }
        if (m_chunkedRequest) {
            // Decode as many whole chunks as have arrived; stop at the terminating chunk.
            bool complete = false;
            while (true) {
                const qsizetype lineEnd = m_buffer.indexOf("\r\n");
                if (lineEnd < 0) {
                    break;
                }
                bool ok = false;
                // The size is hexadecimal and may carry an extension after a semicolon: "1a;x=y"
                // means 26 bytes.
                const qint64 size = m_buffer.left(lineEnd).split(';').value(0).trimmed().toLongLong(&ok, 16);
                // Tested against the announced size, so a chunk that is too large is refused
                // before its data has been collected.
                if (!ok || size < 0 || m_request.body.size() + size > kMaxBodyBytes) {
                    fail(400, "malformed chunked body");
                    return;
                }
                if (size == 0) {
                    const qsizetype trailerEnd = m_buffer.indexOf("\r\n\r\n", lineEnd);
                    // "0" followed directly by a blank line ends the body; otherwise trailer lines
                    // follow and are skipped up to their blank line. If the end has not arrived,
                    // the zero chunk stays in the buffer and is read again.
                    if (m_buffer.mid(lineEnd, 4) == "\r\n\r\n") {
                        m_buffer.remove(0, lineEnd + 4);
                        complete = true;
                    } else if (trailerEnd >= 0) {
                        m_buffer.remove(0, trailerEnd + 4);
                        complete = true;
                    }
                    break;
                }
                // Waits for the size line, the data and both line breaks. For "5", with lineEnd at
                // 1, that is 1 + 2 + 5 + 2 = 10 bytes.
                if (m_buffer.size() < lineEnd + 2 + size + 2) {
                    break;
                }
                m_request.body.append(m_buffer.mid(lineEnd + 2, size));
                m_buffer.remove(0, lineEnd + 2 + size + 2);
            }
            if (!complete) {
                return;
            }
        } else {
            if (m_buffer.size() < m_contentLength) {
                return;
            }
            m_request.body = m_buffer.left(m_contentLength);
            m_buffer.remove(0, m_contentLength);
        }
        m_haveHead = false;
        // Both flags are set before answer() because a response without delays can finish inside
        // that call and clear the busy flag; setting it afterwards would block the connection.
        m_busy = true;
        answer();
        if (m_waiting) {
            return;
        }
    }
}

void EmuHttpConnection::answer()
{
    HttpResponse response = (*m_handler)(m_request);
    if (response.deferred) {
        // The busy flag stays set while waiting, so the request is not overwritten by a later one
        // and can be passed to the handler again in full. The handler may defer more than once.
        m_waiting = true;
        return;
    }
    m_waiting = false;
    if (m_request.method == "HEAD") {
        // The handler sees HEAD as it is; the body it returns is measured for Content-Length but
        // not sent.
        response.headOnly = true;
    }
    startResponse(std::move(response));
}

void EmuHttpConnection::answerDeferred()
{
    if (!m_waiting || m_dead) {
        return;
    }
    answer();
}

void EmuHttpConnection::startResponse(HttpResponse response)
{
    m_busy = true;
    m_response = std::move(response);
    // All progress counters start afresh, since one connection can carry many responses.
    m_nextPiece = 0;
    m_bodyWritten = 0;
    m_stalled = false;
    if (m_response.hang) {
        return; // the connection stays open and silent until the peer gives up
    }
    auto begin = [this] {
        // The peer may have left during the head delay.
        if (m_dead) {
            return;
        }
        if (m_response.dropBeforeHead) {
            drop(false);
            return;
        }
        writeHead();
        writeNextPiece();
    };
    if (m_response.headDelayMs > 0) {
        QTimer::singleShot(m_response.headDelayMs, this, begin);
    } else {
        begin();
    }
}

void EmuHttpConnection::writeHead()
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(m_response.status) + ' ' + httpReasonPhrase(m_response.status) + "\r\n";
    for (const auto &[name, value] : m_response.headers) {
        head += name + ": " + value + "\r\n";
    }
    const bool noBody = m_response.status == 204 || m_response.status == 304;
    if (m_response.streamed && !noBody) {
        head += "Transfer-Encoding: chunked\r\n";
    } else if (!noBody) {
        // States the full body size even when the response is set to be cut short, so the peer can
        // tell that bytes are missing.
        head += "Content-Length: " + QByteArray::number(m_response.body.size()) + "\r\n";
    }
    head += m_keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    m_socket->write(head);
    // With the pieces gone, the writer goes straight to finishing, and clearing `streamed` keeps
    // the terminating chunk from being sent after a head that allows no body.
    if (m_response.headOnly || noBody) {
        m_response.pieces.clear();
        m_response.body.clear();
        m_response.streamed = false;
    } else if (!m_response.streamed) {
        // An ordinary body becomes a single piece, so plain and streamed responses share the same
        // write loop.
        m_response.pieces = {HttpResponse::Piece{0, m_response.body}};
    }
}

void EmuHttpConnection::writeBodyBytes(const QByteArray &bytes)
{
    // With a limit of 10 and pieces of 6 and 8 bytes, the second call sends 4 and then drops. A
    // negative limit switches this off. For streamed responses the count includes the chunk
    // framing, and a drop takes precedence over a stall.
    if (m_response.dropAfterBytes >= 0 && m_bodyWritten + bytes.size() >= m_response.dropAfterBytes) {
        m_socket->write(bytes.left(m_response.dropAfterBytes - m_bodyWritten));
        m_bodyWritten = m_response.dropAfterBytes;
        drop(true);
        return;
    }
    if (m_response.stallAfterBytes >= 0 && m_bodyWritten + bytes.size() >= m_response.stallAfterBytes) {
        m_socket->write(bytes.left(m_response.stallAfterBytes - m_bodyWritten));
        m_bodyWritten = m_response.stallAfterBytes;
        m_stalled = true; // silent from here on; the peer's idle limit must end it
        return;
    }
    m_socket->write(bytes);
    m_bodyWritten += bytes.size();
}

void EmuHttpConnection::writeNextPiece()
{
    while (!m_dead && !m_stalled) {
        if (m_response.stallAfterPieces >= 0 && m_nextPiece >= m_response.stallAfterPieces) {
            return; // silent from here on; the peer's idle limit must end it
        }
        if (m_nextPiece >= m_response.pieces.size()) {
            finishResponse();
            return;
        }
        const HttpResponse::Piece &piece = m_response.pieces[m_nextPiece];
        if (piece.delayMs > 0) {
            const int delay = piece.delayMs;
            // Cleared so that the piece is sent, not delayed again, when the timer calls back. The
            // delay is copied first because `piece` refers to this same element.
            m_response.pieces[m_nextPiece].delayMs = 0;
            QTimer::singleShot(delay, this, [this] { writeNextPiece(); });
            return;
        }
        ++m_nextPiece;
        if (m_response.streamed) {
            if (piece.bytes.isEmpty()) {
                continue; // an empty chunk would end the stream
            }
            // A chunk starts with its length in hexadecimal, so 26 bytes are announced as "1a".
            writeBodyBytes(QByteArray::number(piece.bytes.size(), 16) + "\r\n" + piece.bytes + "\r\n");
        } else {
            writeBodyBytes(piece.bytes);
        }
    }
}

void EmuHttpConnection::finishResponse()
{
    if (m_response.streamed) {
        if (m_response.ending == HttpResponse::Ending::Drop) {
            // Closing without the terminating chunk lets the client see that the stream was cut
            // off.
            drop(true);
            return;
        }
        if (m_response.ending == HttpResponse::Ending::Stall) {
            if (m_response.stallMs >= 0) {
                const int wait = m_response.stallMs;
                // Switched so that the second call, after the wait, ends the stream normally. A
                // negative stallMs schedules nothing and leaves the stream open.
                m_response.ending = HttpResponse::Ending::Finish;
                QTimer::singleShot(wait, this, [this] { finishResponse(); });
            }
            return;
        }
        writeBodyBytes("0\r\n\r\n");
        // The terminating chunk also counts towards the byte limits, so writing it can itself drop
        // the connection.
        if (m_dead) {
            return;
        }
    }
    m_busy = false;
    m_response = HttpResponse{};
    if (!m_keepAlive) {
        // Qt sends what is still waiting to be written before it closes the socket.
        m_socket->disconnectFromHost();
        return;
    }
    if (!m_buffer.isEmpty()) {
        // The next request may already be in the buffer, and no new signal would announce it.
        // Queuing the call avoids parsing from inside the response code.
        QTimer::singleShot(0, this, [this] { tryParse(); });
    }
}

// A graceful drop delivers the bytes written so far and leaves deletion to the disconnected
// signal. Otherwise the socket is aborted, which discards unsent data.
void EmuHttpConnection::drop(bool graceful)
{
    m_dead = true;
    if (graceful) {
        m_socket->flush();
        m_socket->disconnectFromHost();
    } else {
        m_socket->abort();
        deleteLater();
    }
}
