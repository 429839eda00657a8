// The study passage workspace over passages of the generated KJV: the screen on its route
// arguments (not found and recovery, the mode toolbar on both shells, ticks across modes
// and the narrow selection bar, the notes editor), the passage quotation, the reference
// mode's diagram by count, canvas taps with their card or banner, and the reference orbit
// with its card; grabs of each at desktop and narrow width.

#include "features/study/presentation/screens/diagram_screen.h"

#include "bootstrap/feature_views.h"
#include "features/study/application/live_passage_text.h"
#include "features/study/domain/diagram_node_selection.h"
#include "features/study/presentation/screens/diagram_screen_state.h"
#include "features/study/presentation/screens/diagram_screen_toolbar.h"
#include "features/study/presentation/widgets/connected_selection_bar.h"
#include "features/study/presentation/widgets/diagram_map_view.h"
#include "features/study/presentation/widgets/diagram_panel_views.h"
#include "features/study/presentation/widgets/note_inline_editor_state.h"
#include "features/study/presentation/widgets/reference_diagram_canvas.h"
#include "features/study/presentation/widgets/reference_orbit_view.h"
#include "features/study/presentation/widgets/study_passage_text.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_node_card.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "routes/route_table.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/segmented_tabs.h"
#include "shared/widgets/settings_switch_row.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/animation_controller.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Lets queued rebuilds and loads run.
void settleDiagramScreen()
{
    // One frame can queue work for the next, as when a store change rebuilds the screen and the
    // new widgets start loads, so four are pumped. The count is fixed: work on another thread may
    // still be running afterwards and needs waitFor instead.
    for (int i = 0; i < 4; ++i) {
        pumpFrame();
    }
}

// Runs the screen on a real store, translation store and reading preferences over in-memory
// storage. Tests change data through the store and then look at what the open screen made of it.
// Screens are locals of the test body, so they go before the members they point into.
class DiagramScreenTest : public ::testing::Test
{
protected:
    // A skip leaves the rest of the setup undone, yet gtest still runs TearDown, which therefore
    // undoes only settings that may be reset without having been changed.
    void SetUp() override
    {
        installFeatureViews();
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        setLogEcho(false);
        TestSupport::loadReadingFonts();
        // The flag goes in before store.initialize(), which works on the same preferences, so the
        // note migration already counts as done by then.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        // Passages are built from this text, and the store does not load it itself, so it has to
        // be in memory before the first passage is made.
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        runTask(store.initialize());
        translations.setTranslationId(QStringLiteral("kjv"));
        // Gives "john_3_16", the id that the router's starting location also carries.
        john = passage("john", 3, 16, 16);
    }

    // Colours and log echo are shared by the whole process, so they are put back for the tests
    // that follow.
    void TearDown() override
    {
        AppColors::resetToInitial();
        setLogEcho(true);
    }

    // Returns the id of the stored passage, making it if needed; a range that is already stored
    // keeps its passage and links. The result is dereferenced unchecked, so the range must exist
    // in the loaded KJV.
    QString passage(const char *book, int chapter, int first, int last)
    {
        return *runTask(store.ensurePassageForRange(QString::fromUtf8(book), chapter, first, last, QStringLiteral("kjv")));
    }

    // John 3:16 linked to the four passages of the workspace's first example.
    void linkFour()
    {
        runTask(store.addReference(
            john, passage("romans", 5, 8, 8), ReferenceType::support, QStringLiteral("God commends his love toward us")));
        // This link runs the other way, from 1 John to John 3:16. It still counts as one of the
        // four, so the tests cover incoming links as well as outgoing ones.
        runTask(
            store.addReference(passage("1-john", 4, 9, 9), john, ReferenceType::parallel, QStringLiteral("Sent his only begotten Son")));
        runTask(store.addReference(john, passage("numbers", 21, 9, 9), ReferenceType::typology, QStringLiteral("The serpent lifted up")));
        // Left without a note on purpose: the canvas test reads the fallback text for a missing
        // reason from this link.
        runTask(store.addReference(john, passage("isaiah", 53, 5, 5), ReferenceType::fulfillment));
    }

