// The lexeme page over the generated lexicons: publishing the word, its states, the tabs
// and the wide body; the Connections tab's map and list; grabs of the real page are saved
// under grabs/.

#include "lexeme_page_fixture.h"

#include "bootstrap/feature_views.h"
#include "features/lexicon/presentation/screens/lexeme_screen_sections.h"
#include "features/lexicon/presentation/screens/lexeme_screen_tab_bar.h"
#include "features/lexicon/presentation/screens/lexeme_screen_word_bar.h"
#include "features/lexicon/presentation/widgets/lexeme_connections_list.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/lexicon/presentation/widgets/lexeme_orbit_panel.h"
#include "features/lexicon/presentation/widgets/lexicon_filter_bar.h"
#include "features/lexicon/presentation/widgets/lexicon_method_note.h"
#include "features/lexicon/presentation/widgets/lexicon_toggles.h"
#include "features/lexicon/presentation/widgets/word_renderings_map_card.h"
#include "shared/widgets/asset_pack_progress_card.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/page_header.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;

namespace {

// Collects the text of the visible labels below a widget, in the order visibleChildren returns
// them. Tests compare the whole list, so an extra label fails as surely as a missing one.
QStringList lexemeLabelTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *label : TestSupport::visibleChildren<QLabel>(root)) {
        texts.append(label->text());
    }
    return texts;
}

class LexemeScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The views are installed before the asset check, so this runs even for a test that is
        // then skipped.
        installFeatureViews();
        // A skip raised in SetUp keeps the test body from running, so a checkout without generated
        // assets reports skipped tests instead of failed ones.
        if (!LexemePageWorld::generated()) {
            GTEST_SKIP() << "the lexicon assets were not generated";
        }
    }

    // Shows a screen for the id exactly as written, without normalising it. The screen holds
    // pointers into the world, so callers declare the world first and it is destroyed last. The
    // size is set before show() so that the first layout already has the width that decides the
    // body. No frame is pumped here, which lets a caller inspect the state before the first one.
    std::unique_ptr<LexemeScreen> open(LexemePageWorld &world, const QString &strong, QSize size = QSize(1400, 900))
    {
        auto screen = std::make_unique<LexemeScreen>(strong, world.deps());
        screen->resize(size);
        screen->show();
        return screen;
    }
};

TEST_F(LexemeScreenTest, AnyFormOfTheIdPublishesItsNormalFormAfterTheFirstFrameAndClearsTheFilters)
{
    // Lower case, a missing letter and missing zeros are all repaired: "g26" and "26" both become
    // "G0026", a bare number being taken as a G word. Text that is no such id, like "xyz" or the
    // empty string, comes back unchanged.
    const struct
    {
        const char *route;
        const char *published;
    } cases[] = {{"g26", "G0026"}, {"26", "G0026"}, {"G0026", "G0026"}, {"xyz", "xyz"}, {"", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(LexemeScreenState::publishedIdFor(QString::fromLatin1(c.route)), QString::fromLatin1(c.published)) << c.route;
    }

    LexemePageWorld world;
    // A filter and a pin on another word are set before the page opens, so that publishing has
    // something to clear.
    world.view().toggleBookFilter(QStringLiteral("romans"));
    world.view().togglePinned(QStringLiteral("G0025"));
    auto screen = open(world, QStringLiteral("g26"));
    // No frame has been pumped since open(), so the checks here see the state left by construction
    // and show() alone: no word selected and the old filter still in place.
    EXPECT_EQ(world.providers->selectedStrong(), std::nullopt) << "nothing is published inside the first build";
    EXPECT_EQ(world.view().bookFilter(), QStringLiteral("romans"));
    pumpFrame();
    EXPECT_EQ(world.providers->selectedStrong(), QStringLiteral("G0026"));
    EXPECT_EQ(world.view().bookFilter(), std::nullopt);
    EXPECT_TRUE(world.view().pinned().isEmpty());
    // The list of recent words is waited for, not read straight after the frame like the
    // selection, because its entry may arrive later.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !world.recent.recent().isEmpty(); }));
    EXPECT_EQ(world.recent.recent().first(), QStringLiteral("G0026"));
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    EXPECT_EQ(screen->state().bodyKind(), LexemeBodyKind::tabbed) << "the desktop shell at 1400";
}

TEST_F(LexemeScreenTest, AnotherWordOnTheSamePageKeepsTheTabAndTheCanonOrder)
{
    LexemePageWorld world;
    auto screen = open(world, QStringLiteral("G0026"));
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    LexemeScreenState &state = screen->state();
    state.setTab(LexemeTab::data);
    state.setCanonSort(CanonListSort::ranked);
    world.view().toggleCellFilter(QStringLiteral("case:genitive|number:singular"));
    // The same screen gets a second word, again in a short form: "H430" is published as "H0430".
    // The cell filter belonged to the old word and goes, while the tab and the sort order set
    // above must survive.
    screen->setStrong(QStringLiteral("H430"));
    pumpFrame();
    EXPECT_EQ(world.providers->selectedStrong(), QStringLiteral("H0430"));
    EXPECT_EQ(world.view().cellFilter(), std::nullopt);
    // The body may already be tabbed from the first word, so its kind proves nothing by itself.
    // The wait also needs the filter row of the data tab and a dossier whose id is H0430, which
    // shows that the answers belong to the new word.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            return state.bodyKind() == LexemeBodyKind::tabbed && state.section(LexemeSection::filterRow) != nullptr
                && world.computations->dossier().value() && (*world.computations->dossier().value())->strong == QLatin1String("H0430");
        },
        30s));
    EXPECT_EQ(state.tab(), LexemeTab::data);
    EXPECT_EQ(state.canonSort(), CanonListSort::ranked);
    // The bar is asked separately from the state, since the right sections could be showing under
    // a wrongly marked tab.
    EXPECT_EQ(state.tabBar()->current(), LexemeTab::data);
    // The newest word comes first, so G0026 moves to position 1. value() yields an empty string
    // while the list is too short, so polling an empty list is harmless.
    ASSERT_TRUE(TestSupport::waitFor([&] { return world.recent.recent().value(0) == QLatin1String("H0430"); }));
    EXPECT_EQ(world.recent.recent().value(1), QStringLiteral("G0026"));
}

