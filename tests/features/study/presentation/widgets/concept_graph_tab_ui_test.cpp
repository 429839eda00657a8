// The workspace's concept mode over passages of the generated KJV: the empty state, the map
// with its frame heights, the card of each kind of node and its open link, the sheet that
// closes before it opens, and a store change that keeps or replaces the map; grabs of the
// map of Romans 5:8 with a reference's card.

#include "features/study/presentation/widgets/concept_graph_tab.h"

#include "features/study/presentation/screens/diagram_screen.h"
#include "features/study/presentation/screens/diagram_screen_state.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/application/orbit_map_view_state.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/log.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Runs the concept map of a passage on a real study store that sits on an in-memory repository and
// the generated KJV. Tests change the store, call this function so that the tab can react over a
// few frames, and then read the map's model, card and frame. The fixture's router records where
// links lead, without opening a screen. Most tests begin with seedStudy(), whose tags and
// references decide which nodes and card titles appear.
void settleConceptTab()
{
    for (int i = 0; i < 4; ++i) {
        pumpFrame();
    }
}

// The tabs and screens made by the tests are local to them, or belong to a local page, so they are
// gone before the store, text and router they point to.
class ConceptGraphTabTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first because everything below needs the text. A skip in SetUp leaves out the test
        // body, but TearDown still runs.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        setLogEcho(false);
        TestSupport::loadReadingFonts();
        // Must be set before the store is initialised, so that the store finds the note migration
        // marked as done and starts from an empty repository.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        runTask(store.initialize());
        // Each test maps this passage, so it is made once the text and the store are ready.
        romans = passage("romans", 5, 8);
    }

    void TearDown() override
    {
        // Colours and log echo are shared by the whole process, so they are put back for the tests
        // that follow.
        AppColors::resetToInitial();
        setLogEcho(true);
    }

    QString passage(const char *book, int chapter, int verse)
    {
        // Both ends of the range are the same verse. The result is dereferenced unchecked, so the
        // verse has to exist in the KJV.
        return *runTask(store.ensurePassageForRange(QString::fromUtf8(book), chapter, verse, verse, QStringLiteral("kjv")));
    }

    Topic topic(const char *name)
    {
        return runTask(store.addTopic(QString::fromUtf8(name), QStringLiteral("#34C46B"), std::nullopt));
    }

    // Romans 5:8 tagged Grace and Love, linked to John 3:16 (also Grace), 1 John 4:9 (also
    // Love, with a note) and Ephesians 2:8 (Faith only), with a note of its own.
    void seedStudy()
    {
        // Kept in the fixture because tests need its id later, to select the node "t:" plus that
        // id.
        grace = topic("Grace");
        const Topic love = topic("Love");
        const Topic faith = topic("Faith");
        const QString john = passage("john", 3, 16);
        const QString firstJohn = passage("1-john", 4, 9);
        const QString ephesians = passage("ephesians", 2, 8);
        // The tags decide the card titles: John 3:16 shares Grace with Romans and reads "Under
        // topic: Grace", while Ephesians 2:8 shares no tag and reads "Connection".
        runTask(store.assignTopicToPassage(romans, grace.id));
        runTask(store.assignTopicToPassage(romans, love.id));
        runTask(store.assignTopicToPassage(john, grace.id));
        runTask(store.assignTopicToPassage(firstJohn, love.id));
        runTask(store.assignTopicToPassage(ephesians, faith.id));
        runTask(store.addReference(romans, john, ReferenceType::support, QStringLiteral("God commends the same love the Son was given for")));
        // This reference runs towards Romans while the other two start from it, so the map is
        // seeded with both directions.
        runTask(store.addReference(firstJohn, romans, ReferenceType::parallel));
        runTask(store.addReference(romans, ephesians, ReferenceType::explanation, QStringLiteral("Saved by grace, while yet sinners")));
        runTask(store.saveOrCreatePassageNote(QStringLiteral("Herein is love: he sent his Son"), firstJohn, QStringLiteral("Love sent")));
        runTask(store.saveOrCreatePassageNote(QStringLiteral("Christ died for us while we were still sinners."), romans,
            QStringLiteral("While we were yet sinners")));
        johnId = john;
    }

    // Sets just the store, the text and the router. A test that needs more, such as the one with
    // the whole screen, adds it to the copy it gets.
    StudyWorkspaceDeps deps()
    {
        StudyWorkspaceDeps d;
        d.store = &store;
        d.text = &kjv.text;
        d.router = &router;
        return d;
    }

    // Node ids of references and notes are not known to the tests, so they are found by kind and
    // shown label. The label must be the short form on the map, such as "Eph 2:8". A miss is
    // recorded as a failure but does not stop the test; the caller goes on with an empty id.
    QString nodeId(ConceptOrbitView &view, ConceptKind kind, const QString &label)
    {
        for (const auto &[id, node] : view.model().conceptOrbit().payloads.asKeyValueRange()) {
            if (node.kind == kind && node.label == label) {
                return id;
            }
        }
        ADD_FAILURE() << label.toStdString();
        return QString();
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Declared after the repository, preferences and text because it is built with their
    // addresses, and so it is also destroyed before them.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    StackRouter router{QStringLiteral("/diagram/romans_5_8")};
    TranslationStore translations{prefs};
    QString romans;
    QString johnId;
    Topic grace;
};

} // namespace

