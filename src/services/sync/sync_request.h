#pragma once

#include "services/network/network_errors.h"
#include "utils/async.h"
#include "utils/scheduler.h"
#include "utils/task.h"

#include <QString>

#include <chrono>

// One stalled connection must not hold a sync loop for the rest of the run, so every
// sync request is bounded (the backend client's own limit on each request is as long).
inline constexpr std::chrono::seconds kSyncRequestLimit{30};

// Awaits `request` for at most kSyncRequestLimit; past it, throws TimeoutError naming
// `what` (the table or operation). The request itself keeps running, its answer dropped.
template<typename T>
Task<T> boundedSyncRequest(Scheduler &scheduler, QString what, Task<T> request)
{
    auto bounded = withTimeout(scheduler, kSyncRequestLimit, std::move(request));
    std::optional<T> answer = co_await bounded;
    if (!answer) {
        throw TimeoutError(what + QStringLiteral(" did not answer within 30 s"), kSyncRequestLimit);
    }
    co_return std::move(*answer);
}
