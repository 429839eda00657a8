// The library's home: the catalogue loads started once per screen, the browse cards while
// the catalogues load and after, their columns, the introduction with and without the
// day's history entry, and the shelves summary's counts, restorable items and ways out.

#include "library_screen_fixture.h"

#include "features/bible/application/translation/bible_download_store.h"
#include "features/library/presentation/widgets/lexicon_browse_card.h"
#include "features/library/presentation/widgets/library_browse_sections.h"
#include "features/library/presentation/widgets/library_home_intro.h"
#include "features/library/presentation/widgets/library_home_kit.h"
#include "services/bible/remote_bible_service.h"
#include "shared/navigation/app_router.h"
#include "shared/widgets/router_scope.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Adds a router to the shared library fixture, so that tests can check where a card, tile or era
// leads by reading the router's location.
class LibraryHomeTest : public LibraryScreenFixture
{
protected:
    // The window's navigator exists only once the screen is open, so the router is attached
    // afterwards, and again for each screen opened. Tests that build a window by hand have to
    // attach it themselves before they follow a route.
    LibraryScreen *openHome(QSize size = QSize(900, 900))
    {
        LibraryScreen *opened = open(size);
        markRouterRoot(&window->navigator, &router);
        return opened;
    }

    // The order is fixed: commentaries, confessions, letters, hymnals, audio. The expected lists
    // rely on it.
    QList<int> starts()
    {
        return {catalogStarts["commentaries"], catalogStarts["confessions"], catalogStarts["letters"], catalogStarts["hymnals"],
            catalogStarts["audio"]};
    }

    // A card is either a LibraryBrowseCard itself or a wrapper with one inside, as the lexicon
    // card at the end is. Each entry must be one or the other, since the result is used without a
    // null check. The lines keep the order of the cards, so tests can address them by index.
    static QStringList countLines(LibraryBrowseSections *sections)
    {
        QStringList lines;
        for (QWidget *card : sections->cards()) {
            auto *browseCard = qobject_cast<LibraryBrowseCard *>(card);
            if (!browseCard) {
                browseCard = card->findChild<LibraryBrowseCard *>();
            }
            lines << browseCard->spec().countLine;
        }
        return lines;
    }

    // A history whose one person has enough events to be the day's entry.
    void serveFeaturedHistory()
    {
        historyAssets.add(LibraryHistoryService::kPeoplePath, QByteArrayLiteral(R"json({"items":[
            {"id":"augustine","name":"Augustine of Hippo","anchor":400,"entity":"person","period":"354–430",
             "events":[{"year":354,"text":"Born"},{"year":386,"text":"Converted"},{"year":395,"text":"Bishop"},
                       {"year":430,"text":"Died"}]}]})json"));
        // The result is dropped; the call is made for its effect on the provider, and the wait
        // below holds until a value is there. Tests call this helper before opening the home, so
        // the introduction is built with the history at hand.
        historyProvider.current();
        ASSERT_TRUE(TestSupport::waitFor([&] { return historyProvider.hasValue(); }));
    }

    StackRouter router{QStringLiteral("/library")};
};

} // namespace

TEST_F(LibraryHomeTest, EachCatalogueLoadStartsOncePerScreen)
{
    LibraryScreen *first = openHome();
    EXPECT_EQ(starts(), (QList<int>{1, 1, 1, 1, 1}));
    // Switching views, rebuilding the installed view and the introduction, and installing a hymnal
    // all make the screen draw itself again. None of them may start a catalogue load a second
    // time.
    first->setView(_LibraryView::browse);
    first->setView(_LibraryView::installed);
    first->installedView()->rebuild();
    first->homeIntro()->rebuild();
    first->setView(_LibraryView::browse);
    installHymnal(QStringLiteral("open-hymnal"), QStringLiteral("The Open Hymnal"));
    TestSupport::pumpEvents();
    EXPECT_EQ(starts(), (QList<int>{1, 1, 1, 1, 1}));

    // A second screen starts its own set of loads, taking each count from 1 to 2, so the results
    // are shared within a screen but not between screens.
    openHome();
    EXPECT_EQ(starts(), (QList<int>{2, 2, 2, 2, 2}));
}

