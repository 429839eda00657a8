/*
 * Drives the search controller through typing, local and online searches, filters, late answers
 * and the provider that shares controllers. Time moves only when the fake scheduler is advanced,
 * and online pages arrive only when the test answers the recorded promise, so each test fixes the
 * order of events itself. A local translation searches a loaded index and filters its hits in
 * place, while an online one sends a request for every page and every change of filter. The load
 * and search counts in the fake world show whether the controller did more work than it needed.
 */
#include "features/bible/application/bible_search/bible_search_controller.h"
#include "features/bible/application/bible_search/bible_search_controller_provider.h"

#include "bible_search_controller_fixture.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using BibleSearchControllerFixture::describe;
using BibleSearchControllerFixture::FakeSearchWorld;
using BibleSearchControllerFixture::graceIndex;
using BibleSearchControllerFixture::onlinePage;
using BibleSearchControllerFixture::shownVerses;

namespace {

// Each letter is followed by 100 ms, so when this returns, 100 ms of the quiet period after the
// last letter have already passed.
void typeLetterByLetter(BibleSearchController &controller, FakeSearchWorld &world, const QString &word)
{
    for (qsizetype length = 1; length <= word.size(); ++length) {
        controller.setQuery(word.left(length));
        world.scheduler.advance(100ms);
    }
}

} // namespace

TEST(BibleSearchControllerTest, TypingRunsOneSearchAfterTheQuietPeriod)
{
    FakeSearchWorld world;
    world.indexes.insert(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 3));
    // The id is given in upper case and kept in lower case, which is also the form of the key in
    // the fake world.
    BibleSearchController local(world.environment(), QStringLiteral("KJV"));
    EXPECT_EQ(local.translationId(), QStringLiteral("kjv"));
    EXPECT_EQ(world.loadsOf(QStringLiteral("kjv")), 1) << "its creation warms the index";
    EXPECT_EQ(describe(local), QStringLiteral("idle 0 of none"));

    typeLetterByLetter(local, world, QStringLiteral("grace"));
    EXPECT_EQ(local.status(), BibleSearchStatus::idle) << "100 ms after the last key";
    // With the 100 ms from typing this makes 149 ms, one short of the 150 ms that a local search
    // waits.
    world.scheduler.advance(49ms);
    EXPECT_EQ(local.status(), BibleSearchStatus::idle);
    world.scheduler.advance(1ms);
    // Three verses in each of four books, all on the first page.
    EXPECT_EQ(describe(local), QStringLiteral("ready 12 of 12"));
    EXPECT_EQ(world.loadsOf(QStringLiteral("kjv")), 2) << "one search for the five keys";
    EXPECT_EQ(local.versesSearched(), 12);

    // Clearing the box runs at once.
    local.setQuery(QStringLiteral("  "));
    // No time was advanced: blank text skips the quiet period.
    EXPECT_EQ(describe(local), QStringLiteral("idle 0 of none"));
    EXPECT_FALSE(local.scopeCounts());

    // An online translation waits 450 ms.
    BibleSearchController online(world.environment(), QStringLiteral("nkjv"));
    EXPECT_EQ(world.loadsOf(QStringLiteral("nkjv")), 0) << "nothing to warm";
    typeLetterByLetter(online, world, QStringLiteral("grace"));
    // 100 + 349 = 449 ms, one short of the wait.
    world.scheduler.advance(349ms);
    EXPECT_TRUE(world.searches.empty());
    world.scheduler.advance(1ms);
    ASSERT_EQ(world.searches.size(), 1u);
    EXPECT_EQ(world.searches[0].bibleId, QStringLiteral("63097d2a0a2f7db3-01"));
    // The typed word goes out with a star added at its end.
    EXPECT_EQ(world.searches[0].query, QStringLiteral("grace*"));
    EXPECT_EQ(world.searches[0].offset, 0);
    EXPECT_EQ(world.searches[0].range, std::nullopt);
    // The request was sent, but its promise is still open.
    EXPECT_EQ(online.status(), BibleSearchStatus::loading);

    // Submitting cancels the wait.
    online.setQuery(QStringLiteral("mercy"));
    // setQuery started a wait and submit runs at once. The second that follows covers the 450 ms,
    // so a wait left running would show up as a third search.
    online.submit(QStringLiteral("mercy"));
    world.scheduler.advance(1s);
    EXPECT_EQ(world.searches.size(), 2u);
}

