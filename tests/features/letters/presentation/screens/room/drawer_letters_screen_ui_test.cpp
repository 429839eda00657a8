// The letters room as a user meets it, offscreen over its real services: the install
// request and where it leads, the All list's rows and loading row on a narrow window and as
// a grid on the desktop shell, the search field's clear button and focus, the filters
// sheet and the article rows.

#include "features/letters/presentation/screens/room/drawer_letters_screen.h"

#include "features/letters/application/letter_portrait_flight.h"
#include "features/letters/presentation/screens/room/all_letters_view.h"
#include "features/letters/presentation/screens/room/letter_article_row.h"
#include "features/letters/presentation/screens/room/letters_filters_sheet.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "shared/navigation/app_router.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/lazy_row_list.h"
#include "shared/widgets/letter_author_avatar.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/settings_switch_row.h"

#include "letter_portrait_fixture.h"
#include "letters_room_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Serialises the paging library as a collection document that installCollection can take. The year
// is dereferenced without a check, so lettersRoomPagingLibrary must give each letter a
// yearWritten.
Json lettersUiPagingDocument(int count)
{
    Json letters = Json::array();
    for (const Letter &letter : lettersRoomPagingLibrary(count).letters) {
        letters.push_back(Json{{"id", ss(letter.id)}, {"title", ss(letter.title)}, {"author", ss(letter.author)},
            {"tradition", ss(letter.tradition)}, {"year_written", *letter.yearWritten}});
    }
    return Json{{"letters", letters}};
}

// Gathers label texts so a test can look for a phrase without knowing which widget holds it.
// Hidden labels count too, since findChildren does not look at visibility.
QStringList lettersUiTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        texts << label->text();
    }
    // findChildren returns descendants and leaves out the widget it is called on, so a root that
    // is itself a label is added here, after its children.
    if (const auto *label = qobject_cast<const QLabel *>(root)) {
        texts << label->text();
    }
    return texts;
}

// Mounts the room in a test window over the rig's services. Offline mode and installed collections
// are set first, then show() builds the screen; the other helpers dereference window or screen and
// need show() to have run.
class LettersRoomUiTest : public LettersRoomRig
{
protected:
    ~LettersRoomUiTest() override
    {
        // Deleted here, while the router and bottomNav members and the base rig still exist,
        // because the screen under this window was handed all of them. A test that never called
        // show() deletes null, which does nothing.
        delete window;
        // The controller is a process-wide instance, so a flight left pending by a tapped row
        // would otherwise carry over into the next test.
        LetterPortraitFlightController::instance().clear();
    }

