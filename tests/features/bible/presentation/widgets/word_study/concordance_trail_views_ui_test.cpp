/*
 * Runs the list, bar and sheet of a concordance trail against one shared trail store, with
 * scripted verse text and pages that can be held back. Views read the trail from the store and
 * write selections back to it, and moving to a verse shows up as a new router location. Page loads
 * and verse texts arrive later, so a test calls settleTrail() after each action before it checks
 * the result. Verses come from a fixed numbering of John, which lets the expected references and
 * scroll positions be worked out from a row's index.
 */
#include "features/bible/presentation/widgets/word_study/concordance_trail_views.h"

#include "constants/bible_theme_palettes.h"
#include "features/bible/domain/word_study/concordance_trail_rules.h"
#include "scripted_bible_text.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QListView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

using TestSupport::tapCentre;

// Verses of John, 30 to a chapter, from chapter 1 verse 1.
QList<ConcordanceTrailVerse> johnTrailVerses(int from, int count)
{
    // Index 29 is John 1:30, index 30 is John 2:1 and index 50 is John 2:21 (1 + 50 / 30 = 2 and 1
    // + 50 % 30 = 21).
    QList<ConcordanceTrailVerse> verses;
    for (int i = from; i < from + count; ++i) {
        verses.append(ConcordanceTrailVerse{QStringLiteral("john"), QStringLiteral("John"), 1 + i / 30, 1 + i % 30, {}});
    }
    return verses;
}

// The pages a trail loads: from `all`, held while `hold` is unset.
struct TrailPageSource
{
    QList<ConcordanceTrailVerse> all;
    std::optional<Promise<bool>> hold;
    int calls = 0;
};

// The shared pointer is taken by value, so the source stays alive while a held page waits, even if
// the test has let go of it.
Task<QList<ConcordanceTrailVerse>> trailPageFrom(std::shared_ptr<TrailPageSource> source, int offset, int limit)
{
    // Counted before the wait, so a held page is already included in the calls.
    ++source->calls;
    if (source->hold) {
        // A local copy of the future keeps the wait valid whatever happens to the promise in the
        // source.
        const SharedFuture<bool> released = source->hold->future();
        co_await released;
    }
    // An offset at or past the end gives an empty list, which is how a trail learns that it has no
    // more verses.
    co_return source->all.mid(offset, limit);
}

ConcordanceTrailLoader trailLoaderOver(const std::shared_ptr<TrailPageSource> &source)
{
    // Holds its own reference to the source, because the store keeps the loader beyond the call
    // that passed it.
    return [source](int offset, int limit) { return trailPageFrom(source, offset, limit); };
}

// The return route and its label belong together: the list offers a way back only when the label
// is there too.
ConcordanceTrail agapeTrail()
{
    ConcordanceTrail trail;
    trail.title = QStringLiteral("agapē");
    trail.subtitle = QStringLiteral("G26");
    trail.returnRoute = QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv");
    trail.returnLabel = QStringLiteral("John 3:16");
    return trail;
}

class ConcordanceTrailViewsTest : public ::testing::Test
{
protected:
    // Gives John 1 to 4 their text under keys such as "kjv:john:1", which is enough for all 120
    // verses the longest trail here uses.
    ConcordanceTrailViewsTest()
    {
        TestSupport::loadReadingFonts();
        for (int chapter = 1; chapter <= 4; ++chapter) {
            QList<BibleVerseData> verses;
            // Verse 30 is missing from the text.
            for (int verse = 1; verse < 30; ++verse) {
                // Long enough to wrap, so the fixed row height is tested with text that would need
                // more room.
                verses.append(BibleVerseData{verse,
                    QStringLiteral("The text of John %1:%2, which runs on for a while so that it takes "
                                   "more than one line in a row of the list.")
                        .arg(chapter)
                        .arg(verse)});
            }
            text.chapters.insert(QStringLiteral("kjv:john:%1").arg(chapter), verses);
        }
    }
    // Resets the static palette, so that no test leaves its colours to the next.
    ~ConcordanceTrailViewsTest() override { AppColors::resetToInitial(); }

    // Hands out pointers to the fixture's members. The views are made inside the tests and share
    // this one store and router, which is why a selection in one view is seen by the others.
    ConcordanceTrailViewDeps deps() { return ConcordanceTrailViewDeps{&store, &router, &translations, &text, &frames}; }