TEST_F(LexemeScreenTest, ThePageShowsASpinnerAnErrorOrTheEmptyState)
{
    {
        // The promise is declared before the world and so outlives the load that waits on it. The
        // lambda passes its future by value to the coroutine, whose frame then keeps its own copy.
        Promise<std::shared_ptr<const LexemeIndex>> index;
        LexemePageWorld world(LexemePageWorldOptions{[future = index.future()] { return lexemePageHeldIndex(future); }, false});
        auto screen = open(world, QStringLiteral("G0026"), QSize(390, 844));
        pumpFrame();
        screen->state().buildNow();
        EXPECT_EQ(screen->state().bodyKind(), LexemeBodyKind::loading);
        EXPECT_FALSE(TestSupport::visibleChildren<CircularProgress>(screen.get()).isEmpty());
        // Fulfilling the promise ends the loading state. The index handed over is empty, yet a
        // body of content must follow: the lexicon entry is enough for a page, and missing
        // statistics do not make it the empty state.
        index.setValue(std::make_shared<const LexemeIndex>(LexemeIndex::parse("{}")));
        ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    }
    {
        // "xyz" is published as it stands and matches no entry. The body then holds one label and
        // no sections at all.
        LexemePageWorld world;
        auto screen = open(world, QStringLiteral("xyz"), QSize(390, 844));
        ASSERT_TRUE(LexemePageWorld::waitForBody(*screen, LexemeBodyKind::empty));
        EXPECT_EQ(lexemeLabelTexts(screen->state().body()), QStringList({"No lexicon entry for this word."}));
        EXPECT_TRUE(screen->state().sections().isEmpty());
    }
    {
        // The loader throws, and the text of its StateError must reach the reader as the second
        // label, below the general message.
        LexemePageWorld world(LexemePageWorldOptions{[] { return lexemePageBrokenIndex(); }, false});
        auto screen = open(world, QStringLiteral("G0026"));
        ASSERT_TRUE(LexemePageWorld::waitForBody(*screen, LexemeBodyKind::error));
        EXPECT_EQ(lexemeLabelTexts(screen->state().body()), QStringList({"Couldn't load this word.", "lemma index unreadable"}));
    }
    // A number with too many digits and an empty id must both settle in the empty state, not in
    // the error or an endless spinner.
    for (const char *bad : {"G123456", ""}) {
        LexemePageWorld world;
        auto screen = open(world, QString::fromLatin1(bad));
        ASSERT_TRUE(LexemePageWorld::waitForBody(*screen, LexemeBodyKind::empty)) << bad;
    }
}