TEST(BibleSearchControllerTest, ReferencesAndStatusesOfARun)
{
    FakeSearchWorld world;
    world.indexes.insert(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 2));
    BibleSearchController controller(world.environment(), QStringLiteral("kjv"));

    controller.submit(QStringLiteral("John 3:16"));
    EXPECT_EQ(describe(controller), QStringLiteral("referenceOnly 0 of none"));
    EXPECT_EQ(controller.reference()->label(), QStringLiteral("John 3:16"));
    // The one load is the warming done when the controller was created.
    EXPECT_EQ(world.loadsOf(QStringLiteral("kjv")), 1) << "no text search";

    // A book name alone searches its word and carries the reference too.
    controller.submit(QStringLiteral("Genesis"));
    // No verse of this index holds the word, so a search without hits is ready and not an error.
    EXPECT_EQ(controller.status(), BibleSearchStatus::ready);
    ASSERT_TRUE(controller.reference());
    EXPECT_TRUE(controller.reference()->bookOnly);

    // An index that cannot be built is an error.
    BibleSearchController missing(world.environment(), QStringLiteral("web"));
    // The fake world has no index under this id, so the load answers with a null pointer.
    missing.submit(QStringLiteral("grace"));
    EXPECT_EQ(missing.status(), BibleSearchStatus::error);

    // A pack that is not on the device, then downloaded.
    BibleSearchController pack(world.environment(), QStringLiteral("asv"));
    EXPECT_EQ(world.loadsOf(QStringLiteral("asv")), 0);
    pack.submit(QStringLiteral("grace"));
    EXPECT_EQ(pack.status(), BibleSearchStatus::needsDownload);
    // Both entries are needed: the first says that the pack is on the device, the second lets the
    // load succeed.
    world.downloaded.insert(QStringLiteral("asv"));
    world.indexes.insert(QStringLiteral("asv"), graceIndex(QStringLiteral("asv"), 1));
    pack.retry();
    EXPECT_EQ(describe(pack), QStringLiteral("ready 4 of 4"));

    // Online: offline, a one-character text, a first page failing online and offline.
    BibleSearchController online(world.environment(), QStringLiteral("csb"));
    world.online = false;
    online.submit(QStringLiteral("grace"));
    EXPECT_EQ(online.status(), BibleSearchStatus::offline);
    world.online = true;
    // One letter within quotes is too short to search for, so nothing is sent and the status goes
    // back to idle.
    online.submit(QStringLiteral("\"g\""));
    EXPECT_EQ(online.status(), BibleSearchStatus::idle);
    EXPECT_TRUE(world.searches.empty());
    online.submit(QStringLiteral("grace"));
    // An empty reply stands for a page that could not be fetched.
    world.searches.back().reply.setValue(std::nullopt);
    EXPECT_EQ(online.status(), BibleSearchStatus::error);
    online.retry();
    // The connection is lost after the retry was sent. The status depends on whether the device is
    // online when the failure arrives, so the same empty reply now gives offline.
    world.online = false;
    world.searches.back().reply.setValue(std::nullopt);
    EXPECT_EQ(online.status(), BibleSearchStatus::offline);
}