TEST_F(ConceptGraphTabTest, EmptyUntilThePassageHasSomethingToMap)
{
    ConceptGraphTab tab(romans, deps());
    tab.resize(700, 800);
    tab.show();
    // Romans 5:8 has no tag, note or reference yet, so there is nothing to draw around it.
    ASSERT_NE(tab.emptyState(), nullptr);
    EXPECT_EQ(tab.orbitView(), nullptr);
    grace = topic("Grace");
    runTask(store.assignTopicToPassage(romans, grace.id));
    settleConceptTab();
    EXPECT_EQ(tab.emptyState(), nullptr);
    ASSERT_NE(tab.orbitView(), nullptr);
    // Two nodes: the passage itself and its one topic, Grace.
    EXPECT_EQ(tab.orbitView()->model().orbit()->nodes().size(), 2u);
    // Taking the last tag away must lead back to the empty state, so the tab has to follow the
    // store in both directions.
    runTask(store.removeTopicFromPassage(romans, grace.id));
    settleConceptTab();
    EXPECT_NE(tab.emptyState(), nullptr);
    EXPECT_EQ(tab.orbitView(), nullptr);
}

TEST_F(ConceptGraphTabTest, CardsOfEachKindAndTheFrameFollowingTheSelection)
{
    seedStudy();
    ConceptGraphTab tab(romans, deps());
    tab.resize(700, 900);
    tab.show();
    settleConceptTab();
    ConceptOrbitView *view = tab.orbitView();
    ASSERT_NE(view, nullptr);
    // With no card open the frame is at its full height, and the target and the real height agree.
    EXPECT_DOUBLE_EQ(view->frameTarget(), 564);
    EXPECT_EQ(view->frame()->height(), 564);
    EXPECT_TRUE(view->hint()->isVisibleTo(view));
    EXPECT_EQ(view->card(), nullptr);

    view->select(nodeId(*view, ConceptKind::ref, QStringLiteral("John 3:16")));
    // Reads the target and not the widget's height, since no frame has been pumped after the
    // selection. The frame gives up 564 - 371.2 = 192.8 px while a card is open.
    EXPECT_DOUBLE_EQ(view->frameTarget(), 371.2);
    EXPECT_FALSE(view->hint()->isVisibleTo(view));
    ASSERT_NE(view->card(), nullptr);
    EXPECT_EQ(view->card()->details().title, "Under topic: Grace");
    ASSERT_NE(view->card()->openButton(), nullptr);
    EXPECT_EQ(view->card()->openButton()->label(), "Open John 3:16 map");
    ASSERT_NE(view->card()->detailsButton(), nullptr);
    TestSupport::tapCentre(view->card()->openButton());
    // The link names the passage's id and keeps the concept mode, so the reader lands on that
    // passage's own map.
    EXPECT_EQ(router.location(), "/diagram/" + johnId + "?mode=concept");

    view->select(nodeId(*view, ConceptKind::ref, QStringLiteral("Eph 2:8")));
    EXPECT_EQ(view->card()->details().title, "Connection");

    // Passage nodes have the id "p:" plus the passage id. This one is the centre of the map, so
    // its card offers neither a link to open nor details.
    view->select(QStringLiteral("p:") + romans);
    ASSERT_NE(view->card(), nullptr);
    EXPECT_EQ(view->card()->openButton(), nullptr);
    EXPECT_EQ(view->card()->detailsButton(), nullptr);
    ASSERT_EQ(view->card()->details().body.size(), 1);
    EXPECT_EQ(view->card()->details().body[0].title, "Romans 5:8");

    // Closing the card also ends the selection's hold on the frame, which goes back to its first
    // height.
    TestSupport::tapCentre(view->card()->closeButton());
    EXPECT_EQ(view->card(), nullptr);
    EXPECT_DOUBLE_EQ(view->frameTarget(), 564);
}

