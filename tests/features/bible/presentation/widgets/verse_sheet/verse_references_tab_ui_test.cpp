// The verse sheet's "Passages" and "Analyze" tabs over a seeded study store, the generated
// KJV and the local backend's cross references: the cards, the selection with its bar, the
// weighing and synthesis views and back, "Connect", and the verse analytics panel.

#include "features/bible/presentation/widgets/verse_sheet/verse_references_tab.h"

#include "../verse_sheet_tab_fixture.h"
#include "cross_reference_backend.h"
#include "features/bible/application/verse_sheet/verse_sheet_state.h"
#include "features/bible/presentation/widgets/reading_surface/mr_select_checkbox.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_panel.h"
#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/settings_switch_row.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Starts from the sample link and sets the two fields that matter to the cards. A null note stands
// for a link without one.
ReferenceLink referencesTabLink(const QString &id, const QString &from, const QString &to, ReferenceType type, std::optional<QString> note)
{
    ReferenceLink link = StudySamples::reference(id, from, to);
    link.type = type;
    link.note = std::move(note);
    return link;
}

// The backend is a base class, so it is built before the members and destroyed after them.
// `window`, the last member, goes first with its views, while the service they hold as a raw
// pointer still exists.
class VerseReferencesTabTest : public ::testing::Test, protected CrossReferenceBackend
{
protected:
    // `translations` and `store` refer to `prefs`, `repository` and `kjv`, so those have to be
    // declared above them; the order of declaration decides, not the order of this list.
    VerseReferencesTabTest()
        : translations(prefs)
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // Seeded before a tab is built, since the tab loads its cross references when shown. These
        // rows come from the backend and are separate from the links in the study store, even
        // where both lead to Romans 5:8.
        emu.seed(QStringLiteral("cross_references"),
            Json::array({row("john", 3, 16, "romans", 5, 8, 8, 12), row("john", 3, 16, "1-john", 4, 9, 9, 3)}));
        window.resize(452, 720);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
        window.show();
    }

    // The migration flag and the data have to be set before initialize() reads them.
    void load(const BibleStudySnapshot &data)
    {
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        runTask(store.initialize());
    }

    // John 3:16 linked twice to Romans 5:8 and once from 1 John 4:9-10.
    static BibleStudySnapshot linkedVerse()
    {
        BibleStudySnapshot data;
        // The Romans passage has its book in lower case and a text of more than one sentence, to
        // show that the card writes "Romans" and stops after the first sentence.
        data.passages = {
            VerseSheetTabFixture::passage("john_3_16", "John", 3, 16, 16, "For God so loved the world."),
            VerseSheetTabFixture::passage("romans_5_8", "romans", 5, 8, 8,
                "But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us. Much more then."),
            VerseSheetTabFixture::passage("1-john_4_9-10", "1 John", 4, 9, 10, "In this was manifested the love of God toward us."),
        };
        // r1 and r2 join the same two passages, so they fold into one card. r3 runs the other way,
        // towards John 3:16, and its note has outer spaces for the card to trim.
        data.references = {
            referencesTabLink("r1", "john_3_16", "romans_5_8", ReferenceType::parallel, std::nullopt),
            referencesTabLink("r2", "john_3_16", "romans_5_8", ReferenceType::echo, QStringLiteral("the same love")),
            referencesTabLink("r3", "1-john_4_9-10", "john_3_16", ReferenceType::otBackground, QStringLiteral("  sent his Son  ")),
        };
        return data;
    }

    VerseSheetTabInputs inputs(const QString &translationId = QStringLiteral("kjv"))
    {
        VerseSheetTabInputs inputs;
        inputs.bookId = QStringLiteral("john");
        inputs.bookName = QStringLiteral("John");
        inputs.chapter = 3;
        inputs.verse = 16;
        inputs.translationId = translationId;
        // Toggles at once, without a queue, so the state has changed as soon as the callback
        // returns.
        inputs.onToggleExpanded = [this] { state.toggleExpanded(); };
        inputs.store = &store;
        inputs.router = &router;
        inputs.text = &kjv.text;
        inputs.crossReferences = CrossReferenceViewDeps{&store, service.get(), &kjv.text, &translations, &router, nullptr};
        return inputs;
    }

    // Builds the tab and returns when its cross references have loaded. The window owns the tab.
    // The last settle() lays out the loaded rows, so that taps land where the cards finally are.
    VerseReferencesTab *showTab()
    {
        auto *tab = new VerseReferencesTab(inputs(), state, &window);
        window.layout()->addWidget(tab);
        settle();
        // list() is null while the tab shows another view, hence the check before its use. EXPECT
        // is used because ASSERT needs a function returning void.
        EXPECT_TRUE(waitFor([tab] { return tab->list() && !tab->list()->crossReferences()->isLoading(); }));
        settle();
        return tab;
    }

    // Run after a step that changes the state. The tab may replace its list or the whole view
    // meanwhile, so a test asks the tab for them again instead of relying on older pointers.
    static void settle()
    {
        TestSupport::pumpEvents();
        TestSupport::pumpFrame();
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    TranslationStore translations;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    StackRouter router{QStringLiteral("/bible")};
    VerseSheetState state{VerseSheetTabFixture::onJohn316(CommentarySheetTab::references), VerseSheetTabFixture::quietDeps()};
    TestSupport::PalettePage window;
};

} // namespace

