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

// Drives the generation client through whole calls: a scripted reply is set on the emulator, fetch
// starts a call with fixed arguments, and the test compares the result, the callbacks or the
// thrown error. The failure helpers turn an exception into text, so that one string comparison
// covers both its kind and its message. Calls are either run to their end or started and left
// pending while the test moves the scheduler's clock. The error mapping is also checked without a
// backend, by passing it a status and a body.
class AiGenerationClientTest : public BackendTest
{
protected:
    // Signs in first, because a call without a session fails before it sends anything. The client
    // object is only borrowed from the base fixture; ai belongs to the derived part and is
    // therefore destroyed before the base's members.
    AiGenerationClientTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
    }

    void script(const Json &script) { emulator.scriptFunction(QStringLiteral("ai-generate"), script); }

    // Kind, reference and passage text are the same in each call, so the expected request bodies
    // can be written out in full. The options are taken by value, and a test can go on using its
    // own copy.
    Task<Json> fetch(AnalysisRequestOptions options = {})
    {
        return ai->fetchAnalysisOutput(QStringLiteral("commentary_consensus"), QStringLiteral("Psalms 23:1"),
            QStringLiteral("VERSE: Psalms 23:1"), std::move(options));
    }

    // Counts the requests that reached the emulator, including those it never answered. Where
    // earlier calls have been made, compare with a count taken beforehand.
    int generations() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    std::unique_ptr<AiGenerationClient> ai;
};

