// The device cache of chapter summaries and comparisons: memory first, the preference
// store behind it, nothing kept that is not usable, writes that may fail, and the keys.

#include "features/commentary_summary/application/chapter_summary_cache.h"

#include "services/preferences/preference_store.h"

#include "recording_preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Checks the two-level cache of summaries and comparisons, in which a lookup tries memory first
// and then the preference store, and a put fills memory before it writes. Summaries are stored
// under cs_cache_v1 and comparisons under ccc_cache_v1, followed by the key the caller passes. A
// second cache over the same stored text stands for a later run of the app, since it starts with
// empty memory. Where the number or order of store accesses matters, a recording store lists them,
// and its list is cleared after the setup.
ChapterSummary cacheTestSummary(const QString &headline = QStringLiteral("The Lord shepherds his own."))
{
    ChapterSummary summary;
    summary.commentatorId = QStringLiteral("mhcc");
    summary.bookId = QStringLiteral("psalms");
    summary.chapter = 23;
    summary.headline = headline;
    ChapterMovement movement;
    movement.from = 1;
    movement.to = 6;
    movement.title = QStringLiteral("The shepherd");
    movement.share = 1;
    summary.movements.append(movement);
    return summary;
}

// The note travels with the reply so that a test can compare the whole stored text with what was
// received.
const Json kCacheTestCompareReply
    = Json::parse(R"({"book_id":"psalms","chapter":23,"agreements":[{"point":"Both write."}],"note":"kept"})");

} // namespace

// The first id is the lead and keeps its place, while the rest are sorted, so one comparison asked
// for in a different order finds the same entry.
TEST(ChapterSummaryCacheTest, KeysKeepTheLeadAndSortTheOthers)
{
    EXPECT_EQ(ChapterSummaryCache::summaryKey(QStringLiteral("mhcc"), QStringLiteral("john"), 3), QStringLiteral("mhcc:john:3"));
    const auto key = [](const QStringList &ids) { return ChapterSummaryCache::compareKey(QStringLiteral("john"), 3, ids); };
    // The lead a is followed by a colon, then the others joined by commas: a, b, c gives a:b,c.
    EXPECT_EQ(key({"a", "b", "c"}), QStringLiteral("john:3:a:b,c"));
    EXPECT_EQ(key({"a", "c", "b"}), key({"a", "b", "c"}));
    EXPECT_NE(key({"b", "a", "c"}), key({"a", "b", "c"}));
    EXPECT_EQ(key({}), QStringLiteral("john:3:"));
    // A lead with no others still gets its colon, which keeps it apart from the key of an empty
    // list.
    EXPECT_EQ(key({"a"}), QStringLiteral("john:3:a:"));
    // UTF-16 code units: capitals before small letters, whatever the locale says.
    EXPECT_EQ(key({"z", "b", "C", "a"}), QStringLiteral("john:3:z:C,a,b"));
}

TEST(ChapterSummaryCacheTest, OnlyAUsableStoredSummaryIsRead)
{
    MemoryPreferenceStore prefs;
    ChapterSummaryCache cache(ChapterSummaryCacheDeps{&prefs});
    const QString key = QStringLiteral("mhcc:psalms:23");
    const QString stored = QStringLiteral("cs_cache_v1:mhcc:psalms:23");

    // Four ways to be unusable: a summary without movements, text that is not JSON, JSON that is
    // not an object, and a movement whose share is text. Each must read as a miss and leave
    // nothing in memory.
    for (const char *value : {R"({"headline":"Nothing","movements":[]})", "not json {", "[1]", R"({"movements":[{"share":"x"}]})"}) {
        prefs.setString(stored, QString::fromUtf8(value));
        EXPECT_EQ(runTask(cache.summary(key)), std::nullopt) << value;
        EXPECT_EQ(cache.summaryInSession(key), std::nullopt) << value;
    }
    // The next put replaces the bad value.
    runTask(cache.putSummary(key, cacheTestSummary()));
    // Compared as parsed JSON, so the check does not depend on spacing or key order in the stored
    // text.
    EXPECT_EQ(parseJson(*prefs.getString(stored)), cacheTestSummary().toJson());

    // Read back by a later run of the app, and from memory after that.
    RecordingPreferenceStore recorded;
    recorded.setString(stored, *prefs.getString(stored));
    ChapterSummaryCache later(ChapterSummaryCacheDeps{&recorded});
    recorded.reads.clear();
    EXPECT_EQ(runTask(later.summary(key)), cacheTestSummary());
    EXPECT_EQ(runTask(later.summary(key)), cacheTestSummary());
    // Two lookups but one read: the first fills memory from the store and the second is answered
    // from there.
    EXPECT_EQ(recorded.reads, QStringList{QStringLiteral("value ") + stored});
}

