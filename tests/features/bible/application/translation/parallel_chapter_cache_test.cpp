/*
 * Checks how a cached chapter moves from unknown through loading to loaded or failed, with the
 * test standing in for the loader. beginLoad claims a key, then landed or failed settles it. A
 * claim succeeds once per key, and a failed key can be claimed again only after releaseFailed.
 * Nothing is really loaded, so each outcome is the test's own choice.
 */
#include "features/bible/application/translation/parallel_chapter_cache.h"

#include <gtest/gtest.h>

namespace {

const QString kJohn3 = ParallelChapterCache::key(QStringLiteral("web"), QStringLiteral("john"), 3);

BibleVerseData verse(int number, const QString &text)
{
    BibleVerseData data;
    data.number = number;
    data.text = text;
    return data;
}

} // namespace

TEST(ParallelChapterCacheTest, AChapterLoadsOnceAndAnAbsentOneCountsAsLoaded)
{
    ParallelChapterCache cache;
    EXPECT_EQ(kJohn3, QStringLiteral("web|john|3"));
    EXPECT_EQ(cache.status(kJohn3), ParallelChapterCache::Status::unknown);
    ASSERT_TRUE(cache.beginLoad(kJohn3));
    EXPECT_FALSE(cache.beginLoad(kJohn3)) << "a second ask while the first runs";
    EXPECT_TRUE(cache.anyLoading());
    // Verse 2 is left out so that the lookups below show verses are found by number, not by
    // position: the second item given is found under 3, and 2 is absent.
    cache.landed(kJohn3, {verse(1, QStringLiteral("There was")), verse(3, QStringLiteral("Jesus"))});
    EXPECT_FALSE(cache.anyLoading());
    ASSERT_TRUE(cache.verses(kJohn3));
    EXPECT_EQ(cache.verses(kJohn3)->value(3).text, QStringLiteral("Jesus"));
    EXPECT_FALSE(cache.verses(kJohn3)->contains(2));
    EXPECT_FALSE(cache.beginLoad(kJohn3));

    // A chapter the translation lacks is loaded and empty: its verses are not included.
    const QString absent = ParallelChapterCache::key(QStringLiteral("web"), QStringLiteral("tob"), 1);
    ASSERT_TRUE(cache.beginLoad(absent));
    cache.landed(absent, {});
    EXPECT_EQ(cache.status(absent), ParallelChapterCache::Status::loaded);
    EXPECT_TRUE(cache.verses(absent)->isEmpty());
    EXPECT_FALSE(cache.releaseFailed());
}

TEST(ParallelChapterCacheTest, AFailedChapterWaitsForARetryAndIsAskedABoundedNumberOfTimes)
{
    ParallelChapterCache cache;
    ASSERT_TRUE(cache.beginLoad(kJohn3));
    cache.failed(kJohn3);
    EXPECT_EQ(cache.status(kJohn3), ParallelChapterCache::Status::failed);
    EXPECT_EQ(cache.verses(kJohn3), nullptr);
    EXPECT_FALSE(cache.beginLoad(kJohn3)) << "every build must not ask again";

    int attempts = 1;
    // The first failure is attempt 1. Each pass releases the key, claims it and fails it again,
    // until releaseFailed returns false at the limit. The check on attempts ends the loop if no
    // limit were applied.
    while (cache.releaseFailed()) {
        EXPECT_FALSE(cache.releaseFailed()) << "one release gives one more try";
        ASSERT_TRUE(cache.beginLoad(kJohn3));
        EXPECT_FALSE(cache.beginLoad(kJohn3));
        cache.failed(kJohn3);
        ++attempts;
        ASSERT_LE(attempts, ParallelChapterCache::kMaxAttempts);
    }
    EXPECT_EQ(attempts, ParallelChapterCache::kMaxAttempts);
    EXPECT_FALSE(cache.beginLoad(kJohn3));

    // A retry that works replaces the failure.
    const QString acts = ParallelChapterCache::key(QStringLiteral("web"), QStringLiteral("acts"), 2);
    ASSERT_TRUE(cache.beginLoad(acts));
    cache.failed(acts);
    // releaseFailed takes no key and looks at the whole cache. John 3 is still failed in it but
    // has no attempts left, so true here can only be due to acts.
    ASSERT_TRUE(cache.releaseFailed());
    ASSERT_TRUE(cache.beginLoad(acts));
    cache.landed(acts, {verse(1, QStringLiteral("Now"))});
    EXPECT_EQ(cache.status(acts), ParallelChapterCache::Status::loaded);
    EXPECT_FALSE(cache.releaseFailed()) << "only John 3 is left failed, and it has had its tries";
}
