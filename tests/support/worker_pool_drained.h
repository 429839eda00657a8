#pragma once

#include "test_support.h"

#include <QThreadPool>

#include <chrono>

#include <gtest/gtest.h>

// On going, runs the event loop until the global thread pool has stood idle for three turns
// in a row: work a screen handed to a worker, and the continuation it posts back, then end
// while the stores the test made for that screen still exist. Declare it after the stores
// and before the screens, so that it goes after the screens and before the stores.
class WorkerPoolDrained
{
public:
    WorkerPoolDrained() = default;
    WorkerPoolDrained(const WorkerPoolDrained &) = delete;
    WorkerPoolDrained &operator=(const WorkerPoolDrained &) = delete;
    ~WorkerPoolDrained()
    {
        int idleTurns = 0;
        const bool ended = TestSupport::waitFor(
            [&idleTurns] {
                idleTurns = QThreadPool::globalInstance()->activeThreadCount() == 0 ? idleTurns + 1 : 0;
                return idleTurns >= 3;
            },
            std::chrono::seconds(60));
        EXPECT_TRUE(ended) << "the work handed to the thread pool did not end";
    }
};
