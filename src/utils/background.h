#pragma once

#include "utils/freed_memory.h"
#include "utils/task.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <variant>

// Runs `work` on a short-lived worker and resumes the awaiting coroutine on the UI loop
// with its result. `work` must not touch mutable state shared with the UI thread: give
// it its inputs by value and let it return a finished, immutable value. An exception it
// throws is carried back and rethrown to the awaiting coroutine. What the work freed is
// handed back to the system soon after (FreedMemory), so a parse's scratch does not stay
// resident.
template<typename T>
Task<T> runInBackground(std::function<T()> work)
{
    struct Outcome
    {
        std::variant<std::monostate, T, std::exception_ptr> value;
    };
    QFuture<Outcome> future = QtConcurrent::run([work = std::move(work)]() {
        Outcome outcome;
        try {
            outcome.value.template emplace<1>(work());
        } catch (...) {
            outcome.value.template emplace<2>(std::current_exception());
        }
        return outcome;
    });
    co_await qCoro(future).waitForFinished();
    // Moved out of the future's result store: the worker still shares that store until
    // its task is deleted, a moment after the result is reported, and a copy left there
    // would keep the value alive behind the caller's back (a dropped parse would linger).
    Outcome outcome = future.takeResult();
    FreedMemory::releaseSoon();
    if (outcome.value.index() == 2) {
        std::rethrow_exception(std::get<2>(outcome.value));
    }
    co_return std::move(std::get<1>(outcome.value));
}
