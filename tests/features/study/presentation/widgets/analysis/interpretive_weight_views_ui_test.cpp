// The interpretive tab of a study passage, the compact panel and its sheet: what each shows
// for a passage, how Save keeps the analysis once, and how the panel's Voices, sub-tabs and
// expand press hand over to the analysis.

#include "bootstrap/feature_views.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_panel.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"
#include "features/study/application/analysis/analysis_blocks.h"
#include "features/study/application/analysis/interpretive_weight_service.h"
#include "features/study/application/analysis/stored_analysis.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_section.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_sheet.h"
#include "features/study/presentation/widgets/analysis/interpretive_weight_tab.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "services/bible/translation_store.h"
#include "shared/platform/motion_policy.h"
#include "utils/log.h"
#include "utils/ticker.h"

#include "analysis_save_study.h"
#include "analysis_service_fixture.h"
#include "study_samples.h"
#include "ui_test_support.h"

#include <QCoreApplication>
#include <QTest>
#include <QToolButton>

namespace {

// The two senses matter to the save tests below: each saved activity entry is expected to hold two
// shares. The highlight quotes words found in the passage text these tests use.
Json interpretiveViewsOutput()
{
    return Json{{"primary_reading", "Literal"}, {"explanation", "God's love is given in the Son."},
        {"senses",
            Json::array({{{"key", "literal"}, {"label", "Literal"}, {"percent", 70}},
                {{"key", "typological"}, {"label", "Typological"}, {"percent", 30}}})},
        {"highlights", Json::array({{{"text", "so loved the world"}, {"sense", "literal"}}})},
        {"evidence", {{"genre", "Gospel discourse."}}}, {"traditions", {{"reformation", {{"literal", 80}, {"typological", 20}}}}}};
}

InterpretiveWeight interpretiveViewsResult()
{
    return InterpretiveWeight::fromJson(interpretiveViewsOutput());
}

// What the voices view was last made with.
struct InterpretiveVoicesProbe
{
    // Counts how often the factory ran; the fields after it describe the latest call only.
    int made = 0;
    bool ready = false;
    // The callback the panel hands to its voices view. Tests call it in place of a press on that
    // view's own Generate.
    std::function<void()> analyse;
    QList<ConsensusPassage> passages;
    int prefetches = 0;
};

// Hosts tabs, panels and sheets in one shown window, since a child of a hidden window would never
// report itself visible. The service's memory is cleared around each test, because several tests
// seed it for the same passage and translation.
class InterpretiveWeightViewsTest : public AnalysisServiceTest
{
protected:
    InterpretiveWeightViewsTest()
    {
        InterpretiveWeightService::forgetMemoryForTesting();
        window.resize(1000, 900);
        window.show();
    }
    ~InterpretiveWeightViewsTest() override { InterpretiveWeightService::forgetMemoryForTesting(); }

    // Gives the views real services over the fixture's client but replaces the voices with a
    // probe. The lambdas capture the fixture, so whatever is built from these deps has to be gone
    // before the fixture is.
    InterpretiveViewDeps viewDeps()
    {
        InterpretiveViewDeps deps;
        deps.section.service = InterpretiveWeightDeps{&prefs, ai.get()};
        // Stands in for waiting until the next frame: a zero timer runs on a later round of the
        // event loop, which settle() provides. With the owner as context, the call is dropped if
        // that owner has been destroyed meanwhile.
        deps.section.afterFrame = [](QObject *owner, std::function<void()> fn) { QTimer::singleShot(0, owner, std::move(fn)); };
        deps.section.reviewMoment = [] {};
        deps.ticker = &frames;
        // Records what the panel passed and returns a bare widget, so the tests can see the
        // handover without loading any commentary.
        deps.voices = [this](QList<ConsensusPassage> passages, bool, bool ready, std::function<void()> analyse, QWidget *parent) {
            ++voices.made;
            voices.ready = ready;
            voices.analyse = std::move(analyse);
            voices.passages = std::move(passages);
            return new QWidget(parent);
        };
        // Counts only; the prefetch itself is never carried out in these tests.
        deps.prefetchVoices = [this](QWidget *, QList<ConsensusPassage>) { ++voices.prefetches; };
        return deps;
    }

