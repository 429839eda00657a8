/*
 * Checks the emulator's edge functions and its storage: scripted replies, the built-in Bible text
 * and account deletion, public and private buckets, byte ranges and signed links. Scripts and
 * objects are set up directly on the emulator, requests then go over HTTP, and results are checked
 * in the reply or in the emulator's own state. A scripted reply takes precedence over a function's
 * built-in behaviour and, unless it sets "times", is spent by one call. Streamed replies are read
 * raw, since their chunk framing and the state of the connection are part of the expectation.
 */
#include "tools/backend_emu/emu_client_fixture.h"

#include "emu_local_run_storage.h"
#include "services/asset_packs/asset_pack.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class EmuFunctionsTest : public EmuTest
{
protected:
    // Asks for the connection to be closed after the reply. If it is still open when the exchange
    // returns, the server has not finished the reply, and the stall test depends on that.
    QByteArray rawPost(const QString &path, const QByteArray &body, const QString &bearer, bool *closed = nullptr,
        std::chrono::milliseconds quiet = std::chrono::milliseconds(400))
    {
        const QByteArray request = "POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + emu.publishableKey().toUtf8()
            + "\r\nAuthorization: Bearer " + bearer.toUtf8() + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        return emuRawExchange(emu.port(), request, quiet, closed);
    }

    // The payload of a chunked body; `terminated` tells whether the last chunk came.
    static QByteArray dechunk(const QByteArray &response, bool *terminated)
    {
        // Each round reads a hexadecimal size line, takes that many bytes and steps over the line
        // break after them. For 5\r\nhello\r\n0\r\n\r\n the first line ends at 1, hello is read
        // from 3, and the rest starts at 1 + 2 + 5 + 2 = 10, which is the closing chunk.
        QByteArray rest = response.mid(response.indexOf("\r\n\r\n") + 4);
        QByteArray payload;
        *terminated = false;
        while (true) {
            const qsizetype lineEnd = rest.indexOf("\r\n");
            // No further size line means that the stream was cut or is still open. The payload so
            // far is returned and terminated stays false.
            if (lineEnd < 0) {
                return payload;
            }
            const int size = rest.left(lineEnd).toInt(nullptr, 16);
            // A size that is not a number also reads as 0, so a zero alone is not taken as a
            // proper end: the line break and the blank line must follow it.
            if (size == 0) {
                *terminated = rest.mid(lineEnd, 4) == "\r\n\r\n";
                return payload;
            }
            payload += rest.mid(lineEnd + 2, size);
            rest = rest.mid(lineEnd + 2 + size + 2);
        }
    }
};

