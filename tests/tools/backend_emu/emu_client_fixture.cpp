#include "tools/backend_emu/emu_client_fixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>

QByteArray EmuReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

Json EmuReply::json() const
{
    return parseJson(body);
}

EmuReply emuSend(
    const QString &url, const QByteArray &method, const QByteArray &body, const EmuHeaders &headers, std::chrono::milliseconds limit)
{
    // Owned by the application object, so its HTTP thread is stopped when main() returns rather
    // than left running into the process's exit, where it once crashed a passing test.
    static QNetworkAccessManager *manager = new QNetworkAccessManager(QCoreApplication::instance());
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    bool typeGiven = false;
    for (const auto &[name, value] : headers) {
        request.setRawHeader(name, value);
        typeGiven = typeGiven || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
    }
    if (!typeGiven && !body.isEmpty()) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    }
    auto *buffer = new QBuffer();
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    // A custom "HEAD" would wait for a body; the real verb knows there is none.
    QNetworkReply *reply = method == "HEAD" ? manager->head(request) : manager->sendCustomRequest(request, method, buffer);
    buffer->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(int(limit.count()));
    if (!reply->isFinished()) {
        loop.exec();
    }
    EmuReply result;
    if (!reply->isFinished()) {
        result.timedOut = true;
        reply->abort();
    }
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.error = reply->error();
    for (const auto &pair : reply->rawHeaderPairs()) {
        result.headers.append(pair);
    }
    result.body = reply->readAll();
    reply->deleteLater();
    return result;
}

QByteArray emuRawExchange(quint16 port, const QByteArray &request, std::chrono::milliseconds quiet, bool *closed)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    QByteArray received;
    bool peerClosed = false;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { peerClosed = true; });
    QObject::connect(&socket, &QTcpSocket::connected, [&] { socket.write(request); });
    QElapsedTimer sinceLast;
    sinceLast.start();
    qsizetype seen = 0;
    while (!peerClosed && sinceLast.elapsed() < quiet.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        if (received.size() != seen) {
            seen = received.size();
            sinceLast.restart();
        }
    }
    received += socket.readAll();
    if (closed) {
        *closed = peerClosed || socket.state() == QAbstractSocket::UnconnectedState;
    }
    return received;
}

EmuHeaders EmuTest::headers(const QString &bearer, const EmuHeaders &extra) const
{
    EmuHeaders list = {{"apikey", emu.publishableKey().toUtf8()},
        {"Authorization", "Bearer " + (bearer.isEmpty() ? emu.publishableKey() : bearer).toUtf8()}};
    list += extra;
    return list;
}

EmuReply EmuTest::get(const QString &path, const QString &bearer, const EmuHeaders &extra)
{
    return emuSend(url(path), "GET", {}, headers(bearer, extra));
}

EmuReply EmuTest::post(const QString &path, const Json &body, const QString &bearer, const EmuHeaders &extra)
{
    return emuSend(url(path), "POST", toJsonBytes(body), headers(bearer, extra));
}

EmuReply EmuTest::send(
    const QByteArray &method, const QString &path, const QByteArray &body, const QString &bearer, const EmuHeaders &extra)
{
    return emuSend(url(path), method, body, headers(bearer, extra));
}
