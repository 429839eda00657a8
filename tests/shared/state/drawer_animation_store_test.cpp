/*
 * Drives the drawer's state through drags, pinches, text selection and open or close calls, with
 * time moved by hand. The host has to supply a controller before anything can move; after that,
 * gestures set its value directly and releases start a timed run toward 0 or 1. Pinching and text
 * selection act as locks on opening. Drag notifications arrive at once, while those for pinch and
 * selection wait for the event loop, so the tests deliver posted calls before counting them.
 */
#include "shared/state/drawer_animation_store.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Each test gets its own store; the app has only DrawerAnimationStore::instance().
class DrawerAnimationStoreTest : public ::testing::Test
{
protected:
    DrawerAnimationStoreTest()
        : store(new DrawerAnimationStore)
    { }

    // Drags from 0 to the x that gives `progress` on a 1000 px screen, then lets go.
    void dragTo(double progress)
    {
        store->startDrag(0);
        // On this screen width 500 px of travel is a full opening, so a progress of 0.31 means a
        // drag to x = 155.
        store->updateDrag(progress * 500.0, 1000);
    }

    static void runPostedCalls() { QCoreApplication::sendPostedEvents(); }

    // Declared before the store so that it is destroyed after it: the store's controller is made
    // from this provider.
    ManualTickerProvider frames;
    std::unique_ptr<DrawerAnimationStore> store;
};

TEST_F(DrawerAnimationStoreTest, NothingMovesBeforeTheHostMakesAController)
{
    store->openDrawer();
    store->toggleDrawer();
    store->startDrag(10);
    EXPECT_FALSE(store->dragging());
    EXPECT_EQ(store->dragProgress(), 0.0);
    EXPECT_FALSE(store->isDrawerOpen());

    // The locks still hold once the controller arrives.
    store->startTextSelection();
    store->initializeController(frames);
    store->openDrawer();
    frames.advance(200ms);
    EXPECT_EQ(store->dragProgress(), 0.0);
}

TEST_F(DrawerAnimationStoreTest, EndOfDragDecidesByFlingThenByProgress)
{
    struct Case
    {
        double progress;
        double velocity;
        bool opens;
    };
    // Velocities are in px per millisecond, so 0.8 is the 800 px/s limit.
    const Case cases[] = {
        {0.31, 0.1, true}, {0.30, 0.1, false}, // slow: strictly beyond 30 % opens
        {0.90, -0.9, false}, {0.05, 0.9, true}, // a fling beyond 800 px/s decides by its sign
        {0.20, 0.8, false}, {0.50, -0.8, true}, // exactly 800 px/s goes by progress
    };
    for (const Case &c : cases) {
        // A new controller starts at 0 again, so a case that ended open does not shift the next
        // one. The spy is made afterwards and sees just this drag.
        store->initializeController(frames);
        QSignalSpy changed(store.get(), &DrawerAnimationStore::changed);
        dragTo(c.progress);
        EXPECT_TRUE(store->dragging());
        EXPECT_NEAR(store->dragProgress(), c.progress, 1e-12);
        store->endDrag(c.velocity);
        EXPECT_FALSE(store->dragging());
        // Updates during the drag send no `changed`, otherwise the count would be higher.
        EXPECT_EQ(changed.count(), 2) << "start and end notify at once";
        frames.advance(200ms);
        EXPECT_EQ(store->isDrawerOpen(), c.opens) << c.progress << " at " << c.velocity;
        EXPECT_EQ(store->dragProgress(), c.opens ? 1.0 : 0.0);
    }

    // The finishing run takes 200 ms times the distance left: 138 ms from 31 %.
    store->initializeController(frames);
    dragTo(0.31);
    store->endDrag(0);
    frames.advance(137ms);
    EXPECT_FALSE(store->isDrawerOpen());
    frames.advance(1ms);
    EXPECT_TRUE(store->isDrawerOpen());

    // A drag clamps to the drawer's range and reopens from where it started.
    store->startDrag(300);
    // Moving from 300 to -700 is -1000 px, twice the full travel, and stops at 0. At 400 the
    // finger is 100 px right of its start, so 1 + 0.2 stops at 1.
    store->updateDrag(-700, 1000);
    EXPECT_EQ(store->dragProgress(), 0.0);
    store->updateDrag(400, 1000);
    EXPECT_NEAR(store->dragProgress(), 1.0, 1e-12);
}

