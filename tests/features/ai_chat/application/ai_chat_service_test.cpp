// One assistant turn against the local backend: the request body, the event stream with
// its malformed lines, the JSON replies, the mapped statuses, the two time limits, the
// signed-out bearer, cancelling, and the non-streamed fallback.

#include "features/ai_chat/application/ai_chat_service.h"

#include "backend_test_fixture.h"
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "services/backend/supabase_edge_http.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// What a test saw of a stream, as it came.
struct AiChatTurnLog
{
    // One tagged string per event, "delta:text", "tool:label:phase" or "done", so that a whole
    // turn, order included, is compared with a single QStringList.
    QStringList events;
    // Filled from the done event, so it stays empty when the stream fails before one.
    std::optional<AiChatResult> result;
    QString error;
    // Set last, after a normal end and after a failure alike, so whoever sees it true can read the
    // other fields as final.
    bool finished = false;
};

// Reads until next() gives nothing or throws, and keeps the exception's text instead of passing it
// on. The log is shared because the task is started and left to run: if a test stops waiting
// early, the coroutine still owns what it writes to.
Task<> aiChatCollectInto(ValueStream<AiChatStreamEvent> stream, std::shared_ptr<AiChatTurnLog> log)
{
    try {
        while (true) {
            std::optional<AiChatStreamEvent> event = co_await stream.next();
            if (!event) {
                break;
            }
            if (const auto *delta = std::get_if<AiChatDelta>(&*event)) {
                log->events.append(QStringLiteral("delta:") + delta->text);
            } else if (const auto *tool = std::get_if<AiChatToolStatus>(&*event)) {
                log->events.append(QStringLiteral("tool:") + tool->label + QLatin1Char(':') + tool->phase);
            } else {
                // Whatever is neither a delta nor a tool status is read as done. If the variant
                // gained another alternative, std::get would throw here and the turn would show up
                // as an error.
                log->events.append(QStringLiteral("done"));
                log->result = std::get<AiChatStreamDone>(*event).result;
            }
        }
    } catch (const std::exception &error) {
        log->error = errorMessage(error);
    }
    log->finished = true;
}

// The error message sits between the assistant's answer and the last question, so a body built
// from this list shows two things: errors are left out of the conversation, and the latest user
// text, "And mercy?", becomes the passage text.
QList<AiChatMessagePtr> aiChatHistory(const Clock &clock)
{
    return {AiChatMessage::user(QStringLiteral("What is grace?"), clock), AiChatMessage::assistant(QStringLiteral("Favour."), {}, clock),
        AiChatMessage::error(QStringLiteral("The assistant couldn't finish that answer."), clock),
        AiChatMessage::user(QStringLiteral("And mercy?"), clock)};
}

class AiChatServiceTest : public BackendTest
{
protected:
    // Each test starts signed in and with a filled context; the signed-out test has to sign out
    // for itself.
    AiChatServiceTest()
    {
        signInAsServiceClient();
        service = std::make_unique<AiChatService>(client.get());
        context.label = QStringLiteral("John 3:16");
        context.description = QStringLiteral("the verse drawer for John 3:16 in the Bible reader");
        context.summary = QStringLiteral("For God so loved the world");
    }

    // The reply is tied to a body whose kind is "screen_chat", so a request of another kind would
    // not pick it up. Tests with several turns script a reply before each one.
    void scriptReply(const Json &reply)
    {
        emulator.scriptFunction(AiChatService::kFunction, Json{{"match", {{"body", {{"kind", "screen_chat"}}}}}, {"reply", reply}});
    }

    // Starts a turn without waiting for it, for the tests that move the scheduler or look at the
    // log while the turn is still open. The caller and the running task share the log.
    std::shared_ptr<AiChatTurnLog> startTurn()
    {
        auto log = std::make_shared<AiChatTurnLog>();
        fireAndForget(aiChatCollectInto(service->sendStream(context, aiChatHistory(clock)), log), QStringLiteral("test"));
        return log;
    }

    // Waits for the end, not for a result, so failed turns come back from here too. The check is
    // an EXPECT: when the wait runs out, the log is still returned, as far as it got.
    std::shared_ptr<AiChatTurnLog> runTurn()
    {
        auto log = startTurn();
        EXPECT_TRUE(waitFor([&] { return log->finished; }));
        return log;
    }

