#include "app/main_window.h"

#include "test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

TEST(MainWindow, IsTitledVellumar)
{
    MainWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumar"));
    EXPECT_TRUE(window.isVisible());
}

TEST(AppSmoke, StartsOffscreenAndExitsCleanlyOnSigterm)
{
    TestSupport::ScopedAppPaths paths;
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), paths.root());
    env.insert(QStringLiteral("XDG_DATA_HOME"), paths.root() + QStringLiteral("/xdg-data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), paths.root() + QStringLiteral("/xdg-config"));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(TestSupport::appBinary(), {});
    ASSERT_TRUE(app.waitForStarted(10000));
    // Up to the boot's first store, which comes after the signal watcher: a slower build (a
    // sanitizer's) takes longer to get there, and a signal before the watcher ends the app
    // as the signal's default does.
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("[boot] KJV loaded") && app.state() == QProcess::Running && waited.elapsed() < 60000) {
        app.waitForReadyRead(200);
        output += app.readAll();
    }
    ASSERT_TRUE(output.contains("[boot] KJV loaded")) << output.toStdString();
    // Then its event loop runs for a while.
    EXPECT_FALSE(app.waitForFinished(1000)) << app.readAll().toStdString();
    ::kill(pid_t(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << app.readAll().toStdString();
    EXPECT_EQ(app.exitCode(), 0) << app.readAll().toStdString();
}