TEST(ChapterSummaryCacheTest, APutIsInMemoryBeforeTheWriteAndStaysWhenTheWriteFails)
{
    RecordingPreferenceStore prefs;
    ChapterSummaryCache cache(ChapterSummaryCacheDeps{&prefs});
    const QString key = QStringLiteral("mhcc:psalms:23");
    std::optional<ChapterSummary> seenDuringWrite;
    // The hook runs in the middle of the write, so what it sees in the cache was put there before
    // the store was asked. Returning true makes the write fail.
    prefs.failWrite = [&](const QString &) {
        seenDuringWrite = cache.summaryInSession(key);
        return true;
    };
    runTask(cache.putSummary(key, cacheTestSummary()));
    EXPECT_EQ(seenDuringWrite, cacheTestSummary());
    // The store kept nothing, so the lookups below can only succeed from memory.
    EXPECT_TRUE(prefs.writes.isEmpty());
    EXPECT_EQ(cache.summaryInSession(key), cacheTestSummary());
    EXPECT_EQ(runTask(cache.summary(key)), cacheTestSummary());

    // The failing hook is still set, so this shows that a comparison also outlives a failed write.
    runTask(cache.putCompare(
        QStringLiteral("psalms:23:mhcc:tdavid"), ChapterCompare::fromJson(kCacheTestCompareReply), kCacheTestCompareReply));
    EXPECT_TRUE(runTask(cache.compare(QStringLiteral("psalms:23:mhcc:tdavid"))).has_value());
    // summaryInSession never asks the store.
    prefs.reads.clear();
    EXPECT_EQ(cache.summaryInSession(QStringLiteral("tdavid:psalms:23")), std::nullopt);
    EXPECT_TRUE(prefs.reads.isEmpty());
}

TEST(ChapterSummaryCacheTest, AComparisonIsKeptAsTheReplyReceived)
{
    MemoryPreferenceStore prefs;
    ChapterSummaryCache cache(ChapterSummaryCacheDeps{&prefs});
    const QString key = QStringLiteral("psalms:23:mhcc:tdavid");
    runTask(cache.putCompare(key, ChapterCompare::fromJson(kCacheTestCompareReply), kCacheTestCompareReply));
    EXPECT_EQ(prefs.getString(QStringLiteral("ccc_cache_v1:") + key), toJsonString(kCacheTestCompareReply));

    // A new cache has nothing in memory, so it must rebuild the comparison from the stored text.
    ChapterSummaryCache later(ChapterSummaryCacheDeps{&prefs});
    EXPECT_EQ(runTask(later.compare(key)), ChapterCompare::fromJson(kCacheTestCompareReply));
    // This is valid JSON with a voice but no agreements, and it is treated as a miss, like an
    // unusable summary.
    prefs.setString(QStringLiteral("ccc_cache_v1:psalms:1:mhcc:tdavid"), QStringLiteral(R"({"voices":[{"id":"mhcc"}]})"));
    EXPECT_EQ(runTask(later.compare(QStringLiteral("psalms:1:mhcc:tdavid"))), std::nullopt);
}

TEST(ChapterSummaryCacheTest, WarmReadsOnlyTheKeysNotInMemoryInOrder)
{
    RecordingPreferenceStore prefs;
    ChapterSummaryCache cache(ChapterSummaryCacheDeps{&prefs});
    prefs.setString(QStringLiteral("cs_cache_v1:tdavid:psalms:23"), toJsonString(cacheTestSummary(QStringLiteral("Stored")).toJson()));
    // This one is put through the cache and so is in memory, while tdavid is in the store alone
    // and gill is in neither.
    runTask(cache.putSummary(QStringLiteral("mhcc:psalms:23"), cacheTestSummary()));
    prefs.reads.clear();

    runTask(cache.warm({QStringLiteral("tdavid:psalms:23"), QStringLiteral("mhcc:psalms:23"), QStringLiteral("gill:psalms:23")}));
    // mhcc is skipped because memory has it; tdavid and gill are read in the order they were
    // passed.
    EXPECT_EQ(prefs.reads,
        (QStringList{QStringLiteral("value cs_cache_v1:tdavid:psalms:23"), QStringLiteral("value cs_cache_v1:gill:psalms:23")}));
    EXPECT_EQ(cache.summaryInSession(QStringLiteral("tdavid:psalms:23"))->headline, QStringLiteral("Stored"));
    // A key the store does not have is read once by the warming and stays a miss, without an
    // error.
    EXPECT_EQ(cache.summaryInSession(QStringLiteral("gill:psalms:23")), std::nullopt);
}
