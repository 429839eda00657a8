/*
 * Drives the Supabase edge function client over real HTTP against a tiny in-process server, while
 * a fake scheduler stands in for the clock. A test installs a handler that plays the backend,
 * starts a call, then checks what the caller gets back: events, JSON, a status or an exception.
 * Calls that get an answer are run to completion with runTask. Calls that must time out are
 * started as futures, and the clock is moved only once the server has counted the request.
 */
#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"

#include "services/downloads/tiny_http_server_fixture.h"
#include "test_support.h"

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Serves as the client's configured key and, in several tests, also as the bearer token or the
// signed-out fallback.
const QString kKey = QStringLiteral("sb_publishable_test_key_123456");

// Gives each test a fresh server, clock, secret store and client, so request counts start at zero
// and no time has passed.
class EdgeHttpTest : public ::testing::Test
{
protected:
    // The client takes the server's URL and the addresses of the scheduler and the secret store,
    // so those members must be declared before it. That order also destroys the client first,
    // while what it points to still exists.
    EdgeHttpTest()
        : client({BackendConfig{server.url("").toString(), kKey}, nullptr, &scheduler, nullptr, &secrets})
    { }

    // Returns the first matching header of the request at that index, which must already have been
    // received. Names are compared without regard to case. Only the first colon splits a line, so
    // a value may contain colons, and trimming removes the CR left by splitting on LF. A missing
    // header gives an empty array.
    QByteArray headerOf(int index, const QByteArray &name) const
    {
        for (const QByteArray &line : server.requests().at(index).headers.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower()) {
                return line.mid(colon + 1).trimmed();
            }
        }
        return QByteArray();
    }

    TinyHttpServer server;
    FakeScheduler scheduler;
    MemorySecretStore secrets;
    SupabaseClient client;
};

} // namespace

TEST_F(EdgeHttpTest, StreamedReplyIsReadAsServerSentEvents)
{
    QByteArray body;
    server.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) {
        // The body has no announced length, so closing the connection is what ends it.
        ex.head(200, -1, "Content-Type: text/event-stream; charset=utf-8\r\nConnection: close\r\n");
        // Split mid-line, CRLF and LF endings, a comment, a multi-line event.
        ex.body(": keep-alive\r\n\r\nevent: status\r\nda");
        ex.body("ta: {\"tool\":\"search\"}\r\n\r\ndata: line one\ndata: line two\n\n");
        // This last event has neither a line ending nor a blank line after it. The close must
        // still deliver it, which makes it the third event.
        ex.body("data: [DONE]");
        ex.close();
    });
    Json request = {{"kind", "assistant"}, {"stream", true}};
    auto response = runTask(
        SupabaseEdgeHttp::postFunction(client, QStringLiteral("ai-generate"), request, QStringLiteral("user-token-abcdefgh"), 25s));
    EXPECT_EQ(response->status(), 200);
    EXPECT_TRUE(response->isEventStream());
    std::vector<SseEvent> events;
    // An empty result from nextEvent marks the end of the stream and stops the loop.
    while (auto event = runTask(response->nextEvent())) {
        events.push_back(*event);
    }
    // Asserted rather than expected, because the lines below index into the vector. The opening
    // comment line and its blank line must not count as an event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, QStringLiteral("status"));
    EXPECT_EQ(events[0].data, QStringLiteral("{\"tool\":\"search\"}"));
    // Two data lines of one event are joined by a single LF, whichever ending they had on the
    // wire.
    EXPECT_EQ(events[1].data, QStringLiteral("line one\nline two"));
    EXPECT_EQ(events[2].data, QStringLiteral("[DONE]"));

    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].path, "/functions/v1/ai-generate");
    EXPECT_EQ(headerOf(0, "content-type"), "application/json; charset=utf-8");
    // The two credentials differ: apikey carries the client's configured key, while the bearer
    // token is the one passed to the call.
    EXPECT_EQ(headerOf(0, "apikey"), kKey.toUtf8());
    EXPECT_EQ(headerOf(0, "authorization"), "Bearer user-token-abcdefgh");
}

