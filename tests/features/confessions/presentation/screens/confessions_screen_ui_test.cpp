// The Creeds tab's browse screen over a scripted library (both loads answer when the test
// says) and the saved screen over the same documents: the pending search row, what the
// discovery page shows for each facet and set of bookmarks, the addresses that taps push,
// the failures of either load, and the saved groups, search and empty states.

#include "features/confessions/presentation/screens/confession_saved_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"

#include "features/confessions/application/confession_quiz_fixture.h"
#include "features/confessions/application/confession_reader_store.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_saved_section_card.h"
#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/confessions/presentation/widgets/confessions_section_label.h"
#include "features/review/application/review_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/page_view.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

using Documents = QList<ConfessionDocument>;

// The future comes in by value, so the coroutine frame holds its own handle while it is suspended.
// Each call makes a new task over the same shared result, and a stored exception leaves through
// the co_await.
Task<Documents> awaitDocuments(SharedFuture<Documents> future)
{
    co_return co_await future;
}

// Four small documents: a creed, a catechism, a confession and a liturgy; section 1 of
// each speaks of grace.
Documents browseFixtures()
{
    Documents documents;
    documents.append(confessionQuizFixture(QStringLiteral("creed-a"), 3, QStringLiteral("creed")));
    documents.append(confessionQuizFixture(QStringLiteral("cat-b"), 4, QStringLiteral("catechism")));
    documents.append(confessionQuizFixture(QStringLiteral("conf-c"), 3, QStringLiteral("confession")));
    documents.append(confessionQuizFixture(QStringLiteral("lit-d"), 2, QStringLiteral("liturgy")));
    return documents;
}

// The preview of the same list: every document without its sections.
Documents previewOf(const Documents &documents)
{
    Documents preview = documents;
    // Looping by non-const reference detaches the copied list, so clearing chapters here leaves
    // the caller's documents whole.
    for (ConfessionDocument &document : preview) {
        document.chapters.clear();
    }
    return preview;
}

// Runs the browse screen over real stores and two promises that a test settles when it likes.
// Member order matters: the screen keeps pointers to reader, review and router, and its parent
// host is declared after them, so host is destroyed first and takes the screen down while the
// stores still live.
struct BrowseRig
{
    explicit BrowseRig(QSize size = QSize(900, 900))
    {
        runTask(reader.initialize());
        host.resize(size);
        auto *column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        ConfessionsScreenDeps deps;
        // The lambdas keep their own shared future, so the screen may start a load before the test
        // has settled the matching promise.
        deps.loadPreview = [f = preview.future()] { return awaitDocuments(f); };
        deps.loadCatalog = [f = full.future()] { return awaitDocuments(f); };
        deps.reader = &reader;
        deps.review = &review;
        deps.router = &router;
        deps.now = [this] { return clock.now(); };
        screen = new ConfessionsScreen(deps, &host);
        column->addWidget(screen);
        host.show();
        settle();
    }

    // Handlers run by the first pass may queue more events, and the second pass gives those a
    // turn. It does not wait for time to pass, so it only suits work that is already due.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Both promises are settled before the events run, the light list first, so a test that calls
    // this starts from the finished page and not from the state between the two loads.
    void loadAll(const Documents &documents = browseFixtures())
    {
        preview.setValue(previewOf(documents));
        full.setValue(documents);
        settle();
    }
    // Selecting the old text first makes the keys replace it: typing three blanks after "grace"
    // leaves only the blanks. The keys arrive one at a time, so the screen sees each partial query
    // too. An empty text would press no key and leave the field as it was.
    void type(const QString &text)
    {
        QLineEdit *field = screen->heroSearch()->pill()->field();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        settle();
    }
    // This toggles, so a second call with the same pair removes the bookmark. The ids need not
    // exist in the loaded documents.
    void save(const QString &documentId, const QString &sectionId)
    {
        runTask(reader.toggleBookmark(documentId, sectionId));
        settle();
    }
    void saveDocument(const QString &documentId)
    {
        runTask(reader.toggleDocumentBookmark(documentId));
        settle();
    }
    ConfessionsDiscoverView *discover() const { return screen->discoverView(); }