    // Links the first count targets, at most 8, since at() throws beyond the table. Each call
    // starts from the top, and a pair linked before adds nothing to the total: after linkFour and
    // linkMore(2), linkMore(3) repeats Genesis and Psalms and adds Hebrews, so 6 becomes 7.
    void linkMore(int count)
    {
        const std::vector<std::tuple<const char *, int, int>> targets = {{"genesis", 22, 8}, {"psalms", 23, 1}, {"hebrews", 11, 17},
            {"ephesians", 2, 8}, {"romans", 8, 32}, {"galatians", 2, 20}, {"titus", 3, 5}, {"john", 1, 29}};
        for (int i = 0; i < count; ++i) {
            const auto &[book, chapter, verse] = targets.at(std::size_t(i));
            runTask(store.addReference(john, passage(book, chapter, verse, verse), ReferenceType::echo));
        }
    }

    // Hands out raw pointers into the fixture, so a change made through a member, such as a new
    // translation id, reaches each screen already open.
    DiagramScreenDeps deps()
    {
        DiagramScreenDeps d;
        d.workspace.store = &store;
        d.workspace.translations = &translations;
        d.workspace.text = &kjv.text;
        d.workspace.router = &router;
        // Stands in for the real analysis: it shows nothing and notes the target's reference, so a
        // test can tell whether the action ran and for which passage.
        d.workspace.openPairAnalysis = [this](QWidget *, ReferenceWeightArgs args) -> Task<> {
            pairAnalyses.append(args.targetRef);
            co_return;
        };
        d.notes.store = &store;
        d.notes.translations = &translations;
        d.notes.reading = &reading;
        d.notes.scheduler = &scheduler;
        d.notes.texts = &kjv.text;
        d.notes.recordFirstNote = [] {};
        return d;
    }

    // Opens a shown and settled screen that the caller owns. The passage need not exist, which the
    // not-found test relies on.
    std::unique_ptr<DiagramScreen> open(const QString &id, DiagramMode mode, QSize size)
    {
        auto screen = std::make_unique<DiagramScreen>(id, mode, deps());
        // Sized before it is shown, because the width decides between the desktop and the narrow
        // shell and the first frames should already build the right one.
        screen->resize(size);
        screen->show();
        settleDiagramScreen();
        return screen;
    }

    // With motion off, animations land on their end state, so a few frames are enough before
    // reading geometry or a missing card. The deletion test overrides this with a scope of its
    // own.
    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    FakeScheduler scheduler;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    // Takes the addresses of the repository, the preferences and the KJV text. Keep those members
    // declared above it, so that they are built first and destroyed last.
    BibleStudyStore store{BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text}};
    TranslationStore translations{prefs};
    ReadingPreferencesStore reading{prefs};
    // Not connected to building any screen here: it just holds the current location, which lets a
    // test check both that an action navigated and that a mode switch did not.
    StackRouter router{QStringLiteral("/diagram/john_3_16")};
    // Target references of the analyses asked for, in order of the calls.
    QStringList pairAnalyses;
    QString john;
};

// Both sizes are 900 high, so a difference between the two shells comes from the width alone.
const QSize kDiagramDesktop(1400, 900);
const QSize kDiagramNarrow(900, 900);

} // namespace

// Needs neither store nor text, hence a plain TEST. Each location goes through the real route
// table first, so the table's reading of the query is checked together with fromRoute.
TEST(DiagramScreenArgsTest, TheRouteGivesThePassageAndTheModeTheTableRead)
{
    const RouteTable routes(RouteTableDeps{[] { return QStringLiteral("kjv"); }});
    struct Case
    {
        const char *location;
        const char *passageId;
        DiagramMode mode;
    };
    // The query words are not the enum names: "topics" gives topicWeight, "concept" gives
    // conceptMap and "map" gives reference, which is also the result without a mode. The animate
    // flag on two of the rows leaves the mode alone.
    for (const Case &c : {Case{"/diagram/john_3_16?mode=topics&animate=1", "john_3_16", DiagramMode::topicWeight},
             Case{"/diagram/romans_5_8?mode=concept", "romans_5_8", DiagramMode::conceptMap},
             Case{"/diagram/x?mode=map&animate=1", "x", DiagramMode::reference}, Case{"/diagram/x", "x", DiagramMode::reference}}) {
        const std::optional<RouteMatch> match = routes.resolve(QString::fromUtf8(c.location));
        // Stops here without a match, as the next line dereferences it; the location in the
        // message tells which row failed.
        ASSERT_TRUE(match) << c.location;
        const DiagramScreenArgs args = DiagramScreenArgs::fromRoute(*match);
        EXPECT_EQ(args.passageId, QString::fromUtf8(c.passageId)) << c.location;
        EXPECT_EQ(args.mode, c.mode) << c.location;
    }
}

