/*
 * Passes a link from a newly started process to the instance already running, over a local socket
 * in a folder private to the user. `profileRuntimeFolder` and `socketPathIn` derive the path from
 * the profile. The sender's `handOver` writes one line and waits for "ok". On the other side
 * `listen` opens the socket, `acceptConnections` enters each peer in `m_pending` with a read
 * timer, and `readFrom` gathers one line, answers it and emits the signals. Entries leave
 * `m_pending` through `forget`, so the timer, read and disconnect handlers cannot finish a
 * connection twice.
 */
#include "services/deep_links/single_instance_channel.h"

#include "utils/async.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kAccepted = QByteArrayLiteral("ok\n");

// Asks the kernel for the user the peer had when the connection was made; a failed query counts as
// a stranger.
bool peerIsThisUser(const QLocalSocket &socket)
{
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return false;
    }
    return credentials.uid == ::geteuid();
}

bool folderIsPrivate(const QString &socketPath)
{
    return !socketPath.isEmpty() && SingleInstanceChannel::isPrivateDirectory(QFileInfo(socketPath).absolutePath());
}

// A folder only this user may enter, made when missing; false when it cannot be had so.
bool ensurePrivateFolder(const QString &path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    // The result of `mkdir` is not needed: an existing folder is normal, and this check decides in
    // either case.
    return SingleInstanceChannel::isPrivateDirectory(path);
}

} // namespace

std::optional<QUrl> SingleInstanceChannel::parseLink(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > SingleInstanceChannel::kMaxLinkBytes) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // Malformed UTF-8 is refused, not carried on with replacement characters.
    if (decoder.hasError()) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) {
            return std::nullopt;
        }
    }
    const QUrl link(text, QUrl::TolerantMode);
    // Text such as "bible?x=1" parses as a valid relative URL, so the scheme is required
    // separately.
    if (!link.isValid() || link.scheme().isEmpty()) {
        return std::nullopt;
    }
    return link;
}

bool SingleInstanceChannel::isPrivateDirectory(const QString &path)
{
    struct stat info = {};
    // `lstat` judges the entry itself, so a symbolic link fails even when it points to a private
    // folder.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    // The mask covers the permissions of group and others: mode 0700 leaves 0 and passes, 0750
    // leaves 050 and fails.
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString SingleInstanceChannel::profileRuntimeFolder(const QString &profileDir)
{
    const QFileInfo profile(profileDir);
    // Resolving symbolic links gives two spellings of one profile the same name. A missing folder
    // has no canonical path, hence the absolute one.
    const QString canonical = profile.exists() ? profile.canonicalFilePath() : profile.absoluteFilePath();
    // Sixteen hash digits keep the name at 25 characters however long the profile path is; Unix
    // socket paths have a small fixed limit.
    const QString name = QStringLiteral("vellumar-")
        + QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(canonical), QCryptographicHash::Sha256).toHex().left(16));
    QString base;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateDirectory(runtime)) {
        base = runtime;
    } else {
        // The user id keeps users apart in the shared temporary folder. An empty result on failure
        // passes through `socketPathIn`, and `listen` and `handOver` both refuse it.
        base = QDir(QDir::tempPath()).filePath(QStringLiteral("vellumar-%1").arg(::geteuid()));
        if (!ensurePrivateFolder(base)) {
            return {};
        }
    }
    const QString folder = QDir(base).filePath(name);
    return ensurePrivateFolder(folder) ? folder : QString();
}

QString SingleInstanceChannel::socketPathIn(const QString &runtimeFolder)
{
    return runtimeFolder.isEmpty() ? QString() : QDir(runtimeFolder).filePath(QStringLiteral("links"));
}

// Skips the program name and options and takes the first argument with a colon. It is not checked
// further here; the receiver's `parseLink` does that.
std::optional<QByteArray> SingleInstanceChannel::linkArgument(const QList<QByteArray> &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments.at(i);
        if (argument.startsWith('-') || !argument.contains(':')) {
            continue;
        }
        return argument;
    }
    return std::nullopt;
}

// Connecting, writing and waiting share one time limit. An empty link still sends "\n", which
// activates the running instance without opening anything.
SingleInstanceChannel::HandOver SingleInstanceChannel::handOver(const QString &socketPath, const QByteArray &link, std::chrono::milliseconds limit)
{
    // A socket in a folder others may write to could be anyone's.
    if (!folderIsPrivate(socketPath)) {
        return HandOver::failed;
    }
    const QDeadlineTimer deadline(limit);
    // At least 1 ms, because Qt's wait functions take -1 as no limit at all.
    const auto left = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    // What the running instance would drop unread is not sent: the window is still raised.
    const QByteArray message = (link.size() < kMaxMessageBytes ? link : QByteArray()) + '\n';
    QLocalSocket socket;
    // The running instance may be between taking its lock and listening: try again until
    // the time is up.
    for (;;) {
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(left())) {
            break;
        }
        socket.abort();
        if (deadline.hasExpired()) {
            return HandOver::failed;
        }
        QThread::msleep(20);
    }
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(left())) {
            return HandOver::failed;
        }
    }
    QByteArray answer;
    while (answer.size() < kAccepted.size() && !deadline.hasExpired() && socket.waitForReadyRead(left())) {
        answer += socket.readAll();
    }
    // Picks up whatever arrived without a wait reporting it, before the answer is compared as a
    // whole.
    answer += socket.readAll();
    if (answer == kAccepted) {
        return HandOver::accepted;
    }
    // Hung up without the answer: the message was not taken. Still connected: it waits in
    // the socket for the instance's loop, which reads what was sent after this end has gone.
    return socket.state() == QLocalSocket::ConnectedState && answer.isEmpty() ? HandOver::sent : HandOver::failed;
}

