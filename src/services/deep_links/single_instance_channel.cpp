#include "services/deep_links/single_instance_channel.h"

#include "utils/async.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kAccepted = QByteArrayLiteral("ok\n");

bool peerIsThisUser(const QLocalSocket &socket)
{
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == ::geteuid();
}

std::optional<QUrl> parseLink(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > SingleInstanceChannel::kMaxLinkBytes) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            return std::nullopt;
        }
    }
    const QUrl link(text, QUrl::TolerantMode);
    if (!link.isValid() || link.scheme().isEmpty()) {
        return std::nullopt;
    }
    return link;
}

bool folderIsPrivate(const QString &socketPath)
{
    return !socketPath.isEmpty() && SingleInstanceChannel::isPrivateDirectory(QFileInfo(socketPath).absolutePath());
}

} // namespace

bool SingleInstanceChannel::isPrivateDirectory(const QString &path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString SingleInstanceChannel::defaultSocketPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateDirectory(runtime)) {
        return QDir(runtime).filePath(QStringLiteral("vellumar-links"));
    }
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("vellumar-%1").arg(::geteuid()));
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    if (isPrivateDirectory(folder)) {
        return QDir(folder).filePath(QStringLiteral("links"));
    }
    return {};
}

std::optional<QUrl> SingleInstanceChannel::linkFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument.startsWith(QLatin1Char('-')) || !argument.contains(QLatin1Char(':'))) {
            continue;
        }
        return parseLink(argument.toUtf8());
    }
    return std::nullopt;
}

bool SingleInstanceChannel::handOver(const QString &socketPath, const QUrl &link, std::chrono::milliseconds limit)
{
    // A socket in a folder others may write to could be anyone's.
    if (!folderIsPrivate(socketPath)) {
        return false;
    }
    const QByteArray bytes = link.toString(QUrl::FullyEncoded).toUtf8();
    if (bytes.size() > kMaxLinkBytes) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(int(limit.count()))) {
        return false;
    }
    socket.write(bytes + '\n');
    if (!socket.waitForBytesWritten(int(limit.count()))) {
        return false;
    }
    QByteArray answer;
    while (answer.size() < kAccepted.size() && socket.waitForReadyRead(int(limit.count()))) {
        answer += socket.readAll();
    }
    answer += socket.readAll();
    return answer == kAccepted;
}

SingleInstanceChannel::SingleInstanceChannel(SingleInstanceOptions options, QObject *parent)
    : IncomingLinkSource(parent)
    , m_socketPath(std::move(options.socketPath))
    , m_initialLink(std::move(options.initialLink))
    , m_scheduler(options.scheduler ? *options.scheduler : Scheduler::system())
    , m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxPendingConnections);
    connect(m_server, &QLocalServer::newConnection, this,
        [this] { runGuarded([this] { acceptConnections(); }, QStringLiteral("SingleInstanceChannel")); });
}

SingleInstanceChannel::~SingleInstanceChannel()
{
    for (const Pending &pending : std::as_const(m_pending)) {
        m_scheduler.cancel(pending.timer);
    }
}

bool SingleInstanceChannel::isListening() const
{
    return m_server->isListening();
}

bool SingleInstanceChannel::listen()
{
    if (m_server->isListening()) {
        return true;
    }
    if (!folderIsPrivate(m_socketPath)) {
        return false;
    }
    struct stat info = {};
    if (::lstat(QFile::encodeName(m_socketPath).constData(), &info) == 0) {
        QLocalSocket probe;
        probe.connectToServer(m_socketPath);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
        // Left behind by an instance that ended without cleaning up.
        QLocalServer::removeServer(m_socketPath);
    }
    return m_server->listen(m_socketPath);
}

void SingleInstanceChannel::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        if (m_pending.size() >= kMaxPendingConnections || !peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QPointer<QLocalSocket> guarded(socket);
        Pending pending;
        pending.timer = m_scheduler.schedule(kReadLimit, [this, guarded] {
            const auto found = guarded ? m_pending.find(guarded) : m_pending.end();
            if (found != m_pending.end()) {
                found->timer = 0;
                close(guarded);
            }
        });
        m_pending.insert(socket, pending);
        connect(socket, &QLocalSocket::readyRead, this,
            [this, socket] { runGuarded([this, socket] { readFrom(socket); }, QStringLiteral("SingleInstanceChannel")); });
        // A sender may hang up right after writing; what it wrote still counts.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            runGuarded(
                [this, socket] {
                    readFrom(socket);
                    close(socket);
                },
                QStringLiteral("SingleInstanceChannel"));
        });
        if (socket->bytesAvailable() > 0) {
            readFrom(socket);
        }
    }
}

void SingleInstanceChannel::readFrom(QLocalSocket *socket)
{
    auto found = m_pending.find(socket);
    if (found == m_pending.end()) {
        return;
    }
    found->bytes += socket->read(kMaxLinkBytes + 2 - found->bytes.size());
    const QByteArray bytes = found->bytes;
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0) {
        if (bytes.size() > kMaxLinkBytes || socket->bytesAvailable() > 0) {
            close(socket);
        }
        return;
    }
    // One link per connection, and nothing after it.
    const bool single = end == bytes.size() - 1 && socket->bytesAvailable() == 0;
    const std::optional<QUrl> link = single ? parseLink(bytes.left(end)) : std::nullopt;
    if (link) {
        socket->write(kAccepted);
        socket->flush();
    }
    close(socket);
    if (link) {
        Q_EMIT linkReceived(*link);
    }
}

void SingleInstanceChannel::close(QLocalSocket *socket)
{
    const auto found = m_pending.find(socket);
    if (found == m_pending.end()) {
        return;
    }
    if (found->timer != 0) {
        m_scheduler.cancel(found->timer);
    }
    m_pending.erase(found);
    socket->disconnectFromServer();
    socket->deleteLater();
}