TEST(BibleSearchControllerTest, LocalHitsComeFifteenAtATimeAndFiltersNeverSearchAgain)
{
    FakeSearchWorld world;
    world.indexes.insert(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 10));
    BibleSearchController controller(world.environment(), QStringLiteral("kjv"));
    QSignalSpy changes(&controller, &BibleSearchController::changed);
    controller.submit(QStringLiteral("grace"));
    ASSERT_EQ(describe(controller), QStringLiteral("ready 15 of 40"));
    EXPECT_GE(changes.count(), 2) << "loading, then ready";
    EXPECT_TRUE(controller.hasMore());
    // The pages grow from 15 to 30 to 40. A further call after the last hit changes nothing.
    TestSupport::runTask(controller.loadMore());
    EXPECT_EQ(controller.hits().size(), 30);
    TestSupport::runTask(controller.loadMore());
    EXPECT_EQ(controller.hits().size(), 40);
    EXPECT_FALSE(controller.hasMore());
    TestSupport::runTask(controller.loadMore());
    EXPECT_EQ(controller.hits().size(), 40);
    // The counts are for all books, the Old Testament and the New Testament: two books of ten
    // verses on each side.
    EXPECT_EQ(controller.scopeCounts(), (BibleSearchScopeCounts{40, 20, 20}));
    // The filters below are measured against this number, so it must be read before the first of
    // them.
    const int loads = world.loadsOf(QStringLiteral("kjv"));

    // A book, then a scope: the scope clears the book.
    controller.toggleBook(QStringLiteral("john"));
    EXPECT_EQ(describe(controller), QStringLiteral("ready 10 of 10"));
    EXPECT_EQ(controller.perBook()->at(2), (BibleSearchBookCount{"john", "John", 10}));
    // Genesis and Psalms hold 20 hits, of which the first 15 are shown again from the start.
    controller.setScope(BibleSearchScope::oldTestament);
    EXPECT_EQ(controller.bookFilter(), std::nullopt);
    EXPECT_EQ(describe(controller), QStringLiteral("ready 15 of 20"));
    EXPECT_EQ(controller.perBook()->at(2).count, 0) << "books without hits are listed";
    EXPECT_EQ(controller.scopeCounts(), (BibleSearchScopeCounts{40, 20, 20})) << "counted before the scope";

    // The phrase filter: "grace and" is a phrase in the odd verses only.
    controller.setScope(BibleSearchScope::all);
    controller.submit(QStringLiteral("grace and"));
    // Five odd verses in each of the four books.
    EXPECT_EQ(controller.phraseCount(), 20);
    controller.toggleBook(QStringLiteral("psalms"));
    // Psalms has ten hits and five of them are phrases. The scope counts follow the phrase filter
    // but not the book, so they read 20, 10 and 10 while only five hits are shown.
    controller.togglePhraseOnly();
    EXPECT_EQ(describe(controller), QStringLiteral("ready 5 of 5"));
    EXPECT_TRUE(controller.hits().front().isPhrase);
    EXPECT_EQ(controller.scopeCounts(), (BibleSearchScopeCounts{20, 10, 10}));
    controller.togglePhraseOnly();
    EXPECT_EQ(describe(controller), QStringLiteral("ready 10 of 10"));
    EXPECT_EQ(world.loadsOf(QStringLiteral("kjv")), loads + 1) << "only the new query loaded the index";

    // A phrase filter that leaves the book without hits clears the book.
    world.indexes.insert(QStringLiteral("kjv"),
        BibleSearchControllerFixture::indexOf(QStringLiteral("kjv"),
            {{"genesis", 1, 1, "The grace of God and peace."}, {"john", 1, 1, "Grace and peace to you."},
                {"john", 1, 2, "Grace and truth came."}}));
    // A new controller is used with the replaced index. All three verses match both words, but
    // only the two in John hold them next to each other.
    BibleSearchController phrase(world.environment(), QStringLiteral("kjv"));
    phrase.submit(QStringLiteral("grace and"));
    phrase.toggleBook(QStringLiteral("genesis"));
    EXPECT_EQ(describe(phrase), QStringLiteral("ready 1 of 1"));
    // Genesis has no phrase hit. Keeping the book would leave an empty list, so the book filter is
    // dropped and the hits in John are shown.
    phrase.togglePhraseOnly();
    EXPECT_EQ(phrase.bookFilter(), std::nullopt);
    EXPECT_EQ(shownVerses(phrase), QStringList({"john 1:1", "john 1:2"}));
    EXPECT_EQ(phrase.status(), BibleSearchStatus::ready);

    // A quoted query is a phrase search already: the toggle filters nothing more.
    phrase.submit(QStringLiteral("\"grace of\""));
    // The phrase filter is still on from the step above, and the hit in Genesis still appears.
    EXPECT_EQ(shownVerses(phrase), QStringList{"genesis 1:1"});
}

