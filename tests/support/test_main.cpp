// Shared test entry: a Qt application object for the test's event loop (a
// QApplication when the binary is a UI test), before GoogleTest runs.

#include "utils/log.h"
#include "utils/test_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef VELLUMAR_UI_TESTS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QThreadPool>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }
    // Telemetry and other self-starting reporters stay quiet under tests.
    qputenv(kTestRunnerVariable, "1");
    // Keep test output readable: log lines are captured by tests that assert them.
    if (qEnvironmentVariableIsEmpty("VELLUMAR_TEST_LOG")) {
        setLogEcho(false);
    }
    ::testing::InitGoogleMock(&argc, argv);
#ifdef VELLUMAR_UI_TESTS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("vellumar-tests"));
    const int status = RUN_ALL_TESTS();
    // Work a test left on a worker (a score page being drawn reaches the font database)
    // ends while the application it relies on is there.
    QThreadPool::globalInstance()->waitForDone();
    return status;
}
