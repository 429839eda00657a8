// The chapter summary service against the local backend: one streamed run per summary
// that callers share, its status and preview while it streams, the usable result kept;
// the standing's raw request with its errors and limit; comparisons from the cache or
// the AI function; and nothing sent while nobody is signed in.

#include "features/commentary_summary/application/chapter_summary_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/network/network_errors.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "generated_seed.h"
#include "test_support.h"

using namespace std::chrono_literals;
using TestSupport::runTask;
using TestSupport::waitUntilReady;

namespace {

// The reply the streaming test works from. The second movement has a title of two spaces, so the
// test can check that a movement with a blank title stays out of the previews. The first movement
// carries a verified quote, which the previews must also leave out.
Json summaryServiceOutput()
{
    return Json::parse(R"({"commentator_id":"mhcc","book_id":"psalms","chapter":23,"version":1,"verses":6,"words":1500,
        "headline":"The Lord shepherds his own.",
        "movements":[{"from":1,"to":3,"title":"Provision","summary":"He feeds and leads.","share":0.6,
                       "quotes":[{"verse":1,"text":"my shepherd","line":"The Lord is my shepherd.","start":11,"end":22,"verified":true}]},
                     {"from":4,"to":6,"title":"  ","summary":"Untitled yet.","share":0.4}],
        "presses":[{"point":"Trust","verses":[1,4]}]})");
}

// A comparison with one agreement and no disagreements. That single agreement is all that keeps it
// from counting as empty: the failure test clears the agreements and then expects the "came back
// empty" message.
Json summaryServiceCompare()
{
    return Json::parse(R"({"book_id":"psalms","chapter":23,"ranges":[[1,6]],"headline":"Two shepherds.",
        "voices":[{"id":"mhcc","name":"Matthew Henry","words":900,"shares":[1.0]},{"id":"tdavid","name":"C. H. Spurgeon","words":4000,"shares":[1.0]}],
        "agreements":[{"point":"The Lord provides.","voices":["mhcc","tdavid"]}],"disagreements":[]})");
}

