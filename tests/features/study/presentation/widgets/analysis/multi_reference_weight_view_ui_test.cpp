// The synthesis view against the local backend: the page in every state, the tab chosen
// while loading shown once the result arrives, the error with Try again, the map built once
// per result, the voices over every passage, and Save.

#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"

#include "analysis_save_study.h"
#include "analysis_service_fixture.h"
#include "bootstrap/feature_views.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_panel.h"
#include "features/study/application/analysis/multi_reference_weight_service.h"
#include "features/study/presentation/widgets/analysis/analysis_save_button.h"
#include "features/study/presentation/widgets/analysis/mr_hub_graph.h"
#include "features/study/presentation/widgets/analysis/mr_scaffold.h"
#include "features/study/presentation/widgets/analysis/mr_synthesis_bodies.h"
#include "features/study/presentation/widgets/analysis/reference_result_views.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include "test_support.h"
#include "ui_test_support.h"

#include <QToolButton>

using TestSupport::runTask;

namespace {

// The reply lists Numbers first and Romans second, and its source phrase cites reference 2, that
// is Romans. Numbers has neither a summary nor phrases, so the parser also meets sparse entries.
// The view built by the fixture below loads this reply through the real service, and the tests
// steer it through state() or by taps and then read the page's body.
Json mrViewOutput()
{
    return Json::parse(R"({"aggregate":{"summary":"Love lifted up.","dimensions":[{"key":"theme","label":"Shared theme","percent":70},
        {"key":"typology","label":"Typology","percent":30}]},"source_highlights":[{"text":"so loved","dimension":"theme","refs":[2]}],
        "references":[{"ref":"Numbers 21:9","summary":"","target_highlights":[]},{"ref":"Romans 5:8","summary":"Love shown."}]})");
}

// Holds everything the view borrows by pointer: the service, the study's stores, the tickers and
// the counters. A view made by view() must therefore be destroyed before the fixture, which holds
// as long as the tests keep it in a local variable.
class MultiReferenceWeightViewTest : public AnalysisServiceTest
{
protected:
    MultiReferenceWeightViewTest()
        : service({&prefs, ai.get()})
    { }

    std::unique_ptr<MultiReferenceWeightView> view(const QString &mode = QStringLiteral("deep"))
    {
        MultiReferenceWeightArgs args;
        // Romans is given before Numbers, the reverse of the order in the result. The tests rely
        // on this to see that the page goes by the sent order, with Numbers at 0.
        args.refs = {MultiRefInput{"Romans 5:8", "romans", 5, 8, 8, ReferenceType::support, ""},
            MultiRefInput{"Numbers 21:9", "numbers", 21, 9, 9, ReferenceType::typology, ""}};
        args.sourceBookId = QStringLiteral("john");
        args.sourceChapter = 3;
        args.sourceRef = QStringLiteral("John 3:16");
        args.sourceVerse = 16;
        args.translationId = QStringLiteral("kjv");
        args.mode = mode;
        MultiReferenceWeightView::Deps deps;
        deps.load.text = &study.text;
        deps.load.service = &service;
        deps.load.activity = &study.activity;
        deps.load.scheduler = &scheduler;
        // Prefetching voices and the review moment are side effects outside these tests, so both
        // are empty calls.
        deps.load.prefetchVoices = [](QList<ConsensusPassage>) {};
        deps.load.reviewMoment = [] {};
        deps.load.save = [this](AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId, int chapter, int verse, QString title,
                             QString translationId, QList<AnalysisSavedReference> references) {
            // Counts each call that gets through and then runs the real save against the test's
            // stores, so both the number of saves and the view's saved state can be checked.
            ++saves;
            AnalysisSaveHost host;
            host.study = &study.store;
            host.activity = &study.activity;
            host.text = &study.text;
            return saveAnalysisToStudies(host, std::move(entry), std::move(blocks), std::move(bookId), chapter, verse, std::move(title),
                std::move(translationId), std::move(references));
        };
        deps.voices.loadVoices = [](const ConsensusPassage &) {
            // The future is already complete with an empty list, so the Voices tab can be opened
            // without a request or a wait.
            Promise<QList<CommentaryVoice>> voices;
            voices.setValue({});
            return voices.future();
        };
        deps.ticker = &frames;
        auto made = std::make_unique<MultiReferenceWeightView>(
            std::move(args), [this] { ++closed; }, QString(), nullptr, std::move(deps));
        made->resize(480, 900);
        made->show();
        return made;
    }

    // isDone() becomes true after a failure as well as after a result, so both tests can use this.
    // The frames afterwards give the page time to swap its body for the new state.
    void settle(const MultiReferenceWeightView &shown)
    {
        TestSupport::waitFor([&] { return shown.state().isDone(); });
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
    }

