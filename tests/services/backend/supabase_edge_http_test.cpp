#include "services/backend/secret_store.h"
#include "services/backend/supabase_client.h"
#include "services/backend/supabase_edge_http.h"

#include "services/downloads/tiny_http_server_fixture.h"
#include "test_support.h"

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

const QString kKey = QStringLiteral("sb_publishable_test_key_123456");

class EdgeHttpTest : public ::testing::Test
{
protected:
    EdgeHttpTest()
        : client({BackendConfig{server.url("").toString(), kKey}, nullptr, &scheduler, nullptr, &secrets})
    { }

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
        ex.head(200, -1, "Content-Type: text/event-stream; charset=utf-8\r\nConnection: close\r\n");
        // Split mid-line, CRLF and LF endings, a comment, a multi-line event.
        ex.body(": keep-alive\r\n\r\nevent: status\r\nda");
        ex.body("ta: {\"tool\":\"search\"}\r\n\r\ndata: line one\ndata: line two\n\n");
        ex.body("data: [DONE]");
        ex.close();
    });
    Json request = {{"kind", "assistant"}, {"stream", true}};
    auto response = runTask(
        SupabaseEdgeHttp::postFunction(client, QStringLiteral("ai-generate"), request, QStringLiteral("user-token-abcdefgh"), 25s));
    EXPECT_EQ(response->status(), 200);
    EXPECT_TRUE(response->isEventStream());
    std::vector<SseEvent> events;
    while (auto event = runTask(response->nextEvent())) {
        events.push_back(*event);
    }
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, QStringLiteral("status"));
    EXPECT_EQ(events[0].data, QStringLiteral("{\"tool\":\"search\"}"));
    EXPECT_EQ(events[1].data, QStringLiteral("line one\nline two"));
    EXPECT_EQ(events[2].data, QStringLiteral("[DONE]"));

    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].path, "/functions/v1/ai-generate");
    EXPECT_EQ(headerOf(0, "content-type"), "application/json");
    EXPECT_EQ(headerOf(0, "apikey"), kKey.toUtf8());
    EXPECT_EQ(headerOf(0, "authorization"), "Bearer user-token-abcdefgh");
}

TEST_F(EdgeHttpTest, JsonRepliesAndErrorStatusesReachTheCaller)
{
    server.setHandler([](const TinyHttpServer::Request &request, TinyHttpServer::Exchange &ex) {
        if (request.path.endsWith("/broken")) {
            ex.respond(503, "{\"error\":\"overloaded\"}", "Content-Type: application/json\r\n");
        } else {
            ex.respond(200, "{\"summary\":\"ok\"}", "Content-Type: application/json\r\n");
        }
    });
    auto ok = runTask(SupabaseEdgeHttp::postFunction(client, QStringLiteral("ai-generate"), Json::object(), kKey, 25s));
    EXPECT_FALSE(ok->isEventStream());
    EXPECT_EQ(runTask(ok->readJson()), (Json{{"summary", "ok"}}));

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
        EXPECT_EQ(error.message(), QStringLiteral("overloaded"));
    }
    EXPECT_EQ(runTask(client.invokeFunction(QStringLiteral("ai-generate"))), (Json{{"summary", "ok"}}));
}

TEST_F(EdgeHttpTest, SendLimitBoundsTheWaitForTheHead)
{
    server.setHandler([](const TinyHttpServer::Request &, TinyHttpServer::Exchange &) {});
    auto future = TestSupport::start(
        SupabaseEdgeHttp::postFunction(client, QStringLiteral("journal-ingest"), Json::object(), QStringLiteral("token"), 480s));
    ASSERT_TRUE(TestSupport::waitFor([&] { return server.requestCount() == 1; }));
    scheduler.advance(479s);
    EXPECT_FALSE(future.isReady());
    scheduler.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(future, 5s));
    EXPECT_THROW(TestSupport::resultOf(future), TimeoutError);
}

TEST_F(EdgeHttpTest, SignedOutTokenIsTheFallbackOrTheCallersSentence)
{
    EXPECT_EQ(runTask(SupabaseEdgeHttp::freshAccessToken(client, kKey, SupabaseEdgeHttp::kAssistantSignedOut)), kKey);
    try {
        runTask(SupabaseEdgeHttp::freshAccessToken(client, std::nullopt, SupabaseEdgeHttp::kAnalyzeSignedOut));
        ADD_FAILURE() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Sign in to analyze references."));
    }
    EXPECT_EQ(server.requestCount(), 0);
}
