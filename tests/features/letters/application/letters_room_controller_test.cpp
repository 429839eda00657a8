// The letters room's controller over its real services on a fake scheduler: the search's
// wait, the two pagers, which library it loads and the reload after an install.

#include "features/letters/application/letters_room_controller.h"

#include "letters_room_fixture.h"
#include "test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Two kinds of time are at work. Loads finish in real time and are waited for, while the search
// delay and the paging delay run on the fake scheduler and pass when a test advances it.
class LettersRoomControllerTest : public LettersRoomRig
{
protected:
    // A started room whose first load has completed.
    std::unique_ptr<LettersRoomController> startedRoom()
    {
        auto room = std::make_unique<LettersRoomController>(roomDeps());
        room->start();
        // EXPECT and not ASSERT, because the fatal form needs a function that returns void and
        // this one returns the room.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !room->loading(); }));
        return room;
    }

    // In id order: the installed library lists its collections in the storage's order.
    static QStringList shownIds(const LettersRoomController &room)
    {
        QStringList ids = TestSupport::idsOf(room.derive().shown);
        ids.sort();
        return ids;
    }
    // Sorted in the same way as shownIds, so the two lists can be compared directly.
    static QStringList graceIds()
    {
        QStringList ids = lettersRoomFixtureGraceIds();
        ids.sort();
        return ids;
    }
};

TEST_F(LettersRoomControllerTest, ASearchIsPendingAtOnceAndAppliedHalfASecondAfterTheLastKeystroke)
{
    setOffline(true);
    installFixture();
    const auto room = startedRoom();
    ASSERT_EQ(room->derive().shown.size(), 9);
    // Raises the number of visible rows from 25 to 50, so that the return to 25 below can be seen
    // as the work of the new query.
    room->perform(LettersRoomOp::AllPageAdded{});

    room->onSearchTextChanged(QStringLiteral(" Grace "));
    EXPECT_TRUE(room->state().searchPending);
    // The indicator is shown although the nine letters of the old, empty query are still there.
    EXPECT_EQ(lettersRoomBody(room->state(), 9, false), LettersRoomBody::searching);
    scheduler.advance(499ms);
    EXPECT_TRUE(room->state().query.isEmpty());
    // 499 and 1 make the full 500 ms. The millisecond before, the query was still empty.
    scheduler.advance(1ms);
    EXPECT_FALSE(room->state().searchPending);
    // The text " Grace " was applied as "grace", trimmed and in lower case.
    EXPECT_EQ(shownIds(*room), graceIds());
    EXPECT_EQ(room->state().allVisible, 25);

    // A trailing blank changes nothing, not even a rebuild.
    room->perform(LettersRoomOp::AllPageAdded{});
    // The spy is attached after the page was added, so that change does not count. With the blank
    // trimmed the query is the same, so the 50 visible rows must stay as well.
    QSignalSpy rebuilds(room.get(), &LettersRoomController::changed);
    room->onSearchTextChanged(QStringLiteral(" Grace  "));
    EXPECT_EQ(rebuilds.count(), 0);
    EXPECT_FALSE(room->state().searchPending);
    EXPECT_EQ(room->state().allVisible, 50);

    // One letter typed and deleted within the wait: the indicator ends at once and the
    // deleted letter's results never show.
    room->onSearchTextChanged(QStringLiteral(" Gracex"));
    EXPECT_TRUE(room->state().searchPending);
    // 200 ms is well within the wait, so "gracex" is still pending when the text returns to the
    // query already applied.
    scheduler.advance(200ms);
    room->onSearchTextChanged(QStringLiteral(" Grace"));
    EXPECT_FALSE(room->state().searchPending);
    // Goes far past the 300 ms that were left, so a wait that had not been cancelled would have
    // applied "gracex" by now.
    scheduler.advance(1s);
    EXPECT_EQ(room->state().query, QStringLiteral("grace"));
    EXPECT_EQ(shownIds(*room), graceIds());

    // Emptied, the query applies at once.
    room->perform(LettersRoomOp::AllPageAdded{});
    // The scheduler is not advanced here: clearing the field takes effect without the wait and
    // goes back to the first 25 rows.
    room->onSearchTextChanged(QString());
    EXPECT_TRUE(room->state().query.isEmpty());
    EXPECT_FALSE(room->state().searchPending);
    EXPECT_EQ(room->state().allVisible, 25);

    // Nothing matches: the same line in every view.
    room->onSearchTextChanged(QStringLiteral("zzz"));
    scheduler.advance(500ms);
    // The query stays in place while the view changes, so each view is tested against the same
    // empty result.
    for (const LettersView view : {LettersView::all, LettersView::authors, LettersView::timeline, LettersView::topics}) {
        room->perform(LettersRoomOp::SetView{view});
        EXPECT_EQ(lettersRoomBody(room->state(), int(room->derive().shown.size()), false), LettersRoomBody::noMatch);
    }
}