    // A tab over the study's store, the reader on `reading`.
    InterpretiveWeightTab *tab(const QString &passageId, const QString &reading = QStringLiteral("kjv"))
    {
        // Set before the tab is built, so the tab starts on this translation and does not have to
        // react to a change.
        translations.setTranslationId(reading);
        InterpretiveTabDeps deps;
        deps.view = viewDeps();
        deps.study = &study.store;
        deps.translations = &translations;
        deps.text = &study.text;
        deps.activity = &study.activity;
        deps.sources = InterpretiveSourcesDeps{};
        // Parented to the window, which owns it unless a test deletes it earlier to simulate the
        // end of a visit.
        auto *view = new InterpretiveWeightTab(passageId, std::move(deps), &window);
        view->resize(800, 900);
        view->show();
        settle();
        return view;
    }

    // Has no translation store, unlike the tab's deps: the sheet receives its translation through
    // its inputs.
    InterpretiveSheetDeps sheetDeps()
    {
        InterpretiveSheetDeps deps;
        deps.view = viewDeps();
        deps.study = &study.store;
        deps.activity = &study.activity;
        deps.text = &study.text;
        return deps;
    }

    // Adds to a copy of the current snapshot and feeds it back as a sync would, so passages added
    // earlier are kept. A note is optional and gets an id derived from the passage id.
    void addPassage(BiblePassage passage, std::optional<QString> note = std::nullopt)
    {
        BibleStudySnapshot snapshot = study.store.currentSnapshot();
        snapshot.passages.append(passage);
        if (note) {
            StudyNote kept = StudySamples::note(QStringLiteral("n-") + passage.id, *note);
            // Ties the note to the passage; the tab looks for a stored analysis in the note of its
            // own passage.
            kept.passageId = passage.id;
            snapshot.notes.append(kept);
        }
        TestSupport::runTask(study.store.refreshFromSync(snapshot));
    }

    // Several rounds are needed because one queued call may queue another, such as a zero timer
    // that leads to a rebuild. It does not wait for slower work; tests use waitFor for that.
    static void settle()
    {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
        }
    }

    ScopedMotionPolicy still{false};
    ManualTickerProvider frames;
    // Declared before translations, whose constructor takes the preferences of this study.
    AnalysisSaveStudy study;
    TranslationStore translations{study.prefs};
    InterpretiveVoicesProbe voices;
    // Declared last, so it is destroyed first and takes its child views with it while the stores,
    // the ticker and the probe they refer to still exist.
    QWidget window;
};

} // namespace

