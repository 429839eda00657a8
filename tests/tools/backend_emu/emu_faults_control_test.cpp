/*
 * Exercises the emulator's fault rules, request log, control API and HTTP parsing from the
 * client's side of the socket. A test injects rules, sends requests and compares what arrives;
 * where framing or connection state matters it uses a raw exchange instead of the HTTP client.
 * Rules persist between requests until their "times" are spent or they are cleared, so the order
 * of injections and requests inside a test is part of what it checks. Two further tests build
 * their own BackendEmulator to look at start-up and at running without a control token.
 */
#include "tools/backend_emu/emu_client_fixture.h"

#include "utils/errors.h"

#include <QElapsedTimer>

namespace {

using namespace std::chrono_literals;

class EmuFaultsTest : public EmuTest
{
protected:
    void SetUp() override
    {
        EmuTest::SetUp();
        // The size of 200 bytes matters to the drop_after_bytes check, which expects this length
        // in the head but fewer bytes in the body.
        emu.putObject(QStringLiteral("bibles"), QStringLiteral("pack/books/JHN.json"), QByteArray(200, 'x'));
    }

    // Returns the bytes as they came off the socket, head included, and reports through closed
    // whether the connection ended. The HTTP client would turn a cut-off body into an error and
    // hide how much of it had arrived.
    QByteArray rawGet(const QString &path, bool *closed, std::chrono::milliseconds quiet = 300ms)
    {
        return emuRawExchange(emu.port(),
            "GET " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + emu.publishableKey().toUtf8() + "\r\n\r\n", quiet,
            closed);
    }

    // Sends to an address under /__emu/. The token goes in its own header, apart from apikey and
    // Authorization; passing withToken as false leaves it out, to see the refusal.
    EmuReply control(const QByteArray &method, const QString &path, const QByteArray &body = {}, bool withToken = true)
    {
        EmuHeaders extra;
        if (withToken) {
            extra.append({"X-Emu-Token", emu.controlToken().toUtf8()});
        }
        return emuSend(url(QStringLiteral("/__emu/") + path), method, body, extra);
    }
};

TEST_F(EmuFaultsTest, ReplyFaultsShapeWhatReachesTheClient)
{
    const QString object = QStringLiteral("/storage/v1/object/public/bibles/pack/books/JHN.json");
    // The raw string keeps both backslashes, JSON parsing takes one away, and the expression that
    // remains is JHN\.json$, with a literal dot.
    emu.injectFault(
        Json::parse(R"({"match":{"path_re":"JHN\\.json$"},"times":1,"action":{"type":"status","status":503,"body":{"error":"busy"}}})"));
    EmuReply reply = get(object);
    EXPECT_EQ(reply.status, 503);
    EXPECT_EQ(reply.json(), Json({{"error", "busy"}}));
    EXPECT_EQ(get(object).status, 200); // used up

    emu.injectFault(Json::parse(R"({"match":{"method":"GET"},"times":1,"action":{"type":"delay_head_ms","ms":300}})"));
    // The timer starts before the request, so the elapsed time includes the 300 ms hold. The bound
    // of 290 leaves room for a timer that fires slightly early.
    QElapsedTimer timer;
    timer.start();
    reply = get(object);
    EXPECT_EQ(reply.status, 200);
    EXPECT_GE(timer.elapsed(), 290);

    // Without a "match" the rule applies to whatever request comes next. Nothing is answered, so
    // the client gives up after its own 300 ms and the status stays 0.
    emu.injectFault(Json::parse(R"({"times":1,"action":{"type":"hang"}})"));
    reply = emuSend(url(object), "GET", {}, {}, 300ms);
    EXPECT_TRUE(reply.timedOut);
    EXPECT_EQ(reply.status, 0);

    // Every time: the network stack retries once on a reused connection.
    emu.injectFault(Json::parse(R"({"action":{"type":"drop_before_head"}})"));
    reply = get(object);
    // This rule has no "times", so it has to be cleared before the next request or that one would
    // be dropped too.
    emu.clearFaults();
    EXPECT_EQ(reply.status, 0);
    // Status 0 alone does not tell a drop from a hang. Here the client sees a network error at
    // once, where the hang above ended in its timeout.
    EXPECT_NE(reply.error, QNetworkReply::NoError);
    EXPECT_FALSE(reply.timedOut);

    emu.injectFault(Json::parse(R"({"times":1,"action":{"type":"drop_after_bytes","bytes":50}})"));
    bool closed = false;
    QByteArray raw = rawGet(object, &closed);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(raw.contains("Content-Length: 200\r\n"));
    // The head still promises 200 bytes while only 50 follow. Adding 4 steps over the blank line
    // that ends the head.
    EXPECT_EQ(raw.mid(raw.indexOf("\r\n\r\n") + 4), QByteArray(50, 'x'));

    emu.injectFault(Json::parse(R"({"times":1,"action":{"type":"invalid_utf8"}})"));
    reply = get(QStringLiteral("/rest/v1/cross_references"));
    // Decoding replaces each invalid sequence with U+FFFD, so encoding the text again gives
    // different bytes. A valid body would survive the round trip and fail this check.
    EXPECT_NE(QString::fromUtf8(reply.body).toUtf8(), reply.body);

    emu.injectFault(Json::parse(R"({"times":1,"action":{"type":"rate_limit"}})"));
    EXPECT_EQ(post(QStringLiteral("/auth/v1/resend"), {{"type", "signup"}, {"email", "a@b.test"}}).status, 429);

    emu.injectFault(
        Json::parse(R"({"match":{"path_re":"^/rest/v1/cross_references"},"action":{"type":"pgrst","code":"PGRST205","status":404}})"));
    reply = get(QStringLiteral("/rest/v1/cross_references"));
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json()["code"], "PGRST205");
    EXPECT_EQ(get(QStringLiteral("/rest/v1/cross_references")).status, 404); // no "times": every time
    emu.clearFaults();
    EXPECT_EQ(get(QStringLiteral("/rest/v1/cross_references")).status, 200);
}