    // Declared first, so the policy is in force before the widgets below are made and until after
    // they are gone.
    ScopedMotionPolicy motion{false};
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime)};
    MemoryPreferenceStore prefs;
    ConfessionReaderStore reader{&prefs};
    ReviewStore review{ReviewStoreDeps{&prefs, &clock}};
    StackRouter router{QStringLiteral("/confessions")};
    // Left unsettled by the constructor; a test picks which load answers first, and whether it
    // gives a value or an exception.
    Promise<Documents> preview;
    Promise<Documents> full;
    QWidget host;
    ConfessionsScreen *screen = nullptr;
};

// Gives the section ids in the order of the cards, so one comparison checks both which cards are
// shown and how they are sorted.
QStringList titlesOf(const QList<ConfessionSavedSectionCard *> &cards)
{
    QStringList titles;
    for (ConfessionSavedSectionCard *card : cards) {
        titles.append(card->section().id);
    }
    return titles;
}

} // namespace

TEST(ConfessionsScreenTest, ASearchTypedBeforeTheFullLoadWaitsInThePendingRowThenShowsItsResults)
{
    BrowseRig rig;
    // Only the preview answers here, so the page can be browsed while the section texts are still
    // on their way.
    rig.preview.setValue(previewOf(browseFixtures()));
    rig.settle();
    ASSERT_NE(rig.discover(), nullptr);

    rig.type(QStringLiteral("grace"));
    // The preview has no sections, so searching it now would find no "grace" in any text. The
    // pending row stands in for the results until the full list arrives.
    ASSERT_NE(rig.screen->pendingRow(), nullptr);
    EXPECT_EQ(rig.screen->searchView(), nullptr);

    rig.full.setValue(browseFixtures());
    rig.settle();
    EXPECT_EQ(rig.screen->pendingRow(), nullptr);
    ConfessionsSearchView *search = rig.screen->searchView();
    ASSERT_NE(search, nullptr);
    // One matching section in each of the four documents gives four hits in four documents.
    EXPECT_EQ(search->countLine(), QStringLiteral("4 RESULTS IN 4 DOCUMENTS"));
    EXPECT_EQ(search->cards().size(), 4);

    // Blanks are no query: the discovery page comes back though the pill shows its cross.
    rig.type(QStringLiteral("   "));
    EXPECT_NE(rig.discover(), nullptr);
    EXPECT_NE(rig.screen->heroSearch()->pill()->clearButton(), nullptr);
}

TEST(ConfessionsScreenTest, TheSearchTabsAndSortsRebuildTheResultsAndFacetsNeverNarrowThem)
{
    BrowseRig rig;
    rig.loadAll();
    // A facet set on the discovery page does not narrow a search.
    ConfessionFilters creeds;
    // Of the four fixtures only creed-a is in this group, so a search narrowed by the facet could
    // list one document at most.
    creeds.kindGroup = QStringLiteral("creed");
    rig.screen->changeFilters(creeds);
    rig.settle();
    rig.type(QStringLiteral("catechism"));
    ConfessionsSearchView *search = rig.screen->searchView();
    ASSERT_NE(search, nullptr);
    // "catechism" is in every fixture title but in no section.
    EXPECT_EQ(search->countLine(), QStringLiteral("0 RESULTS"));
    ASSERT_NE(search->emptyLabel(), nullptr);

    // The chip at index 3 selects the documents tab, which matches titles as well. All four
    // documents appear there although the creed facet is still set.
    search->chips().at(3)->click();
    rig.settle();
    // The click rebuilds the results, so the view is fetched again and the earlier pointer must
    // not be used.
    search = rig.screen->searchView();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(rig.screen->tab(), ConfessionSearchTab::documents);
    EXPECT_TRUE(search->chips().at(3)->isSelected());
    EXPECT_EQ(search->countLine(), QStringLiteral("4 DOCUMENTS"));

    // The menu is built directly and its actions triggered in code, so no popup has to open. The
    // first of the four entries is the sort in force at the start, and the second sorts by title.
    QMenu *menu = search->sortButton()->buildMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_TRUE(menu->actions().at(0)->isChecked());
    menu->actions().at(1)->trigger();
    rig.settle();
    EXPECT_EQ(rig.screen->sort(), ConfessionSearchSort::title);
    EXPECT_EQ(rig.screen->searchView()->sortButton()->text(), QStringLiteral("Sort: Title (A–Z)"));
}

