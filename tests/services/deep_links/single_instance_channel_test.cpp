#include "recording_navigator.h"
#include "services/deep_links/deep_link_service.h"
#include "services/deep_links/instance_lock.h"
#include "services/deep_links/single_instance_channel.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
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

// A helper process holding the instance lock at `path` until it is killed.
struct LockHolder
{
    QProcess process;

    bool start(const QString &path)
    {
        process.start(TestSupport::testHelperBinary(), {QStringLiteral("hold-lock"), path});
        QByteArray output;
        while (!output.contains('\n') && process.waitForReadyRead(10000)) {
            output += process.readAllStandardOutput();
        }
        return output.startsWith("held");
    }
    ~LockHolder()
    {
        process.kill();
        process.waitForFinished();
    }
};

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
    int activations = 0;
    QObject::connect(&channel, &SingleInstanceChannel::activated, [&activations] { ++activations; });

    // Only this user may enter the folder or open the socket.
    EXPECT_TRUE(S_ISSOCK(channelModeOf(socketPath())));
    EXPECT_EQ(channelModeOf(socketPath()) & 077, 0u);
    EXPECT_EQ(channelModeOf(dir.path()) & 077, 0u);

    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("vellumar://bible?book=john&chapter=3&verse=16&translation=ESV")),
        QStringLiteral("delivered"));
    ASSERT_TRUE(waitFor([&] { return navigator.locations.size() == 1; }));
    EXPECT_EQ(navigator.locations.first(), QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=esv"));
    EXPECT_EQ(activations, 1);

    // A link that maps nowhere is still taken, and ignored; a launch without a link only
    // raises the window.
    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("vellumar://settings?reset=all")), QStringLiteral("delivered"));
    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("-")), QStringLiteral("delivered"));
    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("https://vellumar.app/open?to=topics&id=grace%20and%20peace")),
        QStringLiteral("delivered"));
    ASSERT_TRUE(waitFor([&] { return navigator.locations.size() == 2; }));
    EXPECT_EQ(navigator.locations.last(), QStringLiteral("/topics/grace%20and%20peace"));
    EXPECT_EQ(activations, 4);

    // A second instance does not take over a live socket.
    SingleInstanceChannel second(SingleInstanceOptions{socketPath(), std::nullopt});
    EXPECT_FALSE(second.listen());
    EXPECT_TRUE(channel.isListening());
}

