#pragma once

// What the benchmark programs share: running a task to its end on the event loop.

#include "utils/async.h"

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <type_traits>

namespace BenchSupport {

template<typename T>
QCoro::Task<> quitWhenReady(SharedFuture<T> future, QEventLoop *loop)
{
    try {
        co_await future;
    } catch (...) {
        // The caller reads the error from the future.
    }
    loop->quit();
}

// Runs `task` to its end and answers its value (rethrowing its error). The wait sleeps in
// the event loop until the task's worker or reply wakes it, so the CPU time a benchmark
// reports is the work's own, not a spinning wait.
template<typename T>
T runToEnd(QCoro::Task<T> task)
{
    auto future = share(std::move(task));
    if (!future.isReady()) {
        QEventLoop loop;
        auto waiter = quitWhenReady(future, &loop);
        loop.exec();
    }
    auto state = future.state();
    if (state->error) {
        std::rethrow_exception(state->error);
    }
    if constexpr (!std::is_void_v<T>) {
        return *state->value;
    }
}

} // namespace BenchSupport
