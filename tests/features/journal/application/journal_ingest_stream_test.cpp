// The journal ingest call against the local backend: the request it sends, the two forms
// of reply, the events that move the progress (and those that do not), the summary's
// partial reading, the reply the stream ends with and the ways a stream fails.

#include "features/journal/application/journal_ingest_stream.h"

#include "backend_test_fixture.h"
#include "services/ai/partial_json.h"
#include "services/network/network_errors.h"
#include "test_support.h"

#include <vector>

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::start;
using TestSupport::waitFor;

namespace {

// Wraps the events in a one-time stream reply. The extra members are written into the reply after
// the mode and the events, so a test can add a setting such as what happens after the last event.
Json ingestSse(const Json &events, const Json &extra = Json::object())
{
    Json reply{{"mode", "sse"}, {"events", events}};
    for (const auto &[key, value] : extra.items()) {
        reply[key] = value;
    }
    return Json{{"times", 1}, {"reply", reply}};
}

// Sends the line just as written, without an event wrapped around it, for lines that are not
// well-formed data events.
Json ingestRawLine(const std::string &line)
{
    return Json{{"raw_line", line}};
}

class JournalIngestStreamTest : public BackendTest
{
protected:
    JournalIngestStreamTest() { signInAsServiceClient(); }

    void script(const Json &script) { emulator.scriptFunction(QStringLiteral("journal-ingest"), script); }

    // Starts a call with no fallback bearer, so it depends on the fixture's sign-in. The callback
    // holds the fixture pointer and appends to the shared list, which is not emptied between
    // calls.
    Task<JournalIngestReply> call(Json fields = Json{{"source", "audio"}, {"title", "Sunday"}})
    {
        return streamJournalIngest(
            std::move(fields), std::nullopt, [this](const JournalIngestProgress &progress) { reported.push_back(progress); }, client.get());
    }

    // Turns the way a call fails into a short text, so that different exception types fit in one
    // table. The specific types are caught first, because the handler for std::exception would
    // take them all. A wrong field type also names its key, as in "type: words".
    QString failureOf(Task<JournalIngestReply> task)
    {
        try {
            runTask(std::move(task));
        } catch (const TimeoutError &) {
            return QStringLiteral("timeout");
        } catch (const JsonDecodeError &error) {
            return QStringLiteral("type: ") + error.key();
        } catch (const FormatError &) {
            return QStringLiteral("format");
        } catch (const std::exception &error) {
            return errorMessage(error);
        }
        // A call that succeeds yields a text no test expects, so an absent failure shows up as a
        // mismatch.
        return QStringLiteral("<no failure>");
    }