TEST_F(SingleInstanceChannelTest, NoInstanceMeansNoHandOver)
{
    EXPECT_EQ(SingleInstanceChannel::handOver(socketPath(), QByteArrayLiteral("vellumar://topics?id=hope"), 100ms),
        SingleInstanceChannel::HandOver::failed);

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

// Every whole message raises the window and is answered; only a link the instance accepts
// is opened. A message that is not one (two, unended, over 64 KiB) is dropped unanswered.
TEST_F(SingleInstanceChannelTest, EveryWholeMessageRaisesTheWindowAndOnlyAGoodLinkOpens)
{
    FakeScheduler scheduler;
    SingleInstanceChannel channel(SingleInstanceOptions{socketPath(), std::nullopt, &scheduler});
    ASSERT_TRUE(channel.listen());
    QList<QUrl> received;
    int activations = 0;
    QObject::connect(&channel, &IncomingLinkSource::linkReceived, [&received](const QUrl &link) { received.append(link); });
    QObject::connect(&channel, &SingleInstanceChannel::activated, [&activations] { ++activations; });

    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool hangUp;
        bool taken;
    };
    const Case cases[] = {
        {"a link over 4 KiB", "vellumar://topics?id=" + QByteArray(5000, 'a') + "\n", false, true},
        {"not UTF-8", "vellumar://topics?id=\xff\xfe\n", false, true},
        {"control character", "vellumar://topics?id=a\tb\n", false, true},
        {"no scheme", "topics?id=a\n", false, true},
        {"nothing", "\n", false, true},
        {"two links", "vellumar://topics?id=a\nvellumar://topics?id=b\n", false, false},
        {"no end mark", "vellumar://topics?id=a", true, false},
        {"over 64 KiB", QByteArray(SingleInstanceChannel::kMaxMessageBytes + 10, 'a') + "\n", false, false},
    };
    int taken = 0;
    for (const Case &c : cases) {
        EXPECT_EQ(exchange(socketPath(), c.bytes, c.hangUp), c.taken ? QByteArray("ok\n") : QByteArray()) << c.name;
        taken += c.taken ? 1 : 0;
        EXPECT_EQ(activations, taken) << c.name;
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

// A second launch is done within its limit whatever it carries: a link too long to hand
// over only raises the window, and an instance whose loop is busy finds the message waiting
// once it is free.
TEST_F(SingleInstanceChannelTest, ASecondLaunchIsDoneWithinItsLimitWhateverItCarries)
{
    SingleInstanceChannel channel(SingleInstanceOptions{socketPath(), std::nullopt});
    ASSERT_TRUE(channel.listen());
    QList<QUrl> received;
    int activations = 0;
    QObject::connect(&channel, &IncomingLinkSource::linkReceived, [&received](const QUrl &link) { received.append(link); });
    QObject::connect(&channel, &SingleInstanceChannel::activated, [&activations] { ++activations; });

    EXPECT_EQ(handOverFromAnotherProcess(socketPath(), QStringLiteral("vellumar://topics?id=") + QString(100 * 1024, QLatin1Char('a'))),
        QStringLiteral("delivered"));
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(received.isEmpty());

    // This thread is the instance's loop: it does not answer while the hand-over waits.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(SingleInstanceChannel::handOver(socketPath(), QByteArrayLiteral("vellumar://topics?id=hope"), 300ms),
        SingleInstanceChannel::HandOver::sent);
    EXPECT_LT(timer.elapsed(), 1000);
    ASSERT_TRUE(waitFor([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first(), QUrl(QStringLiteral("vellumar://topics?id=hope")));
    EXPECT_EQ(activations, 2);
}

// One instance holds a profile; a lock whose process was killed is taken over at once, and
// another profile has a runtime folder, and so a lock, of its own.
TEST_F(SingleInstanceChannelTest, OneInstanceHoldsAProfileUntilItsProcessIsGone)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString privateRuntime = QDir(dir.path()).filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(privateRuntime));
    ASSERT_EQ(::chmod(QFile::encodeName(privateRuntime).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(privateRuntime));
    const QString profile = QDir(dir.path()).filePath(QStringLiteral("profile"));
    const QString other = QDir(dir.path()).filePath(QStringLiteral("other"));
    const QString folder = SingleInstanceChannel::profileRuntimeFolder(profile);
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(SingleInstanceChannel::profileRuntimeFolder(profile), folder);
    EXPECT_NE(SingleInstanceChannel::profileRuntimeFolder(other), folder);
    EXPECT_EQ(channelModeOf(folder) & 0777, 0700u);
    const QString lockPath = InstanceLock::pathFor(folder, profile);
    EXPECT_EQ(lockPath, folder + QStringLiteral("/instance.lock"));

    {
        LockHolder first;
        ASSERT_TRUE(first.start(lockPath));
        InstanceLock second(lockPath);
        EXPECT_EQ(second.tryTake(), InstanceLock::Outcome::heldElsewhere);
        InstanceLock otherProfile(InstanceLock::pathFor(SingleInstanceChannel::profileRuntimeFolder(other), other));
        EXPECT_EQ(otherProfile.tryTake(), InstanceLock::Outcome::taken);

        // Killed without letting go: the lock file stays, and the next start takes it.
        first.process.kill();
        first.process.waitForFinished();
        EXPECT_TRUE(QFileInfo::exists(lockPath));
        EXPECT_EQ(second.tryTake(), InstanceLock::Outcome::taken);
        LockHolder third;
        EXPECT_FALSE(third.start(lockPath)) << "held by this process now";
    }
    InstanceLock unwritable(QDir(dir.path()).filePath(QStringLiteral("missing/instance.lock")));
    EXPECT_EQ(unwritable.tryTake(), InstanceLock::Outcome::unavailable);

    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST_F(SingleInstanceChannelTest, TheSocketLivesOnlyInAPrivateFolder)
{
    const QString open = QDir(dir.path()).filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString openSocket = QDir(open).filePath(QStringLiteral("vellumar-links"));
    SingleInstanceChannel exposed(SingleInstanceOptions{openSocket, std::nullopt});
    EXPECT_FALSE(exposed.listen());
    EXPECT_EQ(SingleInstanceChannel::handOver(openSocket, QByteArrayLiteral("vellumar://topics?id=a"), 100ms),
        SingleInstanceChannel::HandOver::failed);

    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray temp = qgetenv("TMPDIR");
    const QString privateRuntime = QDir(dir.path()).filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkdir(privateRuntime));
    ASSERT_EQ(::chmod(QFile::encodeName(privateRuntime).constData(), 0700), 0);
    const QString uid = QString::number(::geteuid());
    const QString profile = QDir(dir.path()).filePath(QStringLiteral("profile"));

    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(privateRuntime));
    const QString inRuntime = SingleInstanceChannel::profileRuntimeFolder(profile);
    EXPECT_TRUE(inRuntime.startsWith(privateRuntime + QStringLiteral("/vellumar-"))) << inRuntime.toStdString();
    EXPECT_EQ(SingleInstanceChannel::socketPathIn(inRuntime), inRuntime + QStringLiteral("/links"));

    // A runtime folder others may enter is passed over for a private folder of our own.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open));
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const QString fallback = dir.path() + QStringLiteral("/vellumar-") + uid;
    const QString inTemp = SingleInstanceChannel::profileRuntimeFolder(profile);
    EXPECT_TRUE(inTemp.startsWith(fallback + QStringLiteral("/vellumar-"))) << inTemp.toStdString();
    EXPECT_EQ(channelModeOf(fallback) & 0777, 0700u);
    EXPECT_EQ(channelModeOf(inTemp) & 0777, 0700u);

    // A fallback folder someone opened up is not used.
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0777), 0);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstanceChannel::profileRuntimeFolder(profile), QString());
    EXPECT_EQ(SingleInstanceChannel::socketPathIn(QString()), QString());

    runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
    temp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temp);
}

