// The state of a commentator comparison view against the local backend: the kept result
// with its one refresh, a run joined when shown or while idle, runs as part of an
// analysis (the request says "bundled") and their refusal, the texts of failures and
// which retry they offer, two views on one request, and a view gone mid-stream.

#include "features/bible/application/commentary/consensus_view_model.h"

#include "features/bible/application/commentary/commentary_consensus_service.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "commentary_fixtures.h"
#include "consensus_replies.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

const QString kViewModelRef = QStringLiteral("Psalms 23:1");

QList<CommentaryVoice> viewModelVoices()
{
    return groupCommentaryVoices({commentaryFixtureEntry(QStringLiteral("Matthew Henry"), QStringLiteral("The Lord is my shepherd.")),
        commentaryFixtureEntry(QStringLiteral("C. H. Spurgeon"), QStringLiteral("The sweetest word of the psalm."))});
}

// The consensus stream, slowed so that its previews can be watched.
Json viewModelStream(const Json &output = consensusReplyOutput(), const Json &match = Json::object())
{
    Json script = consensusStreamScript(consensusDeltaEvents(output, consensusReplyCuts()), match);
    script["reply"]["interval_ms"] = 60;
    return script;
}

class ConsensusViewModelTest : public BackendTest
{
protected:
    ConsensusViewModelTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<CommentaryConsensusService>(CommentaryConsensusDeps{&prefs, ai.get()});
    }

    std::unique_ptr<ConsensusViewModel> model(bool withAnalysis = false)
    {
        return std::make_unique<ConsensusViewModel>(kViewModelRef, viewModelVoices(), withAnalysis, service.get());
    }
    void script(const Json &replies)
    {
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), replies);
    }
    QList<Json> generations() const
    {
        QList<Json> bodies;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))) {
            bodies.append(request.bodyJson());
        }
        return bodies;
    }
    static bool reaches(const ConsensusViewModel &m, ConsensusViewPhase phase)
    {
        return TestSupport::waitFor([&] { return m.phase() == phase; }, 10s);
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<CommentaryConsensusService> service;
};

} // namespace

TEST_F(ConsensusViewModelTest, AKeptComparisonOpensDoneAndIsRefreshedOnceWhenItQuotesNobody)
{
    Json uncited = consensusReplyOutput();
    for (Json &agreement : uncited["agreements"]) {
        agreement.erase("quotes");
    }
    auto first = model();
    prefs.setString(CommentaryConsensusService::kCachePrefix + CommentaryConsensusService::keyOf(first->digest()), toJsonString(uncited));
    Json cited = consensusReplyOutput();
    cited["summary"] = "Asked again.";
    script(consensusJsonScript(200, Json{{"output", cited}}, Json{{"body", {{"refresh", true}}}}));

    first->show();
    ASSERT_TRUE(reaches(*first, ConsensusViewPhase::done));
    ASSERT_TRUE(TestSupport::waitFor([&] { return first->consensus() && first->consensus()->summary == QStringLiteral("Asked again."); }));
    ASSERT_EQ(generations().size(), 1);
    EXPECT_EQ(generations()[0].value("refresh", false), true);

    // Shown again: the refreshed result at once, nothing asked.
    auto again = model();
    again->show();
    ASSERT_TRUE(reaches(*again, ConsensusViewPhase::done));
    TestSupport::waitFor([] { return false; }, 200ms);
    EXPECT_EQ(again->consensus()->summary, QStringLiteral("Asked again."));
    EXPECT_EQ(generations().size(), 1);
}

TEST_F(ConsensusViewModelTest, AViewJoinsARunOfItsDigestWhenShownOrWhileIdle)
{
    script(viewModelStream());
    // Idle first: no cache, no run, not part of an analysis.
    auto idle = model();
    idle->show();
    ASSERT_TRUE(reaches(*idle, ConsensusViewPhase::idle));
    EXPECT_TRUE(generations().isEmpty());

    // The prefetch starts the digest's run: the idle view joins it without a tap.
    const auto run = service->start(kViewModelRef, idle->digest(), true);
    EXPECT_EQ(idle->phase(), ConsensusViewPhase::running);
    EXPECT_EQ(idle->run(), run);
    ASSERT_TRUE(TestSupport::waitFor([&] { return run->partial().value().has_value(); }));

    // A view shown mid-stream starts from the run's latest preview.
    auto late = model();
    late->show();
    ASSERT_TRUE(reaches(*late, ConsensusViewPhase::running));
    EXPECT_EQ(late->run(), run);
    EXPECT_TRUE(late->consensus().has_value());
    QList<QString> summaries;
    QObject::connect(late.get(), &ConsensusViewModel::changed, [&] {
        if (late->consensus()) {
            summaries.append(late->consensus()->summary);
        }
    });

    ASSERT_TRUE(reaches(*idle, ConsensusViewPhase::done));
    ASSERT_TRUE(reaches(*late, ConsensusViewPhase::done));
    EXPECT_EQ(idle->consensus(), late->consensus());
    EXPECT_EQ(late->consensus(), CommentaryConsensus::fromJson(consensusReplyOutput(), 2));
    EXPECT_FALSE(summaries.isEmpty());
    EXPECT_EQ(generations().size(), 1);
}