    // Counts the posts that reached the emulator, including those of earlier turns in the same
    // test. A test that runs a second turn therefore compares with a count taken before it.
    int turnsSent() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    std::unique_ptr<AiChatService> service;
    ScreenChatContext context;
};

// Reads a single event as a task of its own, so that a test can act between two events. The stream
// is taken by value while the caller goes on cancelling and reading through its own handle, which
// relies on copies sharing one stream.
Task<std::optional<AiChatStreamEvent>> aiChatNextEvent(ValueStream<AiChatStreamEvent> stream)
{
    co_return co_await stream.next();
}

// A line sent as written, not as a JSON event, which lets a test choose the framing itself:
// comments, other fields, missing or extra spaces.
Json aiChatRawLine(const char *line)
{
    return Json{{"raw_line", line}};
}

} // namespace

TEST(AiChatRequestBodyTest, CarriesTheContextAndTheConversationWithoutErrors)
{
    FakeClock clock;
    const Json empty = buildChatRequestBody(std::nullopt, {AiChatMessage::error(QStringLiteral("x"), clock)});
    // Compared as text, so the order of the keys counts as well. Without a context the three
    // screen fields are empty strings, not absent, and a conversation holding nothing but an error
    // gives an empty list and "(no message)".
    EXPECT_EQ(toJsonString(empty),
        QStringLiteral(
            "{\"kind\":\"screen_chat\",\"proposal_kinds\":[\"reference\",\"journal_ingest\",\"topic_scan\"],\"screen_label\":\"\","
            "\"screen_description\":\"\",\"screen_summary\":\"\",\"messages\":[],\"passage_text\":\"(no message)\"}"));

    // A summary of 6000 characters is the longest that goes out whole; the end of this test adds
    // one more.
    ScreenChatContext context{
        QStringLiteral("Grace"), QStringLiteral("the topic page"), QString(6000, QLatin1Char('a')), QStringLiteral("Ask…")};
    const Json exact = buildChatRequestBody(context, aiChatHistory(clock), true);
    EXPECT_EQ(exact["screen_summary"].get<std::string>().size(), 6000u);
    EXPECT_EQ(exact["messages"],
        Json::parse(
            R"([{"role":"user","content":"What is grace?"},{"role":"assistant","content":"Favour."},{"role":"user","content":"And mercy?"}])"));
    EXPECT_EQ(exact["passage_text"], "And mercy?");
    // Iteration follows the order in which the keys were written, so the last key shows that
    // "stream" is added after the common fields.
    std::vector<std::string> keys;
    for (auto it = exact.begin(); it != exact.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys.back(), "stream");
    EXPECT_EQ(exact["stream"], true);
    // Without the flag the key is left out, not sent as false.
    EXPECT_FALSE(buildChatRequestBody(context, {}).contains("stream"));

    // Now 6001 characters: the first 6000 stay, and the note that follows counts the rest, 6001 -
    // 6000 = 1.
    context.summary += QStringLiteral("b");
    EXPECT_EQ(qs(buildChatRequestBody(context, {})["screen_summary"].get<std::string>()),
        QString(6000, QLatin1Char('a')) + QStringLiteral("\n\n[truncated — 1 more chars]"));
}