    // Lets the store's pages and the rows' texts land.
    static void settleTrail()
    {
        // A page that lands can start text reads, which land in a later frame, so one frame would
        // not be enough.
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpFrame();
        }
    }

    ScopedMotionPolicy motion{false};
    ManualTickerProvider frames;
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    ScriptedBibleText text;
    StackRouter router{QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv")};
    ConcordanceTrailStore store;
};

} // namespace

TEST_F(ConcordanceTrailViewsTest, TheListShowsItsCountRowsAndOrigin)
{
    auto pages = std::make_shared<TrailPageSource>();
    pages->all = johnTrailVerses(0, 80);
    ConcordanceTrail trail = agapeTrail();
    trail.scope = QStringLiteral("John");
    // Fifty of the 80 verses are handed over at the start with index 2 selected. That is the "3 of
    // 50+" below, where the plus stands for pages still to load.
    store.start(trail, pages->all.mid(0, 50), 2, trailLoaderOver(pages));
    QStringList back;
    QList<ConcordanceTrailVerse> chosen;
    ConcordanceTrailList::Actions actions;
    actions.onSelect = [&chosen](const ConcordanceTrailVerse &verse) { chosen.append(verse); };
    actions.onBack = [&back](const QString &route) { back.append(route); };
    // Does nothing, but its presence is what gives the list its step buttons and its position; the
    // list without actions at the end of this test has neither.
    actions.onStep = [](int) {};
    TestSupport::PalettePage host;
    auto *column = new QVBoxLayout(&host);
    auto *list = new ConcordanceTrailList(deps(), actions, &host);
    column->addWidget(list);
    host.resize(340, 700);
    host.show();
    settleTrail();

    EXPECT_EQ(list->header()->title(), "agapē · G26");
    EXPECT_EQ(list->header()->line(), "3 of 50+ verses in John");
    EXPECT_EQ(list->previousButton()->toolTip(), "Previous verse");
    EXPECT_EQ(list->nextButton()->toolTip(), "Next verse");
    EXPECT_EQ(list->closeButton()->toolTip(), "Close the list");
    EXPECT_EQ(list->model()->rowCount(), 51) << "the verses and the spinner row";
    EXPECT_TRUE(list->listView()->indexWidget(list->model()->index(50))) << "a spinner in the last row";
    // Every row is 76 pixels high whatever its text. The scroll positions in these tests are
    // multiples of this number.
    EXPECT_EQ(list->listView()->visualRect(list->model()->index(1)).height(), 76);
    ASSERT_TRUE(list->backButton());
    EXPECT_EQ(list->backText(), "Back to John 3:16");
    tapCentre(list->backButton());
    EXPECT_EQ(back, QStringList{trail.returnRoute.value()});

    // Rows read their verse in the reader's translation as they are shown, not before.
    EXPECT_GT(list->model()->textsRead(), 0);
    // A list 700 pixels high has room for about nine rows of 76, so a count under 20 shows that
    // the other rows were not read.
    EXPECT_LT(list->model()->textsRead(), 20);
    EXPECT_TRUE(list->model()->index(0).data(ConcordanceTrailListModel::textRole).toString().startsWith("The text of John 1:1,"));
    EXPECT_TRUE(list->model()->index(2).data(ConcordanceTrailListModel::selectedRole).toBool());
    // A verse the translation lacks shows an empty line.
    QListView *view = list->listView();
    // Puts row 27 at the top, which brings rows 29 and 30 into view. They are John 1:30, which has
    // no text, and John 2:1, which does.
    view->verticalScrollBar()->setValue(27 * 76);
    settleTrail();
    EXPECT_EQ(list->model()->index(29).data(ConcordanceTrailListModel::textRole).toString(), "") << "John 1:30";
    EXPECT_FALSE(list->model()->index(30).data(ConcordanceTrailListModel::textRole).toString().isEmpty());

    // A tap selects the row in the store and hands its verse on.
    list->tapRow(31);
    EXPECT_EQ(store.index(), 31);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().reference(), "John 2:2");
    EXPECT_EQ(list->header()->line(), "32 of 50+ verses in John");

    TestSupport::saveGrab(TestSupport::renderWidget(&host, 2.0), QStringLiteral("concordance_trail_list"));

    // Once every page is in, the plus mark and the spinner row go.
    TestSupport::runTask(store.loadMore());
    settleTrail();
    EXPECT_EQ(list->model()->rowCount(), 80);
    EXPECT_EQ(list->header()->line(), "32 of 80 verses in John");

    // One verse, and a list that does not step: no position.
    ConcordanceTrail single = agapeTrail();
    // The route stays set, so the absent back button below is due to the label alone.
    single.returnLabel.reset();
    store.start(single, johnTrailVerses(0, 1));
    ConcordanceTrailList quiet(deps(), ConcordanceTrailList::Actions{});
    EXPECT_EQ(quiet.header()->line(), "1 verse");
    EXPECT_FALSE(quiet.previousButton());
    EXPECT_FALSE(quiet.backButton()) << "an origin without its label";
}