TEST_F(EmuFunctionsTest, ScriptedEventStreamsAreFramedAsChunkedServerSentEvents)
{
    // Both conditions must hold for this script: the kind in the body and a passage_ref that
    // starts with "John 3". The keys interval_ms and delay_ms set the pace and are not part of
    // what is sent.
    emu.scriptFunction(QStringLiteral("ai-generate"), Json::parse(R"({
        "match":{"body":{"kind":"interpretive_weight"},"passage_ref_re":"^John 3"},
        "reply":{"mode":"sse","interval_ms":5,"raw_before":[": keep-alive","event: message"],
          "events":[{"type":"status","stage":"reading"},
                    {"type":"delta","text":"{\"primary_reading\":\"lit"},
                    {"raw_line":"data: not json"},
                    {"type":"done","output":{"primary_reading":"literal"},"delay_ms":20}]}})"));
    const auto user = emu.createUser(QStringLiteral("s@example.test"), QStringLiteral("password1"));
    const QByteArray body = R"({"kind":"interpretive_weight","passage_ref":"John 3:16","passage_text":"For God","stream":true})";
    bool closed = false;
    // The 400 ms wait in rawPost is far longer than the 5 and 20 ms between events, so the pauses
    // do not cut the reading short.
    const QByteArray response = rawPost(QStringLiteral("/functions/v1/ai-generate"), body, user.accessToken, &closed);
    EXPECT_TRUE(response.startsWith("HTTP/1.1 200 OK\r\n")) << response.constData();
    EXPECT_TRUE(response.contains("Content-Type: text/event-stream; charset=utf-8\r\n"));
    EXPECT_TRUE(response.contains("Transfer-Encoding: chunked\r\n"));
    bool terminated = false;
    // An event becomes one data: line followed by a blank line. Lines from raw_before and raw_line
    // go out as written with a single line break, which lets a script send malformed input. The
    // delay_ms of the last event does not appear in its data.
    EXPECT_EQ(dechunk(response, &terminated),
        QByteArray(": keep-alive\nevent: message\n"
                   "data: {\"type\":\"status\",\"stage\":\"reading\"}\n\n"
                   "data: {\"type\":\"delta\",\"text\":\"{\\\"primary_reading\\\":\\\"lit\"}\n\n"
                   "data: not json\n"
                   "data: {\"type\":\"done\",\"output\":{\"primary_reading\":\"literal\"}}\n\n"));
    EXPECT_TRUE(terminated);
    EXPECT_TRUE(closed);

    // The script was used up: an unscripted kind is refused plainly.
    const EmuReply reply = post(QStringLiteral("/functions/v1/ai-generate"), Json::parse(body), user.accessToken);
    EXPECT_EQ(reply.status, 501);
    EXPECT_EQ(reply.json()["error"], "no scripted reply for kind interpretive_weight");
}

TEST_F(EmuFunctionsTest, AScriptCanMatchTheLengthOfAListInTheBody)
{
    // Both scripts match a list of one message, and the one listed first answers. The narrower
    // script therefore has to stand before the general one. With "times" at 0 neither is used up
    // over the four requests.
    emu.scriptFunction(QStringLiteral("ai-generate"), Json::parse(R"({"replies":[
        {"match":{"body":{"kind":"screen_chat"},"messages_count":1},"times":0,"reply":{"mode":"json","body":{"turn":"first"}}},
        {"match":{"body":{"kind":"screen_chat"}},"times":0,"reply":{"mode":"json","body":{"turn":"later"}}}]})"));
    const auto user = emu.createUser(QStringLiteral("count@example.test"), QStringLiteral("password1"));
    const Json question{{"role", "user"}, {"content", "What is grace?"}};
    // An empty list has a count of 0 and a string has no count at all; both miss the first script
    // and fall through to the second.
    const struct
    {
        Json messages;
        const char *turn;
    } cases[] = {
        {Json::array({question}), "first"},
        {Json::array({question, Json{{"role", "assistant"}, {"content", "Favour."}}, question}), "later"},
        {Json::array(), "later"},
        {Json("not a list"), "later"},
    };
    for (const auto &c : cases) {
        const Json body{{"kind", "screen_chat"}, {"messages", c.messages}};
        const EmuReply reply = post(QStringLiteral("/functions/v1/ai-generate"), body, user.accessToken);
        EXPECT_EQ(reply.json()["turn"], c.turn) << c.messages.dump();
    }
}

TEST_F(EmuFunctionsTest, StreamsCanDropOrStallAtTheEnd)
{
    // The two endings send the same kind of event and then differ only in the connection: drop
    // closes it without the last chunk, and stall leaves it open and silent.
    emu.scriptFunction(QStringLiteral("ai-generate"), Json::parse(R"({"replies":[
        {"match":{"body":{"kind":"a"}},"reply":{"mode":"sse","events":[{"type":"delta","text":"x"}],"then":"drop"}},
        {"match":{"body":{"kind":"b"}},"reply":{"mode":"sse","events":[{"type":"delta","text":"y"}],"then":"stall"}}]})"));
    bool closed = false;
    bool terminated = true;
    QByteArray response = rawPost(QStringLiteral("/functions/v1/ai-generate"), R"({"kind":"a"})", emu.publishableKey(), &closed);
    EXPECT_EQ(dechunk(response, &terminated), QByteArray("data: {\"type\":\"delta\",\"text\":\"x\"}\n\n"));
    // A closed connection without the last chunk is how a client can tell a broken stream from a
    // finished one.
    EXPECT_FALSE(terminated);
    EXPECT_TRUE(closed);

    response = rawPost(QStringLiteral("/functions/v1/ai-generate"), R"({"kind":"b"})", emu.publishableKey(), &closed);
    EXPECT_EQ(dechunk(response, &terminated), QByteArray("data: {\"type\":\"delta\",\"text\":\"y\"}\n\n"));
    EXPECT_FALSE(terminated);
    // The request asked for the connection to be closed, but the reply never ended, so it is still
    // open when the wait is over.
    EXPECT_FALSE(closed);
}

