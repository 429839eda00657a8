// The commentator comparison beside an analysis: passage chips and the clamped choice,
// each passage's voices loaded once, the notes for nobody and for one commentator, a
// failed load, and against the local backend the comparison starting with the analysis or
// joining the run the prefetch started.

#include "features/bible/presentation/widgets/commentary/commentary_consensus_panel.h"

#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "features/bible/application/commentary/consensus_view_model.h"
#include "features/bible/presentation/widgets/commentary/commentary_consensus_view.h"
#include "services/ai/ai_generation_client.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "shared/platform/motion_policy.h"

#include "../../../application/commentary/commentary_fixtures.h"
#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A passage of one verse, first and last being the same. The reference is just the label, so the
// caller has to keep it in step with the verse number.
ConsensusPassage panelPassage(const QString &reference, int verse)
{
    return ConsensusPassage{reference, QStringLiteral("psalms"), 23, verse, verse};
}

// Every author gets the same sentence, as these tests look at how many voices there are and whose.
// No authors give an empty list, the case of nobody having written.
QList<CommentaryVoice> panelVoices(const QStringList &authors)
{
    QList<CommentaryEntry> entries;
    for (const QString &author : authors) {
        entries.append(commentaryFixtureEntry(author, QStringLiteral("The Lord is my shepherd; he leads me.")));
    }
    return groupCommentaryVoices(entries);
}

// Voice loads by verse, each answered when the test says; every call counted.
struct PanelVoiceLoads
{
    // The returned function holds a pointer to this object, so the object must outlive the panels
    // using it; the test declares it ahead of them.
    CommentaryConsensusPanel::VoiceLoader loader()
    {
        return [this](const ConsensusPassage &passage) {
            ++calls[passage.fromVerse];
            // The hash creates the promise on first use under the verse number, so the test
            // reaches the same one through that key and can settle it whenever it likes.
            return promises[passage.fromVerse].future();
        };
    }

    QHash<int, Promise<QList<CommentaryVoice>>> promises;
    QHash<int, int> calls;
};

} // namespace