TEST_F(VerseReferencesTabTest, AVerseWithoutStudiesShowsTheEmptyStateAndItsCrossReferences)
{
    load({});
    VerseReferencesTab *tab = showTab();
    VerseReferencesList *list = tab->list();
    ASSERT_TRUE(list);
    EXPECT_EQ(tab->shownKey(), QStringLiteral("ref-list"));
    EXPECT_EQ(list->header()->title(), QStringLiteral("Passages"));
    // With nothing ticked there is nothing to analyze, so the header has no such action.
    EXPECT_FALSE(list->analyzeButton());
    ASSERT_TRUE(list->emptyState());
    EXPECT_EQ(list->emptyState()->message(), VerseReferencesList::kEmptyText);
    ASSERT_TRUE(list->emptyState()->highlighted());
    EXPECT_EQ(list->emptyState()->highlighted()->text(), QStringLiteral("analyze"));
    // The word sits on the message's last line, right of the icon.
    EXPECT_GE(list->emptyState()->highlighted()->geometry().left(), 26);
    EXPECT_GT(list->emptyState()->highlighted()->geometry().top(), 10);
    EXPECT_TRUE(list->cards().isEmpty());
    // Both backend rows show although the study store is empty: the cross references do not depend
    // on the verse having studies.
    EXPECT_EQ(list->crossReferences()->rows().size(), 2);
}

