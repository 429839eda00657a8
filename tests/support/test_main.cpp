// Shared test entry: a Qt application object for the test's event loop (a
// QApplication when the binary is a UI test), before GoogleTest runs.

#include "utils/log.h"
#include "utils/scheduler.h"
#include "utils/test_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef VELLUMAR_UI_TESTS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QEvent>
#include <QThreadPool>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
    int status = 0;
    {
#ifdef VELLUMAR_UI_TESTS
        QApplication app(argc, argv);
#else
        QCoreApplication app(argc, argv);
#endif
        QCoreApplication::setApplicationName(QStringLiteral("vellumar-tests"));
        status = RUN_ALL_TESTS();
        // Work a test left on a worker (a score page being drawn reaches the font database)
        // ends while the application it relies on is there.
        QThreadPool::globalInstance()->waitForDone();
        // Time limits and sleeps still pending on the process-wide scheduler go while the
        // application and its network managers are there, with the coroutines that wait on
        // them, instead of with the process after the leak check below.
        Scheduler::dropSystemPending();
        // What the tests handed to deleteLater outside an event loop (a swapped page, a
        // controller its last view let go) goes now, as the app's loop would have deleted it,
        // and not with the process.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The leak check of a sanitised run, once the application object and what it owns are
    // gone (make check-asan turns the check at exit off for this one). Its report leaves the
    // status alone: what it prints fails the test through the output (tests/CMakeLists.txt).
    __lsan_do_recoverable_leak_check();
#endif
    return status;
}