TEST_F(ConcordanceTrailViewsTest, NextPastTheLoadedVersesWaitsForThePageAndGoesToItsFirstVerse)
{
    NavigatorWindow root(QSize(800, 600));
    auto *column = new QVBoxLayout(root.page);
    auto *bar = new ConcordanceTrailBar(deps(), root.page);
    column->addWidget(bar);
    column->addStretch(1);
    EXPECT_FALSE(bar->showsTrail()) << "no trail";

    auto pages = std::make_shared<TrailPageSource>();
    pages->all = johnTrailVerses(0, 60);
    // An unset promise holds the next page, so the state during loading can be looked at for as
    // long as the test needs.
    pages->hold = Promise<bool>();
    // Index 49 is the last loaded verse, John 2:20, so Next can go on only by loading a page.
    store.start(agapeTrail(), pages->all.mid(0, 50), 49, trailLoaderOver(pages));
    settleTrail();
    ASSERT_TRUE(bar->showsTrail());
    EXPECT_EQ(bar->lines()->title(), "agapē · G26");
    EXPECT_EQ(bar->lines()->line(), "John 2:20 · 50 of 50+");
    EXPECT_TRUE(bar->previousButton()->isEnabledAction());
    EXPECT_TRUE(bar->nextButton()->isEnabledAction()) << "more may come";
    EXPECT_EQ(bar->listButton()->accessibleName(), "Show the list of verses");

    // Next while the page loads: disabled until it lands, then the reader goes to its first verse.
    tapCentre(bar->nextButton());
    settleTrail();
    // While the page is held the store is loading and the router has not moved: the step is
    // completed only when the verse is there.
    EXPECT_TRUE(store.isLoading());
    EXPECT_FALSE(bar->nextButton()->isEnabledAction());
    EXPECT_EQ(router.location(), "/bible?book=john&chapter=3&verse=16&translation=kjv");
    // Releases the page. It holds ten verses, and the first of them, index 50, is John 2:21.
    pages->hold->setValue(true);
    settleTrail();
    EXPECT_EQ(store.index(), 50);
    // The flash number differs from step to step, so the pattern accepts any digits but fixes
    // everything around them.
    const QRegularExpression landed(QStringLiteral("^/bible\\?book=john&chapter=2&verse=21&translation=kjv&flash=\\d+$"));
    EXPECT_TRUE(landed.match(router.location()).hasMatch()) << router.location().toStdString();
    EXPECT_EQ(bar->lines()->line(), "John 2:21 · 51 of 60");
    TestSupport::saveGrab(TestSupport::renderWidget(bar, 2.0), QStringLiteral("concordance_trail_bar"));

    // Previous steps back; each step replaces the location with a new flash.
    const QString before = router.location();
    tapCentre(bar->previousButton());
    settleTrail();
    EXPECT_EQ(store.index(), 49);
    EXPECT_TRUE(router.location().startsWith("/bible?book=john&chapter=2&verse=20&translation=kjv&flash="));
    EXPECT_NE(router.location(), before);

    // At the end of a trail whose next page is empty: nothing moves, and Next goes off.
    auto empty = std::make_shared<TrailPageSource>();
    empty->all = johnTrailVerses(0, 50);
    // The trail starts with all 50 verses its source has, so the first load asks from offset 50
    // and gets nothing. The store could not know this beforehand, which is why Next is still
    // enabled until the load returns.
    store.start(agapeTrail(), empty->all, 49, trailLoaderOver(empty));
    settleTrail();
    const QString stayed = router.location();
    tapCentre(bar->nextButton());
    settleTrail();
    // The one call proves that Next did ask for a page and that it stayed put because of the empty
    // answer.
    EXPECT_EQ(empty->calls, 1);
    EXPECT_EQ(store.index(), 49);
    EXPECT_EQ(router.location(), stayed);
    EXPECT_FALSE(bar->nextButton()->isEnabledAction());

    // Close clears the trail; a docked column shows no bar.
    store.start(agapeTrail(), johnTrailVerses(0, 3));
    settleTrail();
    EXPECT_TRUE(bar->showsTrail());
    // The mark is set on the page, not on the bar, so refresh() is called to make the bar look at
    // it again.
    ConcordanceTrailDocked::mark(root.page, true);
    bar->refresh();
    EXPECT_FALSE(bar->showsTrail());
    EXPECT_TRUE(bar->isHidden());
    ConcordanceTrailDocked::mark(root.page, false);
    bar->refresh();
    EXPECT_TRUE(bar->showsTrail());
    tapCentre(bar->closeButton());
    EXPECT_FALSE(store.trail());
    EXPECT_FALSE(bar->showsTrail());
}

