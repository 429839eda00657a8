/*
 * Pulls a scrollable list down by mouse and by wheel and counts the refreshes that follow. The
 * fixture wraps a scroll area in the refresh area, and its helpers send events to the viewport,
 * where the gestures are picked up. A pull counts only at the top of the list. With an awaited
 * action the ring stays until the task ends, whether it succeeds or throws, and further pulls are
 * ignored meanwhile.
 */
#include "shared/widgets/pull_to_refresh_area.h"

#include "shared/widgets/plain_scroll_area.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class PullToRefreshAreaTest : public ::testing::Test
{
protected:
    PullToRefreshAreaTest()
        : scroll(plainScrollArea(nullptr))
    {
        auto *content = new QWidget;
        // Taller than the area's 600, so the list can scroll and the tests can move it away from
        // the top.
        content->setMinimumHeight(2000);
        setPlainScrollContent(scroll, content);
        area = std::make_unique<PullToRefreshArea>(scroll, [this] { ++refreshes; });
        area->resize(400, 600);
        area->show();
    }

    QWidget *viewport() const { return scroll->viewport(); }

    void drag(double distance)
    {
        const QPoint from(200, 100);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        // The distance is covered in four moves, so a drag of 120 passes 30, 60 and 90 on its way,
        // as a hand would.
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + QPoint(0, int(distance * step / 4));
            QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(viewport(), &move);
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, from + QPoint(0, int(distance)));
    }

    // Positive pixels scroll back toward the top, and past it once the list is there.
    void wheel(int pixels)
    {
        const QPointF at(200, 100);
        QWheelEvent event(
            at, viewport()->mapToGlobal(at), QPoint(0, pixels), QPoint(0, pixels * 3), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &event);
    }

    QScrollArea *scroll;
    std::unique_ptr<PullToRefreshArea> area;
    int refreshes = 0;
};

TEST_F(PullToRefreshAreaTest, ADragDownPastTheTriggerAtTheTopRefreshesOnRelease)
{
    drag(60);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(area->pullDistance(), 0);
    drag(120);
    EXPECT_EQ(refreshes, 1);
    // The indicator is gone at once.
    EXPECT_EQ(area->pullDistance(), 0);

    // Away from the top a drag is no pull.
    scroll->verticalScrollBar()->setValue(300);
    drag(200);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(PullToRefreshAreaTest, AWheelScrollingOnPastTheTopRefreshesOncePerGesture)
{
    // Two turns add up to 60 and are not enough; the third makes 90 and refreshes.
    wheel(30);
    wheel(30);
    EXPECT_EQ(refreshes, 0);
    wheel(30);
    EXPECT_EQ(refreshes, 1);
    wheel(60);
    wheel(60);
    EXPECT_EQ(refreshes, 1);

    scroll->verticalScrollBar()->setValue(500);
    // The pause ends the earlier gesture, so its limit of one refresh cannot be what keeps the
    // count at 1 below.
    QTest::qWait(300);
    for (int i = 0; i < 5; ++i) {
        wheel(60);
    }
    EXPECT_EQ(refreshes, 1) << "a wheel that scrolls the list back up is no pull";
}

TEST_F(PullToRefreshAreaTest, AnAwaitedRefreshHoldsTheRingUntilItsTaskEndsAndTakesNoSecondPull)
{
    // Shared between the test and the callback, so the test can finish the task from outside when
    // it chooses.
    auto pending = std::make_shared<Promise<void>>();
    int started = 0;
    area->setAwaitedRefresh([&started, pending]() -> Task<> {
        ++started;
        co_await pending->future();
    });
    drag(120);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(refreshes, 0) << "the awaited action replaces the plain one";
    EXPECT_TRUE(area->isRefreshing());
    EXPECT_GT(area->pullDistance(), 0) << "the ring stays while the refresh runs";

    drag(150);
    wheel(200);
    EXPECT_EQ(started, 1);

    pending->setValue();
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->isRefreshing());
    EXPECT_EQ(area->pullDistance(), 0);

    // A refresh that fails still brings the ring down, and the next pull runs again.
    auto failing = std::make_shared<Promise<void>>();
    // A coroutine lambda's captures live in the lambda and not in the coroutine, so the action is
    // replaced only after the earlier task has ended.
    area->setAwaitedRefresh([&started, failing]() -> Task<> {
        ++started;
        co_await failing->future();
    });
    drag(120);
    failing->setException(std::make_exception_ptr(std::runtime_error("offline")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->isRefreshing());
    EXPECT_EQ(area->pullDistance(), 0);
    EXPECT_EQ(started, 2);
}

} // namespace
