/*
 * Turns each message into a single line, echoes it to stderr while the echo is on, and hands it to
 * the registered sinks. The sinks sit in one process-wide table under a mutex; the echo switch is
 * a separate atomic. LogCapture is built on the same table: its constructor registers a callback
 * that appends to a state with its own mutex, and its destructor removes it.
 */
#include "utils/log.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdio>
#include <map>

namespace {

struct Sinks
{
    QMutex mutex;
    std::map<int, std::function<void(const QString &)>> sinks;
    int nextId = 1;
};

Sinks &sinks()
{
    static Sinks instance;
    return instance;
}

std::atomic<bool> g_echo{true};

} // namespace

void debugPrint(const QString &line)
{
    QString single = line;
    single.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    if (g_echo.load()) {
        const QByteArray bytes = single.toUtf8();
        std::fprintf(stderr, "%s\n", bytes.constData());
        std::fflush(stderr);
    }
    // Sinks run from a copy with the lock released, because the mutex is not recursive: a sink
    // that prints or removes itself would deadlock. A sink removed meanwhile can still receive
    // this line.
    std::vector<std::function<void(const QString &)>> copy;
    {
        QMutexLocker lock(&sinks().mutex);
        for (const auto &entry : sinks().sinks) {
            copy.push_back(entry.second);
        }
    }
    for (const auto &sink : copy) {
        sink(single);
    }
}

int addLogSink(std::function<void(const QString &)> sink)
{
    QMutexLocker lock(&sinks().mutex);
    const int id = sinks().nextId++;
    sinks().sinks.emplace(id, std::move(sink));
    return id;
}

void removeLogSink(int id)
{
    QMutexLocker lock(&sinks().mutex);
    sinks().sinks.erase(id);
}

void setLogEcho(bool enabled)
{
    g_echo.store(enabled);
}

struct LogCapture::State
{
    mutable QMutex mutex;
    QStringList lines;
};

LogCapture::LogCapture()
    : m_state(std::make_shared<State>())
{
    // Held weakly, since a copy of this callback in debugPrint() can outlive the capture; lock()
    // then gives null and the line is dropped.
    std::weak_ptr<State> weak = m_state;
    m_sinkId = addLogSink([weak](const QString &line) {
        if (auto state = weak.lock()) {
            QMutexLocker lock(&state->mutex);
            state->lines.append(line);
        }
    });
}

LogCapture::~LogCapture()
{
    removeLogSink(m_sinkId);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->lines;
}

QStringList LogCapture::linesStartingWith(const QString &prefix) const
{
    QStringList result;
    for (const QString &line : lines()) {
        if (line.startsWith(prefix)) {
            result.append(line);
        }
    }
    return result;
}

bool LogCapture::contains(const QString &needle) const
{
    for (const QString &line : lines()) {
        if (line.contains(needle)) {
            return true;
        }
    }
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->lines.clear();
}
