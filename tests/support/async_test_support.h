#pragma once

// Waiting on shared futures and reading streams in tests.

#include "test_support.h"
#include "utils/value_stream.h"

#include <QList>

namespace TestSupport {

// Waits for a shared future on the event loop and reads it (rethrowing its error).
// Throws TaskTimedOut when it is not ready within `limit` of real time.
template<typename T>
T awaitResult(const SharedFuture<T> &future, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    if (!waitUntilReady(future, limit)) {
        throw TaskTimedOut();
    }
    return resultOf(future);
}

// Every value of a stream, up to its end (rethrows the error it ends with).
template<typename T>
Task<QList<T>> collectStream(ValueStream<T> stream)
{
    QList<T> values;
    while (true) {
        std::optional<T> value = co_await stream.next();
        if (!value) {
            break;
        }
        values.append(std::move(*value));
    }
    co_return values;
}

} // namespace TestSupport