TEST_F(InterpretiveWeightViewsTest, TheTabShowsItsPassageWideOrNarrowAndAStoredAnalysisOfTheTranslation)
{
    // The study holds no such passage, so the tab must show its not-found state and build neither
    // the section nor the voices card.
    InterpretiveWeightTab *missing = tab(QStringLiteral("john_9_99"));
    EXPECT_TRUE(missing->showsNotFound());
    EXPECT_EQ(missing->section(), nullptr);
    EXPECT_EQ(missing->voicesCard(), nullptr);
    delete missing;

    // Saved in the note for "KJV": read on the kjv it is the result, with no request.
    const AnalysisPassageInput input{
        QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QString(), QStringLiteral("john"), 3, 16};
    // The analysis goes through the same blocks and encoding that a note uses, so this also checks
    // that it can be read back without loss.
    NoteDocument document;
    document.blocks = interpretiveAnalysisBlocks(input, interpretiveViewsResult(), QStringLiteral("KJV"));
    addPassage(StudySamples::passage(QStringLiteral("john_3_16")), document.encode());
    InterpretiveWeightTab *view = tab(QStringLiteral("john_3_16"));
    ASSERT_NE(view->section(), nullptr);
    // The memory was cleared by the fixture and no reply is scripted, so the result can only have
    // come from the note.
    EXPECT_EQ(view->section()->state()->result(), interpretiveViewsResult());
    EXPECT_TRUE(voices.ready) << "the voices card learns the analysis is there";
    EXPECT_EQ(voices.passages.value(0), (ConsensusPassage{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16}));

    // 880 is the first width that counts as wide and 879 the last narrow one. The final 700 checks
    // the way back: graphs that were already built have to disappear when the tab shrinks.
    for (const auto &[width, graphs] : {std::pair{879, false}, std::pair{880, true}, std::pair{700, false}}) {
        view->resize(width, 900);
        settle();
        EXPECT_EQ(view->section()->showsGraphs(), graphs) << width;
        EXPECT_EQ(view->findChild<TraditionEmphasisCard *>() != nullptr, graphs) << width;
    }
    EXPECT_EQ(generations(), 0);
    for (const int width : {1400, 800}) {
        // The window grows along with the tab, since 1400 is wider than the 1000 it starts with
        // and the screen grab would otherwise be clipped.
        window.resize(width, 900);
        view->resize(width, 900);
        settle();
        TestSupport::saveGrab(view->grab().toImage(), QStringLiteral("interpretive_weight_tab_%1").arg(width));
        TestSupport::saveScreenGrab(view, QStringLiteral("interpretive_weight_tab_%1").arg(width));
    }
    delete view;

    // On the BSB that note holds nothing: the tab waits for Generate.
    InterpretiveWeightService::forgetMemoryForTesting();
    // The text source is keyed by translation, book and chapter. This entry supplies the BSB
    // wording that the analysis needs for this passage.
    study.text.chapters.insert(QStringLiteral("bsb:john:3"), {{16, "For God so loved the world that He gave"}});
    // The reader is on the ESV, but the analysis is made on the BSB, so both the translation and
    // the passage text must come from there and not from the stored passage.
    InterpretiveWeightTab *bsb = tab(QStringLiteral("john_3_16"), QStringLiteral("esv"));
    EXPECT_EQ(bsb->analysisTranslation(), QStringLiteral("bsb"));
    EXPECT_EQ(bsb->section()->state()->result(), std::nullopt);
    EXPECT_EQ(bsb->section()->state()->inputs().passageText, QStringLiteral("For God so loved the world that He gave"));
    EXPECT_EQ(bsb->section()->footerText(), InterpretiveWeightSection::kDefaultPrompt);
}

TEST_F(InterpretiveWeightViewsTest, TheTabSendsNoTextOfATranslationTheAnalysisMayNotReceive)
{
    // The passage in the study carries ESV text, so there is a wording at hand that could be sent
    // by mistake when the BSB cannot be read.
    BiblePassage esv = StudySamples::passage(QStringLiteral("john_3_16"), QStringLiteral("For God so loved the world, that he gave"));
    esv.translationId = QStringLiteral("esv");
    addPassage(esv);
    // No BSB text for John 3 here: the read fails.
    InterpretiveWeightTab *view = tab(QStringLiteral("john_3_16"), QStringLiteral("esv"));
    view->section()->state()->handleGenerateTap();
    settle();
    // The failed read must end in an error. Falling back to the ESV wording would show up as a
    // generation in the next check.
    EXPECT_EQ(view->section()->state()->error(), InterpretiveAnalysisSection::kFallbackError);
    EXPECT_EQ(generations(), 0);
}

