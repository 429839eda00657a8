#include "recording_navigator.h"
#include "services/deep_links/deep_link_service.h"
#include "services/deep_links/single_instance_channel.h"
#include "test_support.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

mode_t channelModeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// What a second launch does, from a process of its own.
QString handOverFromAnotherProcess(const QString &socketPath, const QString &link)
{
    QProcess helper;
    helper.start(TestSupport::testHelperBinary(), {QStringLiteral("hand-over"), socketPath, link});
    // The helper blocks on the socket while this process serves it.
    if (!waitFor([&] { return helper.state() == QProcess::NotRunning; }, 10s)) {
        helper.kill();
        helper.waitForFinished();
        return QStringLiteral("timed out");
    }
    return QString::fromUtf8(helper.readAllStandardOutput()).trimmed();
}

// Sends raw bytes on one connection and answers what came back before the channel hung up.
QByteArray exchange(const QString &socketPath, const QByteArray &bytes, bool hangUp = false)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!waitFor([&] { return socket.state() == QLocalSocket::ConnectedState; })) {
        return "not connected";
    }
    socket.write(bytes);
    socket.flush();
    if (hangUp) {
        socket.disconnectFromServer();
    }
    QByteArray answer;
    waitFor([&] {
        answer += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    });
    return answer + socket.readAll();
}

class SingleInstanceChannelTest : public ::testing::Test
{
protected:
    QString socketPath() const { return QDir(dir.path()).filePath(QStringLiteral("vellumar-links")); }

    QTemporaryDir dir; // 0700, this user's
};

} // namespace

TEST_F(SingleInstanceChannelTest, ALaunchWithALinkReachesTheRunningInstance)
{
    SingleInstanceChannel channel(SingleInstanceOptions{socketPath(), std::nullopt});
    ASSERT_TRUE(channel.listen());
    RecordingNavigator navigator;
    DeepLinkService links(navigator, channel, QStringLiteral("vellumar.app"));
    links.initialize();

    // Only this user may enter the folder or open the socket.
    EXPECT_TRUE(S_ISSOCK(channelModeOf(socketPath())));
    EXPECT_EQ(channelModeOf(socketPath()) & 077, 0u);
    EXPECT_EQ(channelModeOf(dir.path()) & 077, 0u);

    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("vellumar://bible?book=john&chapter=3&verse=16&translation=ESV")),
        QStringLiteral("delivered"));
    ASSERT_TRUE(waitFor([&] { return navigator.locations.size() == 1; }));
    EXPECT_EQ(navigator.locations.first(), QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=esv"));

    // A link that maps nowhere is still taken, and ignored.
    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("vellumar://settings?reset=all")), QStringLiteral("delivered"));
    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("https://vellumar.app/open?to=topics&id=grace%20and%20peace")),
        QStringLiteral("delivered"));
    ASSERT_TRUE(waitFor([&] { return navigator.locations.size() == 2; }));
    EXPECT_EQ(navigator.locations.last(), QStringLiteral("/topics/grace%20and%20peace"));

    // A second instance does not take over a live socket.
    SingleInstanceChannel second(SingleInstanceOptions{socketPath(), std::nullopt});
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(channel.isListening());
}

TEST_F(SingleInstanceChannelTest, NoInstanceMeansNoHandOver)
{
    EXPECT_FALSE(SingleInstanceChannel::handOver(socketPath(), QUrl(QStringLiteral("vellumar://topics?id=hope"))));

    // A socket left by an instance that died is replaced.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath());
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(S_ISSOCK(channelModeOf(socketPath())));
    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("vellumar://topics?id=hope")), QStringLiteral("refused"));

    SingleInstanceChannel channel(SingleInstanceOptions{socketPath(), QUrl(QStringLiteral("vellumar://topics?id=hope"))});
    EXPECT_TRUE(channel.listen());
    EXPECT_EQ(channel.initialLink(), QUrl(QStringLiteral("vellumar://topics?id=hope")));
}