TEST_F(LettersRoomControllerTest, EachListAddsAPage350MsAfterItsEndComesWithin200PxAndOneAtATime)
{
    setOffline(true);
    installCollection(QStringLiteral("paging"), QStringLiteral("Paging Writer"),
        Json{{"letters", [] {
                  // Builds the collection's JSON on the spot from sixty generated letters. They
                  // have no bodies, since the list needs no more than these fields.
                  Json letters = Json::array();
                  const LetterLibrary library = lettersRoomPagingLibrary(60);
                  for (const Letter &letter : library.letters) {
                      letters.push_back(Json{{"id", ss(letter.id)}, {"title", ss(letter.title)}, {"author", ss(letter.author)},
                          {"tradition", ss(letter.tradition)}});
                  }
                  return letters;
              }()}});
    const auto room = startedRoom();
    // More than two pages of 25, so a page added by mistake would show as a number above 50.
    ASSERT_EQ(room->derive().shown.size(), 60);

    // 700 of 1000 leaves 300 px to the end, too far to load. 800 leaves exactly 200, and that
    // limit is included.
    room->allPaging().onScroll(ScrollPaging::ScrollPosition{700, 1000});
    EXPECT_FALSE(room->allPaging().loadingMore());
    room->allPaging().onScroll(ScrollPaging::ScrollPosition{800, 1000});
    EXPECT_TRUE(room->allPaging().loadingMore());
    scheduler.advance(349ms);
    // The end is reached while a page is still on its way. This must neither add another page nor
    // start the wait anew, so the first one arrives at 349 + 1 = 350 ms.
    room->allPaging().onScroll(ScrollPaging::ScrollPosition{1000, 1000});
    EXPECT_EQ(room->state().allVisible, 25);
    scheduler.advance(1ms);
    EXPECT_EQ(room->state().allVisible, 50);
    // A second page queued by the scroll above would have come within this second.
    scheduler.advance(1s);
    EXPECT_EQ(room->state().allVisible, 50);

    // The focused list pages on its own count.
    room->perform(LettersRoomOp::FocusTopic{QStringLiteral("grace")});
    // Asks for the page directly and not by scrolling, and the same 350 ms apply.
    room->focusedPaging().loadMore();
    scheduler.advance(350ms);
    EXPECT_EQ(room->state().focusedVisible, 50);
    EXPECT_EQ(room->state().allVisible, 25);
}

TEST_F(LettersRoomControllerTest, OfflineItAsksForAnInstallAndAnInstallReloadsKeepingTheFilters)
{
    setOffline(true);
    // Nothing is installed and nothing can be fetched, so the room starts empty and asks for an
    // install.
    const auto room = startedRoom();
    EXPECT_TRUE(room->installRequired());

    // The filters are set while the library is still empty, to see that the reload keeps them. The
    // tradition is that of the letters installed next, so it does not hide them.
    room->perform(LettersRoomOp::ToggleTradition{QStringLiteral("Reformed")});
    room->perform(LettersRoomOp::SetView{LettersView::timeline});
    const auto [id, document] = lettersRoomFixtureDocuments()[1];
    // Attached before the install so that the change it causes is counted. The room has to react
    // by itself, as the test does not call start() again.
    QSignalSpy rebuilds(room.get(), &LettersRoomController::changed);
    installCollection(id, QStringLiteral("John Calvin"), document);
    EXPECT_GE(rebuilds.count(), 1);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !room->loading(); }));
    EXPECT_FALSE(room->installRequired());
    EXPECT_EQ(shownIds(*room), QStringList({QStringLiteral("calvin-1"), QStringLiteral("calvin-2"), QStringLiteral("calvin-3")}));
    EXPECT_EQ(room->state().tradition, QStringLiteral("Reformed"));
    EXPECT_EQ(room->state().view, LettersView::timeline);
}

TEST_F(LettersRoomControllerTest, OnlineItListsTheWholeCatalogueAndOfflineOnlyWhatIsInstalled)
{
    // The letters are put on the backend but not installed, so the nine can come from nowhere but
    // the online catalogue.
    hostFixture();
    setOffline(false);
    const auto online = startedRoom();
    EXPECT_EQ(online->derive().shown.size(), 9);

    // Listing the catalogue online installed nothing, so a new room started offline finds no
    // library of its own.
    setOffline(true);
    const auto offline = startedRoom();
    EXPECT_TRUE(offline->installRequired());
}

TEST_F(LettersRoomControllerTest, TheLandingTakesRecentLettersThatStillResolve)
{
    setOffline(true);
    installFixture();
    // The recent list is initialized before anything is recorded in it.
    TestSupport::runTask(recent.initialize());
    // An id that no fixture letter has. It is recorded first and must be dropped from the landing
    // without taking "calvin-2" with it.
    TestSupport::runTask(recent.record(QStringLiteral("gone")));
    TestSupport::runTask(recent.record(QStringLiteral("calvin-2")));
    const auto room = startedRoom();
    const LettersLanding landing = room->landing();
    EXPECT_TRUE(landing.hasRecent);
    EXPECT_EQ(TestSupport::idsOf(landing.recentOrFeatured), QStringList{QStringLiteral("calvin-2")});
    EXPECT_TRUE(landing.letterOfTheDay);
}

} // namespace