    // Builds a new window and returns once loading has ended. The default size gives the narrow
    // layout; the desktop test passes a larger one. A second call overwrites the window pointer,
    // so the earlier window has to be deleted before it.
    DrawerLettersScreen *show(QSize size = QSize(420, 860))
    {
        window = new NavigatorWindow(size);
        // Ties the window to the fixture's router before the screen exists, so what a tap opens
        // can be read from router.location().
        markRouterRoot(&window->navigator, &router);
        DrawerLettersScreenDeps deps;
        deps.room = roomDeps();
        deps.bottomNav = &bottomNav;
        screen = new DrawerLettersScreen(deps, window->page);
        auto *layout = new QVBoxLayout(window->page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(screen);
        screen->show();
        // An EXPECT because ASSERT macros need a function returning void. A timeout is recorded as
        // a failure and the test goes on with the screen still loading.
        EXPECT_TRUE(TestSupport::waitFor([&] { return !screen->showsLoading(); }));
        TestSupport::pumpEvents();
        return screen;
    }

    // Asked of the screen at each call rather than kept, since focus and query change which body
    // is showing. Callers check for null before using it.
    AllLettersView *allView() const { return screen->allLettersView(); }
    // Into the search field: the All list in place of the landing.
    void leaveLanding()
    {
        screen->searchField()->setFocus();
        TestSupport::pumpEvents();
    }
    LettersFiltersSheet *openSheet()
    {
        screen->openFilters();
        // Steps the window's frames through the sheet's entrance, so that its cells can be tapped
        // where they come to rest.
        window->frames.advanceInFrames(400ms);
        TestSupport::pumpEvents();
        // Children are listed in the order they were added, so the last one is the sheet just
        // opened even if an earlier one has not been destroyed yet. Null when no sheet came up,
        // which callers assert on.
        const QList<LettersFiltersSheet *> sheets = window->navigator.findChildren<LettersFiltersSheet *>();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }
    // Taps the centre, then runs 400 ms of frames for the press and whatever transition it starts.
    // The tap may remove or replace widgets, so pointers to optional ones, such as the clear all
    // button, are fetched again afterwards.
    void tap(QWidget *widget)
    {
        TestSupport::tapCentre(widget);
        window->frames.advanceInFrames(400ms);
        TestSupport::pumpEvents();
    }

    BottomNavVisibilityStore bottomNav;
    StackRouter router{QStringLiteral("/letters")};
    NavigatorWindow *window = nullptr;
    DrawerLettersScreen *screen = nullptr;
};

TEST_F(LettersRoomUiTest, OfflineWithNothingInstalledItAsksForAnInstallThatOpensTheCatalogue)
{
    setOffline(true);
    show();
    ASSERT_TRUE(screen->showsInstallRequired());
    auto *state = screen->findChild<InstallRequiredEmptyState *>();
    ASSERT_TRUE(state);
    EXPECT_TRUE(lettersUiTexts(state).contains(QStringLiteral("No letters installed")));
    tap(state->openButton());
    EXPECT_EQ(router.location(), QStringLiteral("/letters/catalog"));

    // A collection installed there reloads the room, which lists it on return.
    installFixture();
    // Both conditions are needed: the install request is already a state without loading, so
    // waiting for loading to end could succeed before the reload has begun.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !screen->showsLoading() && !screen->showsInstallRequired(); }));
    leaveLanding();
    ASSERT_TRUE(allView());
    // All nine fixture letters fit in the first page of 25, so the count has no loading row in it.
    EXPECT_EQ(allView()->itemCount(), 9);
}

// itemCount includes the loading row. With pages of 25, 25 letters give 25 items, 30 give 25 + 1 =
// 26, and 60 give 26 at first and 50 + 1 = 51 after one more page.
TEST_F(LettersRoomUiTest, TheListHoldsAPageOfRowsAndALoadingRowAndScrollingNearItsEndAddsTheNext)
{
    struct Row
    {
        int letters;
        int items;
        bool loading;
    };
    // The two sides of the page boundary: a library that fills the page exactly has nothing left
    // to load, while one of 30 has five letters waiting.
    for (const Row row : {Row{25, 25, false}, Row{30, 26, true}}) {
        SCOPED_TRACE(row.letters);
        setOffline(true);
        installCollection(
            QStringLiteral("paging") + QString::number(row.letters), QStringLiteral("Paging Writer"), lettersUiPagingDocument(row.letters));
        show();
        leaveLanding();
        ASSERT_TRUE(allView());
        EXPECT_EQ(allView()->itemCount(), row.items);
        EXPECT_EQ(allView()->hasLoadingRow(), row.loading);
        // The window goes before its collection is uninstalled, so no screen is left to react to
        // that. The null keeps the destructor from deleting it twice should the test end before
        // show() sets a new one.
        delete window;
        window = nullptr;
        // Each pass has to start from an empty library, or the letters of both collections would
        // add up in the next count.
        TestSupport::runTask(storage->uninstall(QStringLiteral("paging") + QString::number(row.letters)));
    }

    setOffline(true);
    installCollection(QStringLiteral("paging"), QStringLiteral("Paging Writer"), lettersUiPagingDocument(60));
    show();
    leaveLanding();
    ASSERT_TRUE(allView());
    EXPECT_EQ(allView()->itemCount(), 26);
    EXPECT_FALSE(allView()->isGrid());
    // Rows are built lazily, so the number of built widgets may be lower than the item count but
    // must not exceed it.
    EXPECT_LE(allView()->list()->builtRows(), 26);
    QScrollBar *bar = allView()->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    TestSupport::pumpEvents();
    EXPECT_TRUE(screen->room().allPaging().loadingMore());
    // One millisecond short of the 350 ms that a further page takes to arrive, so the count must
    // still be 26 below.
    scheduler.advance(349ms);
    // Setting a scroll bar to the value it already has emits nothing, so it moves off the end and
    // back to report the end again during the load. That must neither restart the wait nor queue
    // another page: the page still lands at 349 + 1 ms, and 51 items means exactly one was added.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    EXPECT_EQ(allView()->itemCount(), 26);
    scheduler.advance(1ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(allView()->itemCount(), 51);
    EXPECT_LE(allView()->list()->builtRows(), 51);
}

TEST_F(LettersRoomUiTest, OnTheDesktopShellTheRowsAreCellsAtMost480WideAnd150High)
{
    setOffline(true);
    installCollection(QStringLiteral("paging"), QStringLiteral("Paging Writer"), lettersUiPagingDocument(60));
    show(QSize(1400, 900));
    // No leaveLanding() here: at this width the All list is present as soon as the room has
    // loaded.
    ASSERT_TRUE(allView());
    EXPECT_TRUE(allView()->isGrid());
    LazyRowList *list = allView()->list();
    EXPECT_GE(list->columnCount(), 2);
    for (int i = 0; i < list->rowCount(); ++i) {
        // rowAt gives null for a row that has not been built, so the cells measured are those the
        // viewport has called for.
        if (QWidget *cell = list->rowAt(i)) {
            EXPECT_LE(cell->width(), AllLettersView::kMaxCellWidth);
            EXPECT_EQ(cell->height(), AllLettersView::kCellHeight);
        }
    }
}

TEST_F(LettersRoomUiTest, TheClearButtonAppliesTheEmptyQueryAtOnceAndFocusDecidesTheLanding)
{
    setOffline(true);
    installCollection(QStringLiteral("paging"), QStringLiteral("Paging Writer"), lettersUiPagingDocument(60));
    show();
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::landing);
    // Grows the count from 25 to 50 directly, without scrolling or the paging delay, while the
    // landing is still showing. The 51 items seen after focusing prove that the room keeps the
    // count across the change of body.
    screen->room().perform(LettersRoomOp::AllPageAdded{});

    // Into the empty field: the All list with the grown count; out: the landing again.
    screen->searchField()->setFocus();
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::allList);
    EXPECT_EQ(allView()->itemCount(), 51);
    screen->searchField()->clearFocus();
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::landing);

    screen->searchField()->setFocus();
    QTest::keyClicks(screen->searchField(), QStringLiteral("Letter 1"));
    // Typed text is not applied at once: the body shows searching until the 500 ms delay on the
    // scheduler has run out.
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::searching);
    scheduler.advance(500ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::allList);
    // Raises the visible count again, so that the 25 checked after the clear comes from a reset.
    screen->room().perform(LettersRoomOp::AllPageAdded{});
    auto *clear = screen->findChild<SearchClearButton *>();
    ASSERT_TRUE(clear && clear->button());
    tap(clear->button());
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
    EXPECT_FALSE(screen->searchField()->hasFocus());
    // tap() advances the window's frames and not the scheduler that the typing delay waits on, so
    // an empty query here means the clear skipped that delay.
    EXPECT_TRUE(screen->room().state().query.isEmpty());
    EXPECT_EQ(screen->room().state().allVisible, 25);

    // The field has no focus at this point, so a query that is not empty is enough by itself to
    // replace the landing.
    screen->searchField()->setText(QStringLiteral("zzz"));
    scheduler.advance(500ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::noMatch);
    EXPECT_TRUE(lettersUiTexts(screen->body()).contains(DrawerLettersScreen::kNoMatch));
}

