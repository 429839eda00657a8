// The state of a range comparison view against the local backend: the kept result with
// its stored voices and no request, a run joined with its latest partial and voices,
// voices empty until the roster arrives, the texts of failures and the retry.

#include "features/bible/application/commentary/range_consensus_view_model.h"

#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

ConsensusRange rangeViewRange(int from = 1, int to = 3)
{
    return ConsensusRange(QStringLiteral("psalms"), QStringLiteral("Psalms"), 23, from, to);
}

Json rangeViewRoster()
{
    return Json::parse(R"({
        "roster":[{"author":"Matthew Henry","category":"Puritans","commentator_id":"mhcc"},
                  {"author":"C. H. Spurgeon","category":"Western Theology","commentator_id":"tdavid"}],
        "texts":[[{"text":"The Lord is my shepherd.","verses":[1]}],[{"text":"David's heavenly pastoral.","verses":[1,2]}]]})");
}

Json rangeViewOutput()
{
    Json output = rangeViewRoster();
    const Json consensus = consensusReplyOutput();
    for (const auto &[key, value] : consensus.items()) {
        output[key] = value;
    }
    return output;
}

// A delta, the roster as a status event, the rest in deltas, then done; slowed.
Json rangeViewStream()
{
    Json status = rangeViewRoster();
    status["type"] = "status";
    Json events = Json::array({status});
    for (const Json &event : consensusDeltaEvents(rangeViewOutput(), consensusReplyCuts())) {
        events.push_back(event);
    }
    Json script = consensusStreamScript(events);
    script["reply"]["interval_ms"] = 60;
    return script;
}

class RangeConsensusViewModelTest : public BackendTest
{
protected:
    RangeConsensusViewModelTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<RangeConsensusService>(RangeConsensusDeps{&prefs, ai.get()});
    }

    std::unique_ptr<RangeConsensusViewModel> model(ConsensusRange range = rangeViewRange())
    {
        return std::make_unique<RangeConsensusViewModel>(std::move(range), service.get());
    }
    void script(const Json &replies)
    {
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), replies);
    }
    qsizetype generations() const { return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")).size(); }
    static bool reaches(const RangeConsensusViewModel &m, RangeConsensusPhase phase)
    {
        return TestSupport::waitFor([&] { return m.phase() == phase; }, 10s);
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<RangeConsensusService> service;
};

} // namespace

TEST_F(RangeConsensusViewModelTest, ARunStreamsItsVoicesAndResultAndAViewOpenedMidStreamJoinsIt)
{
    script(rangeViewStream());
    auto first = model();
    QList<int> voiceCounts;
    QObject::connect(first.get(), &RangeConsensusViewModel::changed, [&] { voiceCounts.append(int(first->voices().size())); });
    first->show();
    ASSERT_TRUE(reaches(*first, RangeConsensusPhase::running));
    // Before the roster there are no voices; then both fill in.
    EXPECT_TRUE(first->voices().isEmpty());
    ASSERT_TRUE(TestSupport::waitFor([&] { return first->consensus().has_value(); }, 10s));
    ASSERT_EQ(first->voices().size(), 2);
    EXPECT_EQ(first->voices()[0].author, QStringLiteral("Matthew Henry"));
    EXPECT_EQ(voiceCounts.first(), 0);

    // The sheet closed and opened again mid-stream: the same run, its partial and voices.
    auto again = model();
    again->show();
    ASSERT_TRUE(reaches(*again, RangeConsensusPhase::running));
    EXPECT_EQ(again->run(), first->run());
    EXPECT_EQ(again->voices().size(), 2);
    EXPECT_TRUE(again->consensus().has_value());
    first.reset();

    ASSERT_TRUE(reaches(*again, RangeConsensusPhase::done));
    EXPECT_EQ(again->consensus(), CommentaryConsensus::fromJson(rangeViewOutput(), 2));
    EXPECT_EQ(generations(), 1);

    // Kept: done at once with the voices stored with it, nothing asked.
    auto kept = std::make_unique<RangeConsensusViewModel>(rangeViewRange(), service.get());
    kept->show();
    ASSERT_TRUE(reaches(*kept, RangeConsensusPhase::done));
    EXPECT_EQ(kept->voices(), again->voices());
    EXPECT_EQ(kept->consensus(), again->consensus());
    EXPECT_EQ(generations(), 1);
}

TEST_F(RangeConsensusViewModelTest, TryAgainStartsAgainAndFailuresSayWhy)
{
    // "Try again" runs it anew and succeeds.
    auto retried = model(rangeViewRange(9, 9));
    script(consensusJsonScript(500, Json{{"message", "boom"}}));
    retried->show();
    ASSERT_TRUE(reaches(*retried, RangeConsensusPhase::failed));
    script(rangeViewStream());
    retried->retry();
    EXPECT_EQ(retried->phase(), RangeConsensusPhase::running);
    ASSERT_TRUE(reaches(*retried, RangeConsensusPhase::done));
    EXPECT_EQ(retried->voices().size(), 2);

    struct Case
    {
        const char *what;
        Json script;
        bool signedOut;
        QString message;
    };
    const QList<Case> cases{
        {"other", consensusJsonScript(500, Json{{"message", "boom"}}), false, RangeConsensusService::kFailedMessage},
        {"no roster", consensusJsonScript(200, Json{{"output", consensusReplyOutput()}}), false, RangeConsensusService::kFailedMessage},
        {"signed out", consensusJsonScript(200, Json{{"output", rangeViewOutput()}}), true, RangeConsensusService::kSignedOutMessage},
    };
    int verse = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        script(c.script);
        if (c.signedOut) {
            TestSupport::runTask(client->signOut());
        }
        ++verse;
        auto failing = model(rangeViewRange(verse, verse + 1));
        failing->show();
        ASSERT_TRUE(reaches(*failing, RangeConsensusPhase::failed));
        EXPECT_EQ(failing->message(), c.message);
        EXPECT_FALSE(failing->consensus().has_value());
    }

    // A range of one verse is titled without a dash.
    EXPECT_EQ(rangeViewRange(9, 9).label(), QStringLiteral("Psalms 23:9"));
}