TEST(SingleInstanceLinkArguments, TheFirstLinkOnTheCommandLineIsHandedOnAsGiven)
{
    struct Case
    {
        QList<QByteArray> arguments;
        std::optional<QByteArray> link;
    };
    const QByteArray app = "vellumar";
    const QByteArray huge = "vellumar://topics?id=" + QByteArray(100 * 1024, 'a');
    const Case cases[] = {
        {{app}, std::nullopt},
        {{app, "vellumar://topics?id=hope"}, QByteArray("vellumar://topics?id=hope")},
        {{app, "--platform", "https://vellumar.app/open?to=topics&id=a"}, QByteArray("https://vellumar.app/open?to=topics&id=a")},
        {{app, "notes.txt"}, std::nullopt},
        {{app, huge}, huge},
        {{app, "vellumar://a\xff\x01"}, QByteArray("vellumar://a\xff\x01")},
        {{"vellumar://topics?id=hope"}, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SingleInstanceChannel::linkArgument(c.arguments), c.link) << c.arguments.join(' ').left(80).toStdString();
    }
    // What the running instance accepts of them.
    EXPECT_EQ(SingleInstanceChannel::parseLink("vellumar://topics?id=hope"), QUrl(QStringLiteral("vellumar://topics?id=hope")));
    EXPECT_EQ(SingleInstanceChannel::parseLink(huge), std::nullopt);
    EXPECT_EQ(SingleInstanceChannel::parseLink("vellumar://a\xff\x01"), std::nullopt);
}