TEST_F(LettersRoomUiTest, TheSheetChangesTheRoomAsItStaysOpenAndAViewCellClosesItFirst)
{
    setOffline(true);
    installFixture();
    show();
    LettersFiltersSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // The whole content shows.
    EXPECT_GE(sheet->height(), sheet->sizeHint().height());
    // Guards the comparison above, which a sheet with almost no content would also satisfy.
    EXPECT_GT(sheet->sizeHint().height(), 200);
    EXPECT_TRUE(sheet->hasTraditionSection());
    // The button does not exist while there is nothing to clear, so its accessor gives null rather
    // than a disabled button.
    EXPECT_FALSE(sheet->clearAllButton());
    EXPECT_TRUE(sheet->cell(QStringLiteral("All"))->isSelected());
    EXPECT_EQ(sheet->cell(QStringLiteral("Reformed"))->letterCount(), 3);
    EXPECT_FALSE(screen->filterButton()->showsBadge());

    tap(sheet->cell(QStringLiteral("Theology")));
    EXPECT_TRUE(sheet->cell(QStringLiteral("Theology"))->isSelected());
    EXPECT_EQ(screen->filterButton()->count(), 1);
    // Traditions exclude one another: Patristic takes the place of Reformed instead of joining it.
    // The badge therefore reads 2, one type plus one tradition, and not 3.
    tap(sheet->cell(QStringLiteral("Reformed")));
    tap(sheet->cell(QStringLiteral("Patristic")));
    EXPECT_TRUE(sheet->cell(QStringLiteral("Patristic"))->isSelected());
    EXPECT_FALSE(sheet->cell(QStringLiteral("Reformed"))->isSelected());
    EXPECT_EQ(screen->filterButton()->count(), 2);
    // The chosen type's cell again clears it; the badge drops by one.
    tap(sheet->cell(QStringLiteral("Theology")));
    EXPECT_FALSE(sheet->cell(QStringLiteral("Theology"))->isSelected());
    EXPECT_EQ(screen->filterButton()->count(), 1);

    ASSERT_TRUE(sheet->clearAllButton());
    tap(sheet->clearAllButton());
    // Clearing must leave the same sheet open, without closing it or stacking a second one.
    EXPECT_EQ(window->navigator.findChildren<LettersFiltersSheet *>().size(), 1);
    EXPECT_TRUE(sheet->cell(QStringLiteral("All"))->isSelected());
    EXPECT_FALSE(sheet->clearAllButton());
    EXPECT_EQ(screen->filterButton()->count(), 0);

    // Remembered so that the next check can tell the sheet's route has left the top of the
    // navigator.
    Route *sheetRoute = window->top();
    tap(sheet->cell(QStringLiteral("Authors")));
    EXPECT_NE(window->top(), sheetRoute);
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::authors);
    // Gives the closed sheet further time to leave before another is opened, so the search for
    // sheets finds the new one.
    window->frames.advanceInFrames(600ms);
    TestSupport::pumpEvents();
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->cell(QStringLiteral("Authors"))->isSelected());
    // No type or tradition is chosen at this point, so a view other than All is enough to bring
    // the button.
    EXPECT_TRUE(sheet->clearAllButton());

    // Reached from a topic, no view cell is selected.
    screen->room().perform(LettersRoomOp::FocusTopic{QStringLiteral("grace")});
    TestSupport::pumpEvents();
    for (const char *label : {"All", "Authors", "Timeline"}) {
        EXPECT_FALSE(sheet->cell(QLatin1String(label))->isSelected()) << label;
    }
}