TEST_F(EmuFaultsTest, StallAfterEventsStopsAStreamMidway)
{
    emu.scriptFunction(QStringLiteral("ai-generate"), Json::parse(R"({"reply":{"mode":"sse","events":[{"n":1},{"n":2},{"n":3}]}})"));
    // The script holds three events and the rule lets one through, so the first must arrive and
    // the second must not.
    emu.injectFault(
        Json::parse(R"({"match":{"path_re":"^/functions/v1/ai-generate$"},"action":{"type":"stall_after_events","events":1}})"));
    bool closed = false;
    // Content-Length is 2 for the body {}, and must change with it: a larger value would leave the
    // server waiting for more. The 400 ms give a second event time to appear if the stall did not
    // hold.
    const QByteArray raw = emuRawExchange(emu.port(),
        "POST /functions/v1/ai-generate HTTP/1.1\r\nHost: x\r\napikey: " + emu.publishableKey().toUtf8() + "\r\nAuthorization: Bearer "
            + emu.publishableKey().toUtf8() + "\r\nContent-Length: 2\r\n\r\n{}",
        400ms, &closed);
    // A stall is silence on an open connection, which is what sets it apart from a drop.
    EXPECT_FALSE(closed);
    EXPECT_TRUE(raw.contains("data: {\"n\":1}"));
    EXPECT_FALSE(raw.contains("data: {\"n\":2}"));
}

TEST_F(EmuFaultsTest, ExpiredJwtFaultAnswersEachSurfaceInItsOwnWay)
{
    // The token is fresh and valid, so the refusals below come from the fault alone. With neither
    // "match" nor "times" the one rule serves all three requests, and each surface words the
    // refusal in its own format.
    const auto user = emu.createUser(QStringLiteral("x@example.test"), QStringLiteral("password1"));
    emu.injectFault(Json::parse(R"({"action":{"type":"expired_jwt"}})"));
    EmuReply reply = get(QStringLiteral("/rest/v1/user_synced_rows"), user.accessToken);
    EXPECT_EQ(reply.status, 401);
    EXPECT_EQ(reply.json()["code"], "PGRST303");
    reply = post(QStringLiteral("/functions/v1/ai-generate"), Json::object(), user.accessToken);
    EXPECT_EQ(reply.json(), Json({{"code", 401}, {"message", "Invalid JWT"}}));
    reply = get(QStringLiteral("/auth/v1/user"), user.accessToken);
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(reply.json()["code"], "bad_jwt");
}