TEST_F(ConsensusViewModelTest, PartOfAnAnalysisTheRunIsBundledAndARefusalLeavesTheStandaloneButton)
{
    // Shown with an analysis: a bundled run at once.
    script(viewModelStream());
    auto withAnalysis = model(true);
    withAnalysis->show();
    ASSERT_TRUE(reaches(*withAnalysis, ConsensusViewPhase::done));
    ASSERT_EQ(generations().size(), 1);
    EXPECT_EQ(generations()[0].value("bundled", false), true);

    // Another passage, idle, turning its analysis on: a bundled run.
    emulator.clearRequestLog();
    auto turning = std::make_unique<ConsensusViewModel>(QStringLiteral("Psalms 23:2"), viewModelVoices(), false, service.get());
    turning->show();
    ASSERT_TRUE(reaches(*turning, ConsensusViewPhase::idle));
    // Refused: no analysis covers it. Back to idle with the standalone button, no failure.
    script(consensusJsonScript(409, Json{{"bundle_uncovered", true}}));
    turning->setWithAnalysis(true);
    EXPECT_EQ(turning->phase(), ConsensusViewPhase::running);
    ASSERT_TRUE(reaches(*turning, ConsensusViewPhase::idle));
    EXPECT_TRUE(turning->uncovered());
    EXPECT_FALSE(turning->error());
    EXPECT_FALSE(turning->consensus());
    EXPECT_TRUE(turning->retryIsStandalone());
    ASSERT_EQ(generations().size(), 1);
    EXPECT_EQ(generations()[0].value("bundled", false), true);

    // The standalone comparison fails; its retry is standalone too, and succeeds.
    script(consensusJsonScript(500, Json{{"error", "The comparisons are resting."}}));
    turning->compare();
    ASSERT_TRUE(reaches(*turning, ConsensusViewPhase::failed));
    EXPECT_EQ(turning->error(), QStringLiteral("The comparisons are resting."));
    script(viewModelStream());
    turning->retry();
    ASSERT_TRUE(reaches(*turning, ConsensusViewPhase::done));
    ASSERT_EQ(generations().size(), 3);
    EXPECT_FALSE(generations()[1].contains("bundled"));
    EXPECT_FALSE(generations()[2].contains("bundled"));
}

TEST_F(ConsensusViewModelTest, FailuresShowTheirSentenceAndAFailedViewDoesNotStartWhenItsAnalysisTurnsOn)
{
    const struct
    {
        const char *name;
        Json script;
        QString shown;
    } cases[] = {
        {"the backend's sentence", consensusJsonScript(500, Json{{"error", "Daily comparison limit reached."}}),
            QStringLiteral("Daily comparison limit reached.")},
        {"an output without readings", consensusJsonScript(200, Json{{"output", {{"summary", "Nothing to compare."}}}}),
            QStringLiteral("Couldn't compare the commentators — try again.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        script(c.script);
        auto failing = model();
        failing->show();
        ASSERT_TRUE(reaches(*failing, ConsensusViewPhase::idle));
        failing->compare();
        ASSERT_TRUE(reaches(*failing, ConsensusViewPhase::failed));
        EXPECT_EQ(failing->error(), c.shown);
        EXPECT_FALSE(failing->consensus());
        emulator.clearRequestLog();
        failing->setWithAnalysis(true);
        EXPECT_EQ(failing->phase(), ConsensusViewPhase::failed);
        // Part of an analysis now, so its retry is bundled.
        EXPECT_FALSE(failing->retryIsStandalone());
        script(viewModelStream());
        failing->retry();
        ASSERT_TRUE(reaches(*failing, ConsensusViewPhase::done));
        ASSERT_EQ(generations().size(), 1);
        EXPECT_EQ(generations()[0].value("bundled", false), true);
        // Done is final: kept in the service's cache for the next case's fresh start.
        prefs.remove(CommentaryConsensusService::kCachePrefix + CommentaryConsensusService::keyOf(failing->digest()));
        service = std::make_unique<CommentaryConsensusService>(CommentaryConsensusDeps{&prefs, ai.get()});
    }
}

TEST_F(ConsensusViewModelTest, AViewGoneMidStreamLeavesItsRunToFinishAndBeKept)
{
    script(viewModelStream());
    auto leaving = model();
    leaving->show();
    ASSERT_TRUE(reaches(*leaving, ConsensusViewPhase::idle));
    leaving->compare();
    const std::shared_ptr<ConsensusRun> run = leaving->run();
    ASSERT_TRUE(run);
    const ConsensusDigest digest = leaving->digest();
    leaving.reset();
    ASSERT_TRUE(TestSupport::waitUntilReady(run->result(), 10s));
    EXPECT_EQ(TestSupport::runTask(service->cachedFor(digest)), CommentaryConsensus::fromJson(consensusReplyOutput(), 2));

    auto back = model();
    back->show();
    ASSERT_TRUE(reaches(*back, ConsensusViewPhase::done));
    EXPECT_EQ(generations().size(), 1);
}
