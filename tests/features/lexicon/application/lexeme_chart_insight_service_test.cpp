/*
 * Runs the chart explanation service against an emulated ai-generate function and checks which
 * layer answers: memory, the preference store or a new request. A test scripts a reply, runs
 * generateChart, then inspects the request log, the stored JSON and the static cachedChart lookup.
 * Replies come as server-sent events or as one JSON body, and both end in a decoded
 * LexemeChartInsight or in an exception carrying a sentence for the user. The memory cache is
 * reached without a service object and outlives the services built here, so the tests keep apart
 * by using different chart names (s1_ to s5_).
 */
#include "features/lexicon/application/lexeme_chart_insight_service.h"

#include "backend_test_fixture.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// The spaces around the headline are deliberate input: decoding trims them, while the preference
// store is expected to hold this JSON untrimmed.
const Json kChartInsightOutput = Json::parse(R"({"headline": " Mostly John ",
    "reading": [{"point": "Half of its uses are in John's letters."}, {"point": "Paul prefers it in 1 Corinthians."}],
    "caution": "Counts follow the tagged text."})");

// Wraps a reply for the emulator, matched by the request's kind and declared for one use. A test
// therefore scripts once for each generation it expects to be sent.
Json chartInsightScript(const Json &reply)
{
    return Json{{"match", {{"body", {{"kind", "lexeme_insight"}}}}}, {"times", 1}, {"reply", reply}};
}

// `then` tells the emulator what follows the last event: "end" by default, or "stall" for the
// time-out test, where no closing event arrives.
Json chartInsightStream(const Json &events, const char *then = "end")
{
    return chartInsightScript(Json{{"mode", "sse"}, {"events", events}, {"then", then}});
}

Json chartInsightJson(int status, const Json &body)
{
    return chartInsightScript(Json{{"mode", "json"}, {"status", status}, {"body", body}});
}

// Runs a task that should fail and turns its exception into text, so that a test can compare
// sentences with one EXPECT_EQ. A task that succeeds yields "<no failure>", which matches no
// expected sentence and so fails the comparison readably.
QString chartInsightFailure(Task<LexemeChartInsight> task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const std::exception &error) {
        return errorMessage(error);
    }
    return QStringLiteral("<no failure>");
}

class LexemeChartInsightTest : public BackendTest
{
protected:
    LexemeChartInsightTest()
    {
        signInAsServiceClient();
        // The raw client pointer is taken at this moment, so `client` has to be set before the
        // constructor gets here.
        ai = std::make_unique<AiGenerationClient>(client.get());
        auto index = std::make_shared<LexiconFinderIndex>(parseFinderIndex(
            R"({"lemmas": {"G0026": {"l": "ἀγάπη", "t": "agapē", "g": "love", "n": 116}}})"));
        finder = index;
    }

    // Each call gives a fresh service over the same store and AI client, as a newly opened screen
    // would have. It holds plain pointers to `prefs` and `ai`, so it must not outlive the fixture.
    LexemeChartInsightService service()
    {
        LexemeChartInsightDeps deps;
        deps.prefs = &prefs;
        deps.ai = ai.get();
        // The lambda is a coroutine, and its captured `this` lives in the lambda object, not in
        // the coroutine frame. The service has to keep this function object alive until the body
        // has read `finder`.
        deps.finder = [this]() -> Task<std::shared_ptr<const LexiconFinderIndex>> { co_return std::shared_ptr<const LexiconFinderIndex>(finder); };
        return LexemeChartInsightService(std::move(deps));
    }

