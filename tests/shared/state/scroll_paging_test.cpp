// The paging of a list on a fake scheduler, under a rule like the topics screen's: the first
// page and its spinner, a reveal 250 ms after the page nears its end, no second reveal
// while one runs, a new query back to 20, and a reveal that outlives the screen doing
// nothing; and a page whose count its owner keeps.

#include "shared/state/scroll_paging.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The topics screen's rule: 20 rows, 250 ms, 300 px.
constexpr ScrollPagingRule kTopicsLikeRule{20, 300, 250ms};

TEST(ScrollPagingTest, TwentyFiveMatchesShowTwentyAndASpinnerThenAllAfterOneReveal)
{
    FakeScheduler scheduler;
    int rebuilds = 0;
    ScrollPaging paging(scheduler, kTopicsLikeRule, [&] { ++rebuilds; });
    EXPECT_EQ(paging.shownRows(25), 20);
    EXPECT_TRUE(paging.showsSpinner(25));
    EXPECT_EQ(paging.shownRows(7), 7);
    EXPECT_FALSE(paging.showsSpinner(7));

    // Far from the end, or no view attached: nothing.
    paging.onScroll(ScrollPaging::ScrollPosition{100, 1000});
    paging.onScroll(std::nullopt);
    EXPECT_FALSE(paging.loadingMore());
    EXPECT_EQ(rebuilds, 0);

    paging.onScroll(ScrollPaging::ScrollPosition{700, 1000});
    EXPECT_TRUE(paging.loadingMore());
    EXPECT_EQ(rebuilds, 1);
    // Nearer still during the reveal: no second one.
    paging.onScroll(ScrollPaging::ScrollPosition{1000, 1000});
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
    paging.onScroll(ScrollPaging::ScrollPosition{1000, 1000});
    scheduler.advance(250ms);
    EXPECT_EQ(paging.visibleCount(), 60);
    paging.reset();
    EXPECT_EQ(paging.visibleCount(), 20);
}

TEST(ScrollPagingTest, ARevealStillWaitingWhenThePagingGoesDoesNothing)
{
    FakeScheduler scheduler;
    int rebuilds = 0;
    {
        ScrollPaging paging(scheduler, kTopicsLikeRule, [&] { ++rebuilds; });
        paging.loadMore();
    }
    scheduler.advance(1s);
    EXPECT_EQ(rebuilds, 1);
}

TEST(ScrollPagingTest, AnOwnersCountGrowsThroughItsAddPageAndTheLettersRuleWaitsItsOwnDelay)
{
    FakeScheduler scheduler;
    int owned = 25;
    int rebuilds = 0;
    ScrollPaging paging(
        scheduler, ScrollPagingRule{25, 200, 350ms}, [&] { ++rebuilds; }, [&] { owned += 25; });
    // 200 px from the end is near enough; 201 is not.
    paging.onScroll(ScrollPaging::ScrollPosition{799, 1000});
    EXPECT_FALSE(paging.loadingMore());
    paging.onScroll(ScrollPaging::ScrollPosition{800, 1000});
    EXPECT_TRUE(paging.loadingMore());
    scheduler.advance(349ms);
    paging.loadMore();
    EXPECT_EQ(owned, 25);
    scheduler.advance(1ms);
    EXPECT_EQ(owned, 50);
    EXPECT_FALSE(paging.loadingMore());
    EXPECT_EQ(rebuilds, 2);
}

} // namespace
