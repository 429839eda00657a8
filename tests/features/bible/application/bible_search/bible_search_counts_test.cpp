/*
 * Drives a BibleSearchController in a fake world whose indexes, network flag, clock and online
 * replies are set by hand, and checks the hit count shown for each edition and the verses that
 * only other editions match. Editions with an index on the device are counted during submit, while
 * the online ones, nkjv and csb, are asked after 800 ms of fake time. Tests of those online counts
 * submit, advance the scheduler, answer the recorded calls by position and then read the
 * controller. Two helpers flatten results to text, so one comparison covers both order and
 * content.
 */
#include "features/bible/application/bible_search/bible_search_controller.h"

#include "bible_search_controller_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using BibleSearchControllerFixture::FakeSearchWorld;
using BibleSearchControllerFixture::graceIndex;
using BibleSearchControllerFixture::onlinePage;
using BibleSearchControllerFixture::TaggedVerse;

namespace {

// "esv …, kjv 12, nkjv –" for the chips.
QString countsLine(const BibleSearchController &controller)
{
    QStringList parts;
    for (const BibleSearchEditionCount &entry : controller.counts()) {
        parts.append(entry.translationId + QLatin1Char(' ') + bibleSearchCountText(entry.count));
    }
    return parts.join(QStringLiteral(", "));
}

QStringList alsoMatchLines(const BibleSearchController &controller)
{
    QStringList out;
    for (const BibleSearchAlsoMatch &match : controller.alsoMatches()) {
        // The " own KJV" part appears only when match.own is set, which marks text taken from that
        // edition; otherwise the text is in the searched translation's words. Each arg() fills the
        // lowest marker left, so the calls must stay in this order.
        out.append(QStringLiteral("%1 %2:%3 [%4]%5 %6")
                       .arg(match.hit.bookId)
                       .arg(match.hit.chapter)
                       .arg(match.hit.verse)
                       .arg(match.labels.join(QLatin1Char(',')))
                       .arg(match.own ? QStringLiteral(" own ") + *match.own : QString())
                       .arg(match.hit.text));
    }
    return out;
}

} // namespace

TEST(BibleSearchCountsTest, EditionsAreCountedInChipOrder)
{
    FakeSearchWorld world;
    // graceIndex yields four hits for each unit of its second argument: 3 gives the 12 expected
    // for kjv below, and 1 gives the 4 for bsb.
    world.indexes.insert(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 3));
    world.indexes.insert(QStringLiteral("bsb"), graceIndex(QStringLiteral("bsb"), 1));
    // What the index cache hands out for a licensed text with no pack on the device: an
    // index of no verses, which searched nothing and so counts nothing, not 0.
    world.indexes.insert(QStringLiteral("esv"), BibleSearchControllerFixture::indexOf(QStringLiteral("esv"), {}));
    BibleSearchController kjv(world.environment(), QStringLiteral("kjv"));
    EXPECT_EQ(countsLine(kjv), QStringLiteral("esv \u2026, kjv \u2026, nasb \u2026, bsb \u2026, web \u2026, nkjv \u2026, csb \u2026"));
    kjv.submit(QStringLiteral("grace"));
    // The editions on the device one after another: esv, nasb and web have no index here.
    EXPECT_EQ(countsLine(kjv), QStringLiteral("esv \u2013, kjv 12, nasb \u2013, bsb 4, web \u2013, nkjv \u2026, csb \u2026"));
    EXPECT_TRUE(world.countCalls.empty()) << "the online counts wait 800 ms";
    // Stopping at 799 ms and then adding 1 ms pins the delay: a shorter timer fails the first
    // check, a longer one the second.
    world.scheduler.advance(799ms);
    EXPECT_TRUE(world.countCalls.empty());
    world.scheduler.advance(1ms);
    // One call for each online edition, in chip order: 0 is nkjv, 1 is csb. The nullopt reply must
    // end as the dash, not as 0 or as endless loading.
    ASSERT_EQ(world.countCalls.size(), 2u);
    EXPECT_EQ(world.countCalls[0].bibleId, QStringLiteral("63097d2a0a2f7db3-01"));
    EXPECT_EQ(world.countCalls[0].query, QStringLiteral("grace*"));
    world.countCalls[0].reply.setValue(7);
    world.countCalls[1].reply.setValue(std::nullopt);
    EXPECT_EQ(countsLine(kjv), QStringLiteral("esv \u2013, kjv 12, nasb \u2013, bsb 4, web \u2013, nkjv 7, csb \u2013"));

    // A filter keeps the counts; retry keeps them too.
    kjv.setScope(BibleSearchScope::newTestament);
    kjv.retry();
    // No count reply is given after the scope change, so the 7 can only be the number kept from
    // before.
    EXPECT_EQ(kjv.countOf(QStringLiteral("nkjv")), BibleSearchCount::known(7));

    // A translation outside the list comes first; a pack not downloaded cannot count.
    world.indexes.insert(QStringLiteral("geneva"), graceIndex(QStringLiteral("geneva"), 2));
    BibleSearchController geneva(world.environment(), QStringLiteral("geneva"));
    geneva.submit(QStringLiteral("grace"));
    // Two units give 8 hits, and the searched edition goes in front of the seven listed ones,
    // which makes eight chips.
    EXPECT_EQ(geneva.counts().front(), (BibleSearchEditionCount{"geneva", BibleSearchCount::known(8)}));
    EXPECT_EQ(geneva.counts().size(), 8);
    BibleSearchController asv(world.environment(), QStringLiteral("asv"));
    EXPECT_EQ(asv.counts().front(), (BibleSearchEditionCount{"asv", BibleSearchCount::unavailable()}));
    BibleSearchController unknown(world.environment(), QStringLiteral("zzz"));
    EXPECT_EQ(unknown.counts().front().translationId, QStringLiteral("esv")) << "an id the table does not know has no chip";
}

