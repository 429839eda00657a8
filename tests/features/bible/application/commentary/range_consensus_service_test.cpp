// The commentators' consensus on a range of verses against the local backend: range
// keys and labels, the roster turned into voices, previews held back until the roster is
// known, results kept in memory and in the preference store, and the replies that fail.

#include "features/bible/application/commentary/range_consensus_service.h"

#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"

using TestSupport::runTask;
using TestSupport::waitUntilReady;

namespace {

// The bounds go in as given, with from allowed above to, so that tests can pass a reversed range.
// No ids means that the range is not narrowed to certain commentators.
ConsensusRange romansRange(std::optional<QStringList> ids = std::nullopt, int from = 1, int to = 4)
{
    return ConsensusRange(QStringLiteral("romans"), QStringLiteral("Romans"), 8, from, to, std::move(ids));
}

// Two commentators with their passages, as the function reports them.
Json rangeRoster()
{
    // The two lists pair up by position: texts[0] holds Calvin's two passages, texts[1]
    // Chrysostom's one. Each has an optional field that the other lacks, a period or a portrait.
    return Json::parse(R"({
        "roster":[{"author":"John Calvin","category":"Western Theology","commentator_id":"calvin","period":"1540"},
                  {"author":"John Chrysostom","category":"Early Fathers","commentator_id":"chrysostom","portrait_url":"https://cdn/jc.png"}],
        "texts":[[{"text":"No condemnation.","verses":[1]},{"text":"The law of the Spirit.","verses":[2,3]}],
                 [{"text":"Walk after the Spirit.","verses":[4]}]]})");
}

// A complete reply: the consensus fields sit beside "roster" and "texts" at the top level, not
// nested under a key of their own.
Json rangeOutput()
{
    Json output = rangeRoster();
    const Json consensus = consensusReplyOutput();
    for (const auto &[key, value] : consensus.items()) {
        output[key] = value;
    }
    return output;
}

// The service holds plain pointers to prefs and ai. Members are destroyed in reverse order, so the
// service declared last goes before both of them; keep that order.
class RangeConsensusTest : public BackendTest
{
protected:
    RangeConsensusTest()
    {
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = makeService();
    }

    // Each service made here shares the preference store but has its own session memory, so a
    // second one behaves like a restarted application.
    std::unique_ptr<RangeConsensusService> makeService()
    {
        return std::make_unique<RangeConsensusService>(RangeConsensusDeps{&prefs, ai.get()});
    }

    // Earlier scripts are not cleared here. A test that needs a second, different reply calls
    // clearFunctionScripts first.
    void script(const Json &script) { emulator.scriptFunction(QStringLiteral("ai-generate"), script); }
    QList<EmuRequestRecord> generations() const
    {
        return emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"));
    }

    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<RangeConsensusService> service;
};

} // namespace

