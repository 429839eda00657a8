// The range sheet's commentaries: which verses are read, the online lookups started
// together and taken together, failures, and only the newest load counting.

#include "features/bible/application/verse_sheet/range_commentaries_load.h"

#include "test_support.h"
#include "utils/async.h"

#include <QHash>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The id joins author and verse, as in Henry-3, so a list of ids shows both whose entry it is and
// in which order the entries came.
CommentaryEntry rangeLoadEntry(int verse, const QString &author)
{
    CommentaryEntry entry;
    entry.id = QStringLiteral("%1-%2").arg(author).arg(verse);
    entry.author = author;
    entry.text = QStringLiteral("On verse %1").arg(verse);
    entry.book = QStringLiteral("Romans");
    entry.chapter = 8;
    entry.verse = verse;
    return entry;
}

// Lookups that answer only when the test says so, one promise per verse asked.
struct RangeHeldLookups
{
    QList<int> asked;
    QHash<int, Promise<OnlineVerseCommentary>> answers;

    // The future is a parameter by value, so the coroutine's frame keeps it for as long as it
    // waits.
    static Task<OnlineVerseCommentary> waitFor(SharedFuture<OnlineVerseCommentary> answer)
    {
        co_return co_await answer;
    }

    RangeCommentariesDeps deps()
    {
        RangeCommentariesDeps deps;
        // The lambda captures this, so the rig must outlive any load that can still call it.
        // Asking for a verse again replaces its promise, and from then on answer() reaches only
        // the newer lookup.
        deps.onlineLookup = [this](QString, QString, int, int verse) {
            asked.append(verse);
            answers[verse] = Promise<OnlineVerseCommentary>();
            return waitFor(answers[verse].future());
        };
        return deps;
    }

    // An empty author gives an answer without entries. Whether it failed is told separately, so a
    // verse with nothing to show can be either a success or a failure.
    void answer(int verse, const QString &author, bool failed = false)
    {
        answers[verse].setValue(
            OnlineVerseCommentary{author.isEmpty() ? QList<CommentaryEntry>() : QList<CommentaryEntry>{rangeLoadEntry(verse, author)}, failed});
    }
};

} // namespace

TEST(RangeCommentariesLoadTest, ReadsAtMostTheFirstSixVerses)
{
    const struct
    {
        int first;
        int last;
        QList<int> read;
        const char *line;
        const char *label;
    } cases[] = {
        {1, 10, {1, 2, 3, 4, 5, 6}, "Reading verses 1–6 of the selection.", "Romans 8:1–10"},
        {3, 8, {3, 4, 5, 6, 7, 8}, "", "Romans 8:3–8"},
        {28, 30, {28, 29, 30}, "", "Romans 8:28–30"},
    };
    for (const auto &c : cases) {
        RangeHeldLookups lookups;
        // Constructing the load already starts its lookups, so asked can be checked below without
        // running any events.
        RangeCommentariesLoad load(StudyRange{"kjv", "romans", 8, c.first, c.last}, "Romans", lookups.deps());
        EXPECT_EQ(load.verses(), c.read) << c.first;
        // Six verses span a difference of 5. The range 3–8 is therefore read whole, while 1–10,
        // with a difference of 9, is cut to its first six.
        EXPECT_EQ(load.truncated(), c.last - c.first >= 6) << c.first;
        EXPECT_EQ(load.readingLine(), QString::fromUtf8(c.line)) << c.first;
        EXPECT_EQ(load.label(), QString::fromUtf8(c.label)) << c.first;
        EXPECT_EQ(lookups.asked, c.read) << c.first;
    }
}

TEST(RangeCommentariesLoadTest, OnlineVoicesArriveTogetherInVerseOrderOnceAllHaveAnswered)
{
    RangeHeldLookups lookups;
    RangeCommentariesLoad load(StudyRange{"kjv", "romans", 8, 1, 10}, "Romans", lookups.deps());
    EXPECT_TRUE(load.loading());
    // All six were asked at once, before any answered.
    ASSERT_EQ(lookups.asked, (QList<int>{1, 2, 3, 4, 5, 6}));

    // The answers come out of order, with verse 1 held back. Verse 2 is empty but succeeds, verse
    // 4 is empty and failed, and 3, 5 and 6 bring one entry each.
    for (int verse : {6, 2, 3, 4, 5}) {
        lookups.answer(verse, verse == 2 || verse == 4 ? QString() : QStringLiteral("Henry"), verse == 4);
    }
    TestSupport::pumpEvents();
    EXPECT_TRUE(load.loading());
    EXPECT_TRUE(load.onlineEntries().isEmpty());

    lookups.answer(1, QStringLiteral("Gill"));
    TestSupport::pumpEvents();
    EXPECT_FALSE(load.loading());
    // One failed verse marks the load failed; the others' entries still show.
    EXPECT_TRUE(load.onlineFailed());
    QStringList ids;
    // Entries are gathered by verse and not by arrival: Gill on verse 1 answered last and still
    // comes first. Verses 2 and 4 add nothing to the list.
    for (const CommentaryEntry &entry : load.onlineEntries()) {
        ids.append(entry.id);
    }
    EXPECT_EQ(ids, (QStringList{"Gill-1", "Henry-3", "Henry-5", "Henry-6"}));
}

TEST(RangeCommentariesLoadTest, OnlyTheNewestLoadIsAppliedAndAGoneViewTakesNothing)
{
    RangeHeldLookups lookups;
    RangeCommentariesLoad load(StudyRange{"kjv", "romans", 8, 28, 29}, "Romans", lookups.deps());
    // Keeps the promises of the first load. load() asks for the same verses again and replaces
    // them in the rig, after which only this copy can settle the old lookups.
    auto first = lookups.answers;
    load.load();
    // The load started by the constructor was generation 1.
    EXPECT_EQ(load.generation(), 2);
    // The first load's answers come after the retry started: dropped.
    first[28].setValue(OnlineVerseCommentary{{rangeLoadEntry(28, "Old")}, false});
    // The old failure must be dropped along with the old entries; if it were taken, onlineFailed
    // would be true below while the new load is still running.
    first[29].setValue(OnlineVerseCommentary{{}, true});
    TestSupport::pumpEvents();
    EXPECT_TRUE(load.loading());
    EXPECT_FALSE(load.onlineFailed());
    lookups.answer(28, "New");
    lookups.answer(29, "");
    TestSupport::pumpEvents();
    ASSERT_EQ(load.onlineEntries().size(), 1);
    EXPECT_EQ(load.onlineEntries().first().author, "New");

    // The same range keeps what it has; another looks up afresh.
    load.setRange(StudyRange{"kjv", "romans", 8, 28, 29}, "Romans");
    // Setting an equal range starts no load, so the generation stays at 2. A different range
    // starts generation 3 and clears the old entries at once, before any new answer.
    EXPECT_EQ(load.generation(), 2);
    load.setRange(StudyRange{"kjv", "romans", 8, 30, 31}, "Romans");
    EXPECT_EQ(load.generation(), 3);
    EXPECT_TRUE(load.onlineEntries().isEmpty());

    auto gone = std::make_unique<RangeCommentariesLoad>(StudyRange{"kjv", "romans", 8, 1, 2}, "Romans", lookups.deps());
    // The load is destroyed while both of its lookups are waiting. The late answers then resume
    // work whose owner is gone, and the test passes if events run through without touching it.
    gone.reset();
    lookups.answer(1, "Late");
    lookups.answer(2, "Late");
    TestSupport::pumpEvents();
}