TEST_F(VerseReferencesTabTest, LinkedPassagesAreCardsWhoseSelectionLeadsToTheWeighingAndTheSynthesis)
{
    load(linkedVerse());
    VerseReferencesTab *tab = showTab();
    VerseReferencesList *list = tab->list();
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->emptyState());

    // Two links to Romans 5:8 make one card, for the first link.
    ASSERT_EQ(list->cards().size(), 2);
    ReferenceMatchCard *romans = list->cards()[0];
    ReferenceMatchCard *firstJohn = list->cards()[1];
    EXPECT_EQ(romans->referenceLabel(), QStringLiteral("Romans 5:8"));
    EXPECT_EQ(romans->link().id, QStringLiteral("r1"));
    EXPECT_EQ(romans->typeLabel(), QStringLiteral("Parallel"));
    EXPECT_EQ(romans->typeColor(), Color::rgb(0x3498DB));
    // The closing words "Much more then." are left out, as the card quotes one sentence.
    EXPECT_EQ(romans->sentence(),
        QStringLiteral("But God commendeth his love toward us, in that, while we were yet sinners, Christ died for us."));
    // r1 has no note. The words "the same love" belong to r2, which was folded into this card, and
    // must not appear under r1.
    EXPECT_EQ(romans->note(), QString());
    // The verse is the target of r3, so the card names the link's other end, its source.
    EXPECT_EQ(firstJohn->referenceLabel(), QStringLiteral("1 John 4:9-10"));
    // The label is made from the type's name: otBackground is split at the capital and just its
    // first letter is raised, giving "Ot background".
    EXPECT_EQ(firstJohn->typeLabel(), QStringLiteral("Ot background"));
    EXPECT_EQ(firstJohn->note(), QStringLiteral("sent his Son"));

    // The first tick expands the sheet: the bar replaces the header's action.
    TestSupport::tapCentre(romans->card());
    settle();
    EXPECT_TRUE(state.expanded());
    // The selection is kept in the sheet's state as link ids, not in the cards, which is how it
    // outlives the list widget.
    EXPECT_EQ(state.selectedReferenceIds(), QStringList{"r1"});
    list = tab->list();
    ASSERT_TRUE(list->selectionBar());
    EXPECT_EQ(list->selectionBar()->countText(), QStringLiteral("1 selected"));
    EXPECT_EQ(list->selectionBar()->hint(), QStringLiteral("Choose 2\u20136 references to compare"));
    // The bar's action depends on the count: "Analyze" for one link, "Synthesize" once a second is
    // ticked below.
    EXPECT_EQ(list->selectionBar()->actionButton()->accessibleName(), QStringLiteral("Analyze"));
    EXPECT_FALSE(list->analyzeButton());
    // Room is kept below the cards so that the bar does not cover the last one; it falls back to 0
    // when the bar goes.
    EXPECT_EQ(list->bottomPadding(), VerseReferencesList::kSelectedPadding);
    EXPECT_TRUE(list->cards()[0]->selected());
    TestSupport::grabBoth(tab, QStringLiteral("verse-references-selected"));
    window.resize(980, 720);
    settle();
    TestSupport::saveGrab(TestSupport::renderWidget(tab), QStringLiteral("verse-references-wide"));
    // Back to the narrow width after the wide picture, so that the following taps meet the usual
    // layout.
    window.resize(452, 720);
    settle();

    // The second card is ticked through its checkbox and unticked through the card's body; both
    // act on the same selection.
    TestSupport::tapCentre(list->cards()[1]->checkbox());
    settle();
    EXPECT_EQ(state.selectedReferenceIds(), (QStringList{"r1", "r3"}));
    EXPECT_EQ(tab->list()->selectionBar()->actionButton()->accessibleName(), QStringLiteral("Synthesize"));
    TestSupport::tapCentre(tab->list()->cards()[1]->card());
    settle();
    EXPECT_EQ(state.selectedReferenceIds(), QStringList{"r1"});

    // Collapsed, the header offers the analysis and the bar goes.
    state.toggleExpanded();
    settle();
    // The tick on r1 survives collapsing; just the bar is gone, and the header's button takes over
    // its action.
    list = tab->list();
    EXPECT_FALSE(list->selectionBar());
    EXPECT_EQ(list->bottomPadding(), 0);
    ASSERT_TRUE(list->analyzeButton());
    EXPECT_EQ(list->analyzeButton()->label(), QStringLiteral("Analyze"));

    // "Analyze" weighs the one link; back returns to the list, still ticked.
    TestSupport::tapCentre(list->analyzeButton());
    settle();
    EXPECT_EQ(state.referenceTarget(), QStringLiteral("r1"));
    // The key is made of the verse and the target's passage id. Another target gives another key,
    // which is what makes the switcher change its view.
    EXPECT_EQ(tab->shownKey(), QStringLiteral("rw:john:3:16:romans_5_8"));
    auto *weight = qobject_cast<ReferenceWeightView *>(tab->switcher()->current());
    ASSERT_TRUE(weight);
    EXPECT_EQ(weight->args().sourceRef, QStringLiteral("John 3:16"));
    // A single verse passes 0 as its end, not 16 again; a real range passes its last verse, as
    // 4:9-10 does with 10 further down.
    EXPECT_EQ(weight->args().sourceVerseEnd, 0);
    EXPECT_EQ(weight->args().targetRef, QStringLiteral("Romans 5:8"));
    EXPECT_EQ(weight->args().type, ReferenceType::parallel);
    // `weight` is not used after this click, since going back swaps the view out and may delete
    // it.
    weight->backButton()->click();
    settle();
    EXPECT_EQ(tab->shownKey(), QStringLiteral("ref-list"));
    EXPECT_FALSE(state.expanded());
    ASSERT_TRUE(tab->list());
    // The list was replaced while the weighing was shown; the new cards take their ticks from the
    // state.
    EXPECT_TRUE(tab->list()->cards()[0]->selected());

    // Two ticked and the bar's action: the synthesis of both, in the list's order.
    TestSupport::tapCentre(tab->list()->cards()[1]->card());
    settle();
    // Ticking r3 has expanded the sheet again, since the bar is not shown while it is collapsed.
    ASSERT_TRUE(tab->list()->selectionBar());
    TestSupport::tapCentre(tab->list()->selectionBar()->actionButton());
    settle();
    // The key holds the verse, the mode and the number of references, here "deep" and 2.
    EXPECT_EQ(tab->shownKey(), QStringLiteral("mrw:john:3:16:deep:2"));
    auto *synthesis = qobject_cast<MultiReferenceWeightView *>(tab->switcher()->current());
    ASSERT_TRUE(synthesis);
    ASSERT_EQ(synthesis->args().refs.size(), 2);
    EXPECT_EQ(synthesis->args().refs[0].label, QStringLiteral("Romans 5:8"));
    EXPECT_EQ(synthesis->args().refs[1].label, QStringLiteral("1 John 4:9-10"));
    EXPECT_EQ(synthesis->args().refs[1].verseEnd, 10);
    EXPECT_EQ(synthesis->args().mode, QStringLiteral("deep"));
    synthesis->backButton()->click();
    settle();
    EXPECT_EQ(tab->shownKey(), QStringLiteral("ref-list"));
    // Back has to clear the target in the state too, or the tab would go on showing the synthesis.
    EXPECT_FALSE(state.multiTarget());

    // The bar's cancel clears the ticks.
    state.toggleExpanded();
    settle();
    tab->list()->selectionBar()->cancelButton()->click();
    settle();
    EXPECT_TRUE(state.selectedReferenceIds().isEmpty());
    EXPECT_FALSE(tab->list()->selectionBar());
}