TEST(RangeConsensusRange, KeysLabelsAndEquality)
{
    const ConsensusRange narrowed = romansRange(QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
    // The ids c, a, b come out sorted, so one set of commentators has one key whatever order it
    // was chosen in.
    EXPECT_EQ(narrowed.key(), QStringLiteral("romans:8:1-4|a,b,c"));
    EXPECT_EQ(romansRange().key(), QStringLiteral("romans:8:1-4"));
    // An empty list means the same as no list: the key gets no "|" part.
    EXPECT_EQ(romansRange(QStringList{}).key(), QStringLiteral("romans:8:1-4"));
    EXPECT_FALSE(narrowed == romansRange());
    // The display name takes no part in equality, so the hash must ignore it too; otherwise equal
    // ranges could miss each other in a hashed container.
    EXPECT_TRUE(romansRange() == ConsensusRange(QStringLiteral("romans"), QStringLiteral("Rom"), 8, 1, 4));
    EXPECT_EQ(qHash(romansRange()), qHash(ConsensusRange(QStringLiteral("romans"), QStringLiteral("Rom"), 8, 1, 4)));

    EXPECT_EQ(romansRange().label(), QStringLiteral("Romans 8:1–4"));
    EXPECT_EQ(romansRange(std::nullopt, 4, 4).label(), QStringLiteral("Romans 8:4"));
    // With from 4 and to 1 the label names the from verse alone, as it does for a single verse.
    EXPECT_EQ(romansRange(std::nullopt, 4, 1).label(), QStringLiteral("Romans 8:4"));

    EXPECT_EQ(RangeConsensusService::rangeRequestFields(narrowed),
        Json::parse(R"({"book_id":"romans","chapter":8,"verse_from":1,"verse_to":4,"commentator_ids":["a","b","c"]})"));
    EXPECT_EQ(RangeConsensusService::rangeRequestFields(romansRange()),
        Json::parse(R"({"book_id":"romans","chapter":8,"verse_from":1,"verse_to":4})"));

    // A hyphen and an en dash both separate verses, and a reversed pair is put in order: 4–1 gives
    // {1, 4}. A lone verse gives a pair of itself. A missing verse, an open dash or a trailing
    // letter gives nothing rather than a partial reading.
    const struct
    {
        const char *reference;
        std::optional<std::pair<int, int>> verses;
    } references[] = {
        {"Romans 8:4–1", std::pair{1, 4}},
        {" Romans 8:1-4 ", std::pair{1, 4}},
        {"Romans 8:4", std::pair{4, 4}},
        {"Romans 8", std::nullopt},
        {"Romans 8:4–", std::nullopt},
        {"Romans 8:4a", std::nullopt},
    };
    for (const auto &c : references) {
        EXPECT_EQ(RangeConsensusService::versesOfReference(QString::fromUtf8(c.reference)), c.verses) << c.reference;
    }
}

TEST(RangeConsensusRange, TheRosterBecomesVoicesInItsOrder)
{
    // Five roster items yield three voices: the blank author at 0 and the string at 2 are dropped.
    // The others keep their original positions when paired with texts, so Calvin reads texts[1],
    // Origen texts[3], and Bede at 4 has none.
    const Json reply = Json::parse(R"({
        "roster":[{"author":"  ","category":"Puritans","commentator_id":"blank"},
                  {"author":" John Calvin ","category":"Western Theology","commentator_id":"calvin","period":"1540"},
                  "not an object",
                  {"author":"Origen","category":"Early Fathers"},
                  {"author":"Bede","category":"Early Fathers","portrait_url":7}],
        "texts":[[{"text":"Skipped with its author.","verses":[1]}],
                 [{"text":" No condemnation. ","verses":[2,3]},{"text":"  "},"x",{"text":"Without verses."}],
                 [],
                 [{"text":" "},{"text":""}]]})");
    const QList<CommentaryVoice> voices = RangeConsensusService::rangeVoicesFrom(romansRange(), reply);
    ASSERT_EQ(voices.size(), 3);
    const CommentaryVoice &calvin = voices[0];
    EXPECT_EQ(calvin.author, QStringLiteral("John Calvin"));
    EXPECT_EQ(calvin.category, CommentaryCategory::westernTheology);
    EXPECT_EQ(calvin.period, QStringLiteral("1540"));
    ASSERT_EQ(calvin.entries.size(), 2);
    // The entry's verse is the first of its list, 2 from [2,3]. Its id joins the commentator id,
    // the range key and the text's position; author and text are trimmed.
    EXPECT_EQ(calvin.entries[0],
        (CommentaryEntry{QStringLiteral("calvin-romans:8:1-4-0"), CommentaryCategory::westernTheology, QStringLiteral("John Calvin"),
            std::nullopt, QStringLiteral("No condemnation."), QStringLiteral("Romans"), 8, 2, std::nullopt, QStringLiteral("1540"),
            std::nullopt, std::nullopt}));
    // The blank text at 1 and the string at 2 are skipped without renumbering, so the second
    // entry's id ends in 3.
    EXPECT_EQ(calvin.entries[1].id, QStringLiteral("calvin-romans:8:1-4-3"));
    // A text without verses falls back to the range's from verse.
    EXPECT_EQ(calvin.entries[1].verse, 1);
    // Only blank texts: still a voice, with one blank entry at the from verse.
    const CommentaryVoice &origen = voices[1];
    EXPECT_EQ(origen.category, CommentaryCategory::earlyFathers);
    ASSERT_EQ(origen.entries.size(), 1);
    // Without a commentator id, the roster position takes its place: Origen is item 3.
    EXPECT_EQ(origen.entries[0].id, QStringLiteral("voice-3-romans:8:1-4-0"));
    EXPECT_EQ(origen.entries[0].text, QStringLiteral(" "));
    EXPECT_EQ(origen.entries[0].verse, 1);
    // No texts at all, and a portrait that is no text.
    EXPECT_EQ(voices[2].entries[0].id, QStringLiteral("voice-4-romans:8:1-4-0"));
    EXPECT_EQ(voices[2].portrait, std::nullopt);

    // A roster that is no array gives no voices instead of throwing.
    EXPECT_TRUE(RangeConsensusService::rangeVoicesFrom(romansRange(), Json::parse(R"({"roster":{"author":"x"}})")).isEmpty());
}