TEST_F(EmuFunctionsTest, JsonRepliesMatchOnBodyAndCaller)
{
    // The two scripts have the same body condition and differ in the caller they accept, so the
    // bearer alone decides which one answers. The second leaves out "mode" and is still sent as
    // JSON.
    emu.scriptFunction(QStringLiteral("ai-generate"), Json::parse(R"({"replies":[
        {"match":{"body":{"kind":"screen_chat"},"auth":"anon-key"},"times":0,
         "reply":{"mode":"json","status":401,"body":{"error":"Sign in to continue."}}},
        {"match":{"body":{"kind":"screen_chat"},"auth":"user"},"times":0,
         "reply":{"status":200,"body":{"output":{"reply":"Hello"}}}}]})"));
    const auto user = emu.createUser(QStringLiteral("j@example.test"), QStringLiteral("password1"));
    // The second round shows that "times" at 0 keeps a script in place after it has answered.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(post(QStringLiteral("/functions/v1/ai-generate"), {{"kind", "screen_chat"}}).status, 401);
        const EmuReply reply = post(QStringLiteral("/functions/v1/ai-generate"), {{"kind", "screen_chat"}}, user.accessToken);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json(), Json::parse(R"({"output":{"reply":"Hello"}})"));
    }
    // The gateway checks tokens before any script runs.
    EmuReply reply = emuSend(url(QStringLiteral("/functions/v1/ai-generate")), "POST", "{}", {{"apikey", emu.publishableKey().toUtf8()}});
    EXPECT_EQ(reply.status, 401);
    reply = post(QStringLiteral("/functions/v1/no-such-function"), Json::object());
    EXPECT_EQ(reply.status, 404);
    // A misspelt function name is reported when the script is set up, not later as a puzzling 404.
    EXPECT_THROW(emu.scriptFunction(QStringLiteral("no-such-function"), Json::parse(R"({"reply":{}})")), ArgumentError);
}