TEST_F(EmuFaultsTest, FaultsMatchOnMethodPathAndQuery)
{
    const auto user = emu.createUser(QStringLiteral("q@example.test"), QStringLiteral("password1"));
    emu.injectFault(Json::parse(R"({"match":{"method":"POST","path_re":"^/auth/v1/token$","query":{"grant_type":"refresh_token"}},
                                    "times":2,"action":{"type":"status","status":500,"body":{"msg":"down"}}})"));
    const Json refresh = {{"refresh_token", ss(user.refreshToken)}};
    // Same method and path as the rule but another grant_type, so it passes and uses up neither of
    // the two times.
    EXPECT_EQ(
        post(QStringLiteral("/auth/v1/token?grant_type=password"), {{"email", "q@example.test"}, {"password", "password1"}}).status, 200);
    EXPECT_EQ(post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"), refresh).status, 500);
    EXPECT_EQ(post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"), refresh).status, 500);
    // The same refresh token works on the third try, so the two faulted tries did not spend it.
    EXPECT_EQ(post(QStringLiteral("/auth/v1/token?grant_type=refresh_token"), refresh).status, 200);
    // Entry 0 is the password sign-in that passed, so entry 1 is the first faulted refresh. The
    // log names the fault by its action type.
    EXPECT_EQ(emu.requests(QStringLiteral("POST"), QStringLiteral("/auth/v1/token")).at(1).fault, QStringLiteral("status"));
    // An unknown action type is refused when the rule is injected, not when a request first meets
    // it.
    EXPECT_THROW(emu.injectFault(Json::parse(R"({"action":{"type":"explode"}})")), ArgumentError);
}

TEST_F(EmuFaultsTest, EveryNthRequestFaultSkipsTheOthers)
{
    const QString path = QStringLiteral("/rest/v1/cross_references");
    // Every third read fails, twice; a later rule still sees the requests the first passes on.
    emu.injectFault(Json::parse(R"({"match":{"method":"GET"},"every":3,"times":2,"action":{"type":"status","status":503}})"));
    emu.injectFault(Json::parse(R"({"match":{"method":"GET"},"times":1,"action":{"type":"status","status":418}})"));
    QList<int> statuses;
    for (int i = 0; i < 10; ++i) {
        statuses.append(get(path).status);
    }
    // Requests 3 and 6 are the first rule's third matches and get 503. Request 1 is passed on to
    // the second rule, which spends its single 418 there. Request 9 is a third match again but
    // gets 200, because both times of the first rule are gone.
    EXPECT_EQ(statuses, (QList<int>{418, 200, 503, 200, 200, 503, 200, 200, 200, 200}));
    // A negative "every" is refused on injection as well.
    EXPECT_THROW(emu.injectFault(Json::parse(R"({"every":-1,"action":{"type":"hang"}})")), ArgumentError);
}

TEST_F(EmuFaultsTest, RequestLogMasksSecretsButKeepsTheBodyAsSent)
{
    // The spaces around the colon and the escaped quote inside the token are deliberate input: the
    // mask must leave the first alone and must not take the second for the end of the value.
    const QByteArray body = R"({"email":"a@b.test", "password" : "hunter2", "gotrue_meta_security":{"token":"x\"y"}})";
    emuSend(url(QStringLiteral("/auth/v1/token?grant_type=password&token=abc")), "POST", body,
        {{"apikey", emu.publishableKey().toUtf8()}, {"Authorization", "Bearer secret-token"}});
    const auto log = emu.requestLog();
    ASSERT_EQ(log.size(), 1);
    const EmuRequestRecord &record = log[0];
    // Only the text between the quotes changes, so spacing and key order stay and the masked body
    // still parses as JSON, which bodyJson() relies on below.
    EXPECT_EQ(record.body, QByteArray(R"({"email":"a@b.test", "password" : "***", "gotrue_meta_security":{"token":"***"}})"));
    EXPECT_EQ(record.header("apikey"), QByteArray("***"));
    // The scheme word stays readable, so the log still shows what kind of credential was sent.
    EXPECT_EQ(record.header("Authorization"), QByteArray("Bearer ***"));
    EXPECT_EQ(record.query, QStringLiteral("grant_type=password&token=***"));
    // The bearer value is no token the emulator issued, and the log says so without showing it.
    EXPECT_EQ(record.authKind, QStringLiteral("invalid"));
    EXPECT_EQ(record.status, 400);
    EXPECT_EQ(record.bodyJson().begin().key(), "email");
    // Nothing secret leaks through the control API's copy either.
    const QByteArray dump = control("GET", QStringLiteral("requests")).body;
    EXPECT_FALSE(dump.contains("hunter2"));
    EXPECT_FALSE(dump.contains("secret-token"));
    EXPECT_FALSE(dump.contains(emu.publishableKey().toUtf8()));
}