TEST_F(EdgeHttpTest, EventStreamLinesEndWithCrLfLfOrABareCr)
{
    // Each case lists the chunks as sent and the data of the events expected from them. In the
    // split CRLF case, the LF opening the second chunk belongs to the CR before it. Taken as a
    // line ending of its own it would make a blank line, and "one" and "two" would arrive as two
    // events instead of one. In the mixed case, LF then CR are two endings, so the CR closes the
    // event.
    const struct
    {
        const char *what;
        std::vector<QByteArray> chunks;
        std::vector<const char *> data;
    } cases[] = {
        {"bare CR", {"data: one\r\rdata: two\rdata: three\r\r"}, {"one", "two\nthree"}},
        {"CRLF split between chunks", {"data: one\r", "\ndata: two\r\n\r", "\n"}, {"one\ntwo"}},
        {"mixed endings", {"event: x\r\ndata: one\n\rdata: two\r\n\n"}, {"one", "two"}},
        {"CR at the very end", {"data: last\r"}, {"last"}},
    };
    for (const auto &c : cases) {
        // The handler holds the current case by reference, so it is replaced on each pass before
        // the next request is sent.
        server.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) {
            ex.head(200, -1, "Content-Type: text/event-stream\r\nConnection: close\r\n");
            for (const QByteArray &chunk : c.chunks) {
                ex.body(chunk);
            }
            ex.close();
        });
        auto response = runTask(SupabaseEdgeHttp::postFunction(client, QStringLiteral("ai-generate"), Json::object(), kKey, 25s));
        std::vector<QString> data;
        while (auto event = runTask(response->nextEvent())) {
            data.push_back(event->data);
        }
        std::vector<QString> expected;
        for (const char *text : c.data) {
            expected.push_back(QString::fromUtf8(text));
        }
        EXPECT_EQ(data, expected) << c.what;
    }
}

TEST_F(EdgeHttpTest, OneEventIsBoundedToOneMebibyte)
{
    // Each line carries 65536 bytes of data. Seventeen of them make 1114112, above the bound of
    // 1048576, and fifteen make 983040, below it.
    const QByteArray line = "data: " + QByteArray(64 * 1024, 'x') + "\n";
    // The bound has to hold both for data gathered over many lines and for a single line still
    // waiting for its end, here 1126400 bytes of data.
    const struct
    {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"many data lines, no blank line", line.repeated(17)},
        {"one line without an end", "data: " + QByteArray(1100 * 1024, 'y')},
    };
    for (const auto &c : cases) {
        server.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) {
            ex.head(200, -1, "Content-Type: text/event-stream\r\nConnection: close\r\n");
            // A small event goes first to show that what came before the oversized one is still
            // delivered.
            ex.body("data: small\n\n");
            ex.body(c.body);
            ex.close();
        });
        auto response = runTask(SupabaseEdgeHttp::postFunction(client, QStringLiteral("ai-generate"), Json::object(), kKey, 25s));
        EXPECT_EQ(runTask(response->nextEvent())->data, QStringLiteral("small")) << c.what;
        try {
            runTask(response->nextEvent());
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FormatError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("A server-sent event is larger than 1 MiB")) << c.what;
        }
    }
    // Up to the bound an event is whole.
    server.setHandler([&](const TinyHttpServer::Request &, TinyHttpServer::Exchange &ex) {
        ex.head(200, -1, "Content-Type: text/event-stream\r\nConnection: close\r\n");
        ex.body(line.repeated(15) + "\n");
        ex.close();
    });
    auto response = runTask(SupabaseEdgeHttp::postFunction(client, QStringLiteral("ai-generate"), Json::object(), kKey, 25s));
    // Fifteen lines of 65536 bytes plus the 14 LFs that join them give 983054.
    EXPECT_EQ(runTask(response->nextEvent())->data.size(), 15 * 64 * 1024 + 14);
}

TEST_F(EdgeHttpTest, JsonRepliesAndErrorStatusesReachTheCaller)
{
    server.setHandler([](const TinyHttpServer::Request &request, TinyHttpServer::Exchange &ex) {
        // The function name is the last part of the path, so one handler can serve both the
        // failing and the working function.
        if (request.path.endsWith("/broken")) {
            ex.respond(503, "{\"error\":\"overloaded\"}", "Content-Type: application/json\r\n");
        } else {
            ex.respond(200, "{\"summary\":\"ok\"}", "Content-Type: application/json\r\n");
        }
    });
    auto ok = runTask(SupabaseEdgeHttp::postFunction(client, QStringLiteral("ai-generate"), Json::object(), kKey, 25s));
    EXPECT_FALSE(ok->isEventStream());
    EXPECT_EQ(runTask(ok->readJson()), (Json{{"summary", "ok"}}));

    // At this level an error status is not an exception: the caller gets the response and can
    // still read its JSON body.
    auto broken = runTask(SupabaseEdgeHttp::postFunction(client, QStringLiteral("broken"), Json::object(), kKey, 25s));
    EXPECT_EQ(broken->status(), 503);
    EXPECT_EQ(runTask(broken->readJson()), (Json{{"error", "overloaded"}}));

    // Through the client's own invocation, a status above 399 is an error whose text
    // carries no credentials.
    try {
        runTask(client.invokeFunction(QStringLiteral("broken")));
        ADD_FAILURE() << "no error";
    } catch (const BackendHttpError &error) {
        EXPECT_EQ(error.status(), 503);
        // The message is the text of the "error" field in the reply's body.
        EXPECT_EQ(error.message(), QStringLiteral("overloaded"));
    }
    EXPECT_EQ(runTask(client.invokeFunction(QStringLiteral("ai-generate"))), (Json{{"summary", "ok"}}));
}

