// The AI generation client against the local backend: the request it sends, the live
// previews of a streamed reply with their list rules, the result of each kind of reply,
// the mapped errors and the time limits.

#include "services/ai/ai_generation_client.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

class AiGenerationClientTest : public BackendTest
{
protected:
    AiGenerationClientTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
    }

    void script(const Json &script) { emulator.scriptFunction(QStringLiteral("ai-generate"), script); }

    QCoro::Task<Json> fetch(AnalysisRequestOptions options = {})
    {
        return ai->fetchAnalysisOutput(QStringLiteral("commentary_consensus"), QStringLiteral("Psalms 23:1"),
            QStringLiteral("VERSE: Psalms 23:1"), std::move(options));
    }

    int generations() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    std::unique_ptr<AiGenerationClient> ai;
};

QString aiFailureOf(QCoro::Task<Json> task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

QString aiFailureOf(const SharedFuture<Json> &future)
{
    try {
        TestSupport::resultOf(future);
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

} // namespace

TEST_F(AiGenerationClientTest, AStreamedReplyPreviewsEachItemOnceItsSubstanceHasBegun)
{
    const Json output = consensusReplyOutput();
    Json events = consensusDeltaEvents(output, consensusReplyCuts());
    events.insert(events.begin(), Json{{"type", "status"}, {"stage", "reading"}});
    events.insert(events.begin(), Json{{"type", "delta"}, {"text", ""}});
    events.insert(events.begin(), Json{{"type", "ping"}});
    script(consensusStreamScript(events));

    std::vector<Json> partials;
    std::vector<Json> statuses;
    AnalysisRequestOptions options;
    options.extraFields = Json{{"refresh", true}, {"stream", "replaced"}};
    options.onPartial = [&](const Json &partial) { partials.push_back(partial); };
    options.onStatus = [&](const Json &event) { statuses.push_back(event); };
    EXPECT_EQ(runTask(fetch(options)), output);

    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0], (Json{{"type", "status"}, {"stage", "reading"}}));
    // One preview per non-empty delta; the first holds only the summary so far.
    ASSERT_EQ(partials.size(), 6u);
    EXPECT_EQ(partials[0], (Json{{"summary", "Both read the shepherd"}}));
    const struct
    {
        size_t voices, agreements, disagreements;
    } shown[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, 1}};
    for (size_t i = 0; i < partials.size(); ++i) {
        const auto count = [&](const char *key) { return partials[i].contains(key) ? partials[i][key].size() : 0u; };
        EXPECT_EQ(count("voices"), shown[i].voices) << "preview " << i;
        EXPECT_EQ(count("agreements"), shown[i].agreements) << "preview " << i;
        EXPECT_EQ(count("disagreements"), shown[i].disagreements) << "preview " << i;
    }
    EXPECT_EQ(partials[2]["voices"][0]["reading"], "The Lord tends");
    EXPECT_EQ(partials[5], output);

    const auto calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].authKind, QStringLiteral("user"));
    EXPECT_EQ(calls[0].bodyJson(),
        (Json{{"kind", "commentary_consensus"}, {"passage_ref", "Psalms 23:1"}, {"passage_text", "VERSE: Psalms 23:1"},
            {"stream", "replaced"}, {"refresh", true}}));
}