TEST_F(LibraryHomeTest, BrowseCardsCountZeroUntilEveryCatalogueHasLoaded)
{
    Promise<QList<HymnalCatalogEntry>> hymnals;
    LibraryCatalogLoads loads = catalogLoads();
    // The outer lambda is not a coroutine; it hands the future as a parameter to an inner
    // coroutine that captures nothing. Parameters are copied into the coroutine's frame, while
    // captures stay in the closure object, which may be gone by the time the coroutine resumes.
    // The hymnals load stays pending until the promise is fulfilled further down.
    loads.hymnals = [future = hymnals.future()]() -> Task<QList<HymnalCatalogEntry>> {
        return
            [](SharedFuture<QList<HymnalCatalogEntry>> held) -> Task<QList<HymnalCatalogEntry>> { co_return co_await held; }(future);
    };
    CatalogEntry commentary;
    commentary.author = QStringLiteral("Matthew Henry");
    // The same author three times still counts as "3 authors" and gives three chips: entries are
    // counted, not distinct names.
    catalogAnswer.commentaries = {commentary, commentary, commentary};
    const LibraryCatalogFutures futures(std::move(loads));
    window = std::make_unique<NavigatorWindow>(QSize(900, 900));
    // The page is the parent and so owns the sections; replacing the window deletes them.
    auto *sections = new LibraryBrowseSections(futures, &packs, downloads.get(), window->page);
    TestSupport::pumpEvents();
    ASSERT_EQ(sections->cards().size(), 7);
    // Only the hymnals are held back, yet that one pending load keeps the counts of the others at
    // 0 as well, including the three commentaries already supplied.
    EXPECT_FALSE(sections->catalogsLoaded());
    // The translations card counts the built-in list and the lexicon its packs; the rest 0.
    const QStringList loading = countLines(sections);
    // Indexes 1 to 5 are the cards fed by the catalogue loads. Index 0, the translations, and
    // index 6, the lexicon, take their counts from elsewhere and are left out.
    for (int i = 1; i < 6; ++i) {
        EXPECT_TRUE(loading[i].startsWith(QStringLiteral("0 "))) << loading[i].toStdString();
    }
    EXPECT_EQ(loading[6], QStringLiteral("4 data sets"));
    // Searching by type also finds the card inside the lexicon's wrapper, so the two exceptions
    // are picked out by title instead of by position.
    for (LibraryBrowseCard *card : sections->findChildren<LibraryBrowseCard *>()) {
        if (card->spec().title != QStringLiteral("Bible Translations") && card->spec().title != QStringLiteral("Lexicon")) {
            EXPECT_TRUE(card->shownChips().isEmpty()) << card->spec().title.toStdString();
        }
    }

    HymnalCatalogEntry hymnal;
    hymnal.name = QStringLiteral("The Open Hymnal");
    hymnals.setValue({hymnal});
    TestSupport::pumpEvents();
    EXPECT_TRUE(sections->catalogsLoaded());
    const QStringList loaded = countLines(sections);
    EXPECT_EQ(loaded[1], QStringLiteral("3 authors available remotely"));
    EXPECT_EQ(loaded[4], QStringLiteral("1 hymnals available remotely"));
    // Four chips at most, in the catalogue's order.
    auto *commentaries = qobject_cast<LibraryBrowseCard *>(sections->cards().at(1));
    // Three entries stay under the limit of four, so each gets a chip.
    EXPECT_EQ(commentaries->shownChips().size(), 3);
    // Every card pushes its route.
    markRouterRoot(&window->navigator, &router);
    commentaries->open();
    EXPECT_EQ(router.location(), QStringLiteral("/commentaries/catalog"));
    sections->cards().last()->findChild<LibraryBrowseCard *>()->open();
    EXPECT_EQ(router.location(), QStringLiteral("/library/lexicon"));
}