TEST(BibleSearchCountsTest, OnlineCountsNeedTheNetworkThreeLettersAndTheSameQuery)
{
    FakeSearchWorld world;
    world.indexes.insert(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 1));

    // Offline at the start of the run: the online editions show "–" at once.
    world.online = false;
    BibleSearchController offline(world.environment(), QStringLiteral("kjv"));
    EXPECT_EQ(offline.countOf(QStringLiteral("nkjv")), BibleSearchCount::unavailable());
    offline.submit(QStringLiteral("grace"));
    world.scheduler.advance(1s);
    EXPECT_TRUE(world.countCalls.empty());
    // The offline controller stays alive on the same scheduler, so the later total of exactly two
    // calls also shows that it asks nothing once the network is back.
    world.online = true;

    // Two letters: no request, unavailable.
    BibleSearchController controller(world.environment(), QStringLiteral("kjv"));
    // The network is on here, so only the length of "by" holds the requests back, and submit
    // settles this without waiting for the timer.
    controller.submit(QStringLiteral("by"));
    EXPECT_EQ(controller.countOf(QStringLiteral("nkjv")), BibleSearchCount::unavailable());
    EXPECT_EQ(controller.countOf(QStringLiteral("csb")), BibleSearchCount::unavailable());
    world.scheduler.advance(1s);
    EXPECT_TRUE(world.countCalls.empty());

    // A count that arrives once another query has started is dropped.
    controller.submit(QStringLiteral("grace"));
    world.scheduler.advance(800ms);
    ASSERT_EQ(world.countCalls.size(), 2u);
    controller.submit(QStringLiteral("peace"));
    // Call 0 still belongs to "grace", so its 99 must not appear as the count for "peace".
    world.countCalls[0].reply.setValue(99);
    EXPECT_EQ(controller.countOf(QStringLiteral("nkjv")), BibleSearchCount::loading());
    world.scheduler.advance(800ms);
    // Calls pile up across queries: 0 and 1 are for "grace", 2 and 3 for "peace", so index 2 is
    // nkjv again.
    ASSERT_EQ(world.countCalls.size(), 4u);
    EXPECT_EQ(world.countCalls[2].query, QStringLiteral("peac*"));
    world.countCalls[2].reply.setValue(5);
    EXPECT_EQ(controller.countOf(QStringLiteral("nkjv")), BibleSearchCount::known(5));

    // The device going offline before the timer fires.
    controller.submit(QStringLiteral("mercy"));
    world.online = false;
    world.scheduler.advance(800ms);
    EXPECT_EQ(world.countCalls.size(), 4u);
    EXPECT_EQ(controller.countOf(QStringLiteral("csb")), BibleSearchCount::unavailable());
}

