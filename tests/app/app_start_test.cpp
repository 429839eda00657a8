#include "test_support.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

QProcessEnvironment startEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/xdg-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/xdg-config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root);
    env.remove(QStringLiteral("VELLUMAR_TEST_RUNNER"));
    return env;
}

// Runs the app in a profile of its own until `until` shows in its output (or 20 s pass),
// then ends it as the desktop would and answers everything it printed.
QString runUntil(const QString &root, const QString &until)
{
    QProcess app;
    app.setProcessEnvironment(startEnvironment(root));
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(TestSupport::appBinary(), {});
    if (!app.waitForStarted(10000)) {
        return QStringLiteral("<not started>");
    }
    QString output;
    TestSupport::waitFor(
        [&] {
            app.waitForReadyRead(50);
            output += QString::fromUtf8(app.readAll());
            return output.contains(until) || app.state() != QProcess::Running;
        },
        20s);
    ::kill(pid_t(app.processId()), SIGTERM);
    app.waitForFinished(10000);
    output += QString::fromUtf8(app.readAll());
    return output;
}

} // namespace

TEST(AppStart, AFreshProfileStartsAndReportsItsFirstFrame)
{
    QTemporaryDir root;
    const QString output = runUntil(root.path(), QStringLiteral("[startup] first frame"));
    EXPECT_TRUE(output.contains(QStringLiteral("[startup] first frame "))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[boot] CRITICAL"))) << output.toStdString();
}

TEST(AppStart, APreferenceDatabaseThatCannotOpenShowsTheFailureScreenNotACrash)
{
    QTemporaryDir root;
    // A folder where the database file goes.
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/xdg-data/Vellumar/preferences.sqlite")));
    const QString output = runUntil(root.path(), QStringLiteral("[boot] CRITICAL onboardingFlag failed"));
    EXPECT_TRUE(output.contains(QStringLiteral("[boot] CRITICAL onboardingFlag failed"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("[startup] first frame"))) << output.toStdString();
}