SingleInstanceChannel::SingleInstanceChannel(SingleInstanceOptions options, QObject *parent)
    : IncomingLinkSource(parent)
    , m_socketPath(std::move(options.socketPath))
    , m_initialLink(std::move(options.initialLink))
    , m_scheduler(options.scheduler ? *options.scheduler : Scheduler::system())
    , m_server(new QLocalServer(this))
{
    // Access options apply when the server starts listening, so they are set here, ahead of
    // `listen`.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxPendingConnections);
    connect(m_server, &QLocalServer::newConnection, this,
        [this] { runGuarded([this] { acceptConnections(); }, QStringLiteral("SingleInstanceChannel")); });
}

SingleInstanceChannel::~SingleInstanceChannel()
{
    // The timer callbacks capture this object and must not fire after it is gone.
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
        // Something answers, so a live instance owns the path and its socket must not be removed.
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
        // The server's own limit covers only connections not yet taken from it; this one bounds
        // those still being read.
        if (m_pending.size() >= kMaxPendingConnections || !peerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Becomes null if the socket is destroyed before the timer fires.
        QPointer<QLocalSocket> guarded(socket);
        Pending pending;
        pending.timer = m_scheduler.schedule(kReadLimit, [this, guarded] {
            const auto found = guarded ? m_pending.find(guarded) : m_pending.end();
            if (found != m_pending.end()) {
                // Zero marks the timer as already run, so `forget` does not cancel it.
                found->timer = 0;
                close(guarded);
            }
        });
        // Has to come before any read, since `readFrom` ignores a socket without an entry.
        m_pending.insert(socket, pending);
        connect(socket, &QLocalSocket::readyRead, this,
            [this, socket] { runGuarded([this, socket] { readFrom(socket); }, QStringLiteral("SingleInstanceChannel")); });
        // A sender may hang up right after writing; what it wrote still counts.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            runGuarded(
                [this, socket] {
                    readFrom(socket);
                    // Does nothing if the read just completed the message, because its entry is
                    // gone by then.
                    close(socket);
                },
                QStringLiteral("SingleInstanceChannel"));
        });
        // Bytes that came before the handler was connected may bring no further `readyRead`.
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
    // Never more than one message and its end mark is read.
    found->bytes += socket->read(kMaxMessageBytes + 1 - found->bytes.size());
    // A copy, because `forget` erases the entry while the link is still to be parsed from it.
    const QByteArray bytes = found->bytes;
    const qsizetype end = bytes.indexOf('\n');
    if (end < 0) {
        // The one byte read beyond the limit shows that a message is too long; otherwise the next
        // `readyRead` continues it.
        if (bytes.size() > kMaxMessageBytes || socket->bytesAvailable() > 0) {
            close(socket);
        }
        return;
    }
    // One message per connection, and nothing after it.
    if (end != bytes.size() - 1 || socket->bytesAvailable() > 0) {
        close(socket);
        return;
    }
    // Done with before the answer: answering a sender that has hung up already runs the
    // disconnect handler from inside the write.
    forget(socket);
    if (socket->state() == QLocalSocket::ConnectedState) {
        socket->write(kAccepted);
        socket->flush();
    }
    socket->disconnectFromServer();
    socket->deleteLater();
    // Comes before the link, after the connection is finished with. A lone "\n" has its end at 0
    // and brings only this signal.
    Q_EMIT activated();
    // A link this instance refuses only raises the window.
    if (const std::optional<QUrl> link = end > 0 ? parseLink(bytes.left(end)) : std::nullopt) {
        Q_EMIT linkReceived(*link);
    }
}

// True only for the caller that removed the entry, which then has to end the connection.
bool SingleInstanceChannel::forget(QLocalSocket *socket)
{
    const auto found = m_pending.find(socket);
    if (found == m_pending.end()) {
        return false;
    }
    if (found->timer != 0) {
        m_scheduler.cancel(found->timer);
    }
    m_pending.erase(found);
    return true;
}

void SingleInstanceChannel::close(QLocalSocket *socket)
{
    // Repeated calls for one socket end here.
    if (forget(socket)) {
        socket->disconnectFromServer();
        socket->deleteLater();
    }
}
