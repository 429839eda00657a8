// The open concordance trail: its verses, selection and paging, and the run counter that
// keeps a late page out of a trail opened after it.

#include "features/lexicon/application/concordance_trail_store.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using TrailVerses = QList<ConcordanceTrailVerse>;

// Index i becomes chapter 1 + i / 40, verse 1 + i % 40, so index 50 is John 2:11. No two indexes
// share a reference, and trailVerses(50, 50) carries on exactly where trailVerses(0, 50) stops.
TrailVerses trailVerses(int from, int count)
{
    TrailVerses verses;
    for (int i = from; i < from + count; ++i) {
        verses.append({QStringLiteral("john"), QStringLiteral("John"), 1 + i / 40, 1 + i % 40, QString()});
    }
    return verses;
}

// Turns a future into the Task a loader has to return. The future is taken by value so that it
// lives in the coroutine frame while the page is awaited.
Task<TrailVerses> trailPageWhenAnswered(SharedFuture<TrailVerses> page)
{
    co_return co_await page;
}

// A loader whose pages wait until the test answers them.
struct HeldTrailPages
{
    struct Ask
    {
        int offset = 0;
        int limit = 0;
        Promise<TrailVerses> page;
    };

    // The lambda holds `this`, so this object has to be there whenever the store asks for a page.
    ConcordanceTrailLoader loader()
    {
        return [this](int offset, int limit) {
            Promise<TrailVerses> page;
            // The kept promise is a copy that shares its state with the one behind the returned
            // task, which is how answer() reaches the waiting store. Asks are numbered in call
            // order, across trails too.
            asks.append(Ask{offset, limit, page});
            return trailPageWhenAnswered(page.future());
        };
    }
    void answer(int ask, const TrailVerses &verses) { asks[ask].page.setValue(verses); }
    void fail(int ask) { asks[ask].page.setException(std::make_exception_ptr(std::runtime_error("offline"))); }

    QList<Ask> asks;
};

struct TrailNotices
{
    // Counting begins here: a test that builds this after start() leaves the opening notice out of
    // its numbers.
    explicit TrailNotices(ConcordanceTrailStore &store)
    {
        QObject::connect(&store, &ConcordanceTrailStore::changed, &store, [this] { ++count; });
    }
    int count = 0;
};

// With no total the store cannot tell the trail's length beforehand, so only a short page, a
// failure or a missing loader ends it.
ConcordanceTrail lovedTrail(std::optional<int> total = std::nullopt)
{
    ConcordanceTrail trail{QStringLiteral("ἀγαπάω")};
    trail.subtitle = QStringLiteral("G25");
    trail.total = total;
    return trail;
}

} // namespace

TEST(ConcordanceTrailStoreTest, StartClampsTheIndexAndKnowsWhenNothingMoreCanCome)
{
    ConcordanceTrailStore store;
    TrailNotices notices(store);
    EXPECT_FALSE(store.isActive());
    EXPECT_TRUE(store.isExhausted());
    EXPECT_FALSE(store.currentVerse());

    // Without verses the trail is open but not active.
    store.start(lovedTrail(), {}, 5);
    EXPECT_EQ(store.index(), 0);
    EXPECT_FALSE(store.isActive());
    EXPECT_TRUE(store.trail());
    EXPECT_EQ(notices.count, 1);

    // A known total that is loaded already: exhausted though there is a loader.
    HeldTrailPages pages;
    // Index 500 is past the 120 verses and is clamped to the last one, 119.
    store.start(lovedTrail(120), trailVerses(0, 120), 500, pages.loader());
    EXPECT_TRUE(store.isActive());
    EXPECT_EQ(store.index(), 119);
    // 119 / 40 is 2 and 119 % 40 is 39, hence chapter 3, verse 40.
    EXPECT_EQ(store.currentVerse()->reference(), "John 3:40");
    EXPECT_TRUE(store.isExhausted());
    // On an exhausted trail loadMore() is finished at once: no ask, no notice, no time spent
    // loading.
    const int before = notices.count;
    EXPECT_TRUE(TestSupport::start(store.loadMore()).isReady());
    store.prefetchAround(119);
    EXPECT_TRUE(pages.asks.isEmpty());
    EXPECT_EQ(notices.count, before);

    // A negative index is the first verse; a loader with no known total may bring more.
    store.start(lovedTrail(), trailVerses(0, 2), -3, pages.loader());
    EXPECT_EQ(store.index(), 0);
    EXPECT_FALSE(store.isExhausted());
    // The same trail without a loader is exhausted from the start, known total or not.
    store.start(lovedTrail(), trailVerses(0, 2), 1);
    EXPECT_TRUE(store.isExhausted());
    // Each of the four start() calls raised the counter by one, the one without verses included.
    EXPECT_EQ(store.generation(), 4);
}