TEST_F(ConcordanceTrailViewsTest, PagesLoadWithinFourRowsOfTheEndAndTheSelectionIsRevealed)
{
    auto pages = std::make_shared<TrailPageSource>();
    pages->all = johnTrailVerses(0, 120);
    store.start(agapeTrail(), pages->all.mid(0, 50), 0, trailLoaderOver(pages));
    QWidget host;
    auto *column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto *list = new ConcordanceTrailList(deps(), ConcordanceTrailList::Actions{}, &host);
    column->addWidget(list);
    host.resize(340, 700);
    host.show();
    settleTrail();
    QScrollBar *bar = list->listView()->verticalScrollBar();
    // Read from the view instead of written as a number, since the header takes part of the list's
    // height.
    const int viewport = list->listView()->viewport()->height();
    // With 50 verses and the spinner row, the content is 51 * 76 + 24 = 3900 pixels high.
    EXPECT_EQ(bar->maximum(), 51 * 76 + 24 - viewport) << "the rows, the spinner row and the space after them";

    // Four rows are 4 * 76 = 304 pixels. At 305 from the end nothing loads, and one pixel further
    // the page is asked for, so these two positions pin the limit exactly.
    bar->setValue(bar->maximum() - 305);
    settleTrail();
    EXPECT_EQ(pages->calls, 0);
    bar->setValue(bar->maximum() - 304);
    settleTrail();
    EXPECT_EQ(pages->calls, 1);
    // One load adds 50 verses, although the source still has 20 more after them.
    EXPECT_EQ(store.verses().size(), 100);

    // A shown selection stays where it is; one out of view brings the row above to the top.
    bar->setValue(10 * 76);
    // Row 12 begins at 912 pixels, inside the view that starts at 760, so the scroll position has
    // to stay the same.
    store.select(12);
    settleTrail();
    EXPECT_EQ(bar->value(), 10 * 76);
    EXPECT_EQ(list->lastRevealed(), 12);
    store.select(60);
    settleTrail();
    // Row 60 was out of view, so row 59 is placed at the top and leaves one row of context above
    // the selection.
    EXPECT_EQ(bar->value(), 59 * 76);

    // A list too short to scroll keeps its spinner row until the reader steps.
    auto few = std::make_shared<TrailPageSource>();
    few->all = johnTrailVerses(0, 3);
    // All three verses are already loaded, but a loader is given, so the list cannot tell that
    // nothing follows. That gives three rows and a spinner, and no load is started although the
    // end is in view.
    store.start(agapeTrail(), few->all, 0, trailLoaderOver(few));
    settleTrail();
    EXPECT_EQ(list->model()->rowCount(), 4);
    EXPECT_EQ(few->calls, 0);
}