TEST_F(AiChatServiceTest, AStreamedTurnSkipsMalformedLinesAndEndsWithTheCleanResult)
{
    // Eight entries must yield nothing: the comment, the event field, the empty data line,
    // "[DONE]", the bare number, the delta with empty text, the tool without a label and the
    // unknown type "ping". The data lines with no space after the colon, or with spaces around
    // them, must still be read.
    scriptReply(Json{{"mode", "sse"},
        {"events",
            Json::array({aiChatRawLine(": keep-alive"), aiChatRawLine("event: message"), {{"type", "delta"}, {"text", "Grace "}},
                aiChatRawLine("data:{\"type\":\"delta\",\"text\":\"abounds. \"}"), aiChatRawLine("data:"),
                aiChatRawLine("   data:   {\"type\":\"tool\",\"label\":\"Searching the confessions\"}   "), aiChatRawLine("data: [DONE]"),
                aiChatRawLine("data: 42"), {{"type", "delta"}, {"text", ""}}, {{"type", "tool"}, {"name", "search"}},
                {{"type", "tool"}, {"label", "Searching the confessions"}, {"phase", "end"}, {"ok", true}}, {{"type", "ping"}},
                {{"type", "delta"}, {"text", "[[RESOURCES]][{\"label\":\"Hub\",\"url\":\"https://biblehub.com/\"}][[/RESOURCES]] [C1]"}},
                {{"type", "done"}}})},
        {"then", "end"}});
    auto stream = service->sendStream(context, aiChatHistory(clock));
    // A request sent too early would reach the emulator only while events are being pumped, so a
    // count of zero means something only after this pause.
    TestSupport::pumpEventsFor(30ms);
    EXPECT_EQ(turnsSent(), 0); // nothing goes before anyone listens
    auto log = std::make_shared<AiChatTurnLog>();
    fireAndForget(aiChatCollectInto(stream, log), QStringLiteral("test"));
    ASSERT_TRUE(waitFor([&] { return log->finished; }));

    EXPECT_EQ(log->error, QString());
    // The first tool line carries no phase and is reported as "start"; the later one says "end"
    // itself. Deltas are passed on raw, with the resource block and the citation marker still in
    // them.
    EXPECT_EQ(log->events,
        (QStringList{"delta:Grace ", "delta:abounds. ", "tool:Searching the confessions:start", "tool:Searching the confessions:end",
            "delta:[[RESOURCES]][{\"label\":\"Hub\",\"url\":\"https://biblehub.com/\"}][[/RESOURCES]] [C1]", "done"}));
    ASSERT_TRUE(log->result);
    // The joined deltas read "Grace abounds. ", the resource block and " [C1]". The block is taken
    // out and parsed into the resources, the marker is dropped and the space left at the end goes
    // with it.
    EXPECT_EQ(log->result->text, QStringLiteral("Grace abounds."));
    ASSERT_EQ(log->result->resources.size(), 1);
    EXPECT_EQ(log->result->resources[0].label, QStringLiteral("Hub"));
    ASSERT_EQ(turnsSent(), 1);
    EXPECT_EQ(emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))[0].bodyJson(),
        buildChatRequestBody(context, aiChatHistory(clock), true));
}

TEST_F(AiChatServiceTest, ReadingGoesOnPastDoneAndStopsAtAnErrorEvent)
{
    struct Case
    {
        const char *name;
        Json events;
        QStringList seen;
        // A null pointer means that no result is checked, as for the turns that fail. An empty
        // string is different: it asks for a result whose text is empty.
        const char *text;
        const char *error;
    };
    // Done is held back until the body ends, which is why " after" is seen before it and belongs
    // to the result. An error event ends the reading at once: " three" never shows, and no done
    // follows.
    const Case cases[] = {
        {"a delta after done joins the reply",
            Json::array({{{"type", "delta"}, {"text", "Before"}}, {{"type", "done"}}, {{"type", "delta"}, {"text", " after"}}}),
            {"delta:Before", "delta: after", "done"}, "Before after", ""},
        {"an error event keeps what came before it",
            Json::array({{{"type", "delta"}, {"text", "One"}}, {{"type", "delta"}, {"text", " two"}},
                {{"type", "error"}, {"error", "Quota reached."}}, {{"type", "delta"}, {"text", " three"}}}),
            {"delta:One", "delta: two"}, nullptr, "Quota reached."},
        {"an error event without its text", Json::array({{{"type", "error"}}}), {}, nullptr, "The study assistant is unavailable."},
        {"no delta at all", Json::array({{{"type", "done"}}}), {"done"}, "", ""},
    };
    for (const Case &c : cases) {
        scriptReply(Json{{"mode", "sse"}, {"events", c.events}});
        const auto log = runTurn();
        EXPECT_EQ(log->events, c.seen) << c.name;
        EXPECT_EQ(log->error, QString::fromUtf8(c.error)) << c.name;
        // ASSERT_TRUE returns from the whole test, so a missing result also ends the cases after
        // it; the EXPECT checks above let the loop go on.
        if (c.text) {
            ASSERT_TRUE(log->result) << c.name;
            EXPECT_EQ(log->result->text, QString::fromUtf8(c.text)) << c.name;
        }
    }
}

