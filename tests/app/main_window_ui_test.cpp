#include "app/main_window.h"

#include "test_support.h"

#include <QApplication>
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
    // Let it come up and run its event loop for a while.
    EXPECT_FALSE(app.waitForFinished(3000)) << app.readAll().toStdString();
    ::kill(pid_t(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << app.readAll().toStdString();
    EXPECT_EQ(app.exitCode(), 0) << app.readAll().toStdString();
}