TEST(ConfessionsScreenTest, OpeningASectionCarriesTheQueryOnlyFromASearch)
{
    BrowseRig rig;
    rig.loadAll();
    rig.save(QStringLiteral("cat-b"), QStringLiteral("q2"));
    ConfessionsSavedSectionsRail *rail = rig.discover()->sectionsRail();
    ASSERT_NE(rail, nullptr);
    auto *card = qobject_cast<ConfessionSavedSectionCard *>(rail->pages()->page(0));
    ASSERT_NE(card, nullptr);
    // The click goes to the inner card widget, which handles it, and not to the section card
    // around it. With no search running the address has a section but no q part.
    QTest::mouseClick(card->card(), Qt::LeftButton);
    rig.settle();
    EXPECT_EQ(rig.router.location(), QStringLiteral("/confessions/cat-b?section=q2"));

    rig.type(QStringLiteral("grace"));
    // Works out the hits with the function under the screen's own documents and query. In
    // relevance order these equal hits keep the document order, so index 0 is creed-a and index 1
    // is cat-b.
    const QList<ConfessionSectionHit> hits
        = sectionHitsFor(*rig.screen->documents(), rig.screen->query(), ConfessionSearchTab::all, ConfessionSearchSort::relevance);
    rig.screen->openSection(hits.at(1).document, hits.at(1).section);
    EXPECT_EQ(rig.router.location(), QStringLiteral("/confessions/cat-b?section=q1&q=grace"));

    // Quotes and slashes reach the reader encoded.
    rig.type(QStringLiteral("a \"b\"/c"));
    // The hit comes from the earlier search, but the query part is taken from the screen at the
    // time of opening. So the address pairs section q1 with the new text: each blank becomes %20,
    // each quote %22 and the slash %2F.
    rig.screen->openSection(hits.at(0).document, hits.at(0).section);
    EXPECT_EQ(rig.router.location(), QStringLiteral("/confessions/creed-a?section=q1&q=a%20%22b%22%2Fc"));
}

TEST(ConfessionsScreenTest, TheBlocksFollowTheFacetsAndTheBookmarks)
{
    BrowseRig rig;
    rig.loadAll();
    ConfessionsDiscoverView *view = rig.discover();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->featuredRow(), nullptr);
    // Without bookmarks or facets the page has a featured row of one item and the full list, and
    // no saved block at all.
    EXPECT_EQ(view->featuredRow()->items().size(), 1);
    EXPECT_EQ(view->savedBlock(), nullptr);
    EXPECT_EQ(view->listLabel()->shownText(), QStringLiteral("ALL DOCUMENTS"));
    EXPECT_EQ(view->listCount(), 4);

    // Sections saved, no document: only the sections rail, without the gap between rails.
    rig.save(QStringLiteral("cat-b"), QStringLiteral("q1"));
    // Neither of these two bookmarks can be resolved: the first names no loaded document and the
    // second no section of cat-b. They are left out of the rail and of its count, which stays at 1
    // after three saves.
    rig.save(QStringLiteral("missing"), QStringLiteral("q1"));
    rig.save(QStringLiteral("cat-b"), QStringLiteral("gone"));
    // Saving a bookmark makes the page again, so the view has to be fetched anew after each change
    // before its parts are checked.
    view = rig.discover();
    ASSERT_NE(view->savedBlock(), nullptr);
    EXPECT_EQ(view->documentsRail(), nullptr);
    ASSERT_NE(view->sectionsRail(), nullptr);
    EXPECT_EQ(view->railGap(), nullptr);
    EXPECT_EQ(view->sectionsRail()->footer()->label(), QStringLiteral("1 saved"));

    // Only "Saved": the saved sections and no documents, under FILTERED.
    ConfessionFilters savedOnly;
    savedOnly.savedOnly = true;
    rig.screen->changeFilters(savedOnly);
    rig.settle();
    view = rig.discover();
    EXPECT_EQ(view->featuredRow(), nullptr);
    EXPECT_EQ(view->savedBlock(), nullptr);
    EXPECT_EQ(view->listLabel()->shownText(), QStringLiteral("FILTERED"));
    // The one entry is the saved section q1 of cat-b. It counts as a list entry here, though no
    // document is bookmarked yet.
    EXPECT_EQ(view->listCount(), 1);
    EXPECT_EQ(view->list()->findChildren<ConfessionSavedSectionCard *>().size(), 1);
    EXPECT_TRUE(view->list()->findChildren<ConfessionEmblemCard *>().isEmpty());

    // A saved document too: both rails and the gap once no facet is set; a facet hides both blocks.
    rig.saveDocument(QStringLiteral("creed-a"));
    rig.screen->changeFilters(ConfessionFilters());
    rig.settle();
    view = rig.discover();
    ASSERT_NE(view->documentsRail(), nullptr);
    EXPECT_NE(view->railGap(), nullptr);
    // The new filters replace the old ones as a whole, and a default object has no facet set. The
    // catechism group alone therefore leaves cat-b as the single entry, and its saved section is
    // not listed beside it.
    ConfessionFilters catechisms;
    catechisms.kindGroup = QStringLiteral("catechism");
    rig.screen->changeFilters(catechisms);
    rig.settle();
    view = rig.discover();
    EXPECT_EQ(view->featuredRow(), nullptr);
    EXPECT_EQ(view->savedBlock(), nullptr);
    EXPECT_EQ(view->listCount(), 1);
}