TEST_F(LettersRoomUiTest, ASingleTraditionLibraryHasNoTraditionSection)
{
    setOffline(true);
    installCollection(QStringLiteral("paging"), QStringLiteral("Paging Writer"), lettersUiPagingDocument(3));
    show();
    LettersFiltersSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->hasTraditionSection());
    // cell() gives null for a label the sheet does not show, so the tradition's cell is absent
    // rather than hidden.
    EXPECT_FALSE(sheet->cell(QStringLiteral("Patristic")));
}

TEST_F(LettersRoomUiTest, ArticleRowsShowTwoTopicsTheYearWithItsQualifierAndOpenWithAFlightFromASquare)
{
    setOffline(true);
    const QString portrait = LetterPortraitFixture::writeDownloadedPortrait(QStringLiteral("calvin"));
    for (const auto &[id, document] : lettersRoomFixtureDocuments()) {
        // The same portrait file goes to each collection, so the tapped row has a picture for its
        // flight to start from.
        installCollection(id, id, document, portrait);
    }
    show();
    leaveLanding();
    ASSERT_TRUE(allView());
    const QList<LetterArticleRow *> rows = allView()->findChildren<LetterArticleRow *>();
    LetterArticleRow *farel = nullptr;
    LetterArticleRow *undated = nullptr;
    // Rows are picked by letter id and not by position, so the test does not depend on the sort
    // order. Both must have been built at this window size, which the assertion below confirms.
    for (LetterArticleRow *row : rows) {
        if (row->letter().id == QLatin1String("calvin-1")) {
            farel = row;
        }
        if (row->letter().id == QLatin1String("cyprian-3")) {
            undated = row;
        }
    }
    ASSERT_TRUE(farel && undated);
    EXPECT_EQ(farel->traditionText(), QStringLiteral("REFORMED"));
    EXPECT_EQ(farel->titleText(), QStringLiteral("Letter to Farel"));
    EXPECT_EQ(farel->authorLine(), QStringLiteral("John Calvin  \u00b7  C. 1540"));
    ASSERT_TRUE(farel->chips());
    // The repeated id once, the unknown one left out, no overflow chip.
    EXPECT_EQ(farel->chips()->topicNames().size(), 2);
    EXPECT_EQ(farel->chips()->overflowCount(), 0);
    // Without a year the separator goes as well, leaving no trailing dot after the name.
    EXPECT_EQ(undated->authorLine(), QStringLiteral("Cyprian of Carthage"));
    // A letter with no topics to show gets no chips widget at all, so the accessor is null and not
    // an empty list.
    EXPECT_FALSE(undated->chips());
    EXPECT_FALSE(farel->avatar()->isCircular());
    EXPECT_EQ(farel->avatar()->cornerRadius(), 12);

    tap(farel->card());
    EXPECT_EQ(router.location(), QStringLiteral("/letters/calvin-1"));
    const std::optional<LetterPortraitFlight> flight = LetterPortraitFlightController::instance().pending();
    ASSERT_TRUE(flight);
    EXPECT_EQ(flight->letterId, QStringLiteral("calvin-1"));
    // Must equal the avatar's corner radius checked above, so the flight begins in the shape the
    // row was drawn with.
    EXPECT_EQ(flight->fromRadius, 12);
}

} // namespace