TEST_F(RangeConsensusTest, TheRosterComesFirstThenPreviewsThenTheStoredResult)
{
    // The ids are passed unsorted on purpose: the request and the storage key below must show
    // calvin first.
    const ConsensusRange range = romansRange(QStringList{QStringLiteral("chrysostom"), QStringLiteral("calvin")});
    // A delta before the roster, then the roster as a status event.
    Json status = rangeRoster();
    status["type"] = "status";
    const QString text = toJsonString(rangeOutput());
    // The cut falls just before the summary, and the two deltas together make up the whole text.
    // The search has to succeed, since an index of -1 would not split it.
    const qsizetype split = text.indexOf(QStringLiteral("\"summary\":\"Both"));
    const Json events = Json::array({{{"type", "delta"}, {"text", ss(text.left(split))}}, status,
        {{"type", "delta"}, {"text", ss(text.mid(split))}}, {{"type", "done"}, {"output", rangeOutput()}}});
    script(consensusStreamScript(events));

    const auto run = service->start(range);
    // A second start of a range in flight returns the same run; the single request counted below
    // confirms it.
    EXPECT_EQ(service->start(range), run);
    QList<std::optional<CommentaryConsensus>> previews;
    QList<int> voiceCounts;
    // Connected before the wait, so the changes that arrive during it are recorded.
    QObject::connect(&run->partial(), &ConsensusPartialNotifier::changed, [&] { previews.append(run->partial().value()); });
    QObject::connect(&run->voices(), &ConsensusVoicesNotifier::changed, [&] { voiceCounts.append(int(run->voices().value()->size())); });
    ASSERT_TRUE(waitUntilReady(run->result(), std::chrono::seconds(10)));
    const CommentaryConsensus consensus = TestSupport::resultOf(run->result());
    EXPECT_EQ(consensus, CommentaryConsensus::fromJson(rangeOutput(), 2));
    // The roster's delta was not previewed: its numbers named nobody yet.
    EXPECT_EQ(voiceCounts, QList<int>{2});
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0], consensus);
    // A finished run is no longer offered for joining; its result is found through inSession
    // instead.
    EXPECT_EQ(service->runFor(range), nullptr);

    ASSERT_EQ(generations().size(), 1);
    EXPECT_EQ(generations()[0].bodyJson(),
        Json::parse(R"({"kind":"commentary_range_consensus","passage_ref":"Romans 8:1–4","passage_text":"romans:8:1-4|calvin,chrysostom",
            "stream":true,"book_id":"romans","chapter":8,"verse_from":1,"verse_to":4,"commentator_ids":["calvin","chrysostom"]})"));

    const RangeConsensusResult expected{consensus, RangeConsensusService::rangeVoicesFrom(range, rangeOutput())};
    EXPECT_EQ(service->inSession(range), expected);
    // The same verses without the narrowing are another key, so they do not find this result.
    EXPECT_EQ(service->inSession(romansRange()), std::nullopt);
    // The whole output is stored, roster and texts included, because the voices are rebuilt from
    // it when it is read back.
    EXPECT_EQ(prefs.getString(QStringLiteral("crc_cache_v1:romans:8:1-4|calvin,chrysostom")), toJsonString(rangeOutput()));

    // Another process finds it stored, and a start there asks nothing.
    auto restarted = makeService();
    // inSession looks at memory alone; cached is what reaches the store.
    EXPECT_EQ(restarted->inSession(range), std::nullopt);
    EXPECT_EQ(runTask(restarted->cached(range)), expected);
    const auto again = restarted->start(range);
    ASSERT_TRUE(waitUntilReady(again->result(), std::chrono::seconds(10)));
    EXPECT_EQ(again->voices().value(), expected.voices);
    EXPECT_EQ(generations().size(), 1);
}