TEST_F(AiChatServiceTest, MalformedStreamsAndRepliesFailWithTheirOwnErrors)
{
    struct Case
    {
        const char *name;
        Json reply;
        // An empty string means that the turn succeeds. That holds for the first case alone, which
        // is run again after the loop to look at its events.
        const char *error;
    };
    // A null reply counts as absent, so the text is used; a number counts as present but unusable,
    // so the text beside it is not consulted. A failed status shows the error from its JSON body,
    // while a plain-text body gives the general sentence and not its own words. The byte 0xff
    // cannot occur in UTF-8, and it is scripted as base64 because JSON text could not carry it.
    const Case cases[] = {
        {"a JSON reply with a null reply and a text",
            Json{{"mode", "json"}, {"body", {{"output", {{"reply", nullptr}, {"text", "Plain [C2]."}}}}}}, ""},
        {"a numeric reply", Json{{"mode", "json"}, {"body", {{"output", {{"reply", 3}, {"text", "unused"}}}}}},
            "Empty reply from assistant."},
        {"a JSON reply that is no object", Json{{"mode", "json"}, {"body", Json::array({1})}}, "Unexpected response from ai-generate."},
        {"the status's own error", Json{{"mode", "json"}, {"status", 401}, {"body", {{"error", "Sign in to use the AI assistant."}}}},
            "Sign in to use the AI assistant."},
        {"a plain-text error body", Json{{"mode", "raw"}, {"status", 503}, {"content_type", "text/plain"}, {"body_text", "upstream 503"}},
            "The study assistant is unavailable."},
        {"a tool event whose name is no text",
            Json{{"mode", "sse"}, {"events", Json::array({{{"type", "tool"}, {"label", "Search"}, {"name", 4}}})}},
            "key \"name\": expected string, got number"},
        {"invalid UTF-8 in the stream",
            Json{{"mode", "sse"},
                {"events",
                    Json::array({{{"raw_bytes_base64",
                        ss(QString::fromLatin1(QByteArray("data: {\"type\":\"delta\",\"text\":\"\xff\"}\n\n").toBase64()))}}})}},
            "The assistant's reply is not UTF-8"},
    };
    for (const Case &c : cases) {
        scriptReply(c.reply);
        const auto log = runTurn();
        EXPECT_EQ(log->error, QString::fromUtf8(c.error)) << c.name;
    }
    // Taken by index, so the plain JSON case has to stay first in the table. Its answer to a
    // streamed request comes out as one delta and a done. The delta keeps the marker; the result
    // drops it together with the space before it, so "Plain [C2]." becomes "Plain.".
    scriptReply(cases[0].reply);
    const auto plain = runTurn();
    EXPECT_EQ(plain->events, (QStringList{"delta:Plain [C2].", "done"}));
    EXPECT_EQ(plain->result->text, QStringLiteral("Plain."));
}

TEST_F(AiChatServiceTest, ASilentBodyOrAMissingHeadFailsWithTheTimeOutSentence)
{
    // One delta, then silence on a connection that stays open, so nothing but the time limit can
    // end the turn.
    scriptReply(Json{{"mode", "sse"}, {"events", Json::array({{{"type", "delta"}, {"text", "Half"}}})}, {"then", "stall"}});
    const auto stalled = startTurn();
    // The delta has to be in before the scheduler moves, so that the time advanced is silence
    // after it and not time spent waiting for the reply to begin.
    ASSERT_TRUE(waitFor([&] { return stalled->events.size() == 1; }));
    // 59 s must leave the turn open and 61 s must end it. The real pause in between gives a limit
    // that fired too early the chance to show in the log.
    scheduler.advance(59s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(stalled->finished);
    scheduler.advance(2s);
    ASSERT_TRUE(waitFor([&] { return stalled->finished; }));
    EXPECT_EQ(stalled->error, AiChatService::kTooSlowMessage);
    // The stream's error and the sentence shown to the reader differ: the notice maps the time-out
    // to its general wording.
    EXPECT_EQ(aiChatErrorNotice(StateError(stalled->error)).message, QStringLiteral("The assistant couldn't finish that answer."));

    // This time the request arrives and gets no answer, so the limit on the response head is
    // tested. The fault applies once.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/functions/v1/ai-generate$"},"times":1,"action":{"type":"hang"}})"));
    const int before = turnsSent();
    const auto hung = startTurn();
    // The scheduler may move only after the request has arrived. The limit is then bracketed from
    // both sides: 24 s leaves the turn open, and 24 + 1 = 25 s ends it.
    ASSERT_TRUE(waitFor([&] { return turnsSent() == before + 1; }));
    scheduler.advance(24s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(hung->finished);
    scheduler.advance(1s);
    ASSERT_TRUE(waitFor([&] { return hung->finished; }));
    EXPECT_EQ(hung->error, AiChatService::kTooSlowMessage);
}

TEST_F(AiChatServiceTest, SignedOutThePublishableKeyIsTheBearer)
{
    runTask(client->signOut());
    emulator.clearRequestLog();
    scriptReply(Json{{"mode", "sse"}, {"events", Json::array({{{"type", "delta"}, {"text", "Hello"}}})}});
    const auto log = runTurn();
    EXPECT_EQ(log->error, QString());
    const auto sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].authKind, QStringLiteral("publishable"));
    EXPECT_EQ(sent[0].status, 200); // the emulator refuses a wrong "apikey"
}

