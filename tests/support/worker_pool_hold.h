#pragma once

#include <QFuture>
#include <QList>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

// Keeps every worker of the global thread pool busy until it is released (or goes), so
// that work handed to the pool cannot finish meanwhile: a test can then tell work that
// runs on a worker from work done on the calling thread without racing the worker.
class WorkerPoolHold
{
public:
    WorkerPoolHold()
        : m_workers(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_workers; ++i) {
            m_held.append(QtConcurrent::run([this] { m_gate.acquire(); }));
        }
    }
    ~WorkerPoolHold() { release(); }

    void release()
    {
        if (m_released) {
            return;
        }
        m_released = true;
        m_gate.release(m_workers);
        for (QFuture<void> &held : m_held) {
            held.waitForFinished();
        }
    }

private:
    int m_workers = 0;
    bool m_released = false;
    QSemaphore m_gate;
    QList<QFuture<void>> m_held;
};