TEST_F(SingleInstanceChannelTest, BrokenOrOversizedInputIsDropped)
{
    FakeScheduler scheduler;
    SingleInstanceChannel channel(SingleInstanceOptions{socketPath(), std::nullopt, &scheduler});
    ASSERT_TRUE(channel.listen());
    QList<QUrl> received;
    QObject::connect(&channel, &IncomingLinkSource::linkReceived, [&received](const QUrl &link) { received.append(link); });

    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool hangUp;
    };
    const Case cases[] = {
        {"oversized", "vellumar://topics?id=" + QByteArray(5000, 'a') + "\n", false},
        {"two links", "vellumar://topics?id=a\nvellumar://topics?id=b\n", false},
        {"no end mark", "vellumar://topics?id=a", true},
        {"not UTF-8", "vellumar://topics?id=\xff\xfe\n", false},
        {"control character", "vellumar://topics?id=a\tb\n", false},
        {"no scheme", "topics?id=a\n", false},
        {"empty", "\n", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(exchange(socketPath(), c.bytes, c.hangUp), QByteArray()) << c.name;
    }
    EXPECT_TRUE(received.isEmpty());

    // A sender that says nothing is let go after the read limit.
    QLocalSocket silent;
    silent.connectToServer(socketPath());
    ASSERT_TRUE(waitFor([&] { return silent.state() == QLocalSocket::ConnectedState; }));
    TestSupport::pumpEventsFor(20ms);
    scheduler.advance(SingleInstanceChannel::kReadLimit);
    EXPECT_TRUE(waitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }));

    // The channel still serves the next sender.
    EXPECT_EQ(exchange(socketPath(), "vellumar://topics?id=a\n"), QByteArray("ok\n"));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first(), QUrl(QStringLiteral("vellumar://topics?id=a")));
}

TEST_F(SingleInstanceChannelTest, TheSocketLivesOnlyInAPrivateFolder)
{
    const QString open = QDir(dir.path()).filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString openSocket = QDir(open).filePath(QStringLiteral("vellumar-links"));
    SingleInstanceChannel exposed(SingleInstanceOptions{openSocket, std::nullopt});
    EXPECT_FALSE(exposed.listen());
    EXPECT_FALSE(SingleInstanceChannel::handOver(openSocket, QUrl(QStringLiteral("vellumar://topics?id=a"))));

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temp = qgetenv("TMPDIR");
    const QString privateRuntime = QDir(dir.path()).filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(privateRuntime));
    ASSERT_EQ(::chmod(QFile::encodeName(privateRuntime).constData(), 0700), 0);
    const QString uid = QString::number(::geteuid());

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(privateRuntime));
    EXPECT_EQ(SingleInstanceChannel::defaultSocketPath(), privateRuntime + QStringLiteral("/vellumar-links"));

    // A runtime folder others may enter is passed over for a private folder of our own.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QString fallback = dir.path() + QStringLiteral("/vellumar-") + uid;
    EXPECT_EQ(SingleInstanceChannel::defaultSocketPath(), fallback + QStringLiteral("/links"));
    EXPECT_EQ(channelModeOf(fallback) & 0777, 0700u);

    // A fallback folder someone opened up is not used.
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0777), 0);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstanceChannel::defaultSocketPath(), QString());

    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    temp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp);
}

TEST(SingleInstanceLinkArguments, TheFirstLinkOnTheCommandLineCounts)
{
    struct Case
    {
        QStringList arguments;
        std::optional<QUrl> link;
    };
    const QString app = QStringLiteral("vellumar");
    const Case cases[] = {
        {{app}, std::nullopt},
        {{app, QStringLiteral("vellumar://topics?id=hope")}, QUrl(QStringLiteral("vellumar://topics?id=hope"))},
        {{app, QStringLiteral("--platform"), QStringLiteral("https://vellumar.app/open?to=topics&id=a")},
            QUrl(QStringLiteral("https://vellumar.app/open?to=topics&id=a"))},
        {{app, QStringLiteral("notes.txt")}, std::nullopt},
        {{app, QStringLiteral("vellumar://topics?id=") + QString(5000, QLatin1Char('a'))}, std::nullopt},
        {{QStringLiteral("vellumar://topics?id=hope")}, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SingleInstanceChannel::linkFromArguments(c.arguments), c.link)
            << c.arguments.join(QLatin1Char(' ')).left(80).toStdString();
    }
}