TEST(BibleSearchControllerTest, OnlinePagesFollowTheTotalAndStopAtAnEmptyPage)
{
    FakeSearchWorld world;
    BibleSearchController controller(world.environment(), QStringLiteral("nkjv"));
    controller.submit(QStringLiteral("grace"));
    // Setting the reply runs the waiting search to its end, so the new state can be checked on the
    // next line.
    world.searches.back().reply.setValue(onlinePage(20, 15));
    EXPECT_EQ(describe(controller), QStringLiteral("ready 15 of 20"));
    EXPECT_EQ(controller.hits().front(), (BibleSearchHit{"john", "John", 1, 1, "Grace upon grace.", false}));
    EXPECT_TRUE(controller.hasMore());
    // Started without waiting for its end, because the page it asks for is answered a few lines
    // below. Waiting here would never finish.
    auto more = TestSupport::start(controller.loadMore());
    EXPECT_TRUE(controller.loadingMore());
    EXPECT_EQ(world.searches.back().offset, 15);
    world.searches.back().reply.setValue(onlinePage(20, 5, 16));
    TestSupport::resultOf(more);
    EXPECT_FALSE(controller.loadingMore());
    // The second page adds only five hits, yet the next offset moves on by a full page of 15 to
    // 30.
    EXPECT_EQ(controller.hits().size(), 20);
    EXPECT_FALSE(controller.hasMore()) << "offset 30 is past the total";
    EXPECT_EQ(world.searches.size(), 2u);

    // A reported total the pages never reach: the empty page ends it.
    controller.submit(QStringLiteral("mercy"));
    world.searches.back().reply.setValue(onlinePage(100, 15));
    // The next page is empty although 100 hits were reported. Without a stop here, hasMore would
    // stay true and the same fruitless request could be repeated without end.
    auto second = TestSupport::start(controller.loadMore());
    world.searches.back().reply.setValue(onlinePage(100, 0));
    TestSupport::resultOf(second);
    EXPECT_EQ(controller.hits().size(), 15);
    EXPECT_FALSE(controller.hasMore());

    // A failed further page keeps the hits and says so.
    controller.submit(QStringLiteral("peace"));
    world.searches.back().reply.setValue(onlinePage(100, 15));
    auto failing = TestSupport::start(controller.loadMore());
    world.searches.back().reply.setValue(std::nullopt);
    TestSupport::resultOf(failing);
    // The failure is kept apart from the status: the search stays ready with its 15 hits, and
    // hasMore stays true so that the page can be asked for again.
    EXPECT_TRUE(controller.loadMoreFailed());
    EXPECT_EQ(describe(controller), QStringLiteral("ready 15 of 100"));
    EXPECT_TRUE(controller.hasMore());

    // Filters search online again, in the range of the scope or the book.
    const size_t before = world.searches.size();
    controller.setScope(BibleSearchScope::newTestament);
    EXPECT_EQ(world.searches.size(), before + 1);
    EXPECT_EQ(world.searches.back().range, QStringLiteral("MAT-REV"));
    // The range of the book takes the place of the range of the scope, even though this book lies
    // outside the New Testament chosen just before.
    controller.toggleBook(QStringLiteral("song-of-solomon"));
    EXPECT_EQ(world.searches.back().range, QStringLiteral("SNG"));
    // As with local hits, a scope clears the book; otherwise the range would still be that of the
    // single book.
    controller.setScope(BibleSearchScope::oldTestament);
    EXPECT_EQ(world.searches.back().range, QStringLiteral("GEN-MAL"));
    // None of the three filter searches has been answered yet.
    EXPECT_EQ(controller.status(), BibleSearchStatus::loading);
    EXPECT_FALSE(controller.scopeCounts()) << "online searches count no scopes";
}