TEST_F(LexemeScreenTest, WithoutTheIndexPackItsCardLeadsTheOverview)
{
    // The two options work together: the flag keeps the pack's probe asset out of the built-in
    // source, so the pack counts as absent, and the empty index stands in for the generated file,
    // which does exist on disk whenever this test runs.
    LexemePageWorld world(LexemePageWorldOptions{[] { return lexemePageEmptyIndex(); }, true});
    auto screen = open(world, QStringLiteral("G0026"), QSize(390, 844));
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    LexemeScreenState &state = screen->state();
    ASSERT_FALSE(state.sections().isEmpty());
    LexemeSectionView *first = state.sections().first();
    EXPECT_EQ(first->section(), LexemeSection::indexPackNotice);
    ASSERT_TRUE(TestSupport::waitFor([&] { return first->isVisibleTo(screen.get()); }));
    auto *card = qobject_cast<AssetPackProgressCard *>(first->content());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->state().visible);
    // The pack card explains the missing figures: no notice besides it.
    ASSERT_NE(state.section(LexemeSection::missingStatsNotice), nullptr);
    // The section keeps its place in the column and merely has no content, hence a non-null
    // section with a null widget.
    EXPECT_EQ(state.section(LexemeSection::missingStatsNotice)->content(), nullptr);
    // The dossier has the entry but no statistics: no figure, no "attested forms".
    auto *dossier = qobject_cast<LexemeDossierCard *>(state.section(LexemeSection::dossier)->content());
    ASSERT_NE(dossier, nullptr);
    EXPECT_EQ(dossier->heroFigure(), nullptr);
    // The tag shows the id without padding: G0026 reads "G26".
    EXPECT_EQ(dossier->tagTexts().first(), QStringLiteral("G26"));
    TestSupport::saveGrab(screen->grab().toImage(), QStringLiteral("lexeme-G0026-pack-missing-390"));
}

// One screen is taken through three widths. 1000 gives the wide body with a word bar and no tabs,
// 759 gives tabs and a word bar, and 1180 gives tabs in the top style, no word bar and a depth
// toggle in the header.
TEST_F(LexemeScreenTest, TheBodyFollowsTheWindowAndTheTabsKeepTheirSections)
{
    LexemePageWorld world;
    auto screen = open(world, QStringLiteral("G0026"), QSize(1000, 800));
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    LexemeScreenState &state = screen->state();
    EXPECT_EQ(state.bodyKind(), LexemeBodyKind::wide);
    EXPECT_EQ(state.tabBar(), nullptr);
    ASSERT_NE(state.wordBar(), nullptr);
    // section() counts fields from zero, so this picks the second part of the line between the
    // dots.
    EXPECT_EQ(state.wordBar()->meta().section(QStringLiteral(" · "), 1, 1), QStringLiteral("G26"));
    EXPECT_NE(state.section(LexemeSection::methodNote), nullptr);
    EXPECT_EQ(state.headerDepthToggle(), nullptr);

    screen->resize(759, 800);
    ASSERT_TRUE(TestSupport::waitFor([&] { return state.bodyKind() == LexemeBodyKind::tabbed; }));
    ASSERT_NE(state.tabBar(), nullptr);
    EXPECT_FALSE(state.tabBar()->topStyle());
    ASSERT_NE(state.wordBar(), nullptr);

    screen->resize(1180, 800);
    // The bar is fetched anew at each poll and tested for null, because a change of body can
    // replace it.
    ASSERT_TRUE(TestSupport::waitFor([&] { return state.tabBar() && state.tabBar()->topStyle(); }));
    EXPECT_EQ(state.wordBar(), nullptr);
    ASSERT_NE(state.headerDepthToggle(), nullptr);

    // A tap on a tab shows its sections; the current tab again builds nothing new.
    TestSupport::tapCentre(state.tabBar()->buttons().at(1));
    pumpFrame();
    EXPECT_EQ(state.tab(), LexemeTab::data);
    EXPECT_NE(state.section(LexemeSection::filterRow), nullptr);
    // section() returns null for a section outside the current tab, so the Overview's dossier is
    // gone once the data tab shows.
    EXPECT_EQ(state.section(LexemeSection::dossier), nullptr);
    // The count is taken after the first tap has been built, so the second tap must leave it
    // exactly as it is.
    const int builds = state.columnBuilds();
    TestSupport::tapCentre(state.tabBar()->buttons().at(1));
    pumpFrame();
    EXPECT_EQ(state.columnBuilds(), builds);
}