TEST_F(RangeConsensusTest, RepliesWithoutARosterOrReadingsFailAndLargeOnesStayInMemory)
{
    Json withoutRoster = consensusReplyOutput();
    Json withoutReadings = rangeRoster();
    withoutReadings["summary"] = "No readings.";
    const struct
    {
        const char *what;
        Json output;
    } failing[] = {{"no roster", withoutRoster}, {"no readings", withoutReadings}};
    for (const auto &c : failing) {
        emulator.clearFunctionScripts();
        script(consensusJsonScript(200, Json{{"output", c.output}}));
        // Both cases can use one range because a failure leaves neither a run nor a result behind
        // that would answer the next start.
        const auto run = service->start(romansRange());
        EXPECT_EQ(consensusRunFailure(run), QStringLiteral("Couldn't compare the commentators — try again.")) << c.what;
        EXPECT_EQ(service->runFor(romansRange()), nullptr) << c.what;
        EXPECT_EQ(service->inSession(romansRange()), std::nullopt) << c.what;
    }
    EXPECT_TRUE(prefs.keys().isEmpty());

    Json large = rangeOutput();
    // A summary of 200000 characters makes the output too large for the preference store, yet the
    // run succeeds and the session keeps its result.
    large["summary"] = ss(QString(200000, QLatin1Char('x')));
    emulator.clearFunctionScripts();
    script(consensusJsonScript(200, Json{{"output", large}}));
    EXPECT_EQ(consensusRunFailure(service->start(romansRange())), QStringLiteral("<no failure>"));
    EXPECT_TRUE(service->inSession(romansRange()));
    EXPECT_TRUE(prefs.keys().isEmpty());

    // Signing out comes last, as nothing signs in again. Verses 5–6 are new to the session,
    // whereas 1–4 already has a kept result.
    runTask(client->signOut());
    EXPECT_EQ(
        consensusRunFailure(service->start(romansRange(std::nullopt, 5, 6))), QStringLiteral("Sign in to compare a range of verses."));
}

TEST_F(RangeConsensusTest, AStoredValueThatIsNoResultCountsAsAbsent)
{
    const QString key = QStringLiteral("crc_cache_v1:romans:8:1-4");
    // Broken JSON, JSON that is no object, and a valid consensus without a roster. The last would
    // parse as a comparison, but it has no voices to show with it.
    for (const QString &stored : {QStringLiteral("not json {"), QStringLiteral("[1]"), toJsonString(consensusReplyOutput())}) {
        prefs.setString(key, stored);
        EXPECT_EQ(runTask(service->cached(romansRange())), std::nullopt) << stored.toStdString();
    }
}