TEST(BibleSearchCountsTest, AnOnlineSearchKeepsItsWholeBibleCountAcrossAScopeChange)
{
    FakeSearchWorld world;
    BibleSearchController controller(world.environment(), QStringLiteral("nkjv"));
    controller.submit(QStringLiteral("grace"));
    // The total of the search's own page serves as the count, so 120 is known without the clock
    // having moved.
    world.searches.back().reply.setValue(onlinePage(120, 15));
    EXPECT_EQ(controller.countOf(QStringLiteral("nkjv")), BibleSearchCount::known(120));
    // The scope change sends a search of its own, so back() is now the narrowed one. Its 40 goes
    // to total(), while the chip keeps 120.
    controller.setScope(BibleSearchScope::newTestament);
    world.searches.back().reply.setValue(onlinePage(40, 15));
    EXPECT_EQ(controller.total(), 40);
    EXPECT_EQ(controller.countOf(QStringLiteral("nkjv")), BibleSearchCount::known(120));

    // A new search begun in a testament scope has no whole-Bible count of its own.
    controller.submit(QStringLiteral("mercy"));
    world.searches.back().reply.setValue(onlinePage(12, 12));
    // The scope is still the New Testament, so 12 covers only part of the Bible and must not be
    // shown as the edition's count.
    EXPECT_EQ(controller.countOf(QStringLiteral("nkjv")), BibleSearchCount::loading());
}

TEST(BibleSearchCountsTest, AlsoMatchesListVersesOnlyOtherBuiltEditionsFind)
{
    FakeSearchWorld world;
    // The searched BSB has "grace" in three verses; KJV and WEB find more.
    world.indexes.insert(QStringLiteral("bsb"),
        BibleSearchControllerFixture::indexOf(QStringLiteral("bsb"),
            {{"genesis", 6, 8, "But Noah found favor in the eyes of the LORD."}, {"psalms", 84, 11, "The LORD gives grace and glory."},
                {"john", 1, 14, "full of grace and truth."}, {"john", 1, 16, "grace upon grace."},
                {"romans", 1, 7, "Grace and peace to you."}, {"romans", 3, 24, "justified freely by His grace"}}));
    world.indexes.insert(QStringLiteral("kjv"),
        BibleSearchControllerFixture::indexOf(QStringLiteral("kjv"),
            {{"genesis", 6, 8, "But Noah found grace in the eyes of the LORD."}, {"psalms", 84, 11, "the LORD will give grace and glory"},
                {"romans", 1, 5, "By whom we have received grace and apostleship"}, {"romans", 1, 7, "Grace to you and peace"}}));
    world.indexes.insert(QStringLiteral("web"),
        BibleSearchControllerFixture::indexOf(QStringLiteral("web"),
            {{"genesis", 6, 8, "But Noah found grace in Yahweh's eyes."}, {"john", 1, 17, "grace and truth came through Jesus Christ."}}));
    BibleSearchController controller(world.environment(), QStringLiteral("bsb"));
    controller.submit(QStringLiteral("grace"));
    // The five are Psalms 84:11, John 1:14 and 1:16, and Romans 1:7 and 3:24. Genesis 6:8 has
    // "favor" here, so only other editions can find it.
    ASSERT_EQ(controller.total(), 5);
    // Genesis 6:8 both match, shown in BSB's own words; Romans 1:5 is not in this BSB
    // index and John 1:17 neither: the searched text must have the verse.
    EXPECT_EQ(alsoMatchLines(controller), QStringList{"genesis 6:8 [KJV,WEB] But Noah found favor in the eyes of the LORD."});

    // Within a scope, and for an online search carrying the other edition's text.
    controller.setScope(BibleSearchScope::newTestament);
    EXPECT_TRUE(controller.alsoMatches().isEmpty());
    BibleSearchController online(world.environment(), QStringLiteral("nkjv"));
    online.submit(QStringLiteral("grace"));
    ApiBibleSearchPage page;
    page.total = 1;
    // The 7 after the text is the verse number. With a total of 1 and one verse given, every hit
    // is shown, so other matches can be looked for.
    page.verses = {ApiBibleSearchVerse{"romans", 1, "Grace to you and peace", 7}};
    world.searches.back().reply.setValue(page);
    // There is no nkjv index to take words from, so each entry carries the text of the first
    // edition in its labels: Psalms 84:11 matches in KJV and BSB and is shown from KJV. John 1:17
    // and Romans 1:5, left out of the BSB search, are let in here.
    EXPECT_EQ(alsoMatchLines(online),
        QStringList({"genesis 6:8 [KJV,WEB] own KJV But Noah found grace in the eyes of the LORD.",
            "psalms 84:11 [KJV,BSB] own KJV the LORD will give grace and glory", "john 1:14 [BSB] own BSB full of grace and truth.",
            "john 1:16 [BSB] own BSB grace upon grace.", "john 1:17 [WEB] own WEB grace and truth came through Jesus Christ.",
            "romans 1:5 [KJV] own KJV By whom we have received grace and apostleship",
            "romans 3:24 [BSB] own BSB justified freely by His grace"}))
        << "sorted by verse, Romans 1:7 shown already";
}