TEST_F(EdgeHttpTest, SendLimitBoundsTheWaitForTheHead)
{
    // The handler returns without sending a head, which leaves the request pending.
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &) {});
    auto future = TestSupport::start(
        SupabaseEdgeHttp::postFunction(client, QStringLiteral("journal-ingest"), Json::object(), QStringLiteral("token"), 480s));
    // The request must have reached the server before the clock moves, so that the time advanced
    // is spent waiting for the head.
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.requestCount() == 1; }));
    scheduler.advance(479s);
    // At 479 s the call is still pending; the next second reaches the limit of 480 s passed by the
    // caller.
    EXPECT_FALSE(future.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    EXPECT_THROW(TestSupport::resultOf(future), TimeoutError);
}

TEST_F(EdgeHttpTest, BackendRequestsGiveUpAfterThirtySeconds)
{
    // A backend that takes every request and never answers.
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &) {});
    // Each name is what the timeout message must begin with, so the three table calls share one
    // and the rpc call keeps its "rpc/" prefix. The lambdas delay each call until its turn in the
    // loop, so its 30 s start from the clock as it stands then.
    const std::vector<std::pair<const char *, std::function<Task<Json>()>>> calls = {
        {"user_devices", [&] { return client.select(PostgrestQuery(QStringLiteral("user_devices"))); }},
        {"user_devices", [&] { return client.upsert(QStringLiteral("user_devices"), Json::array(), QStringLiteral("id")); }},
        {"user_devices",
            [&] {
                return client.update(PostgrestQuery(QStringLiteral("user_devices")).eq(QStringLiteral("id"), "d"), Json{{"platform", "x"}});
            }},
        {"rpc/record_bible_activity", [&] { return client.rpc(QStringLiteral("record_bible_activity")); }},
        {"bible-text", [&] { return client.invokeFunction(QStringLiteral("bible-text")); }},
    };
    // The server's request count keeps growing over the loop, so each call waits for one more than
    // were sent before it.
    int sent = 0;
    for (const auto &[name, call] : calls) {
        auto future = TestSupport::start(call());
        ASSERT_TRUE(TestSupport::waitFor([&] { return server.requestCount() == sent + 1; })) << name;
        ++sent;
        scheduler.advance(29s);
        EXPECT_FALSE(future.isReady()) << name;
        scheduler.advance(1s);
        ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s)) << name;
        try {
            TestSupport::resultOf(future);
            ADD_FAILURE() << name << ": no error";
        } catch (const TimeoutError &error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(name) + QStringLiteral(" did not answer within 30 s"));
        }
    }
    // A streamed function's head is bounded the same way unless the caller names a limit.
    auto opening = TestSupport::start(client.openFunction(QStringLiteral("ai-generate"), Json::object()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.requestCount() == sent + 1; }));
    scheduler.advance(30s);
    ASSERT_TRUE(TestSupport::waitUntilReady(opening, 5s));
    EXPECT_THROW(TestSupport::resultOf(opening), TimeoutError);
}

// Builds its own objects instead of using the fixture, because the client has to be destroyed
// halfway through while the server and scheduler live on.
TEST(SupabaseClientLifetime, AClientDestroyedWithRequestsInFlightLeavesThemUnanswered)
{
    // Its network manager goes with it, and takes the requests' replies along; what waited
    // on them belongs to the destroyed client and must not run, not even at the time limit.
    TinyHttpServer server;
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &) {});
    FakeScheduler scheduler;
    MemorySecretStore secrets;
    auto client = std::make_unique<SupabaseClient>(
        SupabaseClient::Deps{BackendConfig{server.url("").toString(), kKey}, nullptr, &scheduler, nullptr, &secrets});
    auto select = TestSupport::start(client->select(PostgrestQuery(QStringLiteral("user_devices"))));
    auto rpc = TestSupport::start(client->rpc(QStringLiteral("record_bible_activity")));
    // Both requests must be on the server before the client goes, otherwise nothing would be in
    // flight.
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.requestCount() == 2; }));
    client.reset();
    const auto answered = [&] { return select.isReady() || rpc.isReady(); };
    // This wait runs in real time and is expected to expire, giving late callbacks 200 ms to show
    // up.
    EXPECT_FALSE(TestSupport::waitFor(answered, 200ms));
    // Goes past the 30 s limit, so a timeout still registered for the destroyed client would fire
    // now.
    scheduler.advance(31s);
    EXPECT_FALSE(TestSupport::waitFor(answered, 100ms));
}

TEST_F(EdgeHttpTest, SignedOutTokenIsTheFallbackOrTheCallersSentence)
{
    // Nothing has been stored in the secret store, so there is no session and the fallback comes
    // back unchanged.
    EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(client, kKey, SupabaseEdgeHttp::kAssistantSignedOut)), kKey);
    try {
        // Without a fallback the call fails, and the sentence passed in becomes the error's
        // message.
        runTask(SupabaseEdgeHttp::freshAccessToken(client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut));
        ADD_FAILURE() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Sign in to analyze references."));
    }
    // Both outcomes are decided without contacting the backend.
    EXPECT_EQ(server.requestCount(), 0);
}