TEST_F(EmuFunctionsTest, BibleTextServesChaptersAndSearches)
{
    // The content value is itself the reply to a chapter request. The extra pair of braces around
    // the verse makes a list with one object in it.
    emu.seed(QStringLiteral("emu_bible_chapters"),
        {{"bible_id", "b1"}, {"chapter_id", "JHN.3"},
            {"content", {{"verses", {{{"number", 16}, {"text", "For God so loved"}}}}, {"format", 3}}}});
    // John is seeded ahead of Genesis so that canon order differs from seeding order, and the b2
    // row holds the search word so that a search across Bibles would count 4.
    emu.seed(QStringLiteral("emu_bible_verses"), Json::parse(R"([
        {"bible_id":"b1","book":"JHN","chapter":3,"verse":16,"text":"For God so loved the world"},
        {"bible_id":"b1","book":"GEN","chapter":1,"verse":1,"text":"In the beginning God created"},
        {"bible_id":"b1","book":"1JN","chapter":4,"verse":8,"text":"God is love"},
        {"bible_id":"b2","book":"GEN","chapter":1,"verse":1,"text":"God"}])"));
    EmuReply reply = post(QStringLiteral("/functions/v1/bible-text"), {{"bibleId", "b1"}, {"chapterId", "JHN.3"}, {"format", 3}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json()["verses"][0]["number"], 16);
    EXPECT_EQ(post(QStringLiteral("/functions/v1/bible-text"), {{"bibleId", "b1"}, {"chapterId", "JHN.4"}}).status, 404);

    reply = post(
        QStringLiteral("/functions/v1/bible-text"), Json::parse(R"({"bibleId":"b1","search":{"query":"god","offset":0,"limit":15}})"));
    // The search ignores case, so "god" finds "God" in all three verses of b1.
    EXPECT_EQ(reply.json()["total"], 3);
    EXPECT_EQ(reply.json()["verses"][0]["book"], "GEN"); // canon order
    EXPECT_EQ(reply.json()["verses"][2]["book"], "1JN");
    reply = post(QStringLiteral("/functions/v1/bible-text"),
        Json::parse(R"({"bibleId":"b1","search":{"query":"god","range":"MAT-REV","offset":1,"limit":15}})"));
    // The range drops Genesis and leaves two matches. The total counts them before paging, and
    // offset 1 then leaves one verse on the page.
    EXPECT_EQ(reply.json()["total"], 2);
    EXPECT_EQ(reply.json()["verses"].size(), 1u);
    reply = post(QStringLiteral("/functions/v1/bible-text"), Json::parse(R"({"bibleId":"b1","search":{"query":"LOVE","countOnly":true}})"));
    // The match is on part of a word: "LOVE" finds "loved" in John and "love" in 1 John. With
    // countOnly the reply has the total and no verses.
    EXPECT_EQ(reply.json(), Json({{"total", 2}}));
    // A Bible it holds no verse of is not searchable at all.
    EXPECT_EQ(post(QStringLiteral("/functions/v1/bible-text"), Json::parse(R"({"bibleId":"b9","search":{"query":"god"}})")).status, 404);
}

TEST_F(EmuFunctionsTest, DeleteAccountRemovesTheCallerAndItsRowsOnly)
{
    const auto leaving = emu.createUser(QStringLiteral("leaving@example.test"), QStringLiteral("password1"));
    const auto staying = emu.createUser(QStringLiteral("staying@example.test"), QStringLiteral("password1"));
    for (const auto *account : {&leaving, &staying}) {
        // Both users get a row with the same collection and id, so only user_id tells them apart.
        // A deletion that went by id would take both.
        emu.seed(QStringLiteral("user_synced_rows"),
            Json{{"user_id", account->id.toStdString()}, {"collection", "bookmarks"}, {"id", "b1"}, {"data", Json::object()}});
    }
    // Only a signed-in caller, and only for itself: the body names nobody.
    EXPECT_EQ(post(QStringLiteral("/functions/v1/delete-account"), Json::object()).status, 401);
    // The body names the other user on purpose; the account that goes must be the one whose token
    // is sent.
    const EmuReply reply
        = post(QStringLiteral("/functions/v1/delete-account"), Json{{"user_id", staying.id.toStdString()}}, leaving.accessToken);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json(), Json::object());
    EXPECT_TRUE(emu.user(leaving.id).is_null());
    EXPECT_FALSE(emu.user(staying.id).is_null());
    const Json rows = emu.rows(QStringLiteral("user_synced_rows"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["user_id"], staying.id.toStdString());
    // The deleted user's token no longer passes the gateway.
    EXPECT_EQ(post(QStringLiteral("/functions/v1/delete-account"), Json::object(), leaving.accessToken).status, 401);

    // Scripts come first, as for every function.
    emu.scriptFunction(QStringLiteral("delete-account"), Json::parse(R"({"reply":{"status":500,"body":{"error":"quota"}}})"));
    EXPECT_EQ(post(QStringLiteral("/functions/v1/delete-account"), Json::object(), staying.accessToken).status, 500);
    // The scripted 500 stood in for the deletion, so the account is still there.
    EXPECT_FALSE(emu.user(staying.id).is_null());
}

TEST_F(EmuFunctionsTest, PublicStorageServesObjectsAndRanges)
{
    QByteArray bytes;
    // Neighbouring positions hold different letters, so a range that is off by one gives the wrong
    // bytes and not merely the right count.
    for (int i = 0; i < 100; ++i) {
        bytes += char('a' + i % 26);
    }
    emu.putObject(QStringLiteral("desktop-builds"), QStringLiteral("images/build.bin"), bytes);
    // The same bytes served from a file, as a build folder's packs are.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString filePath = folder.filePath(QStringLiteral("build.bin"));
    {
        // The inner block closes the file, which writes out what is buffered before the emulator
        // reads it.
        QFile file(filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    emu.putObjectFile(QStringLiteral("desktop-builds"), QStringLiteral("images/from-file.bin"), filePath);
    emu.putObject(QStringLiteral("bibles"), QStringLiteral("translations/kjv/index.json"), R"({"id":"kjv"})");
    const QString base = QStringLiteral("/storage/v1/object/public/");

    // No key needed for public objects.
    EmuReply reply = emuSend(url(base + QStringLiteral("bibles/translations/kjv/index.json")), "GET");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, QByteArray(R"({"id":"kjv"})"));
    EXPECT_EQ(reply.header("Content-Type"), QByteArray("application/json"));

    struct Case
    {
        const char *range;
        int status;
        QByteArray body;
        const char *contentRange;
    };
    // Both ends of a range are included, so 2-5 is four bytes. A leading minus counts from the
    // end: -3 is bytes 97 to 99. An end past the object is cut to 99, while a start of 100 is one
    // past the last byte and gets 416. Two ranges at once are answered with the whole object and
    // status 200.
    const std::vector<Case> cases = {
        {"bytes=2-5", 206, bytes.mid(2, 4), "bytes 2-5/100"},
        {"bytes=95-", 206, bytes.mid(95), "bytes 95-99/100"},
        {"bytes=-3", 206, bytes.right(3), "bytes 97-99/100"},
        {"bytes=90-500", 206, bytes.mid(90), "bytes 90-99/100"},
        {"bytes=100-", 416, {}, "bytes */100"},
        {"bytes=0-1,5-6", 200, bytes, ""},
    };
    // Memory and file objects run through the same cases, so the two ways of storing an object
    // must answer alike.
    for (const QString &object :
        {QStringLiteral("desktop-builds/images/build.bin"), QStringLiteral("desktop-builds/images/from-file.bin")}) {
        for (const Case &c : cases) {
            reply = emuSend(url(base + object), "GET", {}, {{"Range", c.range}});
            EXPECT_FALSE(reply.timedOut) << object.toStdString() << ' ' << c.range;
            EXPECT_EQ(reply.status, c.status) << object.toStdString() << ' ' << c.range;
            // For a 416 only the status and Content-Range are checked, not the text of the error.
            if (c.status != 416) {
                EXPECT_EQ(reply.body, c.body) << object.toStdString() << ' ' << c.range;
            }
            EXPECT_EQ(reply.header("Content-Range"), QByteArray(c.contentRange)) << object.toStdString() << ' ' << c.range;
        }
        reply = emuSend(url(base + object), "HEAD");
        EXPECT_EQ(reply.status, 200);
        // A HEAD reply gives the length of 100 but sends no body; the client would time out if the
        // connection waited for those bytes.
        EXPECT_FALSE(reply.timedOut) << object.toStdString() << " HEAD";
        EXPECT_EQ(reply.header("Content-Length"), QByteArray("100"));
        EXPECT_EQ(reply.header("Accept-Ranges"), QByteArray("bytes"));
    }
    // A file gone since the start (a rebuild under a running backend) is no object.
    ASSERT_TRUE(QFile::remove(filePath));
    EXPECT_EQ(emuSend(url(base + QStringLiteral("desktop-builds/images/from-file.bin")), "GET").status, 404);

    reply = emuSend(url(base + QStringLiteral("bibles/translations/none.json")), "GET");
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.json(), Json({{"statusCode", "404"}, {"error", "not_found"}, {"message", "Object not found"}}));
    // A bucket the emulator does not know is a 400, unlike a missing object in a known bucket,
    // which is a 404.
    EXPECT_EQ(emuSend(url(base + QStringLiteral("secret-bucket/x")), "GET").status, 400);
    bool closed = false;
    // Sent raw so that the two dots reach the server exactly as written. putObject refuses such a
    // path too, so one can be neither asked for nor stored.
    EXPECT_TRUE(emuRawExchange(emu.port(), "GET /storage/v1/object/public/bibles/translations/../x HTTP/1.1\r\nHost: x\r\n\r\n",
        std::chrono::milliseconds(200), &closed)
                    .startsWith("HTTP/1.1 400 "));
    EXPECT_THROW(emu.putObject(QStringLiteral("bibles"), QStringLiteral("../x"), "x"), ArgumentError);
}

TEST_F(EmuFunctionsTest, TheLocalRunListsEveryAssetPackEmptyUntilABucketFolderPublishesIt)
{
    const QString base = QStringLiteral("/storage/v1/object/public/asset-packs/");
    EXPECT_EQ(emuSend(url(base + QStringLiteral("plates/files.json")), "GET").status, 404) << "nothing seeded yet";

    EmuLocalRunStorage::seed(emu);
    // As the start-up loads a generated bucket folder after the seed.
    const QByteArray published = R"({"version":1,"files":["assets/lexicons/hebrew-bdb.json"]})";
    // Written after the seed, so it takes the place of the empty list the seed left at this path;
    // the loop below expects these exact bytes back.
    emu.putObject(QStringLiteral("asset-packs"), QStringLiteral("lexicon-definitions/files.json"), published);

    // Goes through the program's own list of packs, so a pack added there without a seeded
    // files.json fails here.
    for (const AssetPack &pack : assetPacks()) {
        const EmuReply reply = emuSend(url(base + pack.id + QStringLiteral("/files.json")), "GET");
        EXPECT_EQ(reply.status, 200) << pack.id.toStdString();
        EXPECT_EQ(reply.header("Content-Type"), QByteArray("application/json")) << pack.id.toStdString();
        if (pack.id == QLatin1String("lexicon-definitions")) {
            EXPECT_EQ(reply.body, published);
        } else {
            EXPECT_EQ(reply.json(), Json({{"version", 1}, {"files", Json::array()}})) << pack.id.toStdString();
        }
    }
    // Only the lists: a pack's files are still not there.
    EXPECT_EQ(emuSend(url(base + QStringLiteral("plates/index.json")), "GET").status, 404);
}

} // namespace