    void script(const Json &s) { emulator.scriptFunction(QStringLiteral("ai-generate"), s); }
    // Counts the generation requests logged so far. Most checks take the number before a step and
    // compare afterwards, so that earlier requests don't disturb them.
    int generations() const { return emulator.requestCount(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")); }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::shared_ptr<const LexiconFinderIndex> finder;
};

} // namespace

TEST(LexemeChartInsight, DecodesOnlyWhatExplains)
{
    const LexemeChartInsight insight = LexemeChartInsight::fromJson(kChartInsightOutput);
    EXPECT_EQ(insight.headline, "Mostly John");
    EXPECT_EQ(insight.points, QStringList({"Half of its uses are in John's letters.", "Paul prefers it in 1 Corinthians."}));
    EXPECT_EQ(insight.caution, "Counts follow the tagged text.");

    // Texts, objects without a point and blank points give no points; a headline still explains.
    const LexemeChartInsight sparse = LexemeChartInsight::fromJson(
        Json::parse(R"({"headline": "Rare", "reading": ["a text", {"note": "x"}, {"point": "   "}, 4], "extra": 1})"));
    EXPECT_TRUE(sparse.points.isEmpty());
    // A headline alone is enough to count as an explanation; a caution alone, as in the next
    // check, is not. This decides whether a reply is accepted or reported as unavailable.
    EXPECT_FALSE(sparse.isEmpty());
    EXPECT_TRUE(LexemeChartInsight::fromJson(Json::parse(R"({"caution": "Only a caution."})")).isEmpty());
    // A known field of the wrong type throws, unlike an odd list entry, which is skipped. So 4
    // inside "reading" is ignored, but {"point": true} is an error.
    for (const char *broken : {R"({"headline": 3})", R"({"caution": ["x"]})", R"({"reading": [{"point": true}]})"}) {
        EXPECT_THROW(LexemeChartInsight::fromJson(Json::parse(broken)), JsonDecodeError) << broken;
    }
    // This string is also the request's passage_ref and, behind "li_cache_v1:", the preference
    // key. Changing its form would leave explanations already stored under the old key unfound.
    EXPECT_EQ(LexemeChartInsightService::chartKey("canon_distribution", "G0026"), "chart:canon_distribution:G0026");
}

TEST_F(LexemeChartInsightTest, StreamsCachesAndAnswersTheNextScreenFromMemory)
{
    // The two deltas cut the JSON in the middle of the headline, so the first partial must be read
    // from an unfinished string. The "done" event carries a fuller output than the deltas, which
    // shows that the final result comes from there.
    Json events = Json::array({{{"type", "status"}, {"stage", "reading"}}, {{"type", "delta"}, {"text", R"({"headline":"Mostly)"}},
        {{"type", "delta"}, {"text", R"( John","reading":[{"point":"Half"}]})"}}, {{"type", "done"}, {"output", kChartInsightOutput}}});
    script(chartInsightStream(events));

    QList<LexemeChartInsight> partials;
    const LexemeChartInsight insight = TestSupport::runTask(service().generateChart(
        "s1_author_share", std::nullopt, [&partials](const LexemeChartInsight &p) { partials.append(p); }, "john: 30", "G0026"));
    EXPECT_EQ(insight, LexemeChartInsight::fromJson(kChartInsightOutput));
    ASSERT_FALSE(partials.isEmpty());
    // "Mostly" is what the first delta holds before its string is closed; the rest of the headline
    // arrives with the second.
    EXPECT_EQ(partials.first().headline, "Mostly");

    // The request: the chart key as the reference, the four prompt lines, the token only in
    // the Authorization header.
    const EmuRequestRecord request = emulator.requestLog().last();
    const Json body = Json::parse(request.body.toStdString());
    EXPECT_EQ(body["kind"], "lexeme_insight");
    EXPECT_EQ(body["passage_ref"], "chart:s1_author_share:G0026");
    EXPECT_EQ(body["passage_text"], "MODE:chart\nchart:s1_author_share\nG0026 ἀγάπη (agapē) — gloss: love\njohn: 30");
    EXPECT_EQ(body["stream"], true);
    EXPECT_EQ(request.authKind, "user");

    // The store gets the output as it was received, with the headline's outer spaces, not a
    // re-encoding of the decoded insight.
    EXPECT_EQ(prefs.getString("li_cache_v1:chart:s1_author_share:G0026"), toJsonString(kChartInsightOutput));
    EXPECT_EQ(LexemeChartInsightService::cachedChart("s1_author_share", "G0026"), insight);

    // A second screen, a new service over an empty store: memory answers, nothing is sent.
    const int sent = generations();
    // With an empty store under the second service, an answer without a request can come from
    // nowhere but the shared memory.
    MemoryPreferenceStore otherDevice;
    LexemeChartInsightDeps deps;
    deps.prefs = &otherDevice;
    deps.ai = ai.get();
    EXPECT_EQ(TestSupport::runTask(LexemeChartInsightService(deps).generateChart("s1_author_share", std::nullopt, {}, "", "G0026")), insight);
    EXPECT_EQ(generations(), sent);

    // Another word is another key; a JSON reply serves too, and a passed identity is used
    // as it stands, even for a word the finder lacks.
    script(chartInsightJson(200, Json{{"output", {{"headline", "Hebrew only"}}}}));
    // H9999 is not in the fixture's finder, so the call succeeds because of the identity line
    // passed in. Compare G9999 in the failure test, which has none and is refused.
    const LexemeChartInsight other =
        TestSupport::runTask(service().generateChart("s1_author_share", QStringLiteral("H9999 custom line"), {}, "genesis: 2", "H9999"));
    EXPECT_EQ(other.headline, "Hebrew only");
    EXPECT_EQ(Json::parse(emulator.requestLog().last().body.toStdString())["passage_text"],
        "MODE:chart\nchart:s1_author_share\nH9999 custom line\ngenesis: 2");
    EXPECT_EQ(generations(), sent + 1);
}

TEST_F(LexemeChartInsightTest, AStoredExplanationIsUsedUnlessItIsDamaged)
{
    // Seeding the store directly, with no reply scripted, proves that both persistedChart and
    // generateChart can answer from it; the request count stays at 0.
    prefs.setString("li_cache_v1:chart:s2_collocation:G0026", toJsonString(kChartInsightOutput));
    EXPECT_EQ(TestSupport::runTask(service().persistedChart("s2_collocation", "G0026")), LexemeChartInsight::fromJson(kChartInsightOutput));
    EXPECT_EQ(TestSupport::runTask(service().generateChart("s2_collocation", std::nullopt, {}, "", "G0026")).headline, "Mostly John");
    EXPECT_EQ(generations(), 0);

    // Four kinds of damage: text that doesn't parse, a list in place of an object, a field of the
    // wrong type, and JSON that decodes but explains nothing. Each has its own chart name, so
    // memory filled by one case can't answer the next.
    const struct
    {
        const char *chart;
        const char *stored;
    } damaged[] = {{"s2_bad_text", "{not json"}, {"s2_bad_list", "[1, 2]"}, {"s2_bad_field", R"({"headline": 5})"},
        {"s2_only_caution", R"({"caution": "c"})"}};
    for (const auto &c : damaged) {
        prefs.setString(QStringLiteral("li_cache_v1:chart:%1:G0026").arg(c.chart), c.stored);
        // Damage reads as "nothing stored" and raises no error, which lets generateChart go on to
        // ask again.
        EXPECT_FALSE(TestSupport::runTask(service().persistedChart(c.chart, "G0026"))) << c.chart;
        script(chartInsightJson(200, Json{{"output", kChartInsightOutput}}));
        const int before = generations();
        EXPECT_EQ(TestSupport::runTask(service().generateChart(c.chart, std::nullopt, {}, "", "G0026")).headline, "Mostly John");
        EXPECT_EQ(generations(), before + 1) << c.chart;
        // The new answer replaces the damaged text under the same key, so the damage costs one
        // request and not one per visit.
        EXPECT_EQ(prefs.getString(QStringLiteral("li_cache_v1:chart:%1:G0026").arg(c.chart)), toJsonString(kChartInsightOutput));
    }
}

TEST_F(LexemeChartInsightTest, FailuresGiveThePanelsSentenceAndCacheNothing)
{
    // Sentences sent by the server, in an error event or an error status, reach the user
    // unchanged. A reply without "output", or with one that doesn't decode, gets the general retry
    // sentence, while an output that decodes but is empty has its own.
    const struct
    {
        const char *chart;
        Json script;
        const char *message;
    } failures[] = {
        {"s3_caution", chartInsightJson(200, Json{{"output", {{"caution", "Only this."}}}}), "Analysis unavailable for this chart."},
        {"s3_error_event", chartInsightStream(Json::array({{{"type", "error"}, {"error", "Model refused."}}})), "Model refused."},
        {"s3_status", chartInsightJson(500, Json{{"error", "Quota reached."}}), "Quota reached."},
        {"s3_no_output", chartInsightJson(200, Json{{"result", 1}}), "Couldn't explain this chart — try again."},
        {"s3_bad_output", chartInsightJson(200, Json{{"output", {{"headline", 7}}}}), "Couldn't explain this chart — try again."},
    };
    for (const auto &c : failures) {
        script(c.script);
        EXPECT_EQ(chartInsightFailure(service().generateChart(c.chart, std::nullopt, {}, "", "G0026")), c.message) << c.chart;
        // Neither cache may keep a failure, or the chart could not be explained on a later try.
        EXPECT_FALSE(LexemeChartInsightService::cachedChart(c.chart, "G0026")) << c.chart;
        EXPECT_FALSE(prefs.contains(QStringLiteral("li_cache_v1:chart:%1:G0026").arg(c.chart))) << c.chart;
    }

    // Unknown to the finder, without an identity line: nothing is sent.
    const int before = generations();
    // The word is refused before any request is made, because no identity line can be built for
    // the prompt.
    EXPECT_EQ(chartInsightFailure(service().generateChart("s3_unknown", std::nullopt, {}, "", "G9999")), "Analysis unavailable for this word.");
    EXPECT_EQ(generations(), before);

    // A stream that stalls: the time-out sentence, once the fake clock passes 60 s.
    script(chartInsightStream(Json::array({{{"type", "delta"}, {"text", R"({"headline":"Sl)"}}}), "stall"));
    QList<LexemeChartInsight> partials;
    // The service needs a name here: the task is still pending when the statement ends, and a
    // temporary service would already be destroyed. `partials` is declared earlier for the same
    // reason, since the callback writes to it by reference.
    LexemeChartInsightService waiting = service();
    auto stalled = TestSupport::start(
        waiting.generateChart("s3_stall", std::nullopt, [&partials](const LexemeChartInsight &p) { partials.append(p); }, "", "G0026"));
    // Waits for the first delta before moving the clock, so that the stall is measured on a stream
    // that has already begun.
    ASSERT_TRUE(TestSupport::waitFor([&] { return partials.size() == 1; }));
    EXPECT_EQ(partials.first().headline, "Sl");
    scheduler.advance(59s);
    // Lets queued events run before the check; otherwise a time-out fired too early might not have
    // reached the task yet. At 59 s it must still wait, and the next 2 s bring it to 61, past the
    // limit of 60.
    TestSupport::pumpEventsFor(50ms);
    EXPECT_FALSE(stalled.isReady());
    scheduler.advance(2s);
    ASSERT_TRUE(TestSupport::waitUntilReady(stalled, 5s));
    try {
        TestSupport::resultOf(stalled);
        // Reached when resultOf does not throw. Without it a stream that wrongly succeeded would
        // pass this block unnoticed.
        ADD_FAILURE() << "a stalled stream succeeded";
    } catch (const std::exception &error) {
        EXPECT_EQ(errorMessage(error), "The analysis is taking too long to respond — check your connection and try again.");
    }
    EXPECT_FALSE(LexemeChartInsightService::cachedChart("s3_stall", "G0026"));
}

TEST_F(LexemeChartInsightTest, SignedOutAsksToSignIn)
{
    // An empty secret store gives a client without a session. The identity line is passed in, so
    // the failure can't come from the finder, and the unchanged count shows that the session is
    // checked before sending.
    MemorySecretStore noSession;
    auto signedOut = makeClient(noSession);
    AiGenerationClient signedOutAi(signedOut.get());
    LexemeChartInsightDeps deps;
    deps.prefs = &prefs;
    deps.ai = &signedOutAi;
    deps.finder = [this]() -> Task<std::shared_ptr<const LexiconFinderIndex>> { co_return std::shared_ptr<const LexiconFinderIndex>(finder); };
    const int before = generations();
    EXPECT_EQ(chartInsightFailure(LexemeChartInsightService(deps).generateChart("s4_chart", QStringLiteral("G0026 line"), {}, "", "G0026")),
        "Sign in to use AI analysis.");
    EXPECT_EQ(generations(), before);
}

TEST_F(LexemeChartInsightTest, OneWordMeetsOneExplanationWhateverFormItsIdTakes)
{
    // Ids are upper-cased, freed of the space and padded to four digits: "G 26" becomes G0026 and
    // H430 becomes H0430. Text that isn't such an id stays as it is.
    const struct
    {
        const char *given;
        const char *key;
    } ids[] = {{"G26", "chart:s5_chart:G0026"}, {"g0026", "chart:s5_chart:G0026"}, {"G 26", "chart:s5_chart:G0026"},
        {"H430", "chart:s5_chart:H0430"}, {"not-an-id", "chart:s5_chart:not-an-id"}};
    for (const auto &c : ids) {
        EXPECT_EQ(LexemeChartInsightService::chartKey("s5_chart", c.given), c.key) << c.given;
    }

    // The route's short form asks once and stores under the dossier's form; the dossier's
    // form is then answered without a second request.
    script(chartInsightJson(200, Json{{"output", kChartInsightOutput}}));
    const LexemeChartInsight first = TestSupport::runTask(service().generateChart("s5_chart", std::nullopt, {}, "", "G26"));
    EXPECT_EQ(Json::parse(emulator.requestLog().last().body.toStdString())["passage_ref"], "chart:s5_chart:G0026");
    EXPECT_EQ(prefs.getString("li_cache_v1:chart:s5_chart:G0026"), toJsonString(kChartInsightOutput));
    EXPECT_EQ(TestSupport::runTask(service().generateChart("s5_chart", std::nullopt, {}, "", "G0026")), first);
    // The memory lookup normalises its argument too, so a lower-case short id finds the entry
    // saved under G0026.
    EXPECT_EQ(LexemeChartInsightService::cachedChart("s5_chart", "g26"), first);
    EXPECT_EQ(generations(), 1);
}