TEST_F(ConceptGraphTabTest, AStoreChangeKeepsTheMapUnlessWhatItDrawsChanged)
{
    seedStudy();
    ConceptGraphTab tab(romans, deps());
    tab.resize(700, 900);
    tab.show();
    settleConceptTab();
    ConceptOrbitView *view = tab.orbitView();
    ASSERT_NE(view, nullptr);
    // The order builds the trail: the passage, then Grace, then John 3:16, which makes the three
    // ids checked below.
    view->select(QStringLiteral("t:") + grace.id);
    view->select(nodeId(*view, ConceptKind::ref, QStringLiteral("John 3:16")));
    // Holding the pointer keeps the old graph alive, so a new one cannot reuse its address and
    // pass for the same graph.
    const std::shared_ptr<const OrbitGraph> orbit = view->model().orbit();
    const QStringList trail = view->model().trail().ids();
    ASSERT_EQ(trail.size(), 3);

    // A topic no node shows.
    topic("Hope");
    settleConceptTab();
    // The store did change, but nothing on the map did, so view, graph, trail and card must all
    // survive. Otherwise an unrelated edit would throw away the reader's place.
    EXPECT_EQ(tab.orbitView(), view);
    EXPECT_EQ(view->model().orbit(), orbit);
    EXPECT_EQ(view->map()->state().graph(), orbit);
    EXPECT_EQ(view->model().trail().ids(), trail);
    ASSERT_NE(view->card(), nullptr);

    runTask(store.saveOrCreatePassageNote(QStringLiteral("Also this"), passage("romans", 5, 9), QStringLiteral("Next verse")));
    // The new reference adds a node, so this time the graph has to be replaced.
    runTask(store.addReference(romans, passage("romans", 5, 9), ReferenceType::support));
    settleConceptTab();
    EXPECT_NE(view->model().orbit(), orbit);
    EXPECT_EQ(view->map()->state().graph(), view->model().orbit());
    // A new graph starts afresh: the selection and card are dropped and the trail is back to the
    // passage alone. The view widget itself stays, which is why the same pointer is still used.
    EXPECT_EQ(view->model().selectedId(), std::nullopt);
    EXPECT_EQ(view->card(), nullptr);
    EXPECT_EQ(view->model().trail().ids(), QStringList{QStringLiteral("p:") + romans});
}