TEST_F(AiChatServiceTest, CancellingAfterTheFirstDeltaAbortsTheBody)
{
    // Notes how each request ended on the network. The stream cannot show this, because after a
    // cancel it simply has no more events, whether or not the download was stopped.
    class RecordingAccess final : public QNetworkAccessManager
    {
    public:
        QList<QNetworkReply::NetworkError> endings;

    protected:
        QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
        {
            QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, data);
            // The error is read when the reply finishes: an aborted one reports
            // OperationCanceledError, one that ran to its end reports NoError.
            connect(reply, &QNetworkReply::finished, this, [this, reply] { endings.append(reply->error()); });
            return reply;
        }
    };
    RecordingAccess access;
    SupabaseEdgeHttp::setClientForTesting(&access);
    // With 100 ms between events and a stall after them, the body is still open when the first
    // delta is in, so it is the abort that ends it.
    scriptReply(Json{{"mode", "sse"}, {"interval_ms", 100},
        {"events",
            Json::array(
                {{{"type", "delta"}, {"text", "One"}}, {{"type", "delta"}, {"text", "Two"}}, {{"type", "delta"}, {"text", "Three"}}})},
        {"then", "stall"}});
    ValueStream<AiChatStreamEvent> stream = service->sendStream(context, aiChatHistory(clock));
    const auto first = runTask(aiChatNextEvent(stream));
    ASSERT_TRUE(first && std::holds_alternative<AiChatDelta>(*first));
    stream.cancel();
    // The whole list is compared, so there must be exactly one request, and it must have ended by
    // cancelling.
    EXPECT_TRUE(waitFor([&] { return access.endings == QList<QNetworkReply::NetworkError>{QNetworkReply::OperationCanceledError}; }));
    // Longer than the 200 ms that the two remaining events would need, so a delta still getting
    // through would be there to read. The next read has to come back empty, without throwing.
    TestSupport::pumpEventsFor(300ms);
    EXPECT_FALSE(runTask(aiChatNextEvent(stream)));
    // The setting is static and the manager is a local of this test, so it must not stay in place
    // once the test returns.
    SupabaseEdgeHttp::setClientForTesting(nullptr);
}

TEST_F(AiChatServiceTest, TheNonStreamedTurnReadsOneJsonReply)
{
    // The output may also be a bare string instead of an object with a reply or a text, and its
    // citation marker is removed in the same way.
    scriptReply(Json{{"mode", "json"}, {"body", {{"output", "Mercy is withheld judgement. [C1]"}}}});
    const AiChatResult result = runTask(service->send(context, aiChatHistory(clock)));
    EXPECT_EQ(result.text, QStringLiteral("Mercy is withheld judgement."));
    const auto sent = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].bodyJson(), buildChatRequestBody(context, aiChatHistory(clock), false));

    // An array is not an accepted reply, empty or not. This path words the failure differently
    // from the streamed turn, which says "Unexpected response from ai-generate.".
    scriptReply(Json{{"mode", "json"}, {"body", Json::array()}});
    EXPECT_EQ(TestSupport::failureOf(service->send(context, aiChatHistory(clock))),
        QStringLiteral("Unexpected response shape from ai-generate."));
    // The body has a "message" but no "error", so its "down" is not shown and the general sentence
    // takes its place.
    scriptReply(Json{{"mode", "json"}, {"status", 503}, {"body", {{"message", "down"}}}});
    EXPECT_EQ(TestSupport::failureOf(service->send(context, aiChatHistory(clock))), QStringLiteral("The study assistant is unavailable."));
}