TEST_F(InterpretiveWeightViewsTest, TheTabSavesOncePerVisitAndAFailedStoreLeavesSaveActive)
{
    addPassage(StudySamples::passage(QStringLiteral("john_3_16")));
    InterpretiveWeightTab *first = tab(QStringLiteral("john_3_16"));
    // Saving without a result must do nothing and must not leave the tab in its saving state.
    first->save();
    settle();
    EXPECT_FALSE(first->isSaved()) << "nothing generated yet";
    EXPECT_FALSE(first->isSaving());

    // Puts a result into the service's memory under reference and translation. The tab is already
    // open, so its save has to pick the result up from there without a request.
    InterpretiveWeightService::seed(QStringLiteral("John 3:16"), interpretiveViewsResult(), QStringLiteral("kjv"));
    first->save();
    ASSERT_TRUE(TestSupport::waitFor([first] { return first->isSaved(); }));
    EXPECT_TRUE(first->header()->saveButton()->saved());
    // The count is taken after the first save, so the next check measures only what the second tap
    // adds.
    const int saves = study.repository.saves;
    first->save();
    settle();
    EXPECT_EQ(study.repository.saves, saves) << "a second tap does nothing";
    ASSERT_EQ(study.activity.saved().size(), 1);
    // One share for each sense of the result, 70 and 30 percent.
    EXPECT_EQ(study.activity.saved().first().shares.size(), 2);
    delete first;

    // A later visit: saved again, the note unchanged.
    InterpretiveWeightTab *later = tab(QStringLiteral("john_3_16"));
    // Being saved belongs to one visit: a new tab offers Save again even though the note already
    // holds the analysis.
    EXPECT_FALSE(later->isSaved());
    // Copies the content before saving, so the comparison afterwards shows that the same analysis
    // was not appended a second time.
    const QString note = study.store.getNoteForPassage(QStringLiteral("john_3_16"))->content;
    later->save();
    ASSERT_TRUE(TestSupport::waitFor([later] { return later->isSaved(); }));
    EXPECT_EQ(study.store.getNoteForPassage(QStringLiteral("john_3_16"))->content, note);
    delete later;

    // A changed analysis that the store fails to keep: "Save" stays active.
    Json changed = interpretiveViewsOutput();
    changed["explanation"] = "Love given.";
    // The result has to differ from the one in the note. An unchanged one leaves the note as it
    // is, as the visit above shows, and the failing store might then never be reached.
    InterpretiveWeightService::seed(QStringLiteral("John 3:16"), InterpretiveWeight::fromJson(changed), QStringLiteral("kjv"));
    InterpretiveWeightTab *failing = tab(QStringLiteral("john_3_16"));
    // Switched on only after the tab is built, so that opening is unaffected and just the save
    // fails.
    study.repository.failSaves = true;
    LogCapture logs;
    failing->save();
    // Waits for the end of saving, not for success, because this save is never marked as saved.
    ASSERT_TRUE(TestSupport::waitFor([failing] { return !failing->isSaving(); }));
    EXPECT_FALSE(failing->isSaved());
    EXPECT_FALSE(failing->header()->saveButton()->saved());
    EXPECT_EQ(logs.linesStartingWith(QStringLiteral("[InterpretiveWeightTab]")).size(), 1);
}

