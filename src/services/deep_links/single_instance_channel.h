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
    // Where the running instance listens; see defaultSocketPath.
    QString socketPath;
    // The link the process was started with.
    std::optional<QUrl> initialLink;
    Scheduler *scheduler = nullptr;
};

// The running instance's door for links: a later launch with a link hands it over
// through a local socket and exits. Only this user can reach the socket (a folder only
// the user may enter, a socket only the user may open, the peer's uid checked), and each
// connection carries one link of at most a few KiB, ended by a newline; anything else
// is dropped.
class SingleInstanceChannel final : public IncomingLinkSource
{
    Q_OBJECT

public:
    static constexpr qsizetype kMaxLinkBytes = 4096;
    static constexpr std::chrono::milliseconds kReadLimit{2000};
    static constexpr std::chrono::milliseconds kHandOverLimit{2000};
    static constexpr int kMaxPendingConnections = 8;

    // In $XDG_RUNTIME_DIR when it is a private folder of this user's, else in a 0700
    // folder of the user's under the temporary directory; empty when neither is safe.
    static QString defaultSocketPath();
    // True for an existing directory (not a link to one) that this user owns and that no
    // one else may enter.
    static bool isPrivateDirectory(const QString &path);
    // The first argument after the program that reads as a link (a scheme and at most
    // kMaxLinkBytes), as a desktop launcher passes it.
    static std::optional<QUrl> linkFromArguments(const QStringList &arguments);
    // Gives the link to the instance listening at `socketPath`; true once that instance
    // has taken it.
    static bool handOver(const QString &socketPath, const QUrl &link, std::chrono::milliseconds limit = kHandOverLimit);

    explicit SingleInstanceChannel(SingleInstanceOptions options, QObject *parent = nullptr);
    ~SingleInstanceChannel() override;

    // Starts listening, replacing a socket no instance answers on any more. False when
    // another instance listens or the socket cannot be made safely.
    bool listen();
    bool isListening() const;
    const QString &socketPath() const { return m_socketPath; }

    std::optional<QUrl> initialLink() const override { return m_initialLink; }

private:
    struct Pending
    {
        QByteArray bytes;
        Scheduler::TimerId timer = 0;
    };

    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void close(QLocalSocket *socket);

    QString m_socketPath;
    std::optional<QUrl> m_initialLink;
    Scheduler &m_scheduler;
    QLocalServer *m_server;
    QHash<QLocalSocket *, Pending> m_pending;
};