TEST_F(LibraryHomeTest, TheTranslationsCardCountsOnlyWhatTheCatalogueLists)
{
    // The backend's bucket holds three of the twenty downloadable translations.
    for (const char *id : {"asv", "drc", "lxxgr"}) {
        // An index with no books is enough for a translation to be counted; no book file is
        // needed.
        emulator.putObject(QStringLiteral("bibles"), QStringLiteral("translations/%1/index.json").arg(QLatin1String(id)),
            toJsonBytes(Json{{"id", id}, {"books", Json::array()}}));
    }
    RemoteBibleService remote(RemoteBibleService::Deps{nullptr, nullptr, emulator.baseUrl()});
    BibleDownloadStore store(&remote);
    const LibraryCatalogFutures futures(catalogLoads());
    window = std::make_unique<NavigatorWindow>(QSize(900, 900));
    auto *sections = new LibraryBrowseSections(futures, &packs, &store, window->page);
    TestSupport::pumpEvents();
    // Before the bucket has answered there is nothing to download.
    EXPECT_EQ(countLines(sections).first(), QStringLiteral("0 translations available remotely"));

    // The sections are already on the page when the store learns what the bucket holds, and the
    // same object has to go from 0 to 3 without being built again.
    TestSupport::runTask(store.initialize());
    TestSupport::pumpEvents();
    EXPECT_EQ(countLines(sections).first(), QStringLiteral("3 translations available remotely"));
    auto *translations = qobject_cast<LibraryBrowseCard *>(sections->cards().first());
    ASSERT_NE(translations, nullptr);
    // The ids were published as asv, drc, lxxgr, but the chips come out the other way round: they
    // follow the catalogue's own order, not the one in which the bucket was filled.
    EXPECT_EQ(translations->shownChips(), (QStringList{"LXX", "DRC", "ASV"}));
    // The other catalogues' counts are those of their rows.
    EXPECT_EQ(countLines(sections).at(4), QStringLiteral("%1 hymnals available remotely").arg(catalogAnswer.hymnals.size()));
}

TEST_F(LibraryHomeTest, BrowseColumnsFollowTheSectionsWidthOnTheDesktop)
{
    const LibraryCatalogFutures futures(catalogLoads());
    window = std::make_unique<NavigatorWindow>(QSize(1400, 900));
    auto *sections = new LibraryBrowseSections(futures, &packs, downloads.get(), window->page);
    sections->show();
    // The window stays 1400 wide throughout, so the change is down to the width of the sections
    // alone: 1099 gives two columns and 1100 gives three.
    sections->resize(1099, 2000);
    TestSupport::pumpEvents();
    EXPECT_EQ(sections->columns(), 2);
    sections->resize(1100, 2000);
    TestSupport::pumpEvents();
    EXPECT_EQ(sections->columns(), 3);

    // In a 900 wide window the same 1100 pixels give a single column, so the window's layout is
    // decided before the section width counts. Assigning the new window destroys the old sections,
    // which is why the pointer is set again at once.
    window = std::make_unique<NavigatorWindow>(QSize(900, 900));
    sections = new LibraryBrowseSections(futures, &packs, downloads.get(), window->page);
    sections->show();
    sections->resize(1100, 2000);
    TestSupport::pumpEvents();
    EXPECT_EQ(sections->columns(), 1);
}