TEST(CommentaryConsensusPanelTest, ChipsChooseAPassageWhoseVoicesLoadOnceAndFewerThanTwoLeaveANote)
{
    ScopedMotionPolicy still(false);
    PanelVoiceLoads loads;
    // With no passages there is nothing to choose: the index is -1, the title stays empty and the
    // loader is never called.
    CommentaryConsensusPanel empty(CommentaryConsensusPanel::Config{}, nullptr, {loads.loader()});
    TestSupport::pumpFrame();
    EXPECT_EQ(empty.index(), -1);
    EXPECT_TRUE(empty.title().isEmpty());
    EXPECT_TRUE(loads.calls.isEmpty());

    CommentaryConsensusPanel::Config config;
    config.passages = {panelPassage(QStringLiteral("Psalms 23:1"), 1), panelPassage(QStringLiteral("Psalms 23:2"), 2),
        panelPassage(QStringLiteral("Psalms 23:3"), 3)};
    CommentaryConsensusPanel panel(config, nullptr, {loads.loader()});
    panel.resize(480, 900);
    panel.show();
    TestSupport::pumpFrame();
    ASSERT_EQ(panel.chips().size(), 3);
    EXPECT_EQ(panel.chips()[0]->accessibleName(), QStringLiteral("Psalms 23:1"));
    EXPECT_EQ(panel.title(), QStringLiteral("How the commentators read Psalms 23:1"));
    EXPECT_TRUE(panel.isLoading());
    // Promises go by verse while chips count from zero, so the first chip waits for promise 1.
    loads.promises[1].setValue(panelVoices({QStringLiteral("Matthew Henry"), QStringLiteral("C. H. Spurgeon")}));
    TestSupport::pumpFrame();
    TestSupport::pumpFrame();
    EXPECT_FALSE(panel.isLoading());
    ASSERT_NE(panel.view(), nullptr);
    EXPECT_EQ(panel.view()->model().digest().voices.size(), 2);
    EXPECT_TRUE(panel.note().isEmpty());

    // The notes for one voice and for none; a load that fails counts as none.
    struct Case
    {
        // The chip's index from zero; its verse is one more, so chip 1 stands for Psalms 23:2 and
        // promise 2.
        int chip;
        QStringList authors;
        bool fails;
        QString note;
    };
    const QList<Case> cases{
        {1, {"Matthew Henry"}, false,
            QStringLiteral("Only Matthew Henry has written on Psalms 23:2 \u2014 there is no one to compare with yet.")},
        {2, {}, true, QStringLiteral("No commentator has written on Psalms 23:3 yet.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chip);
        TestSupport::tapCentre(panel.chips()[c.chip]);
        TestSupport::pumpFrame();
        EXPECT_EQ(panel.index(), c.chip);
        EXPECT_TRUE(panel.isLoading());
        // The tap has already made the panel ask, so the entry exists. The reference is used up
        // before the next tap, which matters because a new entry may move the hash's contents.
        Promise<QList<CommentaryVoice>> &promise = loads.promises[c.chip + 1];
        if (c.fails) {
            // The failure travels through the future as an exception; the panel has to catch it
            // and end up with the same note as for an empty answer.
            promise.setException(std::make_exception_ptr(std::runtime_error("offline")));
        } else {
            promise.setValue(panelVoices(c.authors));
        }
        TestSupport::pumpFrame();
        TestSupport::pumpFrame();
        EXPECT_EQ(panel.note(), c.note);
        EXPECT_EQ(panel.view(), nullptr);
        EXPECT_EQ(panel.title(), QStringLiteral("How the commentators read Psalms 23:%1").arg(c.chip + 1));
    }

    // Back to the first: its voices are not loaded again.
    TestSupport::tapCentre(panel.chips()[0]);
    TestSupport::pumpFrame();
    EXPECT_NE(panel.view(), nullptr);
    // One load for each verse, the failed one included, although the first passage has now been
    // shown twice.
    EXPECT_EQ(loads.calls, (QHash<int, int>{{1, 1}, {2, 1}, {3, 1}}));

    // Chosen last, then the host shrinks the list: the last one left; one passage, no chips.
    TestSupport::tapCentre(panel.chips()[2]);
    TestSupport::pumpFrame();
    config.passages.removeLast();
    panel.setConfig(config);
    TestSupport::pumpFrame();
    EXPECT_EQ(panel.index(), 1);
    EXPECT_EQ(panel.title(), QStringLiteral("How the commentators read Psalms 23:2"));
    // A single passage needs no choice, so the chips disappear and index 1 falls back to 0. The
    // view is there after one frame because the voices of verse 1 were loaded long before.
    config.passages = {config.passages.first()};
    panel.setConfig(config);
    TestSupport::pumpFrame();
    EXPECT_TRUE(panel.chips().isEmpty());
    EXPECT_EQ(panel.index(), 0);
    EXPECT_NE(panel.view(), nullptr);
}

// Runs the panel with the actual services on top of a scripted local backend, so that starting,
// joining and counting requests are tested through the whole chain.
class CommentaryConsensusPanelBackendTest : public BackendTest
{
protected:
    CommentaryConsensusPanelBackendTest()
        : connectivity(new FakeConnectivitySource())
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        consensus = std::make_unique<CommentaryConsensusService>(CommentaryConsensusDeps{&prefs, ai.get()});
        // No hosted commentaries: the voices are the installed ones of the lookup.
        CommentaryCatalogDeps catalogDeps;
        catalogDeps.connectivity = &connectivity;
        catalog = std::make_unique<CommentaryCatalogService>(catalogDeps);
        voices = std::make_unique<ConsensusPassageVoices>(ConsensusPassageDeps{nullptr, nullptr, catalog.get(), consensus.get()});
        Json slow = consensusStreamScript(consensusDeltaEvents(consensusReplyOutput(), consensusReplyCuts()));
        // The reply's events are spaced 60 milliseconds apart so that polling can catch the
        // running phase; sent all at once, the run might be done before the first look.
        slow["reply"]["interval_ms"] = 60;
        emulator.scriptFunction(QStringLiteral("ai-generate"), slow);
    }

    // Answers the same two authors for any book and chapter, always labelled Psalms 23, with the
    // requested verse passed through.
    static ConsensusLocalLookup lookup()
    {
        return [](const QString &, int, int verse) {
            QList<CommentaryEntry> entries;
            for (const QString &author : {QStringLiteral("Matthew Henry"), QStringLiteral("C. H. Spurgeon")}) {
                CommentaryEntry entry = commentaryFixtureEntry(author, QStringLiteral("The Lord is my shepherd."), verse);
                entry.book = QStringLiteral("Psalms");
                entry.chapter = 23;
                entries.append(entry);
            }
            return entries;
        };
    }
    // Each call builds a new panel on the shared services, so two panels in one test can meet in
    // the same run. The loader captures the fixture, so the panels have to be gone before it is.
    std::unique_ptr<CommentaryConsensusPanel> panel(bool withAnalysis)
    {
        CommentaryConsensusPanel::Config config;
        config.passages = {panelPassage(QStringLiteral("Psalms 23:1"), 1)};
        config.withAnalysis = withAnalysis;
        CommentaryConsensusPanel::Deps deps;
        deps.loadVoices = [this](const ConsensusPassage &passage) { return voices->cachedConsensusVoices(passage, lookup()); };
        deps.consensus = consensus.get();
        auto made = std::make_unique<CommentaryConsensusPanel>(config, nullptr, deps);
        made->resize(480, 1200);
        made->show();
        return made;
    }
    // The bodies of the generation requests the backend received; the length of the list tells how
    // often a comparison was really asked for.
    QList<Json> generations() const
    {
        QList<Json> bodies;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))) {
            bodies.append(request.bodyJson());
        }
        return bodies;
    }

    // The services hold bare pointers to each other, and this order makes them fall in reverse:
    // the voices first, then the catalog, the consensus service and the client, with the
    // preferences last of these.
    ConnectivityService connectivity;
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<CommentaryConsensusService> consensus;
    std::unique_ptr<CommentaryCatalogService> catalog;
    std::unique_ptr<ConsensusPassageVoices> voices;
};