TEST(BibleSearchCountsTest, AlsoMatchesWaitForEveryHitAndStayFew)
{
    FakeSearchWorld world;
    // 600 hits in the searched text: none are looked for.
    world.indexes.insert(QStringLiteral("bsb"), graceIndex(QStringLiteral("bsb"), 150));
    world.indexes.insert(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 200));
    BibleSearchController many(world.environment(), QStringLiteral("bsb"));
    many.submit(QStringLiteral("grace"));
    // With pages of 15, 600 hits need 39 loads after the first page, so 40 rounds reach the end.
    for (int i = 0; i < 40; ++i) {
        TestSupport::runTask(many.loadMore());
    }
    // Without this the next check would prove little, as the list is also empty while hits remain
    // unshown.
    EXPECT_FALSE(many.hasMore());
    EXPECT_TRUE(many.alsoMatches().isEmpty());

    // 20 hits: looked for once all are shown, then at most 20, in the searched words.
    QList<TaggedVerse> kjvVerses;
    QList<TaggedVerse> bsbVerses;
    // KJV has "grace" in thirty verses where BSB has "favour", ten candidates more than the limit
    // of 20.
    for (int verse = 1; verse <= 30; ++verse) {
        kjvVerses.append({"john", 2, verse, QStringLiteral("grace %1").arg(verse)});
        bsbVerses.append({"john", 2, verse, QStringLiteral("favour %1").arg(verse)});
    }
    // Twenty hits are more than the first page of 15, so the list has to wait for one loadMore.
    for (int verse = 1; verse <= 20; ++verse) {
        bsbVerses.append({"romans", 1, verse, QStringLiteral("grace %1").arg(verse)});
    }
    world.indexes.insert(QStringLiteral("bsb"), BibleSearchControllerFixture::indexOf(QStringLiteral("bsb"), bsbVerses));
    world.indexes.insert(QStringLiteral("kjv"), BibleSearchControllerFixture::indexOf(QStringLiteral("kjv"), kjvVerses));
    BibleSearchController few(world.environment(), QStringLiteral("bsb"));
    few.submit(QStringLiteral("grace"));
    EXPECT_TRUE(few.hasMore());
    EXPECT_TRUE(few.alsoMatches().isEmpty()) << "15 of 20 shown";
    TestSupport::runTask(few.loadMore());
    const QStringList lines = alsoMatchLines(few);
    // Of John 2:1 to 2:30 the first 20 in verse order are kept, so the last line is 2:20.
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines.front(), QStringLiteral("john 2:1 [KJV] favour 1"));
    EXPECT_EQ(lines.back(), QStringLiteral("john 2:20 [KJV] favour 20"));
}