    ScopedMotionPolicy still{false};
    ManualTickerProvider frames;
    AnalysisSaveStudy study;
    MultiReferenceWeightService service;
    int saves = 0;
    int closed = 0;
};

} // namespace

// Follows one view from loading to closing. The tab, the selected spoke and the built map are kept
// in the view's state and not in the bodies, so they have to survive each swap of the body that
// the steps cause.
TEST_F(MultiReferenceWeightViewTest, LoadsWithItsPageInPlaceThenShowsTheChosenTab)
{
    installFeatureViews();
    // The reply must be scripted before the view exists, because the view starts loading without
    // being told to.
    scriptOutput(mrViewOutput());
    auto shown = view();
    // While loading: the row, the hub of the inputs, the tab bar and the loading list.
    EXPECT_EQ(shown->scaffold()->badgeText(), "DEEP");
    EXPECT_TRUE(qobject_cast<MrLoadingBody *>(shown->body()));
    EXPECT_EQ(shown->scaffold()->hub()->spokes().size(), 2);
    // The tab is chosen while no result is there. The bar follows at once, and the choice is
    // honoured after loading: the first body shown is References, not the default Synthesis.
    shown->state().setTab(1);
    TestSupport::pumpFrame();
    EXPECT_EQ(shown->scaffold()->tabBar()->selected(), 1);
    settle(*shown);
    auto *references = qobject_cast<MrReferencesBody *>(shown->body());
    ASSERT_TRUE(references);
    // The inputs began with Romans, so Numbers at 0 shows the hub in the order of the result.
    EXPECT_EQ(shown->scaffold()->hub()->spokes().at(0).label, "Numbers 21:9");

    // A satellite: its entry on References, then its witness on Synthesis.
    shown->state().selectSpoke(1);
    TestSupport::pumpFrame();
    references = qobject_cast<MrReferencesBody *>(shown->body());
    ASSERT_TRUE(references);
    // Spoke 1 is Romans, counted from 0, and the chip at the same index is selected on References.
    EXPECT_TRUE(references->chips().at(1)->isSelected());
    shown->state().setTab(0);
    TestSupport::pumpFrame();
    auto *synthesis = qobject_cast<MrSynthesisBody *>(shown->body());
    ASSERT_TRUE(synthesis);
    // The same selection carries over to Synthesis, where spoke 1 becomes witness 2. Romans has a
    // text, so its focused card appears.
    EXPECT_EQ(shown->scaffold()->hub()->selected(), 1);
    EXPECT_TRUE(synthesis->focusedCard());

    // Map away and back: one graph.
    shown->state().setTab(3);
    TestSupport::pumpFrame();
    shown->state().setTab(4);
    TestSupport::pumpFrame();
    ASSERT_TRUE(shown->body()->findChild<CommentaryConsensusPanel *>());
    shown->state().setTab(3);
    TestSupport::pumpFrame();
    // The Map tab was opened twice with Voices in between. A count of 1 means the graph was kept
    // for this result and not laid out again.
    EXPECT_EQ(shown->state().mapBuilds(), 1);

    // Save twice: once, then "Saved".
    TestSupport::tapCentre(shown->scaffold()->saveButton());
    // The second tap comes before anything has waited for the first save, so it must be dropped
    // whether that save is still running or already done.
    TestSupport::tapCentre(shown->scaffold()->saveButton());
    TestSupport::waitFor([&] { return shown->state().isSaved(); });
    TestSupport::pumpFrame();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(shown->scaffold()->saveButton()->saved());

    shown->backButton()->click();
    EXPECT_EQ(closed, 1);
}

// The view has to stay usable after a failure: its page remains, the error takes the place of the
// body, and the retry runs the same load on the same view.
TEST_F(MultiReferenceWeightViewTest, AFailureShowsItsSentenceAndTryAgainLoadsAnew)
{
    // No reply scripted: the function answers 501.
    auto shown = view(QStringLiteral("quick"));
    settle(*shown);
    auto *error = qobject_cast<RwError *>(shown->body());
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->message().isEmpty());
    EXPECT_EQ(shown->scaffold()->tabBar()->selected(), 0);
    // The reply has to be in place before the tap, since the tap starts the new load.
    scriptOutput(mrViewOutput());
    TestSupport::tapCentre(error->retryButton());
    // Waits for the result itself, because isDone() was already true after the failure and could
    // end the wait too early.
    TestSupport::waitFor([&] { return shown->state().result() != nullptr; });
    TestSupport::pumpFrame();
    // The tab was never changed, so the retry ends on Synthesis, tab 0.
    EXPECT_TRUE(qobject_cast<MrSynthesisBody *>(shown->body()));
}