TEST_F(CommentaryConsensusPanelBackendTest, WithTheAnalysisTheComparisonStartsByItselfAsPartOfIt)
{
    ScopedMotionPolicy still(false);
    auto shown = panel(true);
    // The view is null until the voices are in, so each look tests for it before asking its model.
    // Nothing is tapped: the run has to begin on its own.
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown->view() && shown->view()->model().phase() == ConsensusViewPhase::running; }, 10s));
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown->view()->model().phase() == ConsensusViewPhase::done; }, 10s));
    ASSERT_EQ(generations().size(), 1);
    // The default of false makes a request without the field fail the comparison rather than
    // throw.
    EXPECT_EQ(generations()[0].value("bundled", false), true);
}

TEST_F(CommentaryConsensusPanelBackendTest, AfterThePrefetchThePanelJoinsItsRunAndAnIdlePanelShowsTheNotice)
{
    ScopedMotionPolicy still(false);
    // Not part of a generated analysis yet: idle, with the notice in place of the button.
    auto idle = panel(false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return idle->view() && idle->view()->model().phase() == ConsensusViewPhase::idle; }, 10s));
    TestSupport::pumpFrame();
    EXPECT_EQ(idle->view()->findChild<QWidget *>(QStringLiteral("consensus-compare-ring")), nullptr);
    EXPECT_NE(idle->view()->findChild<QWidget *>(QStringLiteral("consensus-intro-notice")), nullptr);

    // The analysis is generated: the prefetch starts the run, which the idle panel joins
    // and a panel opened now finds; one request between them.
    prefetchVoicesFor({panelPassage(QStringLiteral("Psalms 23:1"), 1)}, voices.get(), lookup());
    ASSERT_TRUE(TestSupport::waitFor([&] { return idle->view()->model().phase() == ConsensusViewPhase::running; }, 10s));
    auto opened = panel(false);
    ASSERT_TRUE(TestSupport::waitFor([&] { return opened->view() && opened->view()->model().run(); }, 10s));
    // Compares the runs themselves, not their content: two separate runs with equal results would
    // not pass.
    EXPECT_EQ(opened->view()->model().run(), idle->view()->model().run());
    ASSERT_TRUE(TestSupport::waitFor([&] { return opened->view()->model().phase() == ConsensusViewPhase::done; }, 10s));
    ASSERT_EQ(generations().size(), 1);
    // Neither panel was built with the analysis, so the mark on this single request can come just
    // from the prefetch.
    EXPECT_EQ(generations()[0].value("bundled", false), true);
}