TEST_F(EmuFunctionsTest, APrivateBucketKeepsEachUserToTheirFolderAndItsLinksExpire)
{
    const auto owner = emu.createUser(QStringLiteral("owner@example.test"), QStringLiteral("password1"));
    const auto other = emu.createUser(QStringLiteral("other@example.test"), QStringLiteral("password1"));
    // The first folder of the path is the owner's id, and access to the object is decided by
    // comparing it with the caller.
    const QString object = QStringLiteral("/storage/v1/object/journal-audio/") + owner.id + QStringLiteral("/journal-1.m4a");
    const EmuHeaders audio{{"Content-Type", "audio/mp4"}, {"x-upsert", "true"}};
    // The same refusal is expected for uploads, reads and signing, although its message speaks of
    // a new row.
    const Json refused{{"statusCode", "403"}, {"error", "Unauthorized"}, {"message", "new row violates row-level security policy"}};

    // Tried in this order, the two refused uploads come before any object exists, so the owner's
    // upload is the one that creates it.
    EXPECT_EQ(emuSend(url(object), "POST", "ID3", headers({}, audio)).json(), refused);
    EXPECT_EQ(emuSend(url(object), "POST", "ID3", headers(other.accessToken, audio)).json(), refused);
    EXPECT_EQ(emuSend(url(object), "POST", "ID3", headers(owner.accessToken, audio)).status, 200);
    EXPECT_EQ(emuSend(url(object), "GET", {}, headers(other.accessToken)).json(), refused);
    EXPECT_EQ(emuSend(url(object), "GET", {}, headers(owner.accessToken)).body, QByteArray("ID3"));
    // The public address does not serve this bucket, even for an object that exists.
    EXPECT_EQ(emuSend(url(QStringLiteral("/storage/v1/object/public/journal-audio/") + owner.id + QStringLiteral("/journal-1.m4a")), "GET")
                  .status,
        400);

    const QString sign = QStringLiteral("/storage/v1/object/sign/journal-audio/") + owner.id + QStringLiteral("/journal-1.m4a");
    EXPECT_EQ(emuSend(url(sign), "POST", R"({"expiresIn":60})", headers(other.accessToken)).json(), refused);
    const EmuReply signedReply = emuSend(url(sign), "POST", R"({"expiresIn":60})", headers(owner.accessToken));
    ASSERT_EQ(signedReply.status, 200);
    // The signedURL in the reply is relative to /storage/v1, so that prefix has to be added before
    // it can be fetched.
    const QString link = url(QStringLiteral("/storage/v1") + qs(signedReply.json()["signedURL"].get<std::string>()));
    // The link alone reads the object, a range of it too; the log masks its token.
    EXPECT_EQ(emuSend(link, "GET", {}, {{"Range", "bytes=1-2"}}).body, QByteArray("D3"));
    EXPECT_TRUE(emu.requestLog().last().query.contains(QStringLiteral("token=***"))) << emu.requestLog().last().query.toStdString();
    // Dropping the last two characters damages the token at the end of the link, and the damaged
    // link is refused.
    EXPECT_EQ(emuSend(link.left(link.size() - 2), "GET").status, 400);
    // One second past the 60 the link was signed for. The emulator's clock is moved, so the test
    // does not wait.
    emu.advanceClock(std::chrono::seconds(61));
    EXPECT_EQ(emuSend(link, "GET").status, 400);
}

