#pragma once

// Helpers shared by the test suites: running tasks on the event loop with a time limit,
// a private directory tree for AppPaths, waiting on conditions, and the small readers
// several suites need (JSON literals, sorted sets, file modes, checksums).

#include "utils/app_paths.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>

// Set by the build; a program built outside it takes real time as it is.
#ifndef VELLUMAR_TEST_TIME_SCALE
#define VELLUMAR_TEST_TIME_SCALE 1
#endif

namespace TestSupport {

class TaskTimedOut : public std::runtime_error
{
public:
    TaskTimedOut()
        : std::runtime_error("task did not finish within the time limit")
    { }
};

// A real-time limit as this build gives it: stretched in the sanitizer build, which runs
// several times slower, so that a limit fails a test for a hang and not for the build.
inline std::chrono::milliseconds realTimeLimit(std::chrono::milliseconds limit)
{
    return limit * VELLUMAR_TEST_TIME_SCALE;
}

// Spins the event loop until `future` is ready or `limit` of real time passes.
template<typename T>
bool waitUntilReady(const SharedFuture<T> &future, std::chrono::milliseconds limit)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 limitMs = realTimeLimit(limit).count();
    while (!future.isReady() && timer.elapsed() < limitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return future.isReady();
}

// Reads the value of a finished future (rethrowing its error).
template<typename T>
T resultOf(const SharedFuture<T> &future)
{
    if (!future.isReady()) {
        throw std::logic_error("future is not ready");
    }
    const auto state = future.state();
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return T(*state->value);
    }
}

// Runs a task to completion on the event loop and returns its value (or rethrows its
// error). Throws TaskTimedOut when it takes longer than `limit` of real time.
template<typename T>
T runTask(Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    auto future = share(std::move(task));
    if (!waitUntilReady(future, limit)) {
        throw TaskTimedOut();
    }
    return resultOf(future);
}

// The message of the error a task fails with, or "<no failure>" when it succeeds.
template<typename T>
QString failureOf(Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (const VellumarError &error) {
        return error.message();
    }
    return QStringLiteral("<no failure>");
}

// Starts a task and hands back its shared result without waiting, for tests that drive
// time with a FakeScheduler between start and finish.
template<typename T>
SharedFuture<T> start(Task<T> task)
{
    return share(std::move(task));
}

// Spins the event loop until `condition` holds or the limit passes.
template<typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    QElapsedTimer timer;
    timer.start();
    const qint64 limitMs = realTimeLimit(limit).count();
    while (!condition()) {
        if (timer.elapsed() > limitMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// Delivers pending events once.
inline void pumpEvents()
{
    QCoreApplication::processEvents();
}

// Delivers events for a stretch of real time, for signals that other threads (Qt's HTTP
// thread) post a moment after the effect a test can see.
inline void pumpEventsFor(std::chrono::milliseconds span)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < span.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// A temporary directory that AppPaths points into while it lives.
class ScopedAppPaths
{
public:
    ScopedAppPaths() { AppPaths::setRootForTesting(m_dir.path()); }
    ~ScopedAppPaths() { AppPaths::setRootForTesting(QString()); }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A JSON value parsed from a literal.
Json json(const char *text);

// The bytes as one gzip stream, as a server serves a ".gz" file.
QByteArray gzipped(const QByteArray &bytes);

// A string from a UTF-8 literal.
QString u(const char *utf8);

// The strings of a set, sorted, for comparing sets in a stable order.
QStringList sorted(const QSet<QString> &set);

// The ids of a list of records, in the list's order.
QStringList idsOf(const auto &items)
{
    QStringList ids;
    for (const auto &item : items) {
        ids.append(item.id);
    }
    return ids;
}

// The SHA-256 of `bytes` in lower-case hex, as a download's checksum is written.
QString sha256Of(const QByteArray &bytes);

// The permission bits (0777) of the file or folder at `path`; 0 when there is none.
mode_t modeOf(const QString &path);

// A paragraph sidecar reader that finds none, for text services that run without one.
Task<std::optional<QString>> noSidecar(QString id);

// The source tree root, for tests that read generated or authored assets.
QString sourceRoot();
// The folder holding the build's generated assets.
QString generatedAssetRoot();
// The open data folder the build generates from (VELLUMAR_SHARED_DATA_DIR); it may be
// absent.
QString sharedDataDir();
// Whether the build generated the asset at `relative` ("assets/bible/translations/bsb/index.json").
inline bool generatedAssetExists(const char *relative)
{
    return QFile::exists(generatedAssetRoot() + QLatin1Char('/') + QString::fromUtf8(relative));
}

// The programs the build makes that tests start as their own processes: the app, the
// test helper, the asset generator (empty when the build has none) and the backend
// emulator's program.
QString appBinary();
QString testHelperBinary();
QString assetgenBinary();
QString backendEmulatorBinary();

} // namespace TestSupport

// Skips a test of what the build makes from an open data set (the BSB, the confessions,
// the hymns, ...) when the build had none of it: a clone without the data builds and
// passes its tests, with the empty states the app shows then.
#define REQUIRE_OPEN_DATA_ASSET(relative)                                                                                                  \
    if (!TestSupport::generatedAssetExists(relative)) {                                                                                    \
        GTEST_SKIP() << relative << " was not generated: its open data set is absent";                                                     \
    }
