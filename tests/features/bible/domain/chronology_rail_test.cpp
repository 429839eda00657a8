/*
 * Checks two reader features that share no state: the chronology rail and the artworks that open
 * under a verse. The rail functions take an on/off flag, an index and a reading position and
 * answer with a height, a plan, a jump target or headings. The artwork set tracks open and closing
 * keys, passes its changes through a rebuild callback and unmounts closing keys by timer, so those
 * steps depend on the order of taps and on how far the fake scheduler has advanced.
 */
#include "features/bible/domain/chronology_rail.h"
#include "features/bible/domain/reading_surface/verse_plates.h"
#include "features/chronology/application/chronology_fixture.h"
#include "utils/clock.h"
#include "utils/scheduler.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(ChronologyRailTest, TheRailTakesRoomOnlyWhenOnLoadedAndDated)
{
    ChronologyFixture chronology;
    const ChronologyIndex &index = chronology.loaded();
    EXPECT_EQ(chronologyRailHeight(true, index, "exodus"), 51.0);
    EXPECT_EQ(chronologyRailHeight(false, index, "exodus"), 0.0);
    EXPECT_EQ(chronologyRailHeight(true, index, "leviticus"), 0.0);
    FakeAssetSource nothing;
    // The index is given a pointer to its source, so the source is declared first and outlives it.
    const ChronologyIndex unloaded(&nothing);
    EXPECT_EQ(chronologyRailHeight(true, unloaded, "exodus"), 0.0);
    // The app's index has no data yet.
    EXPECT_EQ(chronologyRailHeight(true, ChronologyIndex::instance(), "exodus"), 0.0);
}

TEST(ChronologyRailTest, TheRailFollowsTheTopVerseAndKeepsItsRoomInAnUndatedBook)
{
    ChronologyFixture chronology;
    const ChronologyIndex &index = chronology.loaded();
    const ChronologyRailPlan top = planChronologyRail(true, index, "exodus", "exodus", 2, std::nullopt);
    EXPECT_EQ(top.kind, ChronologyRailPlan::Kind::rail);
    EXPECT_EQ(top.pericope, chronology.pericope(0));
    // The second pericope starts at 2:11, so verse 12 falls in it, while an unknown top verse
    // gives the first one. Chapter 9 has none to show.
    EXPECT_EQ(planChronologyRail(true, index, "exodus", "exodus", 2, 12).pericope, chronology.pericope(1));
    EXPECT_EQ(planChronologyRail(true, index, "exodus", "exodus", 9, 1).pericope, std::nullopt);

    // The first book id decides whether there is room, the second what fills it. Exodus with
    // leviticus at the top keeps 51 of blank height; the reverse gives no rail.
    const ChronologyRailPlan blank = planChronologyRail(true, index, "exodus", "leviticus", 1, 3);
    EXPECT_EQ(blank.kind, ChronologyRailPlan::Kind::blank);
    EXPECT_EQ(blank.height, 51.0);
    EXPECT_EQ(planChronologyRail(true, index, "leviticus", "exodus", 1, 3).kind, ChronologyRailPlan::Kind::none);
    EXPECT_EQ(planChronologyRail(false, index, "exodus", "exodus", 1, 3).kind, ChronologyRailPlan::Kind::none);
}

TEST(ChronologyRailTest, AScrubInTheRequestedChapterScrollsElsewhereNavigates)
{
    ChronologyFixture chronology;
    const ChronologyIndex &index = chronology.loaded();
    const ChronologyTarget here = chronologyTargetFor(chronology.pericope(1), "exodus", 2, "kjv");
    EXPECT_TRUE(here.scrollInPlace);
    EXPECT_EQ(here.verse, 11);
    // A neighbouring chapter of the continuous window is still a navigation.
    const ChronologyTarget there = chronologyTargetFor(chronology.pericope(1), "exodus", 3, "kjv");
    EXPECT_FALSE(there.scrollInPlace);
    EXPECT_EQ(there.location, "/bible?book=exodus&chapter=2&verse=11&translation=kjv");

    // The keys are verse numbers. Chapter 2 has its one heading at verse 11, where the second
    // pericope starts.
    EXPECT_EQ(pericopeHeadingsFor(true, index, "exodus", 2).keys(), QList<int>{11});
    EXPECT_TRUE(pericopeHeadingsFor(false, index, "exodus", 2).isEmpty());
    FakeAssetSource nothing;
    const ChronologyIndex unloaded(&nothing);
    EXPECT_TRUE(pericopeHeadingsFor(true, unloaded, "exodus", 2).isEmpty());
}

TEST(VersePlatesTest, OneArtworkOpensAtATimeAndClosesWithItsAnimation)
{
    FakeScheduler scheduler;
    int rebuilds = 0;
    bool mounted = true;
    // The callback has to run the change it is given before counting, or the open and closing keys
    // would never be updated.
    VersePlateSets plates(
        scheduler,
        [&rebuilds](std::function<void()> change) {
            change();
            ++rebuilds;
        },
        [&mounted] { return mounted; });
    const QString a = plateKey("genesis", 22, 13);
    const QString b = plateKey("genesis", 22, 14);
    EXPECT_EQ(a, "genesis|22|13");

    EXPECT_TRUE(plates.toggle(a));
    EXPECT_TRUE(plates.isExpanded(a));
    // Tapping again within 420 ms closes it; once more reopens it.
    scheduler.advance(100ms);
    EXPECT_FALSE(plates.toggle(a));
    EXPECT_FALSE(plates.isExpanded(a));
    EXPECT_TRUE(plates.isMounted(a));
    scheduler.advance(100ms);
    EXPECT_TRUE(plates.toggle(a));
    EXPECT_TRUE(plates.isExpanded(a));
    // The first close's timer leaves the reopened key alone.
    scheduler.advance(400ms);
    // The close at 100 ms set a timer for 520 ms and the clock now stands at 600. The key,
    // reopened at 200 ms, has outlived it.
    EXPECT_TRUE(plates.isExpanded(a));
    EXPECT_TRUE(plates.closingKeys().isEmpty());

    // Opening a second drops the first at once.
    EXPECT_TRUE(plates.toggle(b));
    EXPECT_FALSE(plates.isMounted(a));
    EXPECT_EQ(plates.openKeys(), QSet<QString>{b});

    // Closed by "Hide artwork": mounted until 420 ms, or until the block says it closed.
    plates.collapseAll();
    EXPECT_TRUE(plates.isMounted(b));
    scheduler.advance(419ms);
    EXPECT_TRUE(plates.isMounted(b));
    scheduler.advance(1ms);
    EXPECT_FALSE(plates.isMounted(b));

    plates.toggle(a);
    plates.toggle(a);
    plates.closed();
    // The clock has not moved since the second tap, so it is the closed call and not the timer
    // that unmounts the key.
    EXPECT_FALSE(plates.isMounted(a));

    // A reader gone before the timer fires is left alone.
    plates.toggle(b);
    plates.toggle(b);
    // The second tap left a timer due in 420 ms. It still comes due during the advance, but the
    // mounted check keeps it from asking for a rebuild.
    mounted = false;
    const int before = rebuilds;
    scheduler.advance(1s);
    EXPECT_EQ(rebuilds, before);
}