// Runs the call to its end and gives the message of what it threw. A call that succeeds gives the
// marker text instead, so the comparison in the test fails with a readable value.
QString aiFailureOf(Task<Json> task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

// What a failed call threw, as the table rows name it.
QString aiOutcomeOfError(const std::exception_ptr &error)
{
    // Rethrowing is what gives the stored exception its type back, so the pointer must not be
    // null. Handlers are tried from top to bottom: the specific types have to stay above
    // std::exception, or their rows would all come out as "other".
    try {
        std::rethrow_exception(error);
    } catch (const AnalysisBundleUncovered &) {
        return QStringLiteral("bundle uncovered");
    } catch (const AnalysisInProgress &) {
        return QStringLiteral("in progress");
    } catch (const AnalysisMissingSummaries &missing) {
        return QStringLiteral("missing: ") + missing.missing().join(QLatin1Char('|'));
    } catch (const StateError &state) {
        return QStringLiteral("state: ") + state.message();
    } catch (const FormatError &format) {
        // Only the UTF-8 failure is named with its message. Any other format error becomes
        // "other", which keeps the tables independent of a decoder's wording.
        return format.message().contains(QStringLiteral("not UTF-8")) ? QStringLiteral("format: ") + format.message()
                                                                      : QStringLiteral("other");
    } catch (const std::exception &) {
        return QStringLiteral("other");
    }
}

// Takes an error that was mapped but never thrown, as the mapError table has it.
QString aiOutcomeOf(const std::exception_ptr &error)
{
    return aiOutcomeOfError(error);
}

// Catches everything and hands the current exception on while the handler is still active, so the
// rows for a full call and those for mapError are named by the same rules.
QString aiOutcomeOf(Task<Json> task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (...) {
        return aiOutcomeOfError(std::current_exception());
    }
    return QStringLiteral("<no failure>");
}

// For a call that was started earlier. The tests wait until the future is ready before they ask
// for its failure.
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
    // Each insert goes to the front, so the events arrive in reverse order of these lines: the
    // ping, the empty delta, the status, then the deltas of the reply. The ping must reach neither
    // callback and the empty delta must give no preview.
    const Json output = consensusReplyOutput();
    Json events = consensusDeltaEvents(output, consensusReplyCuts());
    events.insert(events.begin(), Json{{"type", "status"}, {"stage", "reading"}});
    events.insert(events.begin(), Json{{"type", "delta"}, {"text", ""}});
    events.insert(events.begin(), Json{{"type", "ping"}});
    script(consensusStreamScript(events));

    std::vector<Json> partials;
    std::vector<Json> statuses;
    AnalysisRequestOptions options;
    // "stream" is a field the client sets itself; naming it here must replace its value, while
    // "refresh" is new to the body.
    options.extraFields = Json{{"refresh", true}, {"stream", "replaced"}};
    // The callbacks write into local vectors by reference, which holds because runTask returns
    // only after the call has ended.
    options.onPartial = [&](const Json &partial) { partials.push_back(partial); };
    options.onStatus = [&](const Json &event) { statuses.push_back(event); };
    EXPECT_EQ(runTask(fetch(options)), output);

    ASSERT_EQ(statuses.size(), 1u);
    EXPECT_EQ(statuses[0], (Json{{"type", "status"}, {"stage", "reading"}}));
    // One preview per non-empty delta; the first holds only the summary so far.
    ASSERT_EQ(partials.size(), 6u);
    EXPECT_EQ(partials[0], (Json{{"summary", "Both read the shepherd"}}));
    // Row i holds the list lengths expected in preview i. In the fourth preview, index 3, there
    // are two voices and nothing else; both agreements then appear together in the next one.
    const struct
    {
        size_t voices, agreements, disagreements;
    } shown[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {2, 2, 1}};
    for (size_t i = 0; i < partials.size(); ++i) {
        // The contains check matters: reading an absent key with [] on a Json that is not const
        // would add a null member, and the comparison of the last preview with the output would
        // then fail.
        const auto count = [&](const char *key) { return partials[i].contains(key) ? partials[i][key].size() : 0u; };
        EXPECT_EQ(count("voices"), shown[i].voices) << "preview " << i;
        EXPECT_EQ(count("agreements"), shown[i].agreements) << "preview " << i;
        EXPECT_EQ(count("disagreements"), shown[i].disagreements) << "preview " << i;
    }
    EXPECT_EQ(partials[2]["voices"][0]["reading"], "The Lord tends");
    // The last preview equals the final result, so the list rules must leave nothing out of a
    // complete reply.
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
    // The same deltas, but with no done event to carry the finished output.
    const Json half = consensusDeltaEvents(output, consensusReplyCuts(), false);
    // Sent as raw text, since the body has to be something a Json value could not produce.
    const Json raw409
        = Json{{"times", 0}, {"reply", {{"mode", "raw"}, {"status", 409}, {"body_text", "busy"}, {"content_type", "text/plain"}}}};
    const Json notJson = Json{
        {"times", 0}, {"reply", {{"mode", "raw"}, {"status", 200}, {"body_text", "{\"output\": {"}, {"content_type", "application/json"}}}};
    // "\xC3\x28" is no UTF-8 sequence.
    const Json badUtf8 = consensusStreamScript(Json::array(
        {{{"raw_bytes_base64", ss(QString::fromLatin1(QByteArray("data: {\"type\":\"delta\",\"text\":\"\xC3\x28\"}\n\n").toBase64()))}}}));
    // The added charset means that the content type cannot be recognised by comparing the whole
    // header value.
    Json plainStream = consensusStreamScript(half);
    plainStream["reply"]["content_type"] = "text/event-stream; charset=utf-8";
    // The stream rows fix what wins. An error event beats a done event before it; the last of
    // several done events is taken, even with one lacking an object in between; the joined deltas
    // count when no done event brought an object, as {"n":1} does beside the output "x".
    const struct
    {
        const char *what;
        Json script;
        // Decides how the row is checked: with a value the call must succeed and outcome stays
        // null, without one the call must fail as outcome says.
        std::optional<Json> result;
        const char *outcome; // what aiOutcomeOf answers when there is no result
    } cases[] = {
        {"JSON reply", consensusJsonScript(200, Json{{"output", output}}), output, nullptr},
        {"JSON reply without an output object", consensusJsonScript(200, Json{{"output", "text"}}), std::nullopt,
            "state: Couldn't compare."},
        {"a body that is no JSON: the decoding error itself", notJson, std::nullopt, "other"},
        {"an event stream with parameters, without done: the deltas whole", plainStream, output, nullptr},
        {"two done events: the last",
            consensusStreamScript(Json::array({{{"type", "done"}, {"output", {{"a", 1}}}}, {{"type", "done"}, {"output", "x"}},
                {{"type", "done"}, {"output", {{"b", 2}}}}})),
            Json{{"b", 2}}, nullptr},
        {"done without an object: the deltas decide",
            consensusStreamScript(Json::array({{{"type", "delta"}, {"text", "{\"n\":1}"}}, {{"type", "done"}, {"output", "x"}}})),
            Json{{"n", 1}}, nullptr},
        {"neither done nor a whole object", consensusStreamScript(Json::array({{{"type", "delta"}, {"text", "{\"summary\":\"Bo"}}})),
            std::nullopt, "state: Couldn't compare."},
        {"an error event after done",
            consensusStreamScript(Json::array({{{"type", "done"}, {"output", output}}, {{"type", "error"}, {"error", "Model refused."}}})),
            std::nullopt, "state: Model refused."},
        {"an error event without text", consensusStreamScript(Json::array({{{"type", "error"}}})), std::nullopt,
            "state: Couldn't compare."},
        {"bytes that are not UTF-8", badUtf8, std::nullopt, "format: The analysis stream is not UTF-8"},
        {"500 with an error text", consensusJsonScript(500, Json{{"error", "Quota reached"}}), std::nullopt, "state: Quota reached"},
        {"409 bundle and in progress: the bundle first", consensusJsonScript(409, Json{{"in_progress", true}, {"bundle_uncovered", true}}),
            std::nullopt, "bundle uncovered"},
        {"409 in progress", consensusJsonScript(409, Json{{"in_progress", true}, {"error", "Already running."}}), std::nullopt,
            "in progress"},
        {"409 missing", consensusJsonScript(409, Json{{"missing", Json::array({3, "Calvin"})}}), std::nullopt, "missing: 3|Calvin"},
        {"409 without a conflict", consensusJsonScript(409, Json{{"in_progress", false}}), std::nullopt, "state: Couldn't compare."},
        {"409 that is no JSON", raw409, std::nullopt, "state: Couldn't compare."},
    };
    for (const auto &c : cases) {
        // Removes the script of the row before, so that a reply cannot come from an earlier row.
        emulator.clearFunctionScripts();
        script(c.script);
        AnalysisRequestOptions options;
        // Given in each row, so the rows that expect this sentence show where the server's reply
        // offered no usable text of its own.
        options.fallbackError = QStringLiteral("Couldn't compare.");
        if (c.result) {
            EXPECT_EQ(runTask(fetch(options)), *c.result) << c.what;
        } else {
            EXPECT_EQ(aiOutcomeOf(fetch(options)), QString::fromUtf8(c.outcome)) << c.what;
        }
    }
}