// Covers both halves of the recovery: what a missing passage shows, and that an open screen
// notices when the store gains it, without being opened again.
TEST_F(DiagramScreenTest, AnUnknownPassageSaysSoUntilTheStoreGainsIt)
{
    // Two ways to be missing: no id at all, and a well-formed id that the store does not hold.
    // Opening a screen must not create the passage, or the second half could not start from the
    // same id.
    for (const QString &id : {QString(), QStringLiteral("romans_5_8")}) {
        auto screen = open(id, DiagramMode::reference, kDiagramNarrow);
        ASSERT_NE(screen->state().notFound(), nullptr) << id.toStdString();
        EXPECT_EQ(screen->state().notFound()->text(), QStringLiteral("Passage not found"));
        EXPECT_EQ(screen->state().title(), nullptr);
        EXPECT_EQ(screen->state().toolbar(), nullptr);
    }
    auto screen = open(QStringLiteral("romans_5_8"), DiagramMode::reference, kDiagramNarrow);
    // Stored after the screen is open, so the title can only appear if the screen follows the
    // store's changes.
    passage("romans", 5, 8, 8);
    settleDiagramScreen();
    EXPECT_EQ(screen->state().notFound(), nullptr);
    ASSERT_NE(screen->state().title(), nullptr);
    EXPECT_EQ(screen->state().title()->text(), QStringLiteral("Romans 5:8"));
    EXPECT_NE(screen->state().mapView(), nullptr);
}

// Desktop shows the modes as segmented tabs; the narrow shell has no tabs and shows buttons in
// rows of two. Connections is a mode without an entry of its own, so opening in it must not light
// up one of the six.
TEST_F(DiagramScreenTest, ToolbarOffersSixModesOnEitherShellAndConnectionsHighlightsNone)
{
    auto desktop = open(john, DiagramMode::connections, kDiagramDesktop);
    DiagramModesToolbar *bar = desktop->state().toolbar();
    ASSERT_TRUE(bar && bar->tabs());
    for (SegmentedTabButton *button : bar->tabs()->buttons()) {
        EXPECT_FALSE(button->selected());
    }
    // Without this count the loop above would also pass on an empty toolbar.
    EXPECT_EQ(bar->tabs()->buttons().size(), 6);
    EXPECT_EQ(bar->tabs()->selectedIndex(), -1);
    // Choosing a tab leaves connections; the route is never rewritten.
    TestSupport::tapCentre(bar->tabs()->buttons().at(1));
    settleDiagramScreen();
    EXPECT_EQ(desktop->state().mode(), DiagramMode::notes);
    EXPECT_NE(desktop->state().noteEditor(), nullptr);
    EXPECT_EQ(desktop->state().noteEditor()->objectName(), QStringLiteral("note-editor-") + john);
    // The mode lives in the screen's state, so the location still names the passage without a
    // mode.
    EXPECT_EQ(router.location(), QStringLiteral("/diagram/john_3_16"));
    // Editable at once, without a read/edit switch; its expand action opens the full page.
    NoteInlineEditor *editor = desktop->state().noteEditor();
    EXPECT_FALSE(editor->isReading());
    EXPECT_EQ(editor->state().editSwitch(), nullptr);
    ASSERT_NE(editor->state().expandButton(), nullptr);
    TestSupport::tapCentre(editor->state().expandButton());
    settleDiagramScreen();
    EXPECT_EQ(router.location(), QStringLiteral("/add-note?passageId=") + john);

    auto narrow = open(john, DiagramMode::topicWeight, kDiagramNarrow);
    DiagramModesToolbar *rows = narrow->state().toolbar();
    ASSERT_EQ(rows->tabs(), nullptr);
    ASSERT_EQ(rows->buttons().size(), 6);
    QStringList pairs;
    // Buttons are listed row by row, so an even index is the left one of a pair and the next index
    // its neighbour on the right.
    for (int i = 0; i < 6; i += 2) {
        DiagramModeButton *left = rows->buttons().at(i);
        DiagramModeButton *right = rows->buttons().at(i + 1);
        EXPECT_EQ(left->y(), right->y());
        // QRect::right() is x + width - 1, hence the extra 1. A left button at 0 with width 100
        // ends at 99; a right one at 108 gives 108 - 99 - 1 = 8, the true gap. The row check below
        // does the same with bottom().
        EXPECT_EQ(right->x() - left->geometry().right() - 1, 8);
        EXPECT_EQ(left->width(), right->width());
        pairs << left->face().label + "/" + right->face().label;
    }
    EXPECT_EQ(pairs, (QStringList{"Reference/Notes", "Concept Map/Interpretive Analysis", "Topic Weight/Synthesis"}));
    EXPECT_TRUE(rows->buttons().at(4)->isSelected());
    EXPECT_EQ(rows->buttons().at(2)->y() - rows->buttons().at(0)->geometry().bottom() - 1, 8);
}