TEST_F(InterpretiveWeightViewsTest, ThePanelsVoicesHandOverToTheAnalysisAndAPressExpandsItsHost)
{
    scriptOutput(interpretiveViewsOutput());
    int expands = 0;
    // The panel starts collapsed, with a callback that asks its host to expand, and without an
    // automatic start. A generation can therefore only come from the callback called further down.
    InterpretiveWeightInputs inputs{QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QStringLiteral("kjv"),
        QStringLiteral("kjv"), false, [&expands] { ++expands; }, false,
        ConsensusPassage{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16}};
    auto *panel = new InterpretiveWeightPanel(inputs, viewDeps(), &window);
    panel->resize(460, 800);
    panel->show();
    settle();
    EXPECT_EQ(panel->analyzedOnText(), QString());

    // A press on "Evidence" while collapsed: the host expands and the tab is chosen.
    const QPoint evidence = panel->tabBar()->segmentRect(1).center().toPoint();
    // Clicks the middle of the segment as laid out, so the press takes the tab bar's own route and
    // not the selectTab shortcut.
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, {}, evidence);
    settle();
    EXPECT_EQ(expands, 1);
    EXPECT_EQ(panel->currentSection(), InterpretiveSection::evidence);

    // The Voices are the fourth segment, index 3, after the three analysis sub-tabs.
    panel->selectTab(3);
    settle();
    ASSERT_TRUE(panel->voicesOpen());
    ASSERT_NE(panel->voices(), nullptr);
    // The section keeps its state behind the Voices; the generation started from there needs it
    // alive.
    EXPECT_FALSE(panel->section()->isVisible()) << "hidden, still alive";
    EXPECT_FALSE(voices.ready);
    ASSERT_TRUE(voices.analyse);
    // Asking from the Voices closes them and goes to the highlights, although Evidence was chosen
    // before, and the analysis starts there.
    voices.analyse();
    ASSERT_TRUE(TestSupport::waitFor([panel] { return panel->hasResult(); }));
    EXPECT_FALSE(panel->voicesOpen());
    EXPECT_EQ(panel->currentSection(), InterpretiveSection::highlights);
    EXPECT_EQ(generations(), 1);
    EXPECT_EQ(voices.prefetches, 1) << "the first result prefetches the voices";
    settle();
    TestSupport::saveGrab(panel->grab().toImage(), QStringLiteral("interpretive_weight_panel_done"));

    // With a result the Voices' Generate starts nothing.
    panel->selectTab(3);
    settle();
    // The voices view has been told again that the analysis is ready; before the result the same
    // flag was false.
    EXPECT_TRUE(voices.ready);
    voices.analyse();
    settle();
    EXPECT_EQ(generations(), 1);
    EXPECT_EQ(voices.prefetches, 1);

    // A new panel of the same passage starts from the memory.
    auto *again = new InterpretiveWeightPanel(inputs, viewDeps(), &window);
    // Checked right after construction, with no event loop in between, so the result must be taken
    // from the memory by the constructor itself.
    EXPECT_TRUE(again->hasResult());
}

