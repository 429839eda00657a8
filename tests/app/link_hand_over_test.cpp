/*
 * Runs two app processes against one profile to check that the second, started with a link, exits
 * cleanly while the first stays up, then reads the desktop entry that registers the app for such
 * links. The processes meet through a socket under the shared runtime folder, so the test waits
 * for that socket before it starts the second one.
 */
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

QProcessEnvironment handOverEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/xdg-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/xdg-config"));
    // QTemporaryDir folders are 0700: a runtime folder of this test's own.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root);
    return env;
}

// The running instance's socket: in the runtime folder of its profile, under `root`.
QString instanceSocket(const QString &root)
{
    for (const QString &folder : QDir(root).entryList({QStringLiteral("vellumar-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString socket = QDir(root).filePath(folder + QStringLiteral("/links"));
        if (QFileInfo::exists(socket)) {
            return socket;
        }
    }
    // Empty while the app has not created its socket yet; the caller polls until that changes.
    return {};
}

} // namespace

TEST(LinkHandOver, ALaunchWithALinkHandsItToTheRunningAppAndExits)
{
    TestSupport::ScopedAppPaths paths;
    QProcess running;
    running.setProcessEnvironment(handOverEnvironment(paths.root()));
    running.setProcessChannelMode(QProcess::MergedChannels);
    running.start(TestSupport::appBinary(), {});
    ASSERT_TRUE(running.waitForStarted(10000));
    QString socket;
    // The assignment inside the condition keeps the path for the check after shutdown.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !(socket = instanceSocket(paths.root())).isEmpty(); }, 10s))
        << running.readAll().toStdString();

    QProcess second;
    // The same root as the first process: with another runtime folder it would not find the first
    // one's socket.
    second.setProcessEnvironment(handOverEnvironment(paths.root()));
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(TestSupport::appBinary(), {QStringLiteral("vellumar://bible?book=john&chapter=3")});
    ASSERT_TRUE(second.waitForFinished(10000)) << second.readAll().toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(running.state(), QProcess::Running);

    ::kill(pid_t(running.processId()), SIGTERM);
    ASSERT_TRUE(running.waitForFinished(10000));
    // A zero status needs the app to handle SIGTERM: the signal's default action would kill it and
    // leave the socket file behind.
    EXPECT_EQ(running.exitCode(), 0) << running.readAll().toStdString();
    // The instance takes its socket with it.
    EXPECT_FALSE(QFileInfo(socket).exists());
}

TEST(LinkHandOver, TheDesktopEntryRegistersTheLinkScheme)
{
    QFile file(TestSupport::sourceRoot() + QStringLiteral("/packaging/linux/vellumar.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
    // contains() on a list matches whole lines, not parts of them. `%u` stands for a single link,
    // passed as an argument.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=vellumar %u")));
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=x-scheme-handler/vellumar;")));
}