// The ticks belong to the screen's state and not to the view of a mode, so they outlive the switch
// to notes, while the bar is shown or hidden according to the mode.
TEST_F(DiagramScreenTest, TicksSurviveModeSwitchesAndTheNarrowBarShowsOnlyInReferenceMode)
{
    linkFour();
    // 4 + 3 = 7 links, one more than may be ticked at once.
    linkMore(3);
    auto screen = open(john, DiagramMode::reference, kDiagramNarrow);
    DiagramScreenState &state = screen->state();
    const QList<ReferenceLink> links = store.getReferencesForPassage(john);
    ASSERT_EQ(links.size(), 7);
    EXPECT_EQ(state.selectionBar(), nullptr);
    state.selection().toggle(links.at(0).id);
    settleDiagramScreen();
    ASSERT_NE(state.selectionBar(), nullptr);
    // bottom() is the last pixel row inside the bar, so a bar flush with the end of a 900 high
    // screen reports 899.
    EXPECT_EQ(state.selectionBar()->geometry().bottom(), screen->height() - 1);
    EXPECT_EQ(state.selectionBar()->width(), screen->width());
    // While the bar lies over the list, the list keeps 96 pixels free at its end so that its last
    // rows can be scrolled clear of it.
    EXPECT_EQ(state.mapView()->listBottomPadding(), 96);

    // Six at most: the first comes off, five more go on, and a seventh is ignored.
    for (const ReferenceLink &link : links) {
        // Link 0 is already ticked from above, so its toggle here takes it off; links 1 to 6 then
        // fill the six places.
        state.selection().toggle(link.id);
    }
    EXPECT_EQ(state.selection().selectedIds.size(), 6);
    // With six ticked, a further tick is refused silently: it neither replaces an older one nor
    // changes the count.
    state.selection().toggle(links.at(0).id);
    EXPECT_FALSE(state.selection().contains(links.at(0).id));
    // Unticking one and ticking another works.
    state.selection().toggle(links.at(1).id);
    // Unticking link 1 made room, so the very link refused a moment ago is now accepted and the
    // count is back at six.
    state.selection().toggle(links.at(0).id);
    EXPECT_TRUE(state.selection().contains(links.at(0).id));
    EXPECT_EQ(state.selection().selectedIds.size(), 6);

    // Leaves reference mode and comes back through the toolbar, button 1 being notes and button 0
    // reference.
    TestSupport::tapCentre(state.toolbar()->buttons().at(1));
    settleDiagramScreen();
    EXPECT_EQ(state.mode(), DiagramMode::notes);
    EXPECT_EQ(state.selectionBar(), nullptr);
    TestSupport::tapCentre(state.toolbar()->buttons().at(0));
    settleDiagramScreen();
    EXPECT_EQ(state.selection().selectedIds.size(), 6);
    ASSERT_NE(state.selectionBar(), nullptr);

    // The desktop shell: the reference view carries the bar over its list.
    auto desktop = open(john, DiagramMode::reference, kDiagramDesktop);
    desktop->state().selection().toggle(links.at(1).id);
    settleDiagramScreen();
    EXPECT_EQ(desktop->state().selectionBar(), nullptr);
    ASSERT_NE(desktop->state().mapView()->selectionBar(), nullptr);
    EXPECT_EQ(desktop->state().mapView()->listBottomPadding(), 96);
}