TEST_F(EmuFaultsTest, RequestLogMasksSecretsOfAnyLength)
{
    for (const int length : {100000, 1000000}) {
        // Each round expects exactly one entry; without this the second length would also find the
        // entry of the first.
        emu.clearRequestLog();
        // An escaped quote sits in the middle of the secret. A mask that stopped there would leave
        // the whole run of q in the log.
        const QByteArray secret = QByteArray(length / 2, 'p') + "\\\"" + QByteArray(length / 2, 'q');
        // The secret appears twice, once at the top level and once nested, so the two rounds send
        // about 200 KB and 2 MB.
        const QByteArray body = R"({"email":"a@b.test","password":")" + secret + R"(","data":{"refresh_token":")" + secret + "\"}}";
        emuSend(url(QStringLiteral("/auth/v1/signup")), "POST", body, headers());
        ASSERT_EQ(emu.requestLog().size(), 1) << length;
        EXPECT_EQ(emu.requestLog()[0].body, QByteArray(R"({"email":"a@b.test","password":"***","data":{"refresh_token":"***"}})"))
            << length;
        EXPECT_FALSE(control("GET", QStringLiteral("requests")).body.contains("pppppppp")) << length;
    }
}

TEST_F(EmuFaultsTest, ControlApiNeedsItsTokenAndDrivesTheEmulator)
{
    // Sent without the token, so the reset is refused and changes nothing.
    EXPECT_EQ(control("POST", QStringLiteral("reset"), {}, false).status, 401);

    EmuReply reply = control("POST", QStringLiteral("users"), R"({"email":"c@example.test","password":"password1"})");
    ASSERT_EQ(reply.status, 200);
    // Kept for the token request further down, which issues a token for this same user.
    const std::string id = reply.json()["id"];
    EXPECT_TRUE(reply.json()["session"].contains("access_token"));

    // One seed request can fill tables and storage together; the next checks read each part back
    // by a different route.
    reply = control("POST", QStringLiteral("seed"), R"({"tables":{"cross_references":[{"id":7,"source_book":"JHN"}]},
                                                        "storage":{"bibles":{"a/b.json":{"text":"{}"}}}})");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(control("GET", QStringLiteral("tables/cross_references")).json()[0]["id"], 7);
    EXPECT_EQ(emuSend(url(QStringLiteral("/storage/v1/object/public/bibles/a/b.json")), "GET").body, QByteArray("{}"));
    // A column the table does not have makes the seed fail with 400 instead of being dropped
    // silently.
    EXPECT_EQ(control("POST", QStringLiteral("seed"), R"({"tables":{"cross_references":[{"nope":1}]}})").status, 400);
    // A seed's reply scripts answer their function.
    reply = control("POST", QStringLiteral("seed"),
        R"({"functions":{"ai-generate":{"name":"canned","times":0,"reply":{"mode":"json","body":{"output":{"ok":1}}}}}})");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(
        post(QStringLiteral("/functions/v1/ai-generate"), {{"kind", "x"}}, emu.publishableKey()).json(), (Json{{"output", {{"ok", 1}}}}));

    post(QStringLiteral("/auth/v1/signup"), {{"email", "d@example.test"}, {"password", "password1"}});
    reply = control("GET", QStringLiteral("outbox?email=d@example.test"));
    ASSERT_EQ(reply.json().size(), 1u);
    EXPECT_EQ(reply.json()[0]["type"], "signup");

    const qint64 before = emu.nowMs();
    reply = control("POST", QStringLiteral("clock"), R"({"advance_s":3600})");
    // The clock also runs on by itself between the two readings, so the difference is at least
    // 3,600,000 ms and not exactly that.
    EXPECT_GE(reply.json()["now_ms"].get<qint64>() - before, 3600 * 1000);

    reply = control(
        "POST", QStringLiteral("faults"), R"({"rules":[{"match":{"path_re":"^/rest/"},"action":{"type":"status","status":418}}]})");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(get(QStringLiteral("/rest/v1/cross_references")).status, 418);
    // The 418 rule has no "times", so without this the read below would still meet it.
    control("DELETE", QStringLiteral("faults"));
    EXPECT_EQ(get(QStringLiteral("/rest/v1/cross_references")).status, 200);

    reply = control("POST", QStringLiteral("functions/ai-generate/replies"), R"({"reply":{"body":{"output":{}}}})");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(post(QStringLiteral("/functions/v1/ai-generate"), Json::object()).status, 200);

    // A negative lifetime gives a token that had already expired ten seconds before it was issued,
    // so the 401 needs no wait and no clock change.
    reply = control("POST", QStringLiteral("tokens"), QByteArray(R"({"ttl_s":-10,"user_id":")") + QByteArray::fromStdString(id) + "\"}");
    EXPECT_EQ(get(QStringLiteral("/rest/v1/user_synced_rows"), qs(reply.json()["access_token"])).status, 401);

    reply = control("GET", QStringLiteral("requests?path=/rest/"));
    // Three reads under /rest/ have been sent by now: the one answered 418, the one after the
    // rules were deleted, and the one with the expired token. Faulted and refused requests are
    // logged like the others.
    EXPECT_GE(reply.json().size(), 3u);
    // Comes last because it wipes what the test built up, including the cross reference with id 7
    // and the log just read.
    EXPECT_EQ(control("POST", QStringLiteral("reset")).status, 200);
    EXPECT_EQ(emu.rows(QStringLiteral("cross_references")).size(), 0u);
    EXPECT_TRUE(emu.requestLog().isEmpty());
}