TEST_F(LibraryHomeTest, WithoutHistoryOnlyYourShelvesShowsOnEveryLayout)
{
    // One narrow and one desktop size, because the two layouts use different timeline widgets and
    // neither may appear without a history.
    for (const QSize size : {QSize(420, 860), QSize(1400, 900)}) {
        LibraryScreen *opened = openHome(size);
        LibraryHomeIntro *intro = opened->homeIntro();
        EXPECT_EQ(intro->featuredCard(), nullptr);
        EXPECT_EQ(intro->findChild<LibraryTimelineHeading *>(), nullptr);
        EXPECT_EQ(intro->findChild<LibraryCenturyList *>(), nullptr);
        auto *title = intro->findChild<QLabel *>(QStringLiteral("LibraryShelvesTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("Your shelves"));
        EXPECT_NE(intro->summary(), nullptr);
    }
}

TEST_F(LibraryHomeTest, TheDaysEntryLeadsTheNarrowIntroAndSharesARowOnTheDesktop)
{
    serveFeaturedHistory();
    LibraryHomeIntro *narrow = openHome(QSize(420, 860))->homeIntro();
    // On the narrow layout the eras come as a heading with a strip; on the desktop a list takes
    // their place and the heading is dropped. The checks for null make sure the two forms are not
    // mixed.
    ASSERT_NE(narrow->featuredCard(), nullptr);
    EXPECT_FALSE(narrow->featuredCard()->wide());
    EXPECT_NE(narrow->findChild<LibraryTimelineHeading *>(), nullptr);
    EXPECT_NE(narrow->findChild<LibraryCenturyStrip *>(), nullptr);
    EXPECT_EQ(narrow->findChild<LibraryCenturyList *>(), nullptr);

    LibraryHomeIntro *wide = openHome(QSize(1400, 900))->homeIntro();
    ASSERT_NE(wide->featuredCard(), nullptr);
    EXPECT_TRUE(wide->featuredCard()->wide());
    EXPECT_EQ(wide->findChild<LibraryTimelineHeading *>(), nullptr);
    EXPECT_NE(wide->findChild<LibraryCenturyList *>(), nullptr);
}

// The shipped history's people have at most two events, too few for any of them to be the
// day's entry: the eras still lead to the timeline, without a featured card.
TEST_F(LibraryHomeTest, AHistoryWithNoEntryToFeatureStillLeadsToTheTimeline)
{
    // Two events, against the four that make an entry eligible in serveFeaturedHistory(). The
    // history is loaded and not empty, which sets this apart from having no history at all.
    historyAssets.add(LibraryHistoryService::kPeoplePath, QByteArrayLiteral(R"json({"items":[
        {"id":"aaron-williams","name":"Aaron Williams","anchor":1771,"entity":"person",
         "events":[{"year":1731,"text":"Born"},{"year":1776,"text":"Died"}]}]})json"));
    historyProvider.current();
    ASSERT_TRUE(TestSupport::waitFor([&] { return historyProvider.hasValue(); }));

    LibraryHomeIntro *narrow = openHome(QSize(420, 860))->homeIntro();
    EXPECT_EQ(narrow->featuredCard(), nullptr);
    ASSERT_NE(narrow->findChild<LibraryTimelineHeading *>(), nullptr);
    auto *stop = narrow->findChild<QWidget *>(QStringLiteral("library-era-stop-c18"));
    ASSERT_NE(stop, nullptr);
    TestSupport::tapCentre(stop);
    EXPECT_EQ(router.location(), QStringLiteral("/library/timeline?era=c18"));

    // Both screens share one router, which still points at the timeline after the first tap. Going
    // back gives the desktop half the same starting point.
    router.go(QStringLiteral("/library"));
    LibraryHomeIntro *wide = openHome(QSize(1400, 900))->homeIntro();
    // There is no state to wait for when something must not appear, so events run for a fixed 50
    // ms before the featured card is checked to be absent.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(wide->featuredCard(), nullptr);
    auto *row = wide->findChild<QWidget *>(QStringLiteral("library-era-row-early"));
    ASSERT_NE(row, nullptr);

    TestSupport::tapCentre(row);
    EXPECT_EQ(router.location(), QStringLiteral("/library/timeline?era=early"));
}

TEST_F(LibraryHomeTest, TheShelvesCountWhatIsOnTheDeviceAndWhatTheAccountHolds)
{
    RestorableItem item;
    item.type = QStringLiteral("letter");
    // The account's answer and the state of the packs are set before the home opens. They become
    // "+1 in your account" on the letters tile and "2 of 4" on the lexicon tile, as two of the
    // four packs are ready.
    restorableAnswer.items = {item};
    packs.isLoaded = true;
    packs.ready = {QStringLiteral("tagged-corpus"), QStringLiteral("lexicon-indexes")};
    LibraryScreen *opened = openHome();
    TestSupport::pumpEvents();
    LibrarySummaryFromStorage *summary = opened->homeIntro()->summary();
    LibraryShelfGrid *grid = summary->grid();
    ASSERT_EQ(grid->tiles().size(), 5);
    EXPECT_EQ(LibraryShelfGrid::textOf(grid->tiles().at(1)), QStringLiteral("Letters\n0 on this device\n+1 in your account"));
    EXPECT_EQ(LibraryShelfGrid::textOf(grid->tiles().at(4)), QStringLiteral("Lexicon\n2 of 4\ndata sets offline"));

    const int before = summary->rebuilds();
    installLetters(QStringLiteral("ignatius"), QStringLiteral("Ignatius of Antioch"), 7);
    TestSupport::pumpEvents();
    // Compared with greater than, not with before + 1, because one installation may cause more
    // than one rebuild.
    EXPECT_GT(summary->rebuilds(), before);
    // The grid is fetched again from the summary, since the earlier pointer may not survive a
    // rebuild. Only the start of the text is compared, which leaves the account line out of this
    // check.
    EXPECT_TRUE(LibraryShelfGrid::textOf(summary->grid()->tiles().at(1)).startsWith(QStringLiteral("Letters\n1 on this device")));

    // The handlers are called directly instead of tapping the tiles, so this checks where each one
    // leads and not whether a tap reaches it.
    summary->grid()->input().lexicon.onOpen();
    EXPECT_EQ(router.location(), QStringLiteral("/library/lexicon"));
    summary->grid()->input().illustrations.onOpen();
    EXPECT_EQ(router.location(), QStringLiteral("/library/illustrations"));
    summary->grid()->input().openLetters();
    EXPECT_EQ(router.location(), QStringLiteral("/letters/catalog"));
}