TEST(ConcordanceTrailStoreTest, PagesLoadUntilOneComesShort)
{
    ConcordanceTrailStore store;
    HeldTrailPages pages;
    store.start(lovedTrail(), trailVerses(0, 50), 0, pages.loader());
    TrailNotices notices(store);

    const SharedFuture<void> first = TestSupport::start(store.loadMore());
    ASSERT_EQ(pages.asks.size(), 1);
    // The offset is the number of verses already loaded, so the next page follows on without a gap
    // or a repeat.
    EXPECT_EQ(pages.asks[0].offset, 50);
    EXPECT_EQ(pages.asks[0].limit, ConcordanceTrailStore::kPageSize);
    EXPECT_TRUE(store.isLoading());
    // This notice tells of the loading itself; the second one, checked below, tells of the page.
    // The joined call adds none.
    EXPECT_EQ(notices.count, 1);
    // One page at a time: a second call waits for the same page.
    const SharedFuture<void> joined = TestSupport::start(store.loadMore());
    EXPECT_EQ(pages.asks.size(), 1);
    const TrailVerses before = store.verses();
    pages.answer(0, trailVerses(50, 50));
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(joined.isReady());
    EXPECT_FALSE(store.isLoading());
    EXPECT_FALSE(store.isExhausted());
    EXPECT_EQ(store.verses().size(), 100);
    EXPECT_EQ(before.size(), 50) << "a list handed out earlier stays as it was";
    EXPECT_EQ(notices.count, 2);

    // Twenty verses are fewer than a full page, which ends the trail although no total is known.
    TestSupport::start(store.loadMore());
    EXPECT_EQ(pages.asks[1].offset, 100);
    pages.answer(1, trailVerses(100, 20));
    EXPECT_EQ(store.verses().size(), 120);
    EXPECT_TRUE(store.isExhausted());
    TestSupport::start(store.loadMore());
    // Still two asks: once a short page has come, the loader is left alone.
    EXPECT_EQ(pages.asks.size(), 2);

    // A known total ends the trail even when the page was full.
    store.start(lovedTrail(100), trailVerses(0, 50), 0, pages.loader());
    TestSupport::start(store.loadMore());
    // This is ask 2, since the same HeldTrailPages has already served two for the first trail. 50
    // + 50 reaches the total of 100.
    pages.answer(2, trailVerses(50, 50));
    EXPECT_TRUE(store.isExhausted());
}

TEST(ConcordanceTrailStoreTest, AFailedPageEndsTheTrailAndKeepsItsVerses)
{
    ConcordanceTrailStore store;
    HeldTrailPages pages;
    store.start(lovedTrail(), trailVerses(0, 50), 49, pages.loader());
    // Index 49 is the last loaded verse, so this step has to load a page before it can move.
    const SharedFuture<std::optional<ConcordanceTrailVerse>> next = TestSupport::start(store.step(+1));
    pages.fail(0);
    ASSERT_TRUE(next.isReady());
    // The loader's exception does not come out of step(): the caller gets an empty result and the
    // selection stays put.
    EXPECT_FALSE(TestSupport::resultOf(next));
    EXPECT_EQ(store.index(), 49);
    EXPECT_EQ(store.verses().size(), 50);
    EXPECT_TRUE(store.isExhausted());
    EXPECT_FALSE(store.isLoading());
    EXPECT_TRUE(store.isActive());

    // A loader that throws before it answers fails the same way.
    store.start(lovedTrail(), trailVerses(0, 50), 0,
        [](int, int) -> Task<TrailVerses> { throw std::runtime_error("no concordance"); });
    // That lambda is no coroutine, so it throws during the call itself, before there is a task to
    // await.
    TestSupport::start(store.loadMore());
    EXPECT_TRUE(store.isExhausted());
    EXPECT_EQ(store.verses().size(), 50);
}

TEST(ConcordanceTrailStoreTest, APageIsFetchedAheadWithinTenVersesOfTheEnd)
{
    ConcordanceTrailStore store;
    HeldTrailPages pages;
    store.start(lovedTrail(), trailVerses(0, 50), 0, pages.loader());
    // With 50 verses loaded, index 39 is 11 short of the end and index 40 is 10 short: the fetch
    // begins at the second.
    store.prefetchAround(39);
    EXPECT_TRUE(pages.asks.isEmpty());
    store.prefetchAround(40);
    ASSERT_EQ(pages.asks.size(), 1);
    store.prefetchAround(45);
    EXPECT_EQ(pages.asks.size(), 1);
    // Nobody awaits the prefetch, yet its page is appended as soon as it is answered.
    pages.answer(0, trailVerses(50, 50));
    EXPECT_EQ(store.verses().size(), 100);
}