TEST(BibleSearchControllerTest, OlderRunsAndDisposedControllersChangeNothing)
{
    FakeSearchWorld world;
    BibleSearchController online(world.environment(), QStringLiteral("nkjv"));
    online.submit(QStringLiteral("grace"));
    online.submit(QStringLiteral("mercy"));
    ASSERT_EQ(world.searches.size(), 2u);
    // The answers arrive in reverse order. The page for "grace" comes last with 15 hits and must
    // not replace the single hit for "mercy".
    world.searches[1].reply.setValue(onlinePage(1, 1, 7));
    world.searches[0].reply.setValue(onlinePage(30, 15));
    EXPECT_EQ(describe(online), QStringLiteral("ready 1 of 1"));
    EXPECT_EQ(online.query().raw(), QStringLiteral("mercy"));

    // A local index that arrives after a newer run started.
    world.held.insert(QStringLiteral("kjv"));
    // The id is held, so the warming load and the load of the search below wait on the same
    // promise.
    BibleSearchController local(world.environment(), QStringLiteral("kjv"));
    local.submit(QStringLiteral("grace"));
    EXPECT_EQ(local.status(), BibleSearchStatus::loading);
    // Empty text starts a newer run that is idle at once. When the index then arrives, the run for
    // "grace" is out of date and may not show its hits.
    local.setQuery(QString());
    world.finishLoad(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 2));
    EXPECT_EQ(describe(local), QStringLiteral("idle 0 of none"));

    // The same translation in another case does nothing; another one searches again.
    world.held.clear();
    world.indexes.insert(QStringLiteral("kjv"), graceIndex(QStringLiteral("kjv"), 2));
    local.submit(QStringLiteral("grace"));
    // The two filters are set so that the test can see them survive the same id in upper case and
    // be cleared by a different one.
    local.toggleBook(QStringLiteral("john"));
    local.togglePhraseOnly();
    // The spy is attached after the search and the filters, so the expected count of 0 covers
    // setTranslation alone.
    QSignalSpy changes(&local, &BibleSearchController::changed);
    local.setTranslation(QStringLiteral("KJV"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(local.bookFilter(), QStringLiteral("john"));
    local.setTranslation(QStringLiteral("Web"));
    EXPECT_EQ(local.translationId(), QStringLiteral("web"));
    EXPECT_EQ(local.bookFilter(), std::nullopt);
    EXPECT_FALSE(local.phraseOnly());
    // The change of translation repeated the search for "grace" without a submit.
    EXPECT_EQ(local.status(), BibleSearchStatus::error) << "no web index here";

    // After dispose nobody hears of a late page, and the page is still taken in.
    BibleSearchController disposed(world.environment(), QStringLiteral("nkjv"));
    QSignalSpy late(&disposed, &BibleSearchController::changed);
    disposed.submit(QStringLiteral("grace"));
    // Read after the submit, so that only signals sent after dispose could change the count.
    const int heard = late.count();
    disposed.dispose();
    world.searches.back().reply.setValue(onlinePage(3, 3));
    EXPECT_EQ(late.count(), heard);
    // The status did move from loading to ready; only the signal was held back.
    EXPECT_EQ(disposed.status(), BibleSearchStatus::ready);

    // A controller destroyed while its page is on the way.
    auto gone = std::make_unique<BibleSearchController>(world.environment(), QStringLiteral("nkjv"));
    gone->submit(QStringLiteral("grace"));
    gone.reset();
    // The promise lives in the fake world and so outlasts the controller. There is no expectation
    // here: the late answer must simply arrive without reaching the destroyed object.
    world.searches.back().reply.setValue(onlinePage(3, 3));
}

TEST(BibleSearchControllerTest, TheProviderSharesOneControllerPerIdWhileItIsHeld)
{
    FakeSearchWorld world;
    int environments = 0;
    // The counter shows how often the provider asks for an environment.
    BibleSearchControllerProvider provider([&] {
        ++environments;
        return world.environment();
    });
    std::shared_ptr<BibleSearchController> first = provider.controller(QStringLiteral("KJV"));
    std::shared_ptr<BibleSearchController> second = provider.controller(QStringLiteral("kjv"));
    EXPECT_EQ(first, second);
    // Nothing but this statement holds the web controller, so it is let go as soon as the
    // comparison is done.
    EXPECT_NE(provider.controller(QStringLiteral("web")), first);

    // Another translation keeps the key it was made for.
    first->setTranslation(QStringLiteral("bsb"));
    // The controller now searches bsb but is still found under kjv, and no entry for bsb appears.
    EXPECT_EQ(provider.controller(QStringLiteral("kjv")), first);
    EXPECT_FALSE(provider.existing(QStringLiteral("bsb")));

    // The last holder lets go: disposed at once, gone on the next turn of the loop.
    QPointer<BibleSearchController> watched = first.get();
    // The weak pointer and the spy do not count as holders, so the two resets below release the
    // last shared references.
    QSignalSpy changes(first.get(), &BibleSearchController::changed);
    second.reset();
    first.reset();
    EXPECT_FALSE(provider.existing(QStringLiteral("kjv")));
    // The provider no longer finds the controller, but the object still exists, disposed and
    // waiting for its deferred deletion.
    ASSERT_TRUE(watched);
    EXPECT_TRUE(watched->isDisposed());
    // No event loop runs in this test, so the deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watched);
    EXPECT_NE(provider.controller(QStringLiteral("kjv")), nullptr);
    // One environment served all the controllers of this provider, including the one just made
    // anew for kjv.
    EXPECT_EQ(environments, 1);
}