TEST(ConfessionsScreenTest, WithNoBookmarksTheSavedFacetSaysNothingIsSavedYet)
{
    BrowseRig rig;
    rig.loadAll();
    ConfessionFilters savedOnly;
    savedOnly.savedOnly = true;
    rig.screen->changeFilters(savedOnly);
    rig.settle();
    QWidget *empty = rig.discover()->list()->emptyLabel();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(empty)->text(), ConfessionsDiscoverView::kSavedOnlyEmpty);
    // The message takes the place of the entries and is not counted as one.
    EXPECT_EQ(rig.discover()->listCount(), 0);
}

// Each case has its own block and rig, because a promise is settled in one way and the screen must
// start afresh.
TEST(ConfessionsScreenTest, EitherLoadAloneIsEnoughAndBothFailingSaysSoUnderTheHero)
{
    {
        BrowseRig rig;
        rig.preview.setValue(previewOf(browseFixtures()));
        rig.full.setException(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
        rig.settle();
        // A failed full load also ends the waiting. Otherwise the search below would stay in the
        // pending row and never reach its results.
        EXPECT_FALSE(rig.screen->stillLoadingFullText());
        // The preview is searched: its documents have no sections, but their metadata match.
        rig.type(QStringLiteral("creed-a"));
        ASSERT_NE(rig.screen->searchView(), nullptr);
        // The count on this tab is of sections, and the preview has none, so it reads 0 even
        // though the id matches a document.
        EXPECT_EQ(rig.screen->searchView()->countLine(), QStringLiteral("0 RESULTS"));
    }
    {
        BrowseRig rig;
        rig.preview.setException(std::make_exception_ptr(StateError(QStringLiteral("broken"))));
        rig.full.setValue(browseFixtures());
        rig.settle();
        // The full list alone fills the screen, so the failed preview leaves no trace once it has
        // arrived.
        EXPECT_EQ(rig.screen->documents()->size(), 4);
        EXPECT_NE(rig.discover(), nullptr);
    }
    {
        BrowseRig rig;
        rig.preview.setException(std::make_exception_ptr(StateError(QStringLiteral("broken"))));
        rig.full.setException(std::make_exception_ptr(StateError(QStringLiteral("broken"))));
        rig.settle();
        const QList<QLabel *> labels = rig.screen->body()->findChildren<QLabel *>();
        // The search for labels goes through all descendants, so a count of one shows that the
        // message is the only label in the body. The search field sits outside the body and stays
        // visible.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.at(0)->text(), ConfessionsScreen::kUnableToLoad);
        EXPECT_TRUE(rig.screen->heroSearch()->isVisible());
    }
}

TEST(ConfessionsScreenTest, TheTeaserIsKeptAcrossRebuildsAndRemadeWhenTheFullListReplacesThePreview)
{
    BrowseRig rig;
    rig.preview.setValue(previewOf(browseFixtures()));
    rig.settle();
    // The cache counts how often a teaser is made. The preview accounts for the first build.
    const int afterPreview = rig.screen->teaserCache().builds();
    EXPECT_EQ(afterPreview, 1);
    // The bookmark makes the page again, yet the count stays at 1 because the rebuilt page takes
    // the teaser from the cache.
    rig.save(QStringLiteral("cat-b"), QStringLiteral("q1"));
    EXPECT_EQ(rig.screen->teaserCache().builds(), 1);
    rig.full.setValue(browseFixtures());
    rig.settle();
    // The preview's documents had no sections, so the teaser is made once more from the full list.
    EXPECT_EQ(rig.screen->teaserCache().builds(), 2);

    // Grading touches only the quiz card: the page is not made again.
    ConfessionsDiscoverView *view = rig.discover();
    runTask(rig.review.grade(QStringLiteral("catechism:cat-b:q1"), true));
    rig.settle();
    // Comparing the pointers shows that the same page widget is still in place, which equal
    // contents alone would not prove.
    EXPECT_EQ(rig.discover(), view);
    EXPECT_EQ(rig.screen->teaserCache().builds(), 2);
}

TEST(ConfessionsScreenTest, SearchCardsAreMadeAsThePageScrollsTowardsThem)
{
    Documents documents;
    // With 120 sections and a match in every twelfth, the search has 120 / 12 = 10 hits, more than
    // the page makes cards for at first.
    documents.append(confessionQuizFixture(QStringLiteral("long"), 120));
    BrowseRig rig(QSize(900, 700));
    rig.loadAll(documents);
    rig.type(QStringLiteral("grace"));
    ConfessionsSearchView *search = rig.screen->searchView();
    ASSERT_NE(search, nullptr);
    // Every twelfth section speaks of grace.
    EXPECT_EQ(search->hitCount(), 10);
    EXPECT_EQ(search->countLine(), QStringLiteral("10 RESULTS IN 1 DOCUMENT"));
    // The count line already gives all ten hits while fewer cards exist, so the total comes from
    // the hits and not from the cards.
    const int first = int(search->cards().size());
    EXPECT_LT(first, 10);
    // Returns true when the call made cards. The second call asks for more, but all ten exist by
    // then, so it returns false.
    EXPECT_TRUE(search->fillTo(5000));
    EXPECT_EQ(search->cards().size(), 10);
    EXPECT_FALSE(search->fillTo(9000));
}

// ---- Saved screen ----------------------------------------------------------------------

namespace {

// The saved screen's counterpart of the browse rig, with one load and no review store or clock.
// Its constructor does not run the event loop, so a test can look at the screen before anything
// has loaded. Here too host comes after the stores and is destroyed before them.
struct SavedRig
{
    SavedRig()
    {
        runTask(reader.initialize());
        host.resize(900, 900);
        auto *column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        ConfessionSavedScreenDeps deps;
        deps.loadCatalog = [f = full.future()] { return awaitDocuments(f); };
        deps.reader = &reader;
        deps.router = &router;
        screen = new ConfessionSavedScreen(deps, &host);
        column->addWidget(screen);
        host.show();
    }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    void save(const QString &documentId, const QString &sectionId)
    {
        runTask(reader.toggleBookmark(documentId, sectionId));
        settle();
    }
    // Replaces the whole text, as in the browse rig. An empty string would press no key, so a test
    // clears the search with the pill's clear button.
    void search(const QString &text)
    {
        QLineEdit *field = screen->searchPill()->field();
        field->selectAll();
        QTest::keyClicks(field, text);
        settle();
    }

    ScopedMotionPolicy motion{false};
    MemoryPreferenceStore prefs;
    ConfessionReaderStore reader{&prefs};
    StackRouter router{QStringLiteral("/confessions/saved")};
    Promise<Documents> full;
    QWidget host;
    ConfessionSavedScreen *screen = nullptr;
};

} // namespace

TEST(ConfessionSavedScreenTest, GroupsComeNewestFirstAndTheSearchFiltersThem)
{
    SavedRig rig;
    EXPECT_TRUE(rig.screen->showsProgress());
    Documents documents = browseFixtures();
    // Puts the search word in the title of conf-c, whose saved section q2 does not speak of grace
    // itself. A match on the title can then be told from a match on the text.
    documents[2].meta.title = QStringLiteral("Confession of Grace");
    rig.full.setValue(documents);
    rig.settle();
    // The order of these saves decides the result. The group of conf-c was saved to last and
    // leads; within cat-b, q1 was saved after q3 and comes first. That gives q2, q1, q3.
    rig.save(QStringLiteral("cat-b"), QStringLiteral("q3"));
    rig.save(QStringLiteral("cat-b"), QStringLiteral("q1"));
    rig.save(QStringLiteral("conf-c"), QStringLiteral("q2"));
    runTask(rig.reader.toggleDocumentBookmark(QStringLiteral("creed-a")));
    rig.settle();

    ConfessionSavedScreenBody *body = rig.screen->body();
    ASSERT_NE(body, nullptr);
    // Three saved sections make two groups, one for each document.
    ASSERT_EQ(body->filtered().size(), 2);
    EXPECT_EQ(body->filtered().at(0).document.meta.id, QStringLiteral("conf-c"));
    EXPECT_EQ(titlesOf(body->sectionCards()), (QStringList{"q2", "q1", "q3"}));
    EXPECT_NE(body->documentsPart(), nullptr);
    EXPECT_EQ(body->sectionsCount(), 3);

    // Trimmed, any case: the grace section of cat-b and every section of the document
    // whose title holds it; the documents part hides.
    rig.search(QStringLiteral(" GRACE "));
    body = rig.screen->body();
    EXPECT_EQ(body->documentsPart(), nullptr);
    // The title of conf-c brings in q2 and the text of cat-b's first section brings in q1. The
    // third section, q3, matches neither way and drops out.
    EXPECT_EQ(titlesOf(body->sectionCards()), (QStringList{"q2", "q1"}));

    rig.search(QStringLiteral("zzz"));
    EXPECT_EQ(rig.screen->body()->emptyTitle(), QStringLiteral("No saved sections match “zzz”."));

    rig.screen->searchPill()->clearButton()->click();
    rig.settle();
    // Clearing the search brings back all three cards, so filtering leaves the bookmarks
    // themselves untouched.
    EXPECT_EQ(rig.screen->body()->sectionCards().size(), 3);

    // Opening a saved section carries its id, never a query.
    QTest::mouseClick(rig.screen->body()->sectionCards().at(1)->card(), Qt::LeftButton);
    EXPECT_EQ(rig.router.location(), QStringLiteral("/confessions/cat-b?section=q1"));
}

TEST(ConfessionSavedScreenTest, UnsavingEverythingWhileOpenShowsTheEmptyState)
{
    SavedRig rig;
    rig.full.setValue(browseFixtures());
    rig.settle();
    EXPECT_EQ(rig.screen->body()->emptyTitle(), ConfessionSavedScreenBody::kNothingSaved);
    rig.save(QStringLiteral("cat-b"), QStringLiteral("q1"));
    runTask(rig.reader.toggleDocumentBookmark(QStringLiteral("creed-a")));
    rig.settle();
    EXPECT_TRUE(rig.screen->body()->emptyTitle().isEmpty());
    // The second toggle of the same pair takes the bookmark away. The saved document remains, so
    // the screen does not turn to its empty state yet.
    rig.save(QStringLiteral("cat-b"), QStringLiteral("q1"));
    // Documents saved and no sections: the "Sections" label with 0.
    EXPECT_EQ(rig.screen->body()->sectionsCount(), 0);
    // This removes the last bookmark, and only now does the empty title return.
    runTask(rig.reader.toggleDocumentBookmark(QStringLiteral("creed-a")));
    rig.settle();
    EXPECT_EQ(rig.screen->body()->emptyTitle(), ConfessionSavedScreenBody::kNothingSaved);
}

TEST(ConfessionSavedScreenTest, AFailedLoadKeepsTheProgressIndicator)
{
    SavedRig rig;
    rig.full.setException(std::make_exception_ptr(StateError(QStringLiteral("offline"))));
    rig.settle();
    // The screen treats a failed load like one still running: no body is made and no message is
    // shown.
    EXPECT_TRUE(rig.screen->showsProgress());
    EXPECT_EQ(rig.screen->body(), nullptr);
}

TEST(ConfessionSavedSectionCardTest, ABlankTitleShowsTheLabelAsTitleAndAgainInCapitals)
{
    ScopedMotionPolicy motion{false};
    const ConfessionDocument document = confessionQuizFixture(QStringLiteral("cat-b"), 2);
    // A copy, so the edits below do not reach the document that is handed to the card as well.
    ConfessionSection section = document.chapters.at(0).sections.at(0);
    section.title = QStringLiteral("   ");
    section.label = QStringLiteral(" Article i ");
    section.text = QStringLiteral("  By grace\n\n  alone.  ");
    ConfessionSavedSectionCard card(document, section, {});
    ASSERT_NE(card.titleLine(), nullptr);
    // A title of blanks counts as missing, so the trimmed label takes its place. The label line is
    // still shown, in capitals.
    EXPECT_EQ(card.titleLine()->text(), QStringLiteral("Article i"));
    ASSERT_NE(card.labelLine(), nullptr);
    EXPECT_EQ(card.labelLine()->text(), QStringLiteral("ARTICLE I"));
    // Runs of blanks and line breaks shrink to one space and the ends are trimmed, so a text of
    // two paragraphs becomes one line.
    EXPECT_EQ(ConfessionSavedSectionCard::textFor(section), QStringLiteral("By grace alone."));
}
