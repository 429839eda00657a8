#pragma once

#include "services/deep_links/incoming_link_source.h"
#include "utils/scheduler.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QLocalServer;
class QLocalSocket;

struct SingleInstanceOptions
{
    // Where the running instance listens; see socketPathIn.
    QString socketPath;
    // The link the process was started with.
    std::optional<QUrl> initialLink;
    Scheduler *scheduler = nullptr;
};

// The running instance's door: a later launch on the same profile hands over what it was
// started with (a link, or nothing) through a local socket and exits, and the running
// instance raises its window and opens the link. Only this user can reach the socket (a
// folder only the user may enter, a socket only the user may open, the peer's uid
// checked). Each connection carries one message of at most kMaxMessageBytes, ended by a
// newline: the launch's link as it was given (the running instance parses it and drops a
// link it refuses: more than kMaxLinkBytes, not UTF-8, control characters, no scheme), or
// nothing. Anything else is dropped.
class SingleInstanceChannel final : public IncomingLinkSource
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxLinkBytes = 4096;
    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;
    static constexpr std::chrono::milliseconds kReadLimit{2000};
    // A second launch is done within this, whatever it hands over.
    static constexpr std::chrono::milliseconds kHandOverLimit{900};
    static constexpr int kMaxPendingConnections = 8;

    // The private runtime folder of the profile whose data lives in `profileDir`, made
    // when missing: "vellumar-" and a digest of the profile's path, in $XDG_RUNTIME_DIR
    // when that is a private folder of this user's, else in a 0700 folder of the user's
    // under the temporary directory. Empty when no safe folder can be had. Two profiles
    // get two folders, so each runs one instance of its own.
    static QString profileRuntimeFolder(const QString &profileDir);
    // The socket in a profile's runtime folder ("links"); empty for an empty folder.
    static QString socketPathIn(const QString &runtimeFolder);
    // True for an existing directory (not a link to one) that this user owns and that no
    // one else may enter.
    static bool isPrivateDirectory(const QString &path);
    // The first argument after the program that looks like a link (holds a scheme's colon
    // and does not start with "-"), as the launch was given it, of any size.
    static std::optional<QByteArray> linkArgument(const QList<QByteArray> &arguments);
    // The link `bytes` spell, when they may be one: at most kMaxLinkBytes of UTF-8 without
    // control characters, with a scheme.
    static std::optional<QUrl> parseLink(const QByteArray &bytes);
    enum class HandOver {
        // The running instance answered that it has the message.
        accepted,
        // The message is whole in the socket, but the instance did not answer in time (its
        // loop is busy, a start-up step reading a large value): it reads it when it can.
        sent,
        // No instance listens, or the message could not be sent whole.
        failed,
    };
    // Gives what a launch was started with (a link's bytes, or nothing) to the instance
    // listening at `socketPath`. A link too long to hand over is left out (the running
    // instance would refuse it) and the window is still raised. Done within `limit`,
    // whatever the link's size.
    static HandOver handOver(const QString &socketPath, const QByteArray &link, std::chrono::milliseconds limit = kHandOverLimit);

    explicit SingleInstanceChannel(SingleInstanceOptions options, QObject *parent = nullptr);
    ~SingleInstanceChannel() override;

    // Starts listening, replacing a socket no instance answers on any more. False when
    // another instance listens or the socket cannot be made safely.
    bool listen();
    bool isListening() const;
    const QString &socketPath() const { return m_socketPath; }

    std::optional<QUrl> initialLink() const override { return m_initialLink; }

Q_SIGNALS:
    // A later launch asked for this instance's window (before its link, if any, arrives).
    void activated();

private:
    struct Pending
    {
        QByteArray bytes;
        Scheduler::TimerId timer = 0;
    };

    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    // Stops waiting for the socket; false when it was not awaited.
    bool forget(QLocalSocket *socket);
    void close(QLocalSocket *socket);

    QString m_socketPath;
    std::optional<QUrl> m_initialLink;
    Scheduler &m_scheduler;
    QLocalServer *m_server;
    QHash<QLocalSocket *, Pending> m_pending;
};
