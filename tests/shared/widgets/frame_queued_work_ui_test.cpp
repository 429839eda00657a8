#include "shared/widgets/frame_scheduler.h"
#include "utils/queued_rebuild.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

// Work asked for many times before a frame runs once after it; asked for from inside that
// run, it waits for the next frame; its owner gone, it never runs.
TEST(FrameQueuedWork, RunsOncePerFrameAndNotAfterItsOwner)
{
    FrameScheduler &frames = FrameScheduler::instance();
    frames.runFrame();
    auto owner = std::make_unique<QObject>();
    int runs = 0;
    bool askAgain = false;
    std::unique_ptr<FrameQueuedWork> work;
    work = std::make_unique<FrameQueuedWork>(owner.get(), [&] {
        ++runs;
        if (askAgain) {
            askAgain = false;
            work->request();
        }
    });

    work->request();
    work->request();
    work->request();
    EXPECT_TRUE(work->posted());
    EXPECT_EQ(runs, 0);
    frames.runFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(work->posted());
    frames.runFrame();
    EXPECT_EQ(runs, 1);

    askAgain = true;
    work->request();
    frames.runFrame();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(work->posted());
    frames.runFrame();
    EXPECT_EQ(runs, 3);

    work->request();
    owner.reset();
    frames.runFrame();
    EXPECT_EQ(runs, 3);
}

// One rebuild after the event in hand; a direct rebuild that calls ran() drops the one
// asked for, and pending() says whether one is still to come.
TEST(QueuedRebuild, CoalescesRequestsAndADirectRebuildDropsTheQueuedOne)
{
    QObject owner;
    int rebuilds = 0;
    QueuedRebuild *queue = nullptr;
    QueuedRebuild rebuild(&owner, [&] {
        queue->ran();
        ++rebuilds;
    });
    queue = &rebuild;

    rebuild.request();
    rebuild.request();
    EXPECT_TRUE(rebuild.pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(rebuild.pending());

    rebuild.request();
    rebuild.ran();
    EXPECT_FALSE(rebuild.pending());
    QCoreApplication::processEvents();
    EXPECT_EQ(rebuilds, 1);
}