    std::vector<JournalIngestProgress> reported;
};

// Starts from the initial progress, so a test names only the fields it expects to differ.
JournalIngestProgress ingestProgressWith(JournalIngestProgress::Changes changes)
{
    return JournalIngestProgress::initial().copyWith(changes);
}

// The rule of the summary's progress read from the object as parsePartialJsonMap repairs
// it: the oracle that the stream's own faster reading must match at every length.
JournalIngestProgress ingestOracleProgress(const JournalIngestProgress &current, const QString &text)
{
    const std::optional<Json> parsed = parsePartialJsonMap(text);
    // Text that cannot be repaired into an object says nothing new, so the current progress is
    // returned unchanged.
    if (!parsed) {
        return current;
    }
    // A missing member or one that is not a string reads as empty, which the end of the function
    // takes as nothing to show yet.
    const auto textOf = [&](const char *key) {
        const Json &value = JsonRead::memberOrNull(*parsed, key);
        return value.is_string() ? qs(value.get<std::string>()).trimmed() : QString();
    };
    // The repair closes a text that is still being written, so a title cut at "Gra" looks
    // complete. Only the presence of the next key shows that it is finished.
    const QString title = parsed->contains("summary") ? textOf("title") : QString();
    // The overview waits in the same way, until the key points have begun.
    const QString overview = parsed->contains("key_points") ? textOf("summary") : QString();
    QStringList points;
    if (parsed->contains("key_points") && (*parsed)["key_points"].is_array()) {
        // Items that are not strings are passed over, so ["One", 2, "Two"] gives two points.
        for (const Json &item : (*parsed)["key_points"]) {
            if (item.is_string()) {
                points.append(qs(item.get<std::string>()));
            }
        }
        // The last point may still be growing until the next key appears. From ["One", "Two", "Thr
        // only "One" and "Two" are kept. The check for an empty list is needed because removeLast
        // requires an element.
        if (!parsed->contains("scripture_references") && !points.isEmpty()) {
            points.removeLast();
        }
    }
    int references = 0;
    const Json &list = JsonRead::memberOrNull(*parsed, "references");
    // Anything but a list is read as an empty list, so the loop simply does not run.
    for (const Json &item : list.is_array() ? list : Json::array()) {
        const auto filled = [&](const char *key) {
            const Json &value = JsonRead::memberOrNull(item, key);
            return value.is_string() && !value.get<std::string>().empty();
        };
        // The item is tested for being an object first, so its members are looked up only then. A
        // reference counts once both texts are there and not empty.
        if (item.is_object() && filled("ref") && filled("type")) {
            ++references;
        }
    }
    JournalIngestProgress next = current;
    // Each part replaces the current one only when it has something to show, so what a user has
    // already seen does not vanish.
    next.title = title.isEmpty() ? current.title : title;
    next.overview = overview.isEmpty() ? current.overview : overview;
    next.keyPoints = points.isEmpty() ? current.keyPoints : points;
    // The count never falls: with 3 shown and 1 found in the text, it stays at 3.
    next.referenceCount = std::max(current.referenceCount, references);
    return next;
}

// A complete, successful result event, used by the tests that only need a stream to end well.
const Json kIngestResult = Json{{"type", "result"}, {"status", 200}, {"body", {{"output", {{"title", "T"}}}}}};

} // namespace