namespace {

// Builds a row by itself, with no room or fixture, from text that would be formatted if a label
// took it for rich text.
TEST(LetterArticleRowText, TitlesAuthorsAndTraditionsShowAsPlainText)
{
    Letter letter;
    letter.id = QStringLiteral("markup");
    letter.title = QStringLiteral("<b>Bold</b> &amp; <img src=x>");
    letter.author = QStringLiteral("<i>Someone</i>");
    letter.tradition = QStringLiteral("<u>Reformed</u>");
    LetterArticleRow row(letter, std::nullopt, {});
    row.resize(420, 150);
    row.show();
    TestSupport::pumpEvents();
    EXPECT_EQ(row.titleText(), letter.title);
    EXPECT_EQ(row.authorLine(), letter.author);
    // The tradition is upper-cased as a whole string, so the letters inside its tags change too.
    EXPECT_EQ(row.traditionText(), QStringLiteral("<U>REFORMED</U>"));
    // What is drawn is the text itself, tags and entities included.
    const auto *title = row.findChild<ElidedTextLabel *>(QStringLiteral("LetterArticleTitle"));
    ASSERT_TRUE(title);
    // The title may be wrapped and elided, so the lines are joined, the ellipsis removed and the
    // spaces collapsed. Comparing the first 10 characters makes the result independent of where
    // the text is cut; had the tags been interpreted, it would begin with Bold.
    EXPECT_EQ(title->shownLines().join(QLatin1Char(' ')).remove(QChar(0x2026)).simplified().left(10), QStringLiteral("<b>Bold</b"));
}

} // namespace

TEST_F(LettersRoomUiTest, BackFromALetterKeepsTheLandingAndLeavesTheSearchFieldAlone)
{
    setOffline(true);
    installCollection(QStringLiteral("paging"), QStringLiteral("Paging Writer"), lettersUiPagingDocument(60));
    show();
    // A widget has focus only in the active window. Without this the search field could never
    // report focus, and the checks at the end would pass whatever the room did.
    QApplication::setActiveWindow(&window->navigator);
    ASSERT_EQ(screen->bodyKind(), LettersRoomBody::landing);

    // A letter opened over the room, then closed with Back.
    auto *letter = new PageRoute([](PageRoute &) {
        auto *page = new QWidget;
        auto *field = new QLineEdit(page);
        field->setObjectName(QStringLiteral("LetterPageControl"));
        return page;
    });
    // With no transition time the push and the pop complete within the frames advanced after them.
    letter->setTransitionDurations(0ms, 0ms);
    window->navigator.push(letter);
    window->frames.advanceInFrames(400ms);
    TestSupport::pumpEvents();
    // Puts the focus inside the page about to go away. Qt then looks for another widget to take
    // it, and the search field is a candidate; if it won, the room would swap the landing for the
    // All list.
    letter->view()->findChild<QLineEdit *>(QStringLiteral("LetterPageControl"))->setFocus();
    window->navigator.pop();
    window->frames.advanceInFrames(400ms);
    TestSupport::pumpEvents();

    EXPECT_FALSE(screen->searchField()->hasFocus());
    EXPECT_FALSE(screen->room().state().searchFocused);
    EXPECT_EQ(screen->bodyKind(), LettersRoomBody::landing);
}
