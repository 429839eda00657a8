// The topics list's paging on a fake scheduler: the first page and its spinner, a
// reveal 250 ms after the page nears its end, no second reveal while one runs, a new
// query back to 20, and a reveal that outlives the screen doing nothing.

#include "features/topics/application/topics_list_paging.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(TopicsListPagingTest, TwentyFiveMatchesShowTwentyAndASpinnerThenAllAfterOneReveal)
{
    FakeScheduler scheduler;
    int rebuilds = 0;
    TopicsListPaging paging(scheduler, [&] { ++rebuilds; });
    EXPECT_EQ(paging.shownRows(25), 20);
    EXPECT_TRUE(paging.showsSpinner(25));
    EXPECT_EQ(paging.shownRows(7), 7);
    EXPECT_FALSE(paging.showsSpinner(7));

    // Far from the end, or no view attached: nothing.
    paging.onScroll(TopicsListPaging::ScrollPosition{100, 1000});
    paging.onScroll(std::nullopt);
    EXPECT_FALSE(paging.loadingMore());
    EXPECT_EQ(rebuilds, 0);

    paging.onScroll(TopicsListPaging::ScrollPosition{700, 1000});
    EXPECT_TRUE(paging.loadingMore());
    EXPECT_EQ(rebuilds, 1);
    // Nearer still during the reveal: no second one.
    paging.onScroll(TopicsListPaging::ScrollPosition{1000, 1000});
    scheduler.advance(249ms);
    EXPECT_EQ(paging.visibleCount(), 20);
    scheduler.advance(1ms);
    EXPECT_EQ(paging.visibleCount(), 40);
    EXPECT_FALSE(paging.loadingMore());
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(paging.shownRows(25), 25);
    EXPECT_FALSE(paging.showsSpinner(25));
    scheduler.advance(1s);
    EXPECT_EQ(paging.visibleCount(), 40);

    // It never asks whether more exist; a new query is one page again.
    paging.onScroll(TopicsListPaging::ScrollPosition{1000, 1000});
    scheduler.advance(250ms);
    EXPECT_EQ(paging.visibleCount(), 60);
    paging.reset();
    EXPECT_EQ(paging.visibleCount(), 20);
}

TEST(TopicsListPagingTest, ARevealStillWaitingWhenThePagingGoesDoesNothing)
{
    FakeScheduler scheduler;
    int rebuilds = 0;
    {
        TopicsListPaging paging(scheduler, [&] { ++rebuilds; });
        paging.loadMore();
    }
    scheduler.advance(1s);
    EXPECT_EQ(rebuilds, 1);
}

} // namespace