TEST_F(AiGenerationClientTest, EachKindOfReplyGivesItsResultOrItsError)
{
    const Json output = consensusReplyOutput();
    const Json half = consensusDeltaEvents(output, consensusReplyCuts(), false);
    const struct
    {
        const char *what;
        Json script;
        std::optional<Json> result;
        const char *error;
    } cases[] = {
        {"JSON reply", consensusJsonScript(200, Json{{"output", output}}), output, nullptr},
        {"JSON reply without an output object", consensusJsonScript(200, Json{{"output", "text"}}), std::nullopt, "Couldn't compare."},
        {"stream without done: the deltas whole", consensusStreamScript(half), output, nullptr},
        {"two done events: the last",
            consensusStreamScript(Json::array({{{"type", "done"}, {"output", {{"a", 1}}}}, {{"type", "done"}, {"output", "x"}},
                {{"type", "done"}, {"output", {{"b", 2}}}}})),
            Json{{"b", 2}}, nullptr},
        {"a cut-off stream without done", consensusStreamScript(Json::array({{{"type", "delta"}, {"text", "{\"summary\":\"Bo"}}})),
            std::nullopt, "Couldn't compare."},
        {"an error event after done",
            consensusStreamScript(Json::array({{{"type", "done"}, {"output", output}}, {{"type", "error"}, {"error", "Model refused."}}})),
            std::nullopt, "Model refused."},
        {"an error event without text", consensusStreamScript(Json::array({{{"type", "error"}}})), std::nullopt, "Couldn't compare."},
        {"500 with an error text", consensusJsonScript(500, Json{{"error", "Quota reached."}}), std::nullopt, "Quota reached."},
        {"409 without a conflict", consensusJsonScript(409, Json{{"in_progress", false}}), std::nullopt, "Couldn't compare."},
        {"409 that is no JSON",
            Json{{"times", 0}, {"reply", {{"mode", "raw"}, {"status", 409}, {"body_text", "busy"}, {"content_type", "text/plain"}}}},
            std::nullopt, "Couldn't compare."},
    };
    for (const auto &c : cases) {
        emulator.clearFunctionScripts();
        script(c.script);
        AnalysisRequestOptions options;
        options.fallbackError = QStringLiteral("Couldn't compare.");
        if (c.result) {
            EXPECT_EQ(runTask(fetch(options)), *c.result) << c.what;
        } else {
            EXPECT_EQ(aiFailureOf(fetch(options)), QString::fromUtf8(c.error)) << c.what;
        }
    }

    // The two conflicts of 409 are errors of their own.
    emulator.clearFunctionScripts();
    script(consensusJsonScript(409, Json{{"in_progress", true}, {"error", "Already running."}}));
    EXPECT_THROW(runTask(fetch()), AnalysisInProgress);
    emulator.clearFunctionScripts();
    script(consensusJsonScript(409, Json{{"missing", Json::array({3, "romans-8"})}}));
    try {
        runTask(fetch());
        ADD_FAILURE() << "no error";
    } catch (const AnalysisMissingSummaries &error) {
        EXPECT_EQ(error.missing(), (QStringList{QStringLiteral("3"), QStringLiteral("romans-8")}));
    }
}

TEST_F(AiGenerationClientTest, AFailedGenerationLogsItsKindAndStatusOnly)
{
    script(consensusJsonScript(500, Json{{"error", "prompt VERSE: Psalms 23:1 rejected"}}));
    LogCapture log;
    EXPECT_EQ(aiFailureOf(fetch()), QStringLiteral("prompt VERSE: Psalms 23:1 rejected"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[AiGeneration]")),
        QStringList{QStringLiteral("[AiGeneration] commentary_consensus failed with status 500")});
    const QString token = client->currentSession()->accessToken;
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(token)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("VERSE"))) << line.toStdString();
    }
}

TEST_F(AiGenerationClientTest, ASilentServerFailsWithTheTimeOutSentence)
{
    const QString slow = QStringLiteral("The analysis is taking too long to respond — check your connection and try again.");
    // 60 s of silence in the middle of a stream.
    script(consensusStreamScript(Json::array({{{"type", "delta"}, {"text", "{\"summary\":\"Bo"}}}), Json::object(), "stall"));
    std::vector<Json> partials;
    AnalysisRequestOptions options;
    options.onPartial = [&](const Json &partial) { partials.push_back(partial); };
    auto stalled = start(fetch(options));
    ASSERT_TRUE(waitFor([&] { return partials.size() == 1; }));
    scheduler.advance(59s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(stalled.isReady());
    scheduler.advance(2s);
    ASSERT_TRUE(TestSupport::waitUntilReady(stalled, 5s));
    EXPECT_EQ(aiFailureOf(stalled), slow);

    // 25 s without the head of a reply.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/functions/v1/ai-generate$"},"times":1,"action":{"type":"hang"}})"));
    const int before = generations();
    auto hung = start(fetch());
    ASSERT_TRUE(waitFor([&] { return generations() == before + 1; }));
    scheduler.advance(24s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(hung.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(hung, 5s));
    EXPECT_EQ(aiFailureOf(hung), slow);
}

TEST_F(AiGenerationClientTest, WithoutASessionNothingIsSent)
{
    runTask(client->signOut());
    AnalysisRequestOptions options;
    options.signedOutMessage = QStringLiteral("Sign in to compare the commentators.");
    EXPECT_EQ(aiFailureOf(fetch(options)), QStringLiteral("Sign in to compare the commentators."));
    EXPECT_EQ(aiFailureOf(fetch()), QStringLiteral("Sign in to analyze references."));
    EXPECT_EQ(generations(), 0);
}