TEST_F(EmuFaultsTest, ConnectionsStayOpenForSeveralRequests)
{
    const QByteArray one = "GET /storage/v1/object/public/bibles/pack/books/JHN.json HTTP/1.1\r\nHost: x\r\n\r\n";
    bool closed = false;
    // Both requests are written in one go, before the first reply. Two 200 replies therefore show
    // that bytes read beyond the first request are kept for the second.
    const QByteArray raw = emuRawExchange(emu.port(), one + one, 300ms, &closed);
    EXPECT_EQ(raw.count("HTTP/1.1 200 OK"), 2);
    EXPECT_FALSE(closed);
}

TEST(EmuServerTest, BindsLoopbackOnlyAndNeverTheSignInPort)
{
    BackendEmulator::Options options;
    // This one port is refused at start() with a StateError, not when the options are handed over.
    options.port = 8484;
    BackendEmulator emu(options);
    EXPECT_THROW(emu.start(), StateError);

    BackendEmulator ok;
    // The default options leave the choice of port to start(), so port() and baseUrl() are read
    // only afterwards.
    ok.start();
    EXPECT_TRUE(ok.baseUrl().startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_NE(ok.port(), 0);
    EXPECT_TRUE(ok.publishableKey().startsWith(QStringLiteral("sb_publishable_")));
    BackendEmulator other;
    EXPECT_NE(other.jwtSecret(), ok.jwtSecret());
}

TEST(EmuServerTest, WithoutAControlTokenThereIsNoControlApi)
{
    BackendEmulator emu;
    emu.start();
    EXPECT_TRUE(emu.controlToken().isEmpty());
    // Answered as any unknown address, whatever token is sent.
    for (const QByteArray &token : {QByteArray(), QByteArray("guess")}) {
        // The empty token is the telling case: it equals the unset controlToken(), so a bare
        // comparison of the two would let it in.
        const EmuReply reply = emuSend(emu.baseUrl() + QStringLiteral("/__emu/users"), "POST",
            R"({"email":"x@example.test","password":"password1"})", {{"X-Emu-Token", token}});
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(reply.json(), Json({{"message", "no Route matched with those values"}}));
    }
    // Neither POST created the account, so signing in with its address and password throws.
    EXPECT_THROW(emu.signIn(QStringLiteral("x@example.test"), QStringLiteral("password1")), StateError);
}

} // namespace