// The number of links picks the diagram: 0 gives none, 6 still gives the canvas and 7 gives the
// orbit. The desktop screen stays open throughout, so each step also checks that the view changes
// kind in place.
TEST_F(DiagramScreenTest, ReferenceModeShowsNoDiagramTheCanvasUpToSixAndTheOrbitBeyond)
{
    auto screen = open(john, DiagramMode::reference, kDiagramDesktop);
    DiagramMapView *map = screen->state().mapView();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->diagramKind(), DiagramMapView::DiagramKind::none);
    EXPECT_EQ(map->diagramLabel(), nullptr);
    EXPECT_EQ(map->header()->title(), QStringLiteral("Reference"));
    EXPECT_EQ(map->header()->action()->label(), QStringLiteral("Add reference"));
    TestSupport::tapCentre(map->header()->action());
    EXPECT_EQ(router.location(), QStringLiteral("/add-reference?passageId=") + john);

    linkFour();
    // 4 + 2 = 6, the most the canvas takes.
    linkMore(2);
    settleDiagramScreen();
    map = screen->state().mapView();
    EXPECT_EQ(map->diagramKind(), DiagramMapView::DiagramKind::canvas);
    ASSERT_NE(map->diagramLabel(), nullptr);
    EXPECT_EQ(map->diagramLabel()->text(), QStringLiteral("DIAGRAM"));
    ASSERT_NE(map->styleToggle(), nullptr);
    EXPECT_EQ(map->canvas()->height(), 300);
    EXPECT_EQ(map->canvas()->nodes().size(), 6);

    // Two of these three are linked already, so the total goes from 6 to 7, the smallest number
    // that brings the orbit.
    linkMore(3);
    settleDiagramScreen();
    EXPECT_EQ(map->diagramKind(), DiagramMapView::DiagramKind::orbit);
    // Choosing between card and banner concerns the canvas, so the toggle goes away together with
    // it.
    EXPECT_EQ(map->styleToggle(), nullptr);
    ASSERT_NE(map->orbit(), nullptr);
    EXPECT_EQ(map->orbit()->model().graph().referenceCount(), 7);

    auto narrow = open(john, DiagramMode::reference, kDiagramNarrow);
    // The narrow shell leaves the "DIAGRAM" label out, although the same seven links are there.
    EXPECT_EQ(narrow->state().mapView()->diagramLabel(), nullptr);
}

// One explanation at most is open at a time. Tapping a node opens it, another node replaces it,
// and the same node or empty canvas closes it; the toggle changes its style without closing it.
TEST_F(DiagramScreenTest, CanvasTapsOpenSwitchAndCloseExplanations)
{
    linkFour();
    auto screen = open(john, DiagramMode::reference, kDiagramDesktop);
    DiagramMapView *map = screen->state().mapView();
    ReferenceDiagramCanvas *canvas = map->canvas();
    ASSERT_NE(canvas, nullptr);
    // A copy of the layouts, so positions and ids stay at hand through the taps. They follow the
    // order of linkFour: 0 is Romans and 3 is Isaiah.
    const QList<DiagramNodeLayout> nodes = canvas->nodes();
    ASSERT_EQ(nodes.size(), 4);

    TestSupport::tapAt(canvas, nodes.at(0).center);
    ASSERT_NE(canvas->explanation(), nullptr);
    EXPECT_EQ(canvas->explanation()->style(), NodeExplainStyle::card);
    EXPECT_EQ(canvas->explanation()->content()->reasonText(), QStringLiteral("God commends his love toward us"));
    // A tap inside the explanation does nothing.
    const QPointF inside = canvas->explanation()->surfaceRect().center();
    // The click goes to the screen and not to the canvas, so the point has to be mapped into the
    // screen's coordinates first.
    TestSupport::click(screen.get(), canvas->mapTo(screen.get(), inside));
    ASSERT_NE(canvas->explanation(), nullptr);
    EXPECT_EQ(canvas->explanation()->node().id, nodes.at(0).id);

    // Another node switches at once; the Isaiah link has no note.
    TestSupport::tapAt(canvas, nodes.at(3).center);
    ASSERT_NE(canvas->explanation(), nullptr);
    EXPECT_EQ(canvas->explanation()->node().id, nodes.at(3).id);
    EXPECT_EQ(canvas->explanation()->content()->reasonText(),
        QStringLiteral("No reason saved yet — edit this reference’s card below to add why it connects."));

    // The toggle while open: the same node as a banner along the bottom.
    TestSupport::tapCentre(map->styleToggle());
    EXPECT_EQ(map->styleToggle()->text(), QStringLiteral("Banner"));
    ASSERT_NE(canvas->explanation(), nullptr);
    EXPECT_EQ(canvas->explanation()->style(), NodeExplainStyle::banner);
    EXPECT_EQ(canvas->explanation()->node().id, nodes.at(3).id);
    // The banner keeps 8 pixels from the edges: on a canvas 300 high its lower edge lies at 292.
    EXPECT_DOUBLE_EQ(canvas->explanation()->surfaceRect().bottom(), canvas->height() - 8);
    EXPECT_DOUBLE_EQ(canvas->explanation()->surfaceRect().left(), 8);

    // The same node again closes it; empty canvas does too.
    TestSupport::tapAt(canvas, nodes.at(3).center);
    // The closed explanation is gone only after a frame has run, even with motion off.
    pumpFrame();
    EXPECT_EQ(canvas->explanation(), nullptr);
    TestSupport::tapAt(canvas, nodes.at(1).center);
    ASSERT_NE(canvas->explanation(), nullptr);
    // A point near the corner, clear of the nodes.
    TestSupport::tapAt(canvas, QPointF(5, 5));
    pumpFrame();
    EXPECT_EQ(canvas->explanation(), nullptr);
}