TEST_F(VerseReferencesTabTest, ConnectStoresTheVerseAndOpensTheAddReferenceScreenWhileTheTabIsShown)
{
    load({});
    VerseReferencesTab *tab = showTab();
    tab->list()->startAddReference();
    // The passage is stored first and the screen opened after it, so the route can already name an
    // id that the store knows.
    ASSERT_TRUE(waitFor([this] { return router.location() != QStringLiteral("/bible"); }));
    EXPECT_EQ(router.location(), QStringLiteral("/add-reference?passageId=john_3_16"));
    EXPECT_TRUE(store.getPassageById(QStringLiteral("john_3_16")));

    // Gone before the passage is stored: nothing is opened.
    router.go(QStringLiteral("/bible"));
    // The study is removed again so that the next call has to store it anew and so runs into the
    // gate.
    runTask(store.deleteStudy(QStringLiteral("john_3_16")));
    Promise<void> gate;
    // Holds the repository's work until the promise is fulfilled, which leaves the call suspended
    // halfway for as long as the test needs.
    repository.gate = gate.future();
    tab->list()->startAddReference();
    // Deleted while its call is still waiting. When the gate opens, the rest of the call must
    // notice that the tab is gone and neither use it nor navigate.
    delete tab;
    gate.setValue();
    // That nothing happens cannot be waited for as a condition, so the loop runs for a fixed 50 ms
    // to give a wrong navigation time to show up.
    TestSupport::pumpEventsFor(std::chrono::milliseconds(50));
    EXPECT_EQ(router.location(), QStringLiteral("/bible"));
}

TEST_F(VerseReferencesTabTest, TheAnalyticsPanelReadsTheVerseInTheAnalysisTranslation)
{
    load({});
    auto *view = new VerseAnalyticsView(inputs(), state, &window);
    window.layout()->addWidget(view);
    // The verse text is read asynchronously; the panel is looked up after that, once its inputs
    // are filled.
    ASSERT_TRUE(waitFor([view] { return view->isLoaded(); }));
    EXPECT_EQ(view->analysisTranslation(), QStringLiteral("kjv"));
    auto *panel = view->findChild<InterpretiveWeightPanel *>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->inputs().referenceLabel, QStringLiteral("John 3:16"));
    EXPECT_TRUE(panel->inputs().verseText.startsWith(QStringLiteral("For God so loved the world")));
    // Opening the panel must not start an analysis by itself.
    EXPECT_FALSE(panel->inputs().autoStart);
    EXPECT_EQ(panel->inputs().consensus.fromVerse, 16);
    EXPECT_EQ(panel->inputs().consensus.toVerse, 16);
    // Empty, because the verse is analysed in the very translation being read; a label appears
    // just when the two differ, as for the ESV below.
    EXPECT_EQ(panel->analyzedOnText(), QString());
    delete view;

    // The ESV is analysed on the BSB.
    state.toggleExpanded();
    auto *esv = new VerseAnalyticsView(inputs(QStringLiteral("esv")), state, &window);
    ASSERT_TRUE(waitFor([esv] { return esv->isLoaded(); }));
    EXPECT_EQ(esv->analysisTranslation(), QStringLiteral("bsb"));
    panel = esv->findChild<InterpretiveWeightPanel *>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->analyzedOnText(), QStringLiteral("Analyzed on BSB"));
    EXPECT_TRUE(panel->inputs().expanded);
}