// Only an object's owner removes it (one at a time, or several in one request, where what
// the caller may not remove is left out as what is not there); the operators' public
// buckets lose nothing to the app; an account's deletion takes every object of its
// folders; the bucket list answers as a project's does to its users: empty.
TEST_F(EmuFunctionsTest, ObjectsAreRemovedByTheirOwnerAloneAndGoWithTheAccount)
{
    const auto owner = emu.createUser(QStringLiteral("owner@example.test"), QStringLiteral("password1"));
    const auto other = emu.createUser(QStringLiteral("other@example.test"), QStringLiteral("password1"));
    const QString ownPath = owner.id + QStringLiteral("/journal-1.m4a");
    const QString othersPath = other.id + QStringLiteral("/journal-9.m4a");
    for (const QString &path : {ownPath, owner.id + QStringLiteral("/journal-2.m4a"), othersPath}) {
        emu.putObject(QStringLiteral("journal-audio"), path, "ID3", "audio/mp4");
    }
    emu.putObject(QStringLiteral("letter-audio"), QStringLiteral("basil/1.mp3"), "ID3", "audio/mpeg");
    const QString objects = QStringLiteral("/storage/v1/object/");
    // Looks into the emulator's store directly, so the answer does not depend on the access rules
    // under test.
    const auto present = [&](const QString &bucket, const QString &path) { return emu.object(bucket, path).has_value(); };
    const Json notFound{{"statusCode", "404"}, {"error", "not_found"}, {"message", "Object not found"}};

    struct Case
    {
        const char *what;
        QString bucket;
        QString path;
        QString bearer;
    };
    // All three get the same 404 as an object that does not exist, so the reply does not reveal to
    // a caller that someone else's object is there. The object itself must still be present
    // afterwards.
    const std::vector<Case> refusals = {
        {"signed out", QStringLiteral("journal-audio"), ownPath, QString()},
        {"another user's recording", QStringLiteral("journal-audio"), ownPath, other.accessToken},
        {"a public bucket's clip", QStringLiteral("letter-audio"), QStringLiteral("basil/1.mp3"), owner.accessToken},
    };
    for (const Case &c : refusals) {
        const EmuReply reply = emuSend(url(objects + c.bucket + QLatin1Char('/') + c.path), "DELETE", {}, headers(c.bearer));
        EXPECT_EQ(reply.status, 404) << c.what;
        EXPECT_EQ(reply.json(), notFound) << c.what;
        EXPECT_TRUE(present(c.bucket, c.path)) << c.what;
    }
    const EmuHeaders asJson{{"Content-Type", "application/json"}};
    EmuReply reply = emuSend(url(objects + QStringLiteral("letter-audio")), "DELETE", R"({"prefixes":["basil/1.mp3"]})",
        headers(owner.accessToken, asJson));
    EXPECT_EQ(reply.status, 200);
    // Removing several at once reports what was removed. Nothing was, so the status is 200 with an
    // empty list and not an error.
    EXPECT_EQ(reply.json(), Json::array());

    // Several at once: the caller's own go, the rest are passed over.
    const Json prefixes = {{"prefixes", {ss(ownPath), ss(othersPath), ss(owner.id) + "/never-there.m4a"}}};
    reply = emuSend(url(objects + QStringLiteral("journal-audio")), "DELETE", toJsonBytes(prefixes), headers(owner.accessToken, asJson));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json(), Json::array({Json{{"bucket_id", "journal-audio"}, {"name", ss(ownPath)}}}));
    EXPECT_FALSE(present(QStringLiteral("journal-audio"), ownPath));
    EXPECT_TRUE(present(QStringLiteral("journal-audio"), othersPath));
    reply = emuSend(url(objects + QStringLiteral("journal-audio")), "DELETE", R"({"prefixes":[]})", headers(owner.accessToken, asJson));
    // An empty list of paths is a bad request, unlike a list from which nothing could be removed.
    EXPECT_EQ(reply.status, 400);

    // One at a time.
    reply = emuSend(url(objects + QStringLiteral("journal-audio/") + owner.id + QStringLiteral("/journal-2.m4a")), "DELETE", {},
        headers(owner.accessToken));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json(), Json({{"message", "Successfully deleted"}}));

    // The account's deletion takes what is left in its folders, and nobody else's.
    emu.putObject(QStringLiteral("journal-audio"), owner.id + QStringLiteral("/journal-3.m4a"), "ID3", "audio/mp4");
    ASSERT_EQ(post(QStringLiteral("/functions/v1/delete-account"), Json::object(), owner.accessToken).status, 200);
    EXPECT_FALSE(emu.object(QStringLiteral("journal-audio"), owner.id + QStringLiteral("/journal-3.m4a")));
    EXPECT_EQ(emu.object(QStringLiteral("journal-audio"), othersPath), QByteArray("ID3"));
    EXPECT_TRUE(emu.object(QStringLiteral("letter-audio"), QStringLiteral("basil/1.mp3")));

    // The owner's account is gone by now, so the signed-in round uses the other user's token.
    for (const QString &bearer : {QString(), other.accessToken}) {
        reply = emuSend(url(QStringLiteral("/storage/v1/bucket")), "GET", {}, headers(bearer));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json(), Json::array());
    }
}

TEST_F(EmuFunctionsTest, TheJournalIngestTakesThePublishableKeyAndAnswers501Unscripted)
{
    const EmuReply reply = emuSend(url(QStringLiteral("/functions/v1/journal-ingest")), "POST", R"({"source":"youtube","stream":true})",
        headers(emu.publishableKey(), {{"Content-Type", "application/json"}}));
    // A 501 means the request passed the gateway and found no script, so the publishable key is
    // enough as bearer. The second request sends it as apikey only and stops at the gateway with
    // 401.
    EXPECT_EQ(reply.status, 501);
    EXPECT_EQ(
        emuSend(url(QStringLiteral("/functions/v1/journal-ingest")), "POST", "{}", {{"apikey", emu.publishableKey().toUtf8()}}).status,
        401);
}