namespace {

TEST_F(EmuFaultsTest, ChunkedRequestBodiesAndExpectContinueAreRead)
{
    const QByteArray head = "POST /rest/v1/rpc/record_theme_activity HTTP/1.1\r\nHost: x\r\napikey: " + emu.publishableKey().toUtf8()
        + "\r\nTransfer-Encoding: chunked\r\nExpect: 100-continue\r\nConnection: close\r\n\r\n";
    const QByteArray body = R"({"p_device_id":"d","p_day":"2026-01-01","p_platform":"linux"})";
    // Chunk sizes are written in hexadecimal: the 61-byte body goes out as 10 bytes, marked a, and
    // 51 bytes, marked 33. The chunk of size 0 and the blank line after it end the body.
    const QByteArray chunked = QByteArray::number(10, 16) + "\r\n" + body.left(10) + "\r\n" + QByteArray::number(body.size() - 10, 16)
        + "\r\n" + body.mid(10) + "\r\n0\r\n\r\n";
    bool closed = false;
    const QByteArray raw = emuRawExchange(emu.port(), head + chunked, 300ms, &closed);
    // The interim 100 reply must come before the final one, even though this client sends its body
    // without waiting for it.
    EXPECT_TRUE(raw.startsWith("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n")) << raw.constData();
    EXPECT_TRUE(closed);
    ASSERT_EQ(emu.rpcCalls().size(), 1u);
    // Byte equality also shows that key order is kept: sorted keys would put p_day before
    // p_device_id.
    EXPECT_EQ(toJsonBytes(emu.rpcCalls()[0]["params"]), body);
}

} // namespace

namespace {

TEST_F(EmuFaultsTest, MalformedRequestsAreRefusedAndTheConnectionClosed)
{
    struct Case
    {
        const char *what;
        QByteArray request;
        const char *status;
    };
    // The too-large body is refused on its declared length alone, as no body byte follows. The
    // too-large head is 71,680 letters with no blank line after them, so the refusal cannot wait
    // for the head to end.
    const std::vector<Case> cases = {
        {"no version", "GET /rest/v1/x\r\n\r\n", "HTTP/1.1 400 "},
        {"bad header line", "GET / HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 "},
        {"bad length", "POST / HTTP/1.1\r\nContent-Length: -4\r\n\r\n", "HTTP/1.1 400 "},
        {"body too large", "POST / HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n", "HTTP/1.1 413 "},
        {"head too large", "GET / HTTP/1.1\r\nX-Big: " + QByteArray(70 * 1024, 'a'), "HTTP/1.1 431 "},
        {"bad chunk size", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400 "},
    };
    for (const Case &c : cases) {
        bool closed = false;
        const QByteArray raw = emuRawExchange(emu.port(), c.request, 300ms, &closed);
        EXPECT_TRUE(raw.startsWith(c.status)) << c.what << ": " << raw.left(40).constData();
        // After a request it could not parse, the server cannot tell where the next one would
        // begin, so closing is part of the expected answer.
        EXPECT_TRUE(closed) << c.what;
    }
    // The server is still serving.
    EXPECT_EQ(get(QStringLiteral("/rest/v1/cross_references")).status, 200);
}

TEST_F(EmuFaultsTest, DeeplyNestedBodiesAreRefusedOnEverySurface)
{
    // About 200 KB of nesting, sent with nothing but the publishable key (and, for the
    // tables that need one, a user's token).
    const BackendEmulator::Account user = emu.createUser(QStringLiteral("deep@example.test"), QStringLiteral("password-d"));
    // Brackets match up in both bodies, so they are well-formed JSON and only the depth is
    // unusual: 100,000 levels of arrays here, 20,000 levels of objects in the other. Code that
    // recurses once per level could exhaust the stack on either.
    const QByteArray arrays = QByteArray(100000, '[') + QByteArray(100000, ']');
    QByteArray objects;
    for (int i = 0; i < 20000; ++i) {
        objects += "{\"a\":";
    }
    objects += "1" + QByteArray(20000, '}');
    // signedIn selects the bearer: the user's token where the surface needs one, otherwise an
    // empty string.
    const struct
    {
        const char *method;
        const char *path;
        bool signedIn;
    } cases[] = {
        {"POST", "/rest/v1/user_synced_rows", true},
        {"PATCH", "/rest/v1/user_synced_rows?id=eq.1", true},
        {"POST", "/rest/v1/rpc/record_bible_activity", false},
        {"POST", "/auth/v1/signup", false},
        {"POST", "/auth/v1/token?grant_type=password", false},
        {"POST", "/functions/v1/ai-generate", true},
    };
    for (const auto &c : cases) {
        for (const QByteArray &body : {arrays, objects}) {
            const EmuReply reply = send(c.method, QString::fromLatin1(c.path), body, c.signedIn ? user.accessToken : QString());
            EXPECT_EQ(reply.status, 400) << c.method << " " << c.path << " " << reply.body.left(120).constData();
        }
    }
    // An ordinary read at the end shows that the process came through all twelve bodies.
    EXPECT_EQ(get(QStringLiteral("/rest/v1/cross_references")).status, 200);
}

} // namespace