TEST_F(InterpretiveWeightViewsTest, TheSheetRecordsThePassageAnchorsItAtItsFirstVerseAndSavesOnlyAResult)
{
    // The label names a range, while the separate verse field holds its first verse, 16. The
    // records below are anchored to that number.
    const InterpretiveSheetInputs range{QStringLiteral("John 3:16-18"), QStringLiteral("For God so loved the world"), QStringLiteral("kjv"),
        QStringLiteral("kjv"), QStringLiteral("john"), 3, 16};
    InterpretiveSheetInputs other = range;
    other.referenceLabel = QStringLiteral("John 3:14");
    other.verse = 14;

    // Presented inline: the call completes at once; the back arrow closes the panel.
    QList<AnalysisPanelBuilder> built;
    // The presenter only stores the builder. That the task completes although no panel exists yet
    // shows that an inline sheet is not awaited until it closes.
    TestSupport::runTask(showInterpretiveWeightSheet(
        &window, range, [&built](AnalysisPanelBuilder b) { built.append(std::move(b)); }, sheetDeps()));
    ASSERT_EQ(built.size(), 1);
    int closes = 0;
    // The builder receives the close callback that the back button must call, and returns a widget
    // that is only then given to the window.
    auto *body = qobject_cast<InterpretiveWeightSheetBody *>(built.first()([&closes] { ++closes; }));
    ASSERT_NE(body, nullptr);
    body->setParent(&window);
    body->resize(460, 800);
    body->show();
    settle();
    ASSERT_EQ(study.activity.recent().size(), 1) << "recorded at once, before any analysis";
    EXPECT_EQ(study.activity.recent().first().refs.first().verse, 16);
    // No analysis exists at this point, so the entry records the visit to the passage without any
    // shares.
    EXPECT_TRUE(study.activity.recent().first().shares.isEmpty());
    // The range label is not turned into a verse range: the consensus passage covers 16 to 16 and
    // has an empty label.
    EXPECT_EQ(body->panel()->inputs().consensus, (ConsensusPassage{QString(), QStringLiteral("john"), 3, 16, 16}));
    // Opening the sheet is itself the request, unlike the panel test above, where the start is
    // left to the user.
    EXPECT_TRUE(body->panel()->inputs().autoStart);
    TestSupport::saveGrab(body->grab().toImage(), QStringLiteral("interpretive_weight_sheet_body"));
    body->backButton()->click();
    EXPECT_EQ(closes, 1);

    // Save before the analysis is there: "Save" stays.
    body->save();
    settle();
    EXPECT_FALSE(body->isSaving());
    EXPECT_FALSE(body->isSaved());

    // Another passage, then this one again: one entry, moved to the front.
    delete new InterpretiveWeightSheetBody(other, {}, sheetDeps());
    // Constructing the sheet is enough to record the passage. The other sheet was deleted at once
    // and still counts, which makes two entries; opening this passage again moves its entry and
    // adds no third.
    auto *reopened = new InterpretiveWeightSheetBody(range, {}, sheetDeps(), &window);
    settle();
    ASSERT_EQ(study.activity.recent().size(), 2);
    EXPECT_EQ(study.activity.recent().first().refs.first().verse, 16);

    // With the result the verse's study keeps it.
    InterpretiveWeightService::seed(range.referenceLabel, interpretiveViewsResult(), QStringLiteral("kjv"));
    reopened->save();
    ASSERT_TRUE(TestSupport::waitFor([reopened] { return reopened->isSaved(); }));
    EXPECT_TRUE(reopened->saveButton()->saved());
    ASSERT_TRUE(study.note());
    // The title keeps the whole range from the label, even though the study is anchored to the
    // first verse.
    EXPECT_EQ(study.note()->title, QStringLiteral("Interpretive Analysis \u00B7 John 3:16-18"));
    ASSERT_EQ(study.activity.saved().size(), 1);
    EXPECT_EQ(study.activity.saved().first().shares.size(), 2);

    // A changed analysis the store fails to keep: "Save" stays active.
    Json changed = interpretiveViewsOutput();
    changed["explanation"] = "Love given.";
    InterpretiveWeightService::seed(range.referenceLabel, InterpretiveWeight::fromJson(changed), QStringLiteral("kjv"));
    auto *failing = new InterpretiveWeightSheetBody(range, {}, sheetDeps(), &window);
    // Set after the sheet is built, so that only the save meets the failing store.
    study.repository.failSaves = true;
    LogCapture logs;
    failing->save();
    ASSERT_TRUE(TestSupport::waitFor([failing] { return !failing->isSaving(); }));
    EXPECT_FALSE(failing->isSaved());
    EXPECT_FALSE(failing->saveButton()->saved());
    // The failure is logged once under the sheet's own tag, which is how it can be told apart from
    // one in the tab.
    EXPECT_EQ(logs.linesStartingWith(QStringLiteral("[InterpretiveWeightSheet]")).size(), 1);
}

TEST_F(InterpretiveWeightViewsTest, TheVoicesAreTheCommentatorComparisonOfTheConsensusPassage)
{
    // Registers the application's own views. The probe is then removed from the deps below, so the
    // panel has to fall back on the registered voices view.
    installFeatureViews();
    InterpretiveViewDeps deps = viewDeps();
    deps.voices = {};
    InterpretiveWeightInputs inputs{QStringLiteral("John 3:16"), QStringLiteral("For God so loved the world"), QStringLiteral("kjv"),
        QStringLiteral("kjv"), true, {}, false, ConsensusPassage{QStringLiteral("John 3:16"), QStringLiteral("john"), 3, 16, 16}};
    auto *panel = new InterpretiveWeightPanel(inputs, deps, &window);
    panel->resize(460, 800);
    panel->show();
    panel->selectTab(3);
    settle();
    auto *voicesPanel = qobject_cast<CommentaryConsensusPanel *>(panel->voices());
    ASSERT_NE(voicesPanel, nullptr);
    EXPECT_EQ(voicesPanel->index(), 0);
    // The comparison loads by itself after it is shown, so the title is read only once loading has
    // ended.
    TestSupport::waitFor([voicesPanel] { return !voicesPanel->isLoading(); });
    settle();
    EXPECT_TRUE(voicesPanel->title().contains(QStringLiteral("John 3:16"))) << voicesPanel->title().toStdString();
    TestSupport::saveGrab(panel->grab().toImage(), QStringLiteral("interpretive_weight_panel_voices"));
}