TEST_F(DrawerAnimationStoreTest, OnlyExactlyOneCountsAsOpen)
{
    store->initializeController(frames);
    store->controller()->setValue(0.999);
    EXPECT_FALSE(store->isDrawerOpen());
    // At 0.999 the drawer does not count as open, so the toggle opens it. The distance left takes
    // 200 ms × 0.001 = 0.2 ms, which one frame of 1 ms covers.
    store->toggleDrawer();
    frames.advance(1ms);
    EXPECT_TRUE(store->isDrawerOpen());
    store->toggleDrawer();
    frames.advance(200ms);
    EXPECT_EQ(store->dragProgress(), 0.0);
}

TEST_F(DrawerAnimationStoreTest, PinchEndsADragAndClosesTheDrawer)
{
    store->initializeController(frames);
    QSignalSpy changed(store.get(), &DrawerAnimationStore::changed);
    dragTo(0.5);
    store->startPinchGesture();
    EXPECT_TRUE(store->pinching());
    EXPECT_FALSE(store->dragging());
    EXPECT_EQ(changed.count(), 1) << "the pinch notifies on the next turn of the event loop";
    runPostedCalls();
    EXPECT_EQ(changed.count(), 2);

    // Closing from 0.5 takes half of the 200 ms.
    frames.advance(100ms);
    EXPECT_EQ(store->dragProgress(), 0.0);
    // The finger may still report the drag that the pinch cut off. These late calls are ignored,
    // even a fling that would otherwise open the drawer.
    store->updateDrag(500, 1000);
    store->endDrag(2.0);
    frames.advance(200ms);
    EXPECT_EQ(store->dragProgress(), 0.0);
    store->startDrag(0);
    EXPECT_FALSE(store->dragging());

    store->endPinchGesture();
    // Ending a pinch twice notifies once, so the count rises from 2 to 3.
    store->endPinchGesture();
    runPostedCalls();
    EXPECT_EQ(changed.count(), 3);
    store->startDrag(0);
    EXPECT_TRUE(store->dragging());
}

TEST_F(DrawerAnimationStoreTest, TextSelectionLocksOpeningButNotClosing)
{
    store->initializeController(frames);
    store->openDrawer();
    frames.advance(200ms);
    ASSERT_TRUE(store->isDrawerOpen());

    QSignalSpy changed(store.get(), &DrawerAnimationStore::changed);
    store->startTextSelection();
    EXPECT_FALSE(store->enabled());
    frames.advance(200ms);
    EXPECT_EQ(store->dragProgress(), 0.0) << "selecting text closes the drawer";

    store->openDrawer();
    store->toggleDrawer();
    store->startDrag(0);
    frames.advance(200ms);
    EXPECT_EQ(store->dragProgress(), 0.0);
    EXPECT_FALSE(store->dragging());

    // Places the drawer partly open past the lock, to show that closing still works while text is
    // selected.
    store->controller()->setValue(0.6);
    store->closeDrawer();
    frames.advance(200ms);
    EXPECT_EQ(store->dragProgress(), 0.0);

    store->endTextSelection();
    // Neither the animations nor the refused calls notify. Both selection changes are still queued
    // and are delivered together below.
    EXPECT_EQ(changed.count(), 0);
    runPostedCalls();
    EXPECT_EQ(changed.count(), 2);
    store->openDrawer();
    frames.advance(200ms);
    EXPECT_TRUE(store->isDrawerOpen());
}

TEST(DrawerAnimationStore, OneInstanceForTheProcess)
{
    EXPECT_EQ(&DrawerAnimationStore::instance(), &DrawerAnimationStore::instance());
}
