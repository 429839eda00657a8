#pragma once

#include "utils/errors.h"
#include "utils/task.h"

#include <QString>

#include <optional>
#include <type_traits>

// What a task gave: its value, or the message of what it threw. For a caller that shows
// either the result or the reason it failed, so the failure goes no further.
template<typename T>
struct TaskAttempt
{
    std::optional<T> value;
    std::optional<QString> failure;
};

template<typename T>
requires(!std::is_void_v<T>) Task<TaskAttempt<T>> attemptTask(Task<T> task)
{
    TaskAttempt<T> attempt;
    try {
        attempt.value = co_await task;
    } catch (const std::exception &error) {
        attempt.failure = errorMessage(error);
    }
    co_return attempt;
}
