#pragma once

// A small HTTP/1.1 server of our own. The emulator needs byte-level control over what
// goes on the wire (a head that never comes, a body cut after N bytes, an event stream
// that stalls), which a higher-level server would hide.

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

using EmuHeaderList = QList<QPair<QByteArray, QByteArray>>;
using EmuQueryList = QList<QPair<QString, QString>>;

struct HttpRequest
{
    QByteArray method;
    QString path; // percent-decoded
    QByteArray rawQuery; // as received, without '?'
    EmuQueryList query; // decoded pairs in order ('+' is a space)
    EmuHeaderList headers; // names as received
    QByteArray body;

    // Case-insensitive header lookup; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
    QString queryValue(const QString &name) const;
    bool hasQuery(const QString &name) const;
};

// A response as a timed sequence of pieces, so faults and event streams share one writer.
struct HttpResponse
{
    struct Piece
    {
        int delayMs = 0;
        QByteArray bytes;
    };
    enum class Ending { Finish, Drop, Stall };

    int status = 200;
    EmuHeaderList headers;
    // Fixed responses send `body` with Content-Length; streamed ones send `pieces` chunked.
    QByteArray body;
    bool streamed = false;
    QList<Piece> pieces;
    Ending ending = Ending::Finish;
    int stallMs = -1; // with Ending::Stall: finish after this long (-1: never)
    int headDelayMs = 0;
    bool hang = false; // never answer
    bool dropBeforeHead = false;
    qint64 dropAfterBytes = -1; // close after this many bytes following the head
    qint64 stallAfterBytes = -1; // fall silent (connection open) after this many body bytes
    int stallAfterPieces = -1; // stop sending after this many pieces
    bool headOnly = false; // HEAD: send the head with the full length, no body
    // Not answerable yet (the emulator is still loading its data): the connection keeps
    // the request and asks the handler again at EmuHttpServer::resumeDeferred().
    bool deferred = false;

    void setHeader(const QByteArray &name, const QByteArray &value);
    QByteArray header(const QByteArray &name) const;

    static HttpResponse json(int status, const Json &body);
    static HttpResponse bytes(int status, const QByteArray &body, const QByteArray &contentType);
    static HttpResponse empty(int status);
};

QByteArray httpReasonPhrase(int status);

class EmuHttpConnection;

class EmuHttpServer : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit EmuHttpServer(Handler handler, QObject *parent = nullptr);
    ~EmuHttpServer() override;

    // Binds 127.0.0.1 only. Port 0 picks a free port; 8484 is refused because the app's
    // sign-in listener owns it. Throws StateError when the port cannot be bound.
    void listen(quint16 port);
    void close();
    quint16 port() const;
    bool isListening() const;

    // Closes every open connection (stalled streams included).
    void dropConnections();
    // Hands every request that was answered `deferred` to the handler again.
    void resumeDeferred();

private:
    friend class EmuHttpConnection;
    void onNewConnection();

    Handler m_handler;
    QTcpServer *m_server = nullptr;
    QList<QPointer<EmuHttpConnection>> m_connections;
};

class EmuHttpConnection : public QObject
{
    Q_OBJECT
public:
    EmuHttpConnection(QTcpSocket *socket, EmuHttpServer::Handler *handler, QObject *parent);
    void closeNow();
    void answerDeferred();

private:
    void onReadyRead();
    void tryParse();
    bool parseHead(qsizetype headEnd);
    void answer();
    void startResponse(HttpResponse response);
    void writeHead();
    void writeNextPiece();
    void writeBodyBytes(const QByteArray &bytes);
    void finishResponse();
    void drop(bool graceful);
    void fail(int status, const QByteArray &message);

    QTcpSocket *m_socket;
    EmuHttpServer::Handler *m_handler;
    QByteArray m_buffer;
    bool m_busy = false;
    bool m_dead = false;
    bool m_keepAlive = true;
    // Request being read.
    bool m_haveHead = false;
    HttpRequest m_request;
    bool m_chunkedRequest = false;
    qint64 m_contentLength = 0;
    bool m_sentContinue = false;
    bool m_waiting = false; // the request in m_request was answered `deferred`
    // Response being written.
    HttpResponse m_response;
    qsizetype m_nextPiece = 0;
    qint64 m_bodyWritten = 0;
    bool m_stalled = false;
};
