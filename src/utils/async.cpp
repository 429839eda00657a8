/*
 * Puts the outermost catch around work nobody awaits, and builds the void time-out and the shared
 * run on the templates of the header.
 */
#include "utils/async.h"

namespace {

void logUncaught(const QString &context, const QString &message)
{
    if (context.isEmpty()) {
        debugPrint(QStringLiteral("[uncaught] ") + message);
    } else {
        debugPrint(QStringLiteral("[uncaught] ") + context + QStringLiteral(": ") + message);
    }
}

} // namespace

namespace AsyncDetail {

// Both parameters are taken by value so that the coroutine's frame owns them: fireAndForget may
// return while the task is still suspended.
Task<> guard(Task<> task, QString context)
{
    try {
        co_await task;
    } catch (const std::exception &e) {
        logUncaught(context, errorMessage(e));
    } catch (...) {
        logUncaught(context, QStringLiteral("unknown error"));
    }
}

} // namespace AsyncDetail

void runGuarded(const std::function<void()> &body, const QString &context)
{
    try {
        body();
    } catch (const std::exception &e) {
        logUncaught(context, errorMessage(e));
    } catch (...) {
        logUncaught(context, QStringLiteral("unknown error"));
    }
}

void fireAndForget(Task<> task, const QString &context)
{
    AsyncDetail::guard(std::move(task), context);
}

Task<bool> withTimeout(Scheduler &scheduler, std::chrono::milliseconds limit, Task<> task)
{
    auto wrapped = [](Task<> inner) -> Task<bool> {
        co_await inner;
        co_return true;
    };
    // The bool only marks completion: a finished task yields true, and a time-out yields nullopt,
    // which becomes false.
    auto result = co_await withTimeout<bool>(scheduler, limit, wrapped(std::move(task)));
    co_return result.value_or(false);
}

Task<> SharedRun::join(std::function<Task<>()> start)
{
    // A failed run counts as ready too, so the next caller starts afresh.
    if (!m_running || m_running->isReady()) {
        m_running = share(start());
    }
    // The local copy keeps this run's state even if a later join replaces m_running during the
    // wait.
    const SharedFuture<void> running = *m_running;
    co_await running;
}