TEST(ConcordanceTrailStoreTest, SelectAndStepMoveWithinTheTrailAndPastItsLoadedEnd)
{
    ConcordanceTrailStore store;
    HeldTrailPages pages;
    store.start(lovedTrail(), trailVerses(0, 50), 0, pages.loader());
    TrailNotices notices(store);

    // The selected index, or one out of range, tells nobody.
    for (int index : {0, -1, 50}) {
        store.select(index);
    }
    EXPECT_EQ(notices.count, 0);
    store.select(3);
    EXPECT_EQ(store.index(), 3);
    EXPECT_EQ(notices.count, 1);

    // From index 3 back to index 2, which is verse 1 + 2 = 3.
    EXPECT_EQ(TestSupport::runTask(store.step(-1))->verse, 3);
    // 2 - 3 would land before the first verse. Such a step is refused whole, not clamped to index
    // 0.
    EXPECT_EQ(TestSupport::runTask(store.step(-3)), std::nullopt);
    EXPECT_EQ(store.index(), 2);
    store.select(0);
    EXPECT_EQ(TestSupport::runTask(store.step(-1)), std::nullopt);
    EXPECT_EQ(store.index(), 0);

    // From the last loaded verse the step waits for the next page, then takes its first verse.
    store.select(49);
    const SharedFuture<std::optional<ConcordanceTrailVerse>> next = TestSupport::start(store.step(+1));
    EXPECT_FALSE(next.isReady());
    EXPECT_EQ(store.index(), 49);
    ASSERT_EQ(pages.asks.size(), 1);
    pages.answer(0, trailVerses(50, 50));
    ASSERT_TRUE(next.isReady());
    // The step yields index 50, the first verse of the new page, and only now does the selection
    // move.
    EXPECT_EQ(TestSupport::resultOf(next), trailVerses(50, 1).first());
    EXPECT_EQ(store.index(), 50);

    // A step past the end while a page is already on its way waits for that page.
    store.select(99);
    store.prefetchAround(99);
    const SharedFuture<std::optional<ConcordanceTrailVerse>> joined = TestSupport::start(store.step(+1));
    // Ask 1 came from the prefetch; the step joined it and made none of its own.
    EXPECT_EQ(pages.asks.size(), 2);
    // No page: nothing moves.
    pages.answer(1, {});
    ASSERT_TRUE(joined.isReady());
    EXPECT_EQ(TestSupport::resultOf(joined), std::nullopt);
    EXPECT_EQ(store.index(), 99);
    EXPECT_TRUE(store.isExhausted());
    // After the empty page a step forward ends at once, without asking again.
    EXPECT_EQ(TestSupport::runTask(store.step(+1)), std::nullopt);
    EXPECT_EQ(pages.asks.size(), 2);
}

TEST(ConcordanceTrailStoreTest, AClearWhileAPageLoadsDropsThePageAndSparesTheNextTrail)
{
    ConcordanceTrailStore store;
    HeldTrailPages pages;
    store.start(lovedTrail(), trailVerses(0, 50), 49, pages.loader());
    // This step is left waiting on ask 0 while its trail is cleared and another one is opened.
    const SharedFuture<std::optional<ConcordanceTrailVerse>> next = TestSupport::start(store.step(+1));
    ASSERT_TRUE(store.isLoading());

    TrailNotices notices(store);
    store.clear();
    EXPECT_FALSE(store.trail());
    EXPECT_FALSE(store.isActive());
    EXPECT_TRUE(store.verses().isEmpty());
    EXPECT_EQ(store.index(), 0);
    EXPECT_TRUE(store.isExhausted());
    // Loading ends with the trail, although the page itself has not been answered yet.
    EXPECT_FALSE(store.isLoading());
    EXPECT_FALSE(store.loader());
    EXPECT_EQ(notices.count, 1);
    store.clear();
    EXPECT_EQ(notices.count, 1) << "a closed trail is not closed again";

    ConcordanceTrail world{QStringLiteral("κόσμος")};
    // Verses 200 to 202 share nothing with the late page of 50 to 99, so a single leaked verse
    // would show in the comparison below.
    store.start(world, trailVerses(200, 3), 1, pages.loader());
    const int started = notices.count;
    // The late page belongs to an earlier run. The waiting step still has to finish, but empty,
    // and the new trail keeps its verses, index and loading state without a notice.
    pages.answer(0, trailVerses(50, 50));
    ASSERT_TRUE(next.isReady());
    EXPECT_EQ(TestSupport::resultOf(next), std::nullopt);
    EXPECT_EQ(store.trail()->title, "κόσμος");
    EXPECT_EQ(store.verses(), trailVerses(200, 3));
    EXPECT_EQ(store.index(), 1);
    EXPECT_FALSE(store.isLoading());
    EXPECT_EQ(notices.count, started);

    // The new trail pages on from its own verses.
    TestSupport::start(store.loadMore());
    ASSERT_EQ(pages.asks.size(), 2);
    // The offset counts the new trail's own three verses; nothing of the old trail's 50 carries
    // over.
    EXPECT_EQ(pages.asks[1].offset, 3);
}