// The failure a task ends with: its message, or "<no failure>".
template<typename T>
QString summaryServiceFailure(Task<T> task)
{
    try {
        // The task is moved in and run to its end here, so a task can be checked only once. Its
        // value is dropped, because only the way it fails matters.
        runTask(std::move(task));
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

// Waits for a shared run and turns its ending into text. The three outcomes stay apart: a run
// still open after 10 seconds reads "<not settled>", a success reads "<no failure>", and anything
// else is the error's own message. An expected message therefore can't be confused with a timeout.
QString summaryRunFailure(const std::shared_ptr<ChapterSummaryRun> &run)
{
    if (!waitUntilReady(run->result(), 10s)) {
        return QStringLiteral("<not settled>");
    }
    try {
        // Called only to make the stored failure throw again; the summary itself is ignored.
        TestSupport::resultOf(run->result());
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

// Whether the table had let the run go by the time its result woke a waiter.
Task<bool> summaryRunGoneOnWake(ChapterSummaryService *service, SharedFuture<ChapterSummary> result)
{
    try {
        co_await result;
    } catch (...) {
        // Failed or not, the run must be gone.
    }
    // Looked up in the same resumption that the result triggers, with nothing awaited in between.
    // If the service settled the result first and removed the run afterwards, a waiter that called
    // start() at this point could be handed the finished run again, and this would return false.
    co_return service->runFor(QStringLiteral("mhcc"), QStringLiteral("psalms"), 23) == nullptr;
}

// Signs in once and builds the service on in-memory preferences, the emulator's client and a
// scheduler that the tests advance by hand. Each test first scripts what "ai-generate" answers,
// then calls the service, and finally reads the emulator's request log and the preferences to see
// what was sent and kept.
class ChapterSummaryServiceTest : public BackendTest
{
protected:
    ChapterSummaryServiceTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    // In place of the replies scripted before.
    void script(const Json &replies)
    {
        // Clearing first leaves one script for the function, so a test can call this several times
        // and know which reply the next request gets.
        emulator.clearFunctionScripts(QStringLiteral("ai-generate"));
        emulator.scriptFunction(QStringLiteral("ai-generate"), replies);
    }
    // Sends the text exactly as given but labelled as JSON, so a malformed body or a field of the
    // wrong type reaches the client's decoding unchanged.
    void scriptRaw(int status, const char *body)
    {
        script(Json{
            {"times", 0}, {"reply", {{"mode", "raw"}, {"status", status}, {"body_text", body}, {"content_type", "application/json"}}}});
    }
    // Two status events, the output's text in deltas (cut before the second movement and
    // before the presses), then "done".
    void streamSummary(const Json &output = summaryServiceOutput())
    {
        // The markers are literal pieces of the default output. If that output's wording or
        // movement ranges change, they have to change with it.
        Json events = consensusDeltaEvents(
            output, {QStringLiteral("\"title\":\"Provision\","), QStringLiteral("{\"from\":4"), QStringLiteral("\"presses\"")});
        // Both inserts go to the front, so the one written second is sent first: 3 verses and 700
        // words, then 6 verses and 1500 words, then the deltas.
        events.insert(events.begin(), Json{{"type", "status"}, {"verses", 6}, {"words", 1500}});
        events.insert(events.begin(), Json{{"type", "status"}, {"verses", 3}, {"words", 700}});
        script(consensusStreamScript(events));
    }

    // The log covers the whole test and is not reset by script(), so the expected sizes below are
    // running totals.
    QList<EmuRequestRecord> generations() const
    {
        return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    }

    // Declared before the service because the service gets raw pointers to the preferences and to
    // the AI client. Members are destroyed in reverse order, so the service goes first and its
    // pointers stay valid for as long as it lives.
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
};

} // namespace

// Follows one run from start to storage: joined by a second caller, observed while it streams,
// awaited by a coroutine, and finally found in both the session cache and the preferences.
TEST_F(ChapterSummaryServiceTest, TwoStartsShareOneStreamedRunWhoseSummaryIsKept)
{
    streamSummary();
    const auto run = service->start(QStringLiteral("psalms"), 23, QStringLiteral("mhcc"));
    QList<std::optional<ChapterSummaryStatus>> statuses;
    QList<ChapterSummary> previews;
    // Connected right after start(), before the event loop has run again. No part of the reply can
    // be delivered in between, which is why the exact list of statuses can be checked further
    // down.
    QObject::connect(&run->status(), &ChapterSummaryStatusNotifier::changed, [&] { statuses.append(run->status().value()); });
    // The preview is read and dereferenced inside the handler, so every change signal must come
    // with a preview already set.
    QObject::connect(&run->preview(), &ChapterSummaryPreviewNotifier::changed, [&] { previews.append(*run->preview().value()); });
    // The same commentator, book and chapter give back the same run object, not merely an equal
    // one. The single request counted below confirms that the second call sent nothing.
    EXPECT_EQ(service->start(QStringLiteral("psalms"), 23, QStringLiteral("mhcc")), run);
    EXPECT_EQ(service->runFor(QStringLiteral("mhcc"), QStringLiteral("psalms"), 23), run);
    EXPECT_EQ(run->key(), QStringLiteral("mhcc:psalms:23"));
    // Started while the run is still open, so this coroutine really waits and is woken by the
    // result instead of finding it ready.
    auto goneOnWake = TestSupport::start(summaryRunGoneOnWake(service.get(), run->result()));

    ASSERT_TRUE(waitUntilReady(run->result(), 10s));
    const ChapterSummary summary = TestSupport::resultOf(run->result());
    EXPECT_EQ(summary, ChapterSummary::fromJson(summaryServiceOutput()));
    ASSERT_EQ(generations().size(), 1);
    // The whole body is compared, so an added field would fail here as well. passage_text holds
    // the commentator, book and chapter, not any verse text.
    EXPECT_EQ(generations()[0].bodyJson(),
        (Json{{"kind", "commentary_chapter_summary"}, {"passage_ref", "psalms 23"}, {"passage_text", "mhcc psalms 23"}, {"stream", true},
            {"commentator_id", "mhcc"}, {"book_id", "psalms"}, {"chapter", 23}}));
    // Two status events give two changes. Clearing or repeating the status when the run ends would
    // add a third entry and fail this check.
    EXPECT_EQ(statuses, (QList<std::optional<ChapterSummaryStatus>>{ChapterSummaryStatus{3, 700}, ChapterSummaryStatus{6, 1500}}));

    // The previews never show a quote, a press or a movement without a title.
    ASSERT_FALSE(previews.isEmpty());
    for (const ChapterSummary &preview : previews) {
        EXPECT_TRUE(preview.presses.isEmpty());
        for (const ChapterMovement &movement : preview.movements) {
            EXPECT_TRUE(movement.quotes.isEmpty());
            EXPECT_FALSE(movement.title.trimmed().isEmpty());
        }
    }
    EXPECT_EQ(previews.last().headline, QStringLiteral("The Lord shepherds his own."));
    // Still one at the end of the stream: the movement for verses 4 to 6 has arrived by then, but
    // its blank title keeps it hidden.
    ASSERT_EQ(previews.last().movements.size(), 1);
    EXPECT_EQ(previews.last().movements[0].summary, QStringLiteral("He feeds and leads."));

    ASSERT_TRUE(waitUntilReady(goneOnWake, 5s));
    EXPECT_TRUE(TestSupport::resultOf(goneOnWake));
    // The session cache and the preferences share the key "mhcc:psalms:23"; the stored entry only
    // puts "cs_cache_v1:" in front of it.
    EXPECT_EQ(service->cache().summaryInSession(QStringLiteral("mhcc:psalms:23")), summary);
    // Compared as parsed JSON, so the order of keys in the stored text doesn't matter.
    EXPECT_EQ(parseJson(*prefs.getString(QStringLiteral("cs_cache_v1:mhcc:psalms:23"))), summary.toJson());
}

TEST_F(ChapterSummaryServiceTest, AFailedRunLeavesNothingAndTheNextStartAsksAgain)
{
    Json empty = summaryServiceOutput();
    // Still well-formed and decodable, but a summary without movements is not usable. The run must
    // fail instead of storing it.
    empty["movements"] = Json::array();
    script(consensusJsonScript(200, Json{{"output", empty}}));
    const auto failed = service->start(QStringLiteral("psalms"), 23, QStringLiteral("mhcc"));
    EXPECT_EQ(summaryRunFailure(failed), QStringLiteral("The summary came back empty — try again."));
    // A failed run must leave the table. Otherwise the next start() would join it and get the old
    // failure back without asking the backend.
    EXPECT_EQ(service->runFor(QStringLiteral("mhcc"), QStringLiteral("psalms"), 23), nullptr);
    EXPECT_TRUE(prefs.keys().isEmpty());

    script(consensusJsonScript(409, Json{{"in_progress", true}}));
    const auto busy = service->start(QStringLiteral("psalms"), 23, QStringLiteral("mhcc"));
    // The failed run is still held by this test, so its address can't have been reused and
    // differing pointers really mean a new run.
    EXPECT_NE(busy, failed);
    ASSERT_TRUE(waitUntilReady(busy->result(), 10s));
    // For a summary, a 409 with in_progress becomes its own exception type, which callers can tell
    // from an ordinary failure. The standing's request treats the same reply as a general error.
    EXPECT_THROW(TestSupport::resultOf(busy->result()), AnalysisInProgress);

    // A strict field of the wrong kind fails the run like any other bad reply.
    Json mistyped = summaryServiceOutput();
    // Text where the decoder expects a number. Only the fact of failing is checked, since the
    // wording of the decoding error is not fixed here.
    mistyped["movements"][0]["share"] = "most";
    script(consensusJsonScript(200, Json{{"output", mistyped}}));
    EXPECT_NE(summaryRunFailure(service->start(QStringLiteral("psalms"), 23, QStringLiteral("mhcc"))), QStringLiteral("<no failure>"));
    // Three starts, three requests: neither earlier failure was joined or answered from a cache.
    EXPECT_EQ(generations().size(), 3);
    EXPECT_TRUE(prefs.keys().isEmpty());
}

TEST_F(ChapterSummaryServiceTest, TheStandingIsOneRawRequestWithItsOwnErrors)
{
    // Two commentators are asked about but only one comes back. The absent one is simply missing
    // from the items and is not an error.
    script(consensusJsonScript(200, Json::parse(R"({"book_id":"psalms","items":[
        {"commentator_id":"mhcc","chapter":23,"verses":6,"words":1500,"ready":true,"headline":"The Lord shepherds."}]})")));
    const ChapterQuoteResult standing
        = runTask(service->quote(QStringLiteral("psalms"), {QStringLiteral("mhcc"), QStringLiteral("tdavid")}, 23));
    ASSERT_EQ(standing.items.size(), 1);
    EXPECT_EQ(standing.item(QStringLiteral("mhcc"), 23)->headline, QStringLiteral("The Lord shepherds."));
    // Without a chapter the request covers the whole book, and the field must then be left out of
    // the body altogether, not sent as null.
    runTask(service->quote(QStringLiteral("psalms"), {QStringLiteral("mhcc")}));
    ASSERT_EQ(generations().size(), 2);
    EXPECT_EQ(generations()[0].bodyJson(),
        (Json{{"kind", "commentary_chapter_summary"}, {"mode", "quote"}, {"book_id", "psalms"}, {"commentator_ids", {"mhcc", "tdavid"}},
            {"chapter", 23}, {"passage_text", "quote"}}));
    EXPECT_FALSE(generations()[1].bodyJson().contains("chapter"));

    const QStringList ids{QStringLiteral("mhcc")};
    script(consensusJsonScript(409, Json{{"in_progress", true}}));
    EXPECT_EQ(
        summaryServiceFailure(service->quote(QStringLiteral("psalms"), ids)), QStringLiteral("Couldn't size this chapter — try again."));
    // An error text in the reply is shown as it stands; the general sentence is for replies that
    // carry none.
    script(consensusJsonScript(400, Json{{"error", "Unknown commentator."}}));
    EXPECT_EQ(summaryServiceFailure(service->quote(QStringLiteral("psalms"), ids)), QStringLiteral("Unknown commentator."));
    // Valid JSON, but an array where an object is needed. This gives the general sentence, not a
    // decoding error.
    script(consensusJsonScript(200, Json::array({1})));
    EXPECT_EQ(
        summaryServiceFailure(service->quote(QStringLiteral("psalms"), ids)), QStringLiteral("Couldn't size this chapter — try again."));
    // A body that is not JSON fails with the decoding error, whatever the status.
    for (const int status : {200, 500}) {
        scriptRaw(status, "<html>busy</html>");
        EXPECT_THROW(runTask(service->quote(QStringLiteral("psalms"), ids)), FormatError) << status;
    }
    // Here the envelope is sound and a field inside has the wrong type, so the failure is a
    // JsonDecodeError, unlike the FormatError for text that isn't JSON.
    scriptRaw(200, R"({"items":[{"commentator_id":"mhcc","words":"many"}]})");
    EXPECT_THROW(runTask(service->quote(QStringLiteral("psalms"), ids)), JsonDecodeError);

    // No answer within 25 seconds.
    emulator.injectFault(Json::parse(R"({"match":{"path_re":"^/functions/v1/ai-generate$"},"times":1,"action":{"type":"hang"}})"));
    // Earlier cases have already filled the log, so the hung request is recognised by the count
    // going up by one.
    const int before = int(generations().size());
    auto hung = TestSupport::start(service->quote(QStringLiteral("psalms"), ids));
    // The clock may only move once the request is out. Advancing it earlier could pass before the
    // time limit has begun to run.
    ASSERT_TRUE(TestSupport::waitFor([&] { return generations().size() == before + 1; }));
    // 24 seconds of scheduler time stay below the limit of 25. The short real-time pump that
    // follows gives a timeout that fired too early the chance to show itself.
    scheduler.advance(24s);
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(hung.isReady());
    // 24 + 2 = 26 seconds, now past the limit.
    scheduler.advance(2s);
    ASSERT_TRUE(waitUntilReady(hung, 5s));
    EXPECT_THROW(TestSupport::resultOf(hung), TimeoutError);
}

TEST_F(ChapterSummaryServiceTest, AComparisonIsKeptAsReceivedAndThenAnsweredWithoutARequest)
{
    Json reply = summaryServiceCompare();
    // A field the other comparison replies don't have. It must still be there in the stored text,
    // which shows that the reply itself is kept.
    reply["served_by"] = "the backend";
    script(consensusJsonScript(200, Json{{"output", reply}}));
    const QStringList ids{QStringLiteral("mhcc"), QStringLiteral("tdavid")};
    const ChapterCompare compared = runTask(service->compare(QStringLiteral("psalms"), 23, ids));
    EXPECT_EQ(compared, ChapterCompare::fromJson(reply));
    ASSERT_EQ(generations().size(), 1);
    EXPECT_EQ(generations()[0].bodyJson(),
        (Json{{"kind", "commentary_chapter_compare"}, {"passage_ref", "psalms 23"}, {"passage_text", "mhcc,tdavid"}, {"stream", true},
            {"commentator_ids", {"mhcc", "tdavid"}}, {"book_id", "psalms"}, {"chapter", 23}}));
    // The key lists the book, the chapter and then the commentators. The check is on the exact
    // text, so storing a re-encoded model that dropped served_by would fail.
    EXPECT_EQ(prefs.getString(QStringLiteral("ccc_cache_v1:psalms:23:mhcc:tdavid")), toJsonString(reply));

    // Kept: answered at once, signed in or not.
    runTask(client->signOut());
    // The cache is consulted before the sign-in check. With nothing cached, the same call while
    // signed out fails, as the signed-out test shows.
    EXPECT_EQ(runTask(service->compare(QStringLiteral("psalms"), 23, ids)), compared);
    EXPECT_EQ(generations().size(), 1);
}

TEST_F(ChapterSummaryServiceTest, AComparisonFailsOnMissingSummariesAndOnAnEmptyReply)
{
    const QStringList ids{QStringLiteral("mhcc"), QStringLiteral("tdavid")};
    script(consensusJsonScript(409, Json{{"missing", {"tdavid"}}}));
    try {
        runTask(service->compare(QStringLiteral("psalms"), 23, ids));
        // Reached only when compare() returns normally; without it a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "the comparison did not fail";
    } catch (const AnalysisMissingSummaries &missing) {
        EXPECT_EQ(missing.missing(), QStringList{QStringLiteral("tdavid")});
    }

    Json empty = summaryServiceCompare();
    // The disagreements are empty already, so this leaves the comparison with nothing to say.
    empty["agreements"] = Json::array();
    script(consensusJsonScript(200, Json{{"output", empty}}));
    EXPECT_EQ(summaryServiceFailure(service->compare(QStringLiteral("psalms"), 23, ids)),
        QStringLiteral("The comparison came back empty — try again."));
    // No error text in the body, so the general sentence for comparisons is used.
    script(consensusJsonScript(500, Json::object()));
    EXPECT_EQ(summaryServiceFailure(service->compare(QStringLiteral("psalms"), 23, ids)),
        QStringLiteral("Couldn't compare these commentators — try again."));
    EXPECT_TRUE(prefs.keys().isEmpty());
    // Not joined: two comparisons at once send two requests.
    script(consensusJsonScript(200, Json{{"output", summaryServiceCompare()}}));
    auto first = TestSupport::start(service->compare(QStringLiteral("psalms"), 1, ids));
    auto second = TestSupport::start(service->compare(QStringLiteral("psalms"), 1, ids));
    ASSERT_TRUE(waitUntilReady(first, 10s) && waitUntilReady(second, 10s));
    // Three failed comparisons above plus the two started together make five. Summaries for the
    // same key would have shared one request.
    EXPECT_EQ(generations().size(), 5);
}

TEST_F(ChapterSummaryServiceTest, SignedOutNothingIsSent)
{
    runTask(client->signOut());
    const QString signedOut = QStringLiteral("Sign in to summarize a chapter.");
    // start() still hands back a run when signed out; the refusal arrives through its result, so
    // callers need only one way of handling failures.
    EXPECT_EQ(summaryRunFailure(service->start(QStringLiteral("psalms"), 23, QStringLiteral("mhcc"))), signedOut);
    EXPECT_EQ(summaryServiceFailure(service->quote(QStringLiteral("psalms"), {QStringLiteral("mhcc")})), signedOut);
    EXPECT_EQ(summaryServiceFailure(service->compare(QStringLiteral("psalms"), 23, {QStringLiteral("mhcc"), QStringLiteral("tdavid")})),
        signedOut);
    EXPECT_TRUE(generations().isEmpty());
}

TEST_F(ChapterSummaryServiceTest, TheLocalRunStreamsMatthewHenrysCannedSummaryOfPsalm23)
{
    // The seed comes from a build step that may not have run. Skipping keeps that apart from a
    // real failure.
    if (!TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("canned_chapter_summaries"))) {
        GTEST_SKIP() << "the canned chapter summaries were not generated (no asset generator)";
    }
    // Created before start(), otherwise the "run started" line would be missed.
    LogCapture log;
    const auto run = service->start(QStringLiteral("psalms"), 23, QStringLiteral("mhcc"));
    int previews = 0;
    QObject::connect(&run->preview(), &ChapterSummaryPreviewNotifier::changed, [&] { ++previews; });
    ASSERT_TRUE(waitUntilReady(run->result(), 10s));
    const ChapterSummary summary = TestSupport::resultOf(run->result());
    EXPECT_EQ(
        summary.headline, QStringLiteral("Sample for local runs: Matthew Henry's own opening lines on Psalms 23, not an AI summary."));
    // More than one preview shows that the summary arrived in pieces and was not delivered whole
    // at the end.
    EXPECT_GT(previews, 1);
    // The last status stays readable after the run has ended, and its word count agrees with the
    // finished summary.
    EXPECT_EQ(run->status().value()->words, summary.words);
    EXPECT_EQ(service->cache().summaryInSession(QStringLiteral("mhcc:psalms:23")), summary);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("[ChapterSummary]")),
        (QStringList{QStringLiteral("[ChapterSummary] mhcc:psalms:23: run started"),
            QStringLiteral("[ChapterSummary] mhcc:psalms:23: summary kept")}));

    // Its standing says it is ready; another chapter's summary is not canned.
    const ChapterQuoteResult standing
        = runTask(service->quote(QStringLiteral("psalms"), {QStringLiteral("mhcc"), QStringLiteral("tdavid")}, 23));
    ASSERT_TRUE(standing.item(QStringLiteral("mhcc"), 23).has_value());
    EXPECT_TRUE(standing.item(QStringLiteral("mhcc"), 23)->ready);
    EXPECT_EQ(summaryRunFailure(service->start(QStringLiteral("psalms"), 1, QStringLiteral("mhcc"))),
        QStringLiteral("The local backend keeps canned summaries for Psalm 23 only."));
    const ChapterCompare compared
        = runTask(service->compare(QStringLiteral("psalms"), 23, {QStringLiteral("tdavid"), QStringLiteral("mhcc")}));
    // Only usability is checked, as the wording comes from the generated seed.
    EXPECT_TRUE(compared.isUsable());
}