TEST_F(ConceptGraphTabTest, TheSheetClosesBeforeItsLinkOpens)
{
    seedStudy();
    // A sheet needs a navigator to open on, so the tab is placed in a navigator's page and not
    // shown by itself.
    NavigatorWindow window(QSize(700, 900));
    auto *layout = new QVBoxLayout(window.page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tab = new ConceptGraphTab(romans, deps(), window.page);
    layout->addWidget(tab);
    settleConceptTab();
    ConceptOrbitView *view = tab->orbitView();
    ASSERT_NE(view, nullptr);
    view->select(nodeId(*view, ConceptKind::note, QStringLiteral("Love sent")));
    ASSERT_NE(view->card(), nullptr);
    EXPECT_EQ(view->card()->details().body[0].text, "Herein is love: he sent his Son");
    TestSupport::tapCentre(view->card()->detailsButton());
    // The sheet moves on the window's frames, so 400 ms are advanced for it to open, and again
    // further down for it to close.
    window.frames.advanceInFrames(std::chrono::milliseconds(400));
    settleConceptTab();
    ASSERT_TRUE(SheetHost::isSheetOpen(view));
    // Searched from the navigator, because the sheet is not a child of the tab.
    auto *sheet = window.navigator.findChild<ConceptNodeSheet *>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->openLink(), nullptr);
    TestSupport::tapCentre(sheet->openLink());
    window.frames.advanceInFrames(std::chrono::milliseconds(400));
    settleConceptTab();
    // Both effects are checked after one tap: the sheet is gone, and the router has left its
    // starting place for a concept map.
    EXPECT_FALSE(SheetHost::isSheetOpen(view));
    EXPECT_TRUE(router.location().endsWith("?mode=concept"));
    EXPECT_NE(router.location(), "/diagram/romans_5_8");
}

TEST_F(ConceptGraphTabTest, GrabOfRomans58WithAReferenceCard)
{
    seedStudy();
    // Each width gets a page and a tab of its own, so no selection or layout carries over from the
    // narrow grab to the wide one.
    for (const int width : {420, 900}) {
        TestSupport::PalettePage page;
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 12, 16, 0);
        auto *tab = new ConceptGraphTab(romans, deps(), &page);
        layout->addWidget(tab);
        page.resize(width, 1100);
        page.show();
        settleConceptTab();
        ConceptOrbitView *view = tab->orbitView();
        ASSERT_NE(view, nullptr);
        // Through the map, as a tap on the pills would: it flies there and selects.
        view->controller().focus(QStringLiteral("t:") + grace.id);
        settleConceptTab();
        // Reached by way of Grace, so the trail has three entries as in a real walk through the
        // map.
        view->controller().focus(nodeId(*view, ConceptKind::ref, QStringLiteral("John 3:16")));
        settleConceptTab();
        ASSERT_NE(view->card(), nullptr);
        EXPECT_EQ(view->model().trail().ids().size(), 3);
        // The width is part of the name, so the two grabs do not overwrite each other.
        TestSupport::saveGrab(TestSupport::renderWidget(&page), QStringLiteral("concept-romans-5-8-%1").arg(width));
    }
}

TEST_F(ConceptGraphTabTest, TheWorkspaceShowsTheConceptMode)
{
    seedStudy();
    DiagramScreenDeps screenDeps;
    screenDeps.workspace = deps();
    // The whole screen is given a translation store, which the tests of the tab alone do without.
    screenDeps.workspace.translations = &translations;
    DiagramScreen screen(romans, DiagramMode::conceptMap, screenDeps);
    screen.resize(900, 900);
    screen.show();
    settleConceptTab();
    // The cast gives null if the screen shows another mode's widget, so this also checks that the
    // mode passed to the constructor is the one on show.
    auto *tab = qobject_cast<ConceptGraphTab *>(screen.state().modeView());
    ASSERT_NE(tab, nullptr);
    EXPECT_NE(tab->orbitView(), nullptr);
}