TEST_F(LexemeScreenTest, AFilterChangeRebuildsOnlyTheFilterRowAndADepthChangeTheBody)
{
    LexemePageWorld world;
    // At 1000 the wide body holds the filter row and the dossier together, so their build counts
    // can be compared without changing tabs.
    auto screen = open(world, QStringLiteral("G0026"), QSize(1000, 800));
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    LexemeScreenState &state = screen->state();
    // The filter is set and its frame pumped before any count is read, so the rebuild it causes is
    // not part of the figures below.
    world.view().toggleBookFilter(QStringLiteral("romans"));
    pumpFrame();
    LexemeSectionView *filters = state.section(LexemeSection::filterRow);
    ASSERT_NE(filters, nullptr);
    auto *bar = qobject_cast<LexiconFilterBar *>(filters->content());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->chips().size(), 1);
    EXPECT_EQ(bar->chips().first()->label(), QStringLiteral("Romans"));
    const int bodyBuilds = state.bodyBuilds();
    const int filterBuilds = filters->builds();
    const int dossierBuilds = state.section(LexemeSection::dossier)->builds();

    TestSupport::tapCentre(bar->chips().first());
    pumpFrame();
    EXPECT_EQ(world.view().bookFilter(), std::nullopt);
    // Exactly one more build is expected: none would leave the removed chip on the page, and two
    // would mean the change was handled twice.
    EXPECT_EQ(filters->builds(), filterBuilds + 1);
    EXPECT_EQ(state.section(LexemeSection::dossier)->builds(), dossierBuilds);
    EXPECT_EQ(state.bodyBuilds(), bodyBuilds);

    // Pinning reaches the dossier card only.
    world.view().togglePinned(QStringLiteral("G0026"));
    pumpFrame();
    EXPECT_EQ(state.section(LexemeSection::dossier)->builds(), dossierBuilds + 1);
    EXPECT_EQ(state.bodyBuilds(), bodyBuilds);

    world.view().setDepth(LexiconDepth::reader);
    pumpFrame();
    EXPECT_EQ(state.bodyBuilds(), bodyBuilds + 1);
    // At reader depth without a filter the row takes no room.
    EXPECT_FALSE(state.section(LexemeSection::filterRow)->isVisibleTo(screen.get()));
}