TEST_F(DiagramScreenTest, DeletingTheSelectedLinkRemovesItsExplanationAtOnce)
{
    // Turns motion back on for this test. A normal close could then fade out over some frames, so
    // finding nothing after the deletion shows that the explanation was dropped and not animated
    // away.
    ScopedMotionPolicy animated{true};
    linkFour();
    auto screen = open(john, DiagramMode::reference, kDiagramDesktop);
    ReferenceDiagramCanvas *canvas = screen->state().mapView()->canvas();
    // Copied, because its id is still needed while the deletion rebuilds the canvas it came from.
    const DiagramNodeLayout node = canvas->nodes().at(2);
    TestSupport::tapAt(canvas, node.center);
    ASSERT_NE(canvas->explanation(), nullptr);
    runTask(store.removeReference(node.id));
    settleDiagramScreen();
    // Fetched again, as the rebuild may have put a new canvas in place of the old one.
    canvas = screen->state().mapView()->canvas();
    EXPECT_FALSE(canvas->selection().selected());
    EXPECT_EQ(canvas->explanation(), nullptr);
    // At rest at 0, so no closing animation is left running for a node that no longer exists.
    EXPECT_DOUBLE_EQ(canvas->selectController().value(), 0.0);
}

// Sets texts straight on the view to control their length. Whether a text overflows its two lines
// decides if a tap has an effect at all.
TEST_F(DiagramScreenTest, PassageQuotationFoldsToTwoLinesAndOpensToABoxWithItsThumb)
{
    auto screen = open(john, DiagramMode::notes, kDiagramNarrow);
    StudyPassageText *text = screen->state().passageText()->view();
    EXPECT_TRUE(text->text().contains(QStringLiteral("For God so loved the world")));
    // The reader's translation is the KJV loaded in SetUp, so the words come from memory.
    EXPECT_EQ(screen->state().passageText()->loader().fetches(), 0);

    // A text that fits: no chevron and no taps.
    text->setText(QStringLiteral("Jesus wept."));
    TestSupport::tapCentre(text);
    EXPECT_FALSE(text->overflows());
    EXPECT_FALSE(text->isExpanded());

    // About 1,100 characters, far more than two lines hold at this width.
    const QString longText = QString(QStringLiteral("In the beginning was the Word, and the Word was with God. ")).repeated(20);
    text->setText(longText);
    EXPECT_TRUE(text->overflows());
    TestSupport::tapCentre(text);
    settleDiagramScreen();
    ASSERT_TRUE(text->isExpanded());
    ASSERT_NE(text->scrollBox(), nullptr);
    // The box takes the smaller of 190 pixels and 35 % of the screen's height. At 900 that share
    // is 315, so 190 wins; at 400 it is 140, which wins further down.
    EXPECT_EQ(text->expandedBoxHeight(), 190);
    EXPECT_EQ(text->scrollBox()->height(), 190);
    EXPECT_EQ(text->scrollBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Half a turn: the chevron points the other way while the box is open.
    EXPECT_DOUBLE_EQ(text->chevronTurns(), 0.5);
    // A short window: 35 % of its height.
    screen->resize(900, 400);
    EXPECT_LT(text->expandedBoxHeight(), 190);
    EXPECT_EQ(text->expandedBoxHeight(), int(screen->height() * 0.35));
    // A new text collapses it.
    text->setText(longText + QStringLiteral("Amen."));
    EXPECT_FALSE(text->isExpanded());
    EXPECT_EQ(text->scrollBox(), nullptr);

    // The reader switches to the BSB: fetched, if the build generated it.
    translations.setTranslationId(QStringLiteral("bsb"));
    settleDiagramScreen();
    // The count goes up as soon as a fetch is asked for, though its load may still be running at
    // this point.
    EXPECT_EQ(screen->state().passageText()->loader().fetches(), 1);
    // The book is read on a worker thread from this fixture's sources: let it finish first.
    EXPECT_TRUE(TestSupport::waitFor([&] { return !screen->state().passageText()->loader().isLoading(); }));
}

// Follows a reference's card through its two actions, then checks which store changes keep the
// orbit's layout and which replace it, and last that an analysis needs the workspace's passage to
// be stored.
TEST_F(DiagramScreenTest, OrbitCardOpensThePassageAndAnalysesOnlyWhileTheWorkspacePassageIsStored)
{
    linkFour();
    // 4 + 4 = 8 links, past the canvas's six, so the view shows the orbit.
    linkMore(4);
    auto screen = open(john, DiagramMode::reference, kDiagramDesktop);
    ReferenceOrbitView *orbit = screen->state().mapView()->orbit();
    ASSERT_NE(orbit, nullptr);
    EXPECT_TRUE(orbit->hint()->isVisible());
    EXPECT_EQ(orbit->card(), nullptr);

    // Node ids carry a prefix: "p:" before a passage id for the centre, "r:" before a link's id
    // for a reference.
    orbit->select(QStringLiteral("p:") + john);
    ASSERT_NE(orbit->card(), nullptr);
    EXPECT_EQ(orbit->card()->shownTexts().last(), QStringLiteral("8 connected references · tap a pill to see why it links here."));
    // The centre is the passage this workspace already shows, so its card offers nothing to open.
    EXPECT_EQ(orbit->card()->openButton(), nullptr);

    // Held by value, so its id and target can still be used after the store has changed the link.
    const ReferenceLink first = store.getReferencesForPassage(john).first();
    orbit->select(QStringLiteral("r:") + first.id);
    ASSERT_NE(orbit->card(), nullptr);
    EXPECT_FALSE(orbit->hint()->isVisible());
    EXPECT_EQ(orbit->card()->shownTexts(), (QStringList{"Rom 5:8", "Support/Proof", "God commends his love toward us"}));
    TestSupport::tapCentre(orbit->card()->openButton());
    // Opening writes the target's route with mode=map, which the route table reads as reference
    // mode. This screen stays as it is, so its card can be used further.
    EXPECT_EQ(router.location(), QStringLiteral("/diagram/") + first.toPassageId + QStringLiteral("?mode=map&animate=1"));
    orbit->card()->analyzeConnection();
    settleDiagramScreen();
    EXPECT_EQ(pairAnalyses, (QStringList{"Romans 5:8"}));

    // A new topic keeps the map and the selection; editing a link's note lays it out again.
    const std::shared_ptr<const OrbitGraph> graph = orbit->model().orbit();
    runTask(store.addTopic(QStringLiteral("Atonement"), QStringLiteral("#E91E63")));
    settleDiagramScreen();
    // Compares pointers, not contents: the same object means that no new layout was made. Holding
    // the old graph keeps it alive, so a new one cannot turn up at the same address and pass for
    // it.
    EXPECT_EQ(orbit->model().orbit(), graph);
    ASSERT_NE(orbit->card(), nullptr);
    runTask(store.updateReference(first.id, std::nullopt, QStringLiteral("His love shown while we were sinners")));
    settleDiagramScreen();
    EXPECT_NE(orbit->model().orbit(), graph);
    // The new layout drops the selection, which is why the reference has to be selected again
    // below.
    EXPECT_EQ(orbit->card(), nullptr);

    // With the workspace passage gone the action does nothing.
    orbit->select(QStringLiteral("r:") + first.id);
    ReferenceOrbitCard *card = orbit->card();
    ASSERT_NE(card, nullptr);
    // Held off the screen's rebuild, which would close the card with the passage.
    QObject::disconnect(&store, nullptr, &screen->state(), nullptr);
    runTask(store.deleteStudy(john));
    // Uses the card's raw pointer after the deletion. That works because the disconnect above
    // keeps the screen from rebuilding and destroying the card.
    card->analyzeConnection();
    settleDiagramScreen();
    // Still the one analysis from before, so this call was turned away.
    EXPECT_EQ(pairAnalyses.size(), 1);
}

// Mostly makes pictures to look at; the few checks guard the state that a picture needs, such as
// an open card or the right kind of diagram.
TEST_F(DiagramScreenTest, GrabsOfTheWorkspaceAtDesktopAndNarrowWidth)
{
    linkFour();
    auto desktop = open(john, DiagramMode::reference, kDiagramDesktop);
    ReferenceDiagramCanvas *canvas = desktop->state().mapView()->canvas();
    ASSERT_NE(canvas, nullptr);
    TestSupport::tapAt(canvas, canvas->nodes().at(0).center);
    settleDiagramScreen();
    TestSupport::saveGrab(TestSupport::renderWidget(desktop.get()), QStringLiteral("diagram-desktop-card"));
    TestSupport::saveScreenGrab(desktop.get(), QStringLiteral("diagram-desktop-card"));

    auto narrow = open(john, DiagramMode::reference, kDiagramNarrow);
    DiagramMapView *map = narrow->state().mapView();
    // Switched before any node is tapped, so the explanation opens as a banner from the start,
    // where the canvas test switches an open one.
    map->toggleStyle();
    TestSupport::tapAt(map->canvas(), map->canvas()->nodes().at(2).center);
    settleDiagramScreen();
    TestSupport::saveGrab(TestSupport::renderWidget(narrow.get()), QStringLiteral("diagram-narrow-banner"));
    TestSupport::saveScreenGrab(narrow.get(), QStringLiteral("diagram-narrow-banner"));

    // A second study with eight links: the orbit with a reference's card.
    const QString isaiah = passage("isaiah", 53, 5, 5);
    const std::vector<std::tuple<const char *, int, int, ReferenceType>> targets = {{"1-peter", 2, 24, ReferenceType::quotation},
        {"matthew", 8, 17, ReferenceType::fulfillment}, {"romans", 4, 25, ReferenceType::explanation},
        {"hebrews", 9, 28, ReferenceType::support}, {"leviticus", 16, 21, ReferenceType::typology}, {"psalms", 22, 16, ReferenceType::echo},
        {"acts", 8, 32, ReferenceType::quotation}};
    for (const auto &[book, chapter, verse, type] : targets) {
        // Isaiah 53:5 already has its link with John 3:16 from linkFour, so these seven bring it
        // to the eight counted below.
        runTask(store.addReference(isaiah, passage(book, chapter, verse, verse), type, QStringLiteral("Wounded for our transgressions")));
    }
    auto orbitScreen = open(isaiah, DiagramMode::reference, kDiagramDesktop);
    ReferenceOrbitView *orbit = orbitScreen->state().mapView()->orbit();
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->model().graph().referenceCount(), 8);
    // As the trail bar asks: the map goes to the node, which selects it.
    orbit->controller().focus(QStringLiteral("r:") + store.getReferencesForPassage(isaiah).at(1).id);
    // Focusing moves the map first and selects on arrival, so the card comes some frames later and
    // has to be waited for.
    ASSERT_TRUE(TestSupport::waitFor([&] { return orbit->card() != nullptr; }));
    // Lets the map come to rest before the picture is taken.
    for (int i = 0; i < 20; ++i) {
        pumpFrame();
    }
    TestSupport::saveGrab(TestSupport::renderWidget(orbitScreen.get()), QStringLiteral("diagram-desktop-orbit"));
    TestSupport::saveScreenGrab(orbitScreen.get(), QStringLiteral("diagram-desktop-orbit"));
    auto orbitNarrow = open(isaiah, DiagramMode::reference, kDiagramNarrow);
    // Selects directly and skips the map's journey, so settling is enough here.
    orbitNarrow->state().mapView()->orbit()->select(QStringLiteral("r:") + store.getReferencesForPassage(isaiah).at(1).id);
    settleDiagramScreen();
    TestSupport::saveGrab(TestSupport::renderWidget(orbitNarrow.get()), QStringLiteral("diagram-narrow-orbit"));
}