TEST_F(ConcordanceTrailViewsTest, TheSheetGoesWhereItsVerseLeadsOnlyWhileItsOpenerIsThere)
{
    // A height of 1000 makes shares easy to read: 0.6 of it is 600 pixels.
    NavigatorWindow root(QSize(800, 1000));
    auto *column = new QVBoxLayout(root.page);
    auto *bar = new ConcordanceTrailBar(deps(), root.page);
    column->addWidget(bar);
    column->addStretch(1);
    store.start(agapeTrail(), johnTrailVerses(0, 12), 1);
    settleTrail();
    // The route's translation, not the reader's, reads the rows.
    router.go(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=web"));
    tapCentre(bar->listButton());
    settleTrail();
    // The cast gives null if the top route is not a sheet, and the assertion then stops the test
    // before the pointer is used.
    auto *route = qobject_cast<SheetRoute *>(root.top());
    ASSERT_TRUE(route);
    EXPECT_EQ(route->heightShare(), 0.6);
    EXPECT_EQ(route->panel()->height(), 600);
    auto *list = route->panel()->findChild<ConcordanceTrailList *>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->model()->translation(), "web");
    EXPECT_FALSE(list->previousButton()) << "the sheet does not step";
    EXPECT_EQ(list->header()->line(), "12 verses");
    // Dragging up by 500 of 1000 pixels would take the share from 0.6 to 1.1, and it is held at
    // 0.92. Dragging down by 700 would then leave 0.22, and it is held at 0.3.
    route->dragBy(-500);
    EXPECT_EQ(route->heightShare(), 0.92);
    route->dragBy(700);
    EXPECT_EQ(route->heightShare(), 0.3);
    // Released without speed, the sheet stays at the share it was dragged to.
    route->endDrag(0);
    EXPECT_EQ(route->panel()->height(), 300);
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("concordance_trail_sheet"));

    // A verse chosen: the sheet closes, then the reader goes there.
    list->tapRow(3);
    settleTrail();
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    EXPECT_EQ(store.index(), 3);
    // Index 3 is John 1:4, and the route keeps web as its translation.
    EXPECT_TRUE(router.location().startsWith("/bible?book=john&chapter=1&verse=4&translation=web&flash="))
        << router.location().toStdString();

    // The back button leads to the origin the same way.
    tapCentre(bar->listButton());
    settleTrail();
    // The first sheet has closed, so its list pointer is no longer usable and the list is looked
    // up again in the new sheet.
    list = root.top()->view()->findChild<ConcordanceTrailList *>();
    ASSERT_TRUE(list && list->backButton());
    tapCentre(list->backButton());
    settleTrail();
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    // Going back uses the origin's own route, so the translation returns to kjv instead of staying
    // on web.
    EXPECT_TRUE(router.location().startsWith("/bible?book=john&chapter=3&verse=16&translation=kjv&flash="));

    // Once the bar that opened it has gone, a choice only closes the sheet.
    tapCentre(bar->listButton());
    settleTrail();
    list = root.top()->view()->findChild<ConcordanceTrailList *>();
    ASSERT_TRUE(list);
    const QString stayed = router.location();
    // The sheet stays open while its opener is deleted. From here on the test must not use the bar
    // again.
    delete bar;
    list->tapRow(5);
    settleTrail();
    EXPECT_FALSE(SheetHost::isSheetOpen(root.page));
    EXPECT_EQ(router.location(), stayed);
    // The selection is written to the store even so; only the move of the reader is dropped.
    EXPECT_EQ(store.index(), 5);
}

// Covers the three kinds of origin in turn: another page of the app, a reader route and an address
// outside the app.
TEST_F(ConcordanceTrailViewsTest, TheOriginReplacesAReaderRoutePushesOthersAndIgnoresTheRest)
{
    openTrailOrigin(router, QStringLiteral("/lexicon/G26"));
    EXPECT_EQ(router.location(), "/lexicon/G26");
    // A pushed page can be popped, which brings the reader route back for the next case.
    router.pop();
    openTrailOrigin(router, QStringLiteral("/bible?book=romans&chapter=5&verse=8&flash=2"));
    EXPECT_TRUE(router.location().startsWith("/bible?book=romans&chapter=5&verse=8&flash="));
    // The flash number from the stored origin is not reused: a new one is put in its place.
    EXPECT_NE(router.location(), "/bible?book=romans&chapter=5&verse=8&flash=2");
    const QString at = router.location();
    // Capturing starts only here, so the single line counted below belongs to the refused route.
    LogCapture log;
    openTrailOrigin(router, QStringLiteral("https://example.com/"));
    EXPECT_EQ(router.location(), at);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[ConcordanceTrail]")).size(), 1);

    // The verse route keeps the current translation, percent-encoded.
    router.go(QStringLiteral("/bible?book=john&chapter=1&translation=k%26j"));
    goToTrailVerse(router, ConcordanceTrailVerse{QStringLiteral("john"), QStringLiteral("John"), 3, 16, {}});
    EXPECT_TRUE(router.location().startsWith("/bible?book=john&chapter=3&verse=16&translation=k%26j&flash="));
}