TEST_F(JournalIngestStreamTest, TheContentTypeDecidesBetweenAStreamAndAPlainReply)
{
    const Json body{{"output", {{"title", "T"}}}};
    const struct
    {
        const char *what;
        Json script;
        // The status is kept in every row, even for an error, and nothing is thrown. Only an
        // object counts as a body: a list, plain text or event lines under a JSON content type all
        // give an empty one.
        JournalIngestReply reply;
    } cases[] = {
        {"a stream with a character set", ingestSse(Json::array({kIngestResult})), {200, body}},
        {"plain JSON", Json{{"reply", {{"mode", "json"}, {"status", 200}, {"body", body}}}}, {200, body}},
        {"no content type",
            Json{{"reply", {{"mode", "raw"}, {"status", 200}, {"content_type", ""}, {"body_text", toJsonBytes(body).toStdString()}}}},
            {200, body}},
        {"event lines sent as JSON",
            Json{{"reply",
                {{"mode", "raw"}, {"status", 200}, {"content_type", "application/json"},
                    {"body_text", "data: " + toJsonBytes(kIngestResult).toStdString() + "\n\n"}}}},
            {200, Json::object()}},
        {"a plain-text 401",
            Json{{"reply", {{"mode", "raw"}, {"status", 401}, {"content_type", "text/plain"}, {"body_text", "Unauthorized"}}}},
            {401, Json::object()}},
        {"a JSON list", Json{{"reply", {{"mode", "json"}, {"status", 500}, {"body", Json::array({1})}}}}, {500, Json::object()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        script(c.script);
        EXPECT_EQ(runTask(call()), c.reply);
    }
}

TEST_F(JournalIngestStreamTest, OnlyDataLinesCountAndEachChangeIsReportedOnce)
{
    // A missing space after "data:" and blanks around the line are accepted. Data that is empty,
    // not JSON or not an object is passed over, as are other kinds of line. The event of an
    // unknown type is skipped before its fields are read, so its wrongly typed "words" does no
    // harm.
    script(ingestSse(Json::array({
        ingestRawLine(": a comment"),
        ingestRawLine("event: result"),
        ingestRawLine("id: 7"),
        ingestRawLine("data:{\"type\":\"phase\",\"phase\":\"transcript\",\"source\":\"audio\"}"),
        ingestRawLine("   data:   {\"type\":\"phase\",\"phase\":\"gate\"}   "),
        ingestRawLine("data: not json"),
        ingestRawLine("data: [1, 2]"),
        ingestRawLine("data:"),
        Json{{"type", "ping"}},
        Json{{"type", "phase"}, {"phase", "rewinding"}, {"source", "youtube"}},
        Json{{"type", "transcript"}, {"preview", "  In the beginning  "}, {"words", 1234.7}},
        Json{{"type", "transcript"}, {"preview", "In the beginning"}, {"words", 1234}},
        Json{{"type", "transcript"}, {"preview", "In the beginning"}},
        Json{{"type", "mystery"}, {"words", "many"}},
        kIngestResult,
    })));
    // The call still ends with the result's status, so none of the skipped lines stopped the
    // stream.
    EXPECT_EQ(runTask(call()).status, 200);

    const JournalIngestProgress transcript
        = ingestProgressWith({.phase = JournalIngestPhase::transcript, .source = QStringLiteral("audio")});
    // The gate event names no source, so "audio" stays from the event before.
    const JournalIngestProgress gate = transcript.copyWith({.phase = JournalIngestPhase::gate});
    // An unknown phase keeps the phase; its source still counts.
    const JournalIngestProgress video = gate.copyWith({.source = QStringLiteral("youtube")});
    // The preview is trimmed and 1234.7 words are cut to 1234. The next event therefore equals
    // what is already shown and is not reported again.
    const JournalIngestProgress words = video.copyWith({.transcriptPreview = QStringLiteral("In the beginning"), .transcriptWords = 1234});
    // A transcript event without a count sets it to 0 instead of keeping 1234, and that is a
    // change of its own.
    const JournalIngestProgress noWords = words.copyWith({.transcriptWords = 0});
    EXPECT_EQ(reported, (std::vector<JournalIngestProgress>{transcript, gate, video, words, noWords}));
}

TEST_F(JournalIngestStreamTest, TheSummaryShowsEachPartOnceTheNextHasBegun)
{
    const struct
    {
        const char *what;
        QString text;
        // The empty braces stand for the initial progress. In the row of counted references only
        // the first of five counts: one has an empty "ref", one lacks its type, one is a number
        // and the last is cut off inside the key "type".
        JournalIngestProgress expected;
    } cases[] = {
        {"a title alone", QStringLiteral(R"({"title": "Grace  )"), {}},
        {"the summary begun", QStringLiteral(R"({"title": " Grace ", "summary": "We are sa)"),
            ingestProgressWith({.title = QStringLiteral("Grace")})},
        {"three points before the references",
            QStringLiteral(R"({"title": "Grace", "summary": "Saved.", "key_points": ["One", "Two", "Thr)"),
            ingestProgressWith({.title = QStringLiteral("Grace"),
                .overview = QStringLiteral("Saved."),
                .keyPoints = QStringList{QStringLiteral("One"), QStringLiteral("Two")}})},
        {"the references begun",
            QStringLiteral(
                R"({"title": "Grace", "summary": "Saved.", "key_points": ["One", 2, "Two", "Three"], "scripture_references": [)"),
            ingestProgressWith({.title = QStringLiteral("Grace"),
                .overview = QStringLiteral("Saved."),
                .keyPoints = QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}})},
        {"counted references",
            QStringLiteral(
                R"({"references": [{"ref": "John 3:16", "type": "quoted"}, {"ref": "", "type": "quoted"}, {"ref": "Rom 8:1"}, 4, {"ref": "Eph 2:8", "ty)"),
            ingestProgressWith({.referenceCount = 1})},
        {"no object", QStringLiteral("not yet"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Calls the reading directly, without a stream, so each text is judged by itself from the
        // initial state.
        EXPECT_EQ(applyPartialSummary(JournalIngestProgress::initial(), c.text), c.expected);
    }
    // Fewer references later, or empty parts, keep what was shown.
    const JournalIngestProgress shown = ingestProgressWith({.phase = JournalIngestPhase::summary,
        .source = QStringLiteral("audio"),
        .title = QStringLiteral("Grace"),
        .keyPoints = QStringList{QStringLiteral("One")},
        .referenceCount = 3});
    EXPECT_EQ(
        applyPartialSummary(shown, QStringLiteral(R"({"title": "", "summary": "", "references": [{"ref": "a", "type": "b"}]})")), shown);
}

TEST_F(JournalIngestStreamTest, ThePartialReadingMatchesTheRepairedObjectAtEveryLength)
{
    // The texts mix what a hand-written reader could get wrong: escapes and surrogate pairs, keys
    // that look like members inside strings or nested objects, repeated keys, keys out of order,
    // values of the wrong type and invalid JSON.
    const QString texts[] = {
        QStringLiteral(
            R"(  {"title": "Grace \"alone\" \u00e9\ud83d\ude00 \n", "summary": "Saved,\tby [grace]: {not} a key",)"
            R"( "key_points": ["One", 2, null, ["Two"], {"x": "Three"}, "Fo\/ur", true, -1.5e+3],)"
            R"( "themes": [[], {}, [[1, 2], {"a": [false]}]], "scripture_references": ["John 3:16"],)"
            R"( "references": [{"ref": "John 3:16", "type": "quoted", "timestamp": 0}, [{"ref": "a", "type": "b"}],)"
            R"( {"ref": "Rom 8:1", "type": ""}, {"ref": "Eph 2:8", "ref": "", "type": "cited"}, {"type": "x", "ref": "y"}, "z"],)"
            R"( "title": "Again", "words": [{"word": "ἀγάπη", "ref": "1 John 4:8"}], "main_text": "John 3:16"} trailing)"),
        QStringLiteral(
            R"({"summary": "first", "title": "out of order", "key_points": "not a list", "references": {"ref": "a", "type": "b"}})"),
        QStringLiteral(R"({"title": "T", "summary": tru, "key_points": ["a"]})"),
        QStringLiteral(R"({"title": "T", "summary": "bad \u12g4 escape", "key_points": ["a", "b"], "scripture_references": []})"),
        QStringLiteral(R"({"title": "T", "summary": "lone \udc00 low", "key_points": ["a", "b"], "x": 01, "scripture_references": []})"),
        QStringLiteral("{\"title\": \"ctl\u0001\", \"summary\": \"s\", \"key_points\": [\"a\"]}"),
    };
    for (const QString &text : texts) {
        // Starting with a title and a count makes the keeping rule visible: while the text offers
        // nothing, the result must still say "Kept" and 1.
        const JournalIngestProgress start = ingestProgressWith({.title = QStringLiteral("Kept"), .referenceCount = 1});
        // Runs from the empty text up to and including the full one, so the cut falls once at
        // every place, also inside an escape or between the two halves of a surrogate pair.
        for (qsizetype length = 0; length <= text.size(); ++length) {
            const QString prefix = text.left(length);
            // Stops at the first mismatch and prints the text that caused it. The prefixes after
            // it would mostly repeat the same failure.
            ASSERT_EQ(applyPartialSummary(start, prefix), ingestOracleProgress(start, prefix)) << prefix.toStdString();
        }
    }
    // With 300 open lists the nesting is far deeper than in a real summary. Both readings have to
    // agree on it, whatever they make of it.
    QString deep = QStringLiteral(R"({"title": "T", "summary": "S", "key_points": )") + QString(300, QLatin1Char('['));
    EXPECT_EQ(applyPartialSummary({}, deep), ingestOracleProgress({}, deep));
}

TEST_F(JournalIngestStreamTest, DeltasReportTheWholeSummarySoFar)
{
    // The summary is cut in the middle of its JSON, so each piece can be read only together with
    // those before it. The delta without a text adds nothing.
    script(ingestSse(Json::array({
        Json{{"type", "phase"}, {"phase", "summary"}},
        Json{{"type", "delta"}, {"text", "{\"title\": \"Grace\", "}},
        Json{{"type", "delta"}, {"text", "\"summary\": \"Saved"}},
        Json{{"type", "delta"}},
        Json{{"type", "delta"}, {"text", "\", \"key_points\": [\"One\"], \"scripture_references\": []}"}},
    })));
    const JournalIngestReply reply = runTask(call());
    // The events hold no result, so this status and error do not come from them: the call supplies
    // a reply of its own when the stream ends early.
    EXPECT_EQ(reply.status, 502);
    EXPECT_EQ(toJsonString(reply.body), QStringLiteral(R"({"error":"The connection dropped before the summary finished"})"));
    const JournalIngestProgress summary = ingestProgressWith({.phase = JournalIngestPhase::summary});
    // The first delta already holds the full title, but it is reported only with the second, which
    // begins the summary.
    const JournalIngestProgress titled = summary.copyWith({.title = QStringLiteral("Grace")});
    const JournalIngestProgress whole
        = titled.copyWith({.overview = QStringLiteral("Saved"), .keyPoints = QStringList{QStringLiteral("One")}});
    // Three reports for five events: the first delta and the one without a text change nothing.
    // The last brings the overview and the point together, as all the keys they wait for are in
    // it.
    EXPECT_EQ(reported, (std::vector<JournalIngestProgress>{summary, titled, whole}));
}

TEST_F(JournalIngestStreamTest, TheLastResultEventIsTheReply)
{
    const struct
    {
        const char *what;
        Json events;
        // A result without a status counts as 500, a status of 422.9 is cut to 422, and a body
        // that is a list becomes an empty object. With two results the later one replaces the
        // whole reply, the status included.
        JournalIngestReply reply;
    } cases[] = {
        {"no status", Json::array({Json{{"type", "result"}, {"body", {{"error", "x"}}}}}), {500, Json{{"error", "x"}}}},
        {"a list body", Json::array({Json{{"type", "result"}, {"status", 422.9}, {"body", Json::array()}}}), {422, Json::object()}},
        {"two results", Json::array({Json{{"type", "result"}, {"status", 500}}, kIngestResult}), {200, kIngestResult["body"]}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        script(ingestSse(c.events));
        EXPECT_EQ(runTask(call()), c.reply);
    }
}

TEST_F(JournalIngestStreamTest, ABrokenStreamFailsAndKeepsWhatWasReported)
{
    // The byte C3 opens a two-byte character, but 28 cannot continue one, so the line is not valid
    // UTF-8. It travels as base64 because the script is itself JSON text and cannot carry such
    // bytes.
    const QByteArray badUtf8("data: {\"type\":\"transcript\",\"preview\":\"\xC3\x28\"}\n\n");
    const struct
    {
        const char *what;
        Json script;
        // A known event with a field of the wrong type ends the call and names the field, whereas
        // a data line that is not JSON at all is merely skipped.
        const char *failure;
    } cases[] = {
        {"malformed UTF-8", ingestSse(Json::array({Json{{"raw_bytes_base64", badUtf8.toBase64().toStdString()}}})), "format"},
        {"words as a text", ingestSse(Json::array({Json{{"type", "transcript"}, {"words", "many"}}})), "type: words"},
        {"a phase as a number", ingestSse(Json::array({Json{{"type", "phase"}, {"phase", 3}}})), "type: phase"},
        {"delta text as a list", ingestSse(Json::array({Json{{"type", "delta"}, {"text", Json::array()}}})), "type: text"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        script(c.script);
        EXPECT_EQ(failureOf(call()), QString::fromLatin1(c.failure));
    }

    // The list is shared by all the calls of a test, and the wait below counts on exactly one
    // report.
    reported.clear();
    // After its one event the stream falls silent without closing, so only a time limit can end
    // the call.
    script(ingestSse(Json::array({Json{{"type", "phase"}, {"phase", "transcript"}}}), Json{{"then", "stall"}}));
    auto stalled = start(call());
    // Waits until the event has arrived before moving the clock, so that the silence is measured
    // from a point the test knows.
    ASSERT_TRUE(waitFor([&] { return reported.size() == 1; }));
    scheduler.advance(74s);
    // Gives the event loop real time to deliver a timeout that had fired too early. Without it the
    // check below could pass simply because nothing had been processed yet.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(stalled.isReady());
    // Brings the silence to 76 seconds. The call was still waiting at 74, so the limit lies
    // between the two.
    scheduler.advance(2s);
    ASSERT_TRUE(TestSupport::waitUntilReady(stalled, 5s));
    EXPECT_THROW(TestSupport::resultOf(stalled), TimeoutError);
    // The progress reported before the failure is neither repeated nor taken back.
    EXPECT_EQ(reported, std::vector<JournalIngestProgress>{ingestProgressWith({.phase = JournalIngestPhase::transcript})});
}

TEST_F(JournalIngestStreamTest, TheRequestCarriesTheFieldsWithStreamLastAndTheBearer)
{
    script(ingestSse(Json::array({kIngestResult})));
    const Json fields{{"source", "youtube"}, {"youtube_url", "https://youtu.be/x"}, {"title", "Sunday"}};
    const Json copy = fields;
    runTask(call(fields));
    EXPECT_EQ(fields, copy);
    const QList<EmuRequestRecord> calls = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/journal-ingest"));
    ASSERT_EQ(calls.size(), 1);
    // The bodies are compared as text, so the order of the fields counts. The flag is added by the
    // call, since the fields passed in do not have it.
    EXPECT_EQ(toJsonString(calls[0].bodyJson()),
        QStringLiteral(R"({"source":"youtube","youtube_url":"https://youtu.be/x","title":"Sunday","stream":true})"));
    QList<QByteArray> names;
    for (const auto &[name, value] : calls[0].headers) {
        // Other headers that the network layer adds are ignored. The names are compared without
        // regard to case and stored in lower case, while their order is kept for the check below.
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0 || name.compare("apikey", Qt::CaseInsensitive) == 0
            || name.compare("Authorization", Qt::CaseInsensitive) == 0) {
            names.append(name.toLower());
        }
    }
    EXPECT_EQ(names, (QList<QByteArray>{"content-type", "apikey", "authorization"}));
    EXPECT_EQ(calls[0].authKind, QStringLiteral("user"));

    // Signed out, the fallback goes as the bearer; without one nothing is sent.
    runTask(client->signOut(SignOutScope::local));
    // The first script was good for one reply only, so the second call needs its own.
    script(ingestSse(Json::array({kIngestResult})));
    // An empty progress callback is passed, as only the bearer matters here.
    runTask(streamJournalIngest(fields, emulator.publishableKey(), {}, client.get()));
    EXPECT_EQ(emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/journal-ingest")).last().authKind,
        QStringLiteral("publishable"));
    // The helper gives no fallback, so with nobody signed in the call fails with the sign-in
    // message.
    EXPECT_EQ(failureOf(call()), QStringLiteral("Sign in to use Journal AI features."));
    // The two requests are the signed-in one and the one with the fallback. The failed call added
    // none.
    EXPECT_EQ(emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/journal-ingest")), 2);
}