TEST(AiGenerationErrorMap, StatusAndBodyGiveTheFailure)
{
    // The first rows give the order of the checks at 409: bundle, in progress, then missing, which
    // counts only as a list. The flag is ignored at 400, where the fallback is used. An error text
    // must be a string in an object, so 42 and the array ["error"] both end in the fallback.
    const struct
    {
        int status;
        const char *body;
        const char *outcome;
    } cases[] = {
        {409, R"({"bundle_uncovered":true,"in_progress":true})", "bundle uncovered"},
        {409, R"({"in_progress":true,"missing":["a"]})", "in progress"},
        {409, R"({"missing":[3,"Calvin"]})", "missing: 3|Calvin"},
        {409, R"({"missing":"Calvin","error":"Later."})", "state: Later."},
        {409, "not json", "state: Fallback."},
        {400, R"({"bundle_uncovered":true})", "state: Fallback."},
        {500, R"({"error":"Quota reached"})", "state: Quota reached"},
        {500, R"({"error":42})", "state: Fallback."},
        {502, R"(["error"])", "state: Fallback."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(aiOutcomeOf(AiGenerationClient::mapError(c.status, QByteArray(c.body), QStringLiteral("Fallback."))),
            QString::fromUtf8(c.outcome))
            << c.status << " " << c.body;
    }
}

TEST_F(AiGenerationClientTest, TheRequestCarriesItsFieldsInOrderWithTheTranslationOnlyWhenGiven)
{
    script(consensusJsonScript(200, Json{{"output", {{"ok", true}}}}));
    AnalysisRequestOptions plain;
    runTask(fetch(plain));
    AnalysisRequestOptions translated;
    translated.translation = QStringLiteral("bsb");
    // "stream" and "kind" keep the places they have in the body and only change their values,
    // while "mode" is added at the end, after the translation and "stream".
    translated.extraFields = Json{{"stream", false}, {"kind", "other"}, {"mode", "deep"}};
    runTask(fetch(translated));

    const auto calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    ASSERT_EQ(calls.size(), 2);
    // Compared as text because the order of the members is part of what is checked. It also shows
    // that no empty "translation" is sent when none was given.
    EXPECT_EQ(toJsonString(calls[0].bodyJson()),
        QStringLiteral(R"({"kind":"commentary_consensus","passage_ref":"Psalms 23:1","passage_text":"VERSE: Psalms 23:1","stream":true})"));
    EXPECT_EQ(toJsonString(calls[1].bodyJson()),
        QStringLiteral(
            R"({"kind":"other","passage_ref":"Psalms 23:1","passage_text":"VERSE: Psalms 23:1","translation":"bsb","stream":false,"mode":"deep"})"));
    // The three headers the function reads, in this order.
    QList<QByteArray> names;
    // Walks the headers as they were received and skips the others, which the network layer may
    // add. Header names have no fixed case in HTTP, hence the comparison without case and the
    // lower-cased list.
    for (const auto &[name, value] : calls[1].headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0 || name.compare("apikey", Qt::CaseInsensitive) == 0
            || name.compare("Authorization", Qt::CaseInsensitive) == 0) {
            names.append(name.toLower());
        }
    }
    EXPECT_EQ(names, (QList<QByteArray>{"content-type", "apikey", "authorization"}));
    EXPECT_EQ(calls[1].header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    EXPECT_EQ(calls[1].header("Authorization"), QByteArray("Bearer ***"));
    EXPECT_EQ(calls[1].header("apikey"), QByteArray("***"));
}

TEST_F(AiGenerationClientTest, AFailedGenerationLogsItsKindAndStatusOnly)
{
    // The server's error repeats the passage, so writing that message to the log would put the
    // user's text there.
    script(consensusJsonScript(500, Json{{"error", "prompt VERSE: Psalms 23:1 rejected"}}));
    LogCapture log;
    // The caller still gets the server's full sentence; only the log is kept short.
    EXPECT_EQ(aiFailureOf(fetch()), QStringLiteral("prompt VERSE: Psalms 23:1 rejected"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[AiGeneration]")),
        QStringList{QStringLiteral("[AiGeneration] commentary_consensus failed with status 500")});
    const QString token = client->currentSession()->accessToken;
    // Goes through all captured lines, not just those with the client's own prefix, so a leak from
    // another layer is found too.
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
    // The first preview proves that the head and one delta have arrived. Moving the clock before
    // that would run into the shorter limit for the head of the reply.
    ASSERT_TRUE(waitFor([&] { return partials.size() == 1; }));
    scheduler.advance(59s);
    // The scheduler's clock has moved, but a failure would still need the real event loop to come
    // through. Without these 50 ms the check below could pass too early.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(stalled.isReady());
    // 59 s and 2 s make 61 s of silence, just past the limit.
    scheduler.advance(2s);
    ASSERT_TRUE(TestSupport::waitUntilReady(stalled, 5s));
    EXPECT_EQ(aiFailureOf(stalled), slow);

    // 25 s without the head of a reply.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/functions/v1/ai-generate$"},"times":1,"action":{"type":"hang"}})"));
    // The stalled call has already been counted, so the second one is recognised by an increase of
    // one.
    const int before = generations();
    auto hung = start(fetch());
    // Once the emulator has seen the request, the call is under way and its time limit can be
    // tested.
    ASSERT_TRUE(waitFor([&] { return generations() == before + 1; }));
    scheduler.advance(24s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(hung.isReady());
    // Makes exactly 25 s in all: the limit strikes when it is reached, not only after it.
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(hung, 5s));
    EXPECT_EQ(aiFailureOf(hung), slow);
}

TEST_F(AiGenerationClientTest, WithoutASessionNothingIsSent)
{
    // Undoes the sign-in of the fixture's constructor.
    runTask(client->signOut());
    AnalysisRequestOptions options;
    options.signedOutMessage = QStringLiteral("Sign in to compare the commentators.");
    EXPECT_EQ(aiFailureOf(fetch(options)), QStringLiteral("Sign in to compare the commentators."));
    // Without a message in the options the client uses its own default sentence.
    EXPECT_EQ(aiFailureOf(fetch()), QStringLiteral("Sign in to analyze references."));
    // Both calls must fail before the network is used, so the emulator has seen no request at all.
    EXPECT_EQ(generations(), 0);
}