TEST_F(LexemeScreenTest, ScrollingToTheEndWidensTheConcordanceWindowOnceTheListHasFilledIt)
{
    LexemePageWorld world;
    auto screen = open(world, QStringLiteral("G3056"), QSize(390, 500));
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
    LexemeScreenState &state = screen->state();
    // The Overview does not show the concordance; its window grows all the same.
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return world.computations->occurrences().value() && world.computations->occurrences().value()->size() == 15; }, 30s));
    QScrollBar *bar = state.scrollArea()->verticalScrollBar();
    // With a maximum of 0 the setValue below would change nothing and send no signal, so the page
    // must first be taller than its view.
    ASSERT_TRUE(TestSupport::waitFor([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    pumpFrame();
    // One arrival at the end adds one step: 15 becomes 30.
    EXPECT_EQ(world.view().concordanceLimit(), 30);
}

// A scroll moves the painted column and paints only the strip it uncovers, in every body;
// nothing is built again.
TEST_F(LexemeScreenTest, AScrollStepMovesThePaintedColumnAndPaintsOnlyWhatItUncovers)
{
    for (const QSize size : {QSize(1400, 900), QSize(1000, 800), QSize(390, 844)}) {
        SCOPED_TRACE(size.width());
        LexemePageWorld world;
        auto screen = open(world, QStringLiteral("G0026"), size);
        ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
        // Answers still under way would repaint parts of the page in the middle of a measured
        // step. The pause after this lets the paints they caused finish too.
        ASSERT_TRUE(world.waitForAnswers());
        TestSupport::pumpEventsFor(200ms);
        LexemeScreenState &state = screen->state();
        QScrollArea *area = state.scrollArea();
        // From 200 the steps go to 240, back to 200 and to 240 again. A range above 1200 keeps
        // them clear of both ends, where a step would be cut short and uncover less than 40
        // pixels.
        ASSERT_GT(area->verticalScrollBar()->maximum(), 1200);
        area->verticalScrollBar()->setValue(200);
        TestSupport::pumpEventsFor(50ms);
        const int builds = state.bodyBuilds() + state.columnBuilds();
        // Both directions are needed, as scrolling down uncovers a strip at the bottom and
        // scrolling up one at the top.
        for (const int pixels : {40, -40, 40}) {
            const TestSupport::ScrollStep step = TestSupport::scrollStep(area, pixels);
            // Without this check a step that painted nothing at all would pass the next one, whose
            // list would be empty as well.
            EXPECT_GT(step.paintedInside, 0) << pixels;
            EXPECT_TRUE(step.paintedAwayFromStrip.isEmpty())
                << pixels << ": " << step.paintedAwayFromStrip.join(QStringLiteral(", ")).toStdString();
            EXPECT_EQ(step.stalePixels, 0) << pixels;
        }
        EXPECT_EQ(state.bodyBuilds() + state.columnBuilds(), builds);
    }
}

// The Connections tab stood empty; it shows the word's map from the generated data, and
// its list with the renderings and the words around it.
TEST_F(LexemeScreenTest, TheConnectionsTabShowsTheWordsMapAndListFromTheGeneratedData)
{
    LexemePageWorld world;
    auto screen = open(world, QStringLiteral("G0026"), QSize(1400, 900));
    ASSERT_TRUE(LexemePageWorld::waitForBody(*screen, LexemeBodyKind::tabbed));
    LexemeScreenState &state = screen->state();
    ASSERT_NE(state.tabBar(), nullptr);
    // The buttons follow the order of the tabs: index 1 is the data tab and index 2 the map.
    TestSupport::tapCentre(state.tabBar()->buttons().at(2));
    pumpFrame();
    ASSERT_EQ(state.tab(), LexemeTab::map);
    LexemeSectionView *section = state.section(LexemeSection::connections);
    ASSERT_NE(section, nullptr) << "the tab had no section at all";
    auto *tab = qobject_cast<LexemeConnectionsTab *>(section->content());
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(section->isVisibleTo(screen.get()));
    ASSERT_NE(tab->map(), nullptr);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !tab->map()->loading(); }, std::chrono::seconds(30)));
    EXPECT_EQ(tab->map()->note(), QString()) << "the map shows instead of a note";
    ASSERT_NE(tab->map()->stack(), nullptr);
    // A map squeezed to almost no height would pass the checks above, so a minimum height is asked
    // for.
    EXPECT_GT(tab->map()->height(), 300);

    tab->showMap(false);
    // The wait ends with either a list or a note. If there is no list, the assertion after it
    // prints the note as the reason instead of just running into the timeout.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !tab->loading() && (tab->list() || !tab->note().isEmpty()); }));
    ASSERT_NE(tab->list(), nullptr) << ss(tab->note());
    EXPECT_EQ(tab->list()->headings().value(0), QStringLiteral("RENDERINGS"));
    EXPECT_FALSE(tab->list()->verseChips().isEmpty());
    TestSupport::saveGrab(screen->grab().toImage(), QStringLiteral("lexeme-G0026-connections-list-1400"));
}

TEST_F(LexemeScreenTest, GrabsOfTheRealPage)
{
    // The fonts are loaded before the first page exists, so that each picture is laid out with
    // them.
    ASSERT_TRUE(TestSupport::loadReadingFonts());
    // The name becomes the name of the saved picture and so must differ from shot to shot. The
    // last entry repeats the word and size of the second and is told apart by its depth.
    struct Shot
    {
        const char *strong;
        QSize size;
        LexiconDepth depth;
        const char *name;
    } shots[] = {
        {"G0026", QSize(1400, 900), LexiconDepth::scholar, "lexeme-G0026-1400"},
        {"G0026", QSize(1000, 800), LexiconDepth::scholar, "lexeme-G0026-1000"},
        {"G0026", QSize(390, 844), LexiconDepth::scholar, "lexeme-G0026-390"},
        {"H0430", QSize(390, 844), LexiconDepth::scholar, "lexeme-H0430-390"},
        {"G0026", QSize(1000, 800), LexiconDepth::reader, "lexeme-G0026-1000-reader"},
    };
    for (const Shot &shot : shots) {
        LexemePageWorld world;
        // The depth is set before the page opens, so the first body is built with it; a later
        // change would build the body a second time.
        world.view().setDepth(shot.depth);
        auto screen = open(world, QString::fromLatin1(shot.strong), shot.size);
        ASSERT_TRUE(LexemePageWorld::waitForBody(*screen));
        TestSupport::pumpEventsFor(100ms);
        TestSupport::saveGrab(screen->grab().toImage(), QString::fromLatin1(shot.name));
        TestSupport::saveScreenGrab(screen.get(), QString::fromLatin1(shot.name));
    }
}

} // namespace
