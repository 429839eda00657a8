// The state of a chapter's compare screen against the local backend: which voices are
// listed and preselected, what a chip does, what a comparison asks for and shows, the
// texts of its failures, a late answer for another choice, and the voices asked again
// after a summary was started from a chip.

#include "features/commentary_summary/application/chapter_compare_model.h"

#include "features/commentary_summary/application/chapter_summary_service.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"

#include "backend_test_fixture.h"
#include "consensus_replies.h"
#include "test_support.h"

using namespace std::chrono_literals;

namespace {

// One row of the voices overview. Only the id and `ready` matter to the tests; `ready` says that
// the commentator's summary of the chapter is already written.
Json compareItem(const char *commentator, bool ready)
{
    return Json{{"commentator_id", commentator}, {"chapter", 23}, {"verses", 6}, {"words", 900}, {"ready", ready}};
}

// Carries some deliberate irregularities: the range [4] has one bound instead of two, and a quote
// names the voice "ghost", which is not in the voices list. The single agreement is what keeps the
// comparison from counting as empty.
Json compareReply()
{
    return Json::parse(R"({"book_id":"psalms","chapter":23,"ranges":[[1,1],[2,9],[4]],"headline":"Two shepherds.",
        "voices":[{"id":"mhcc","name":"Matthew Henry","words":900,"shares":[0.2,0.7,0.1]},
                  {"id":"tdavid","name":"C. H. Spurgeon","words":4000,"shares":[0.5,0.4,0.1]}],
        "agreements":[{"point":"The Lord provides.","voices":["mhcc","tdavid"],
                       "quotes":[{"voice":"ghost","verse":1,"line":"He leads.","start":0,"end":3,"verified":true}]}],
        "disagreements":[]})");
}

// Knows only "mhcc", so chips for other ids show what happens without a directory entry.
CommentatorDirectory compareDirectory()
{
    Commentator henry;
    henry.id = QStringLiteral("mhcc");
    henry.name = QStringLiteral("Matthew Henry");
    henry.portrait = QStringLiteral("https://example.invalid/henry.png");
    return CommentatorDirectory({henry});
}

QStringList chipIds(const QList<ChapterCompareChip> &chips)
{
    QStringList ids;
    for (const ChapterCompareChip &chip : chips) {
        ids.append(chip.item.commentatorId);
    }
    return ids;
}

// Signs in and connects the service to the local backend for each test. Voices, comparisons and
// summaries all go to the function "ai-generate", so scripts and request counts are told apart by
// fields of the request body.
class ChapterCompareModelTest : public BackendTest
{
protected:
    ChapterCompareModelTest()
    {
        // Requests need a session: signed out, the voices fail before anything is sent.
        signInAsServiceClient();
        ai = std::make_unique<AiGenerationClient>(client.get());
        service = std::make_unique<ChapterSummaryService>(ChapterSummaryServiceDeps{&prefs, ai.get(), client.get(), &scheduler});
    }

    // The voices overview of Psalm 23, then (by kind) comparisons and summaries.
    void scriptVoices(const Json &items)
    {
        // Matches requests whose body has the mode "quote", so this reply never answers a
        // comparison, which is matched by its kind.
        emulator.scriptFunction(QStringLiteral("ai-generate"),
            consensusJsonScript(200, Json{{"book_id", "psalms"}, {"items", items}}, Json{{"body", {{"mode", "quote"}}}}));
    }
    void scriptCompare(int status, const Json &body, int delayMs = 0)
    {
        Json script = consensusJsonScript(status, body, Json{{"body", {{"kind", "commentary_chapter_compare"}}}});
        // A delay keeps the answer back so that a test can change the choice while the request is
        // under way.
        script["reply"]["delay_ms"] = delayMs;
        emulator.scriptFunction(QStringLiteral("ai-generate"), script);
    }
    // Drops the scripts for voices and comparisons alike, since both belong to the same function.
    // A test that still expects voices afterwards has to script them again.
    void rescript() { emulator.clearFunctionScripts(QStringLiteral("ai-generate")); }
    QList<Json> asked(const char *field, const char *value) const
    {
        QList<Json> bodies;
        for (const EmuRequestRecord &request : emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate"))) {
            const Json body = request.bodyJson();
            // A body without the field counts as an empty string, so requests of other kinds are
            // left out and do not throw.
            if (body.value(field, std::string()) == value) {
                bodies.append(body);
            }
        }
        return bodies;
    }
    int voiceRequests() const { return int(asked("mode", "quote").size()); }
    // One list per comparison, in the order sent, with the ids in the order of the body, so a test
    // can check both how many were asked and who leads.
    QList<QStringList> comparedIds() const
    {
        QList<QStringList> ids;
        for (const Json &body : asked("kind", "commentary_chapter_compare")) {
            QStringList one;
            for (const Json &id : body["commentator_ids"]) {
                one.append(QString::fromStdString(id.get<std::string>()));
            }
            ids.append(one);
        }
        return ids;
    }

    // A screen on Psalm 23 led by `lead`, its voices settled and listed.
    std::unique_ptr<ChapterCompareModel> listed(const QStringList &others, const QString &lead = QStringLiteral("mhcc"))
    {
        auto model = std::make_unique<ChapterCompareModel>(QStringLiteral("psalms"), 23, lead, QStringLiteral("Psalms"), service.get());
        // The ids come first because quote() asks on their behalf. EXPECT is used here since
        // ASSERT returns without a value and cannot stand in a function that returns one.
        EXPECT_TRUE(model->settleVoices(others));
        model->quote();
        EXPECT_TRUE(settles(*model));
        return model;
    }
    // Waits until neither the voices nor a comparison is under way, for at most 5 seconds. False
    // means that time ran out.
    static bool settles(ChapterCompareModel &m)
    {
        return TestSupport::waitFor([&] { return !m.loading() && !m.comparing(); }, 5s);
    }

    // The service keeps raw pointers to prefs and ai. Members are destroyed in reverse order, so
    // it must stay declared after both.
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
    std::unique_ptr<ChapterSummaryService> service;
};

} // namespace

TEST_F(ChapterCompareModelTest, FourWrittenVoicesArePreselectedLeadFirstAndASixthFillsTheChoice)
{
    // The reply's order, an id nobody asked for and a voice without an item change nothing:
    // the chips follow the voice ids.
    scriptVoices(Json::array({compareItem("e", true), compareItem("u", false), compareItem("a", true), compareItem("b", true),
        compareItem("mhcc", true), compareItem("c", true), compareItem("d", true), compareItem("f", true), compareItem("stranger", true)}));
    auto model = listed({"a", "mhcc", "missing", "b", "u", "c", "d", "e", "f"});
    // The lead "mhcc" moves from second place to the front; the others keep their order. "missing"
    // stays among the ids although no item came for it.
    EXPECT_EQ(model->voiceIds(), (QStringList{"mhcc", "a", "missing", "b", "u", "c", "d", "e", "f"}));
    // Chips need both an id and an item: "missing" has no item and "stranger" was not among the
    // ids.
    EXPECT_EQ(chipIds(model->chips(compareDirectory())), (QStringList{"mhcc", "a", "b", "u", "c", "d", "e", "f"}));
    // The first four written voices in the order of the ids. "u" is passed over because its
    // summary is not written, so "c" takes the fourth place.
    EXPECT_EQ(model->selection(), (QStringList{"mhcc", "a", "b", "c"}));
    EXPECT_EQ(model->title(), QStringLiteral("4 voices on Psalms 23"));
    EXPECT_EQ(model->eyebrow(), QStringLiteral("COMPARE · PSALMS 23"));
    // Counts the chips, not the ids: eight have an item, and all but "u" are written.
    EXPECT_EQ(model->countsLine(),
        QStringLiteral("8 commentators on this chapter, 7 with a summary written. Up to six at a time; a voice without one can be "
                       "summarized first."));
    EXPECT_EQ(model->buttonLabel(), QStringLiteral("Compare 4 commentators"));
    EXPECT_TRUE(model->buttonEnabled());

    model->toggle(QStringLiteral("e"));
    model->toggle(QStringLiteral("d"));
    model->toggle(QStringLiteral("mhcc"));
    // New voices are appended in the order tapped, so "e" stands before "d". The tap on the lead
    // changes nothing: it cannot be taken out.
    EXPECT_EQ(model->selection(), (QStringList{"mhcc", "a", "b", "c", "e", "d"}));
    // With six chosen, `full` is set on the chips that are not chosen. The written "f" can then do
    // nothing, the unwritten "u" can still be summarized, and chosen chips can still be toggled.
    const struct
    {
        const char *id;
        bool selected;
        bool full;
        ChapterCompareChipTap tap;
    } cases[] = {
        {"mhcc", true, false, ChapterCompareChipTap::toggle},
        {"d", true, false, ChapterCompareChipTap::toggle},
        {"f", false, true, ChapterCompareChipTap::none},
        {"u", false, true, ChapterCompareChipTap::summarize},
    };
    const QList<ChapterCompareChip> chips = model->chips(compareDirectory());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const auto chip
            = std::find_if(chips.cbegin(), chips.cend(), [&](const ChapterCompareChip &one) { return one.item.commentatorId == c.id; });
        ASSERT_NE(chip, chips.cend());
        EXPECT_EQ(chip->selected, c.selected);
        EXPECT_EQ(chip->full, c.full);
        EXPECT_EQ(chip->tap, c.tap);
    }
    // The directory names its own; any other chip shows the id.
    EXPECT_EQ(chips[0].name, QStringLiteral("Matthew Henry"));
    EXPECT_EQ(chips[0].portrait, QStringLiteral("https://example.invalid/henry.png"));
    EXPECT_EQ(chips[1].name, QStringLiteral("a"));
    EXPECT_EQ(chips[1].portrait, std::nullopt);

    // Removing keeps the others' order; the freed place opens the written chips again.
    model->toggle(QStringLiteral("b"));
    EXPECT_EQ(model->selection(), (QStringList{"mhcc", "a", "c", "e", "d"}));
    // Index 7 is "f", the last of the eight chips. With five of six places taken, its tap is back
    // from none to toggle.
    EXPECT_EQ(model->chips(compareDirectory())[7].tap, ChapterCompareChipTap::toggle);
}

TEST_F(ChapterCompareModelTest, AComparisonAsksLeadFirstAndTheLeadsChipKeepsItOnShow)
{
    scriptVoices(Json::array({compareItem("mhcc", true), compareItem("tdavid", true), compareItem("a", true)}));
    scriptCompare(200, Json{{"output", compareReply()}});
    auto model = listed({"tdavid", "a"});
    model->toggle(QStringLiteral("tdavid"));
    model->toggle(QStringLiteral("tdavid"));
    // Toggling twice does not restore the old place: "tdavid" was taken out and then appended
    // behind "a".
    EXPECT_EQ(model->selection(), (QStringList{"mhcc", "a", "tdavid"}));
    model->compare();
    // True as soon as compare() returns, before any reply, so the button is disabled for the whole
    // request.
    EXPECT_TRUE(model->comparing());
    EXPECT_EQ(model->buttonLabel(), QStringLiteral("Reading their summaries…"));
    EXPECT_FALSE(model->buttonEnabled());
    ASSERT_TRUE(settles(*model));
    EXPECT_EQ(comparedIds(), (QList<QStringList>{{"mhcc", "a", "tdavid"}}));
    ASSERT_TRUE(model->result());
    EXPECT_EQ(model->result()->headline, QStringLiteral("Two shepherds."));
    // [1,1] is a single verse, [2,9] a span, and [4] lacks its second bound and gets an empty
    // label. The list keeps its length, so labels still line up with the ranges.
    EXPECT_EQ(model->rangeLabels(), (QStringList{"v. 1", "vv. 2–9", ""}));
    EXPECT_EQ(model->voiceName(QStringLiteral("tdavid")), QStringLiteral("C. H. Spurgeon"));
    // Names come from the voices of the reply; an id that is not listed there is shown as it is.
    EXPECT_EQ(model->voiceName(QStringLiteral("ghost")), QStringLiteral("ghost"));

    model->toggle(QStringLiteral("mhcc"));
    EXPECT_TRUE(model->result());
    // The tap on the lead left all three voices chosen, so the result still fits the choice and
    // stays.
    EXPECT_EQ(model->selection().size(), 3);
    model->toggle(QStringLiteral("a"));
    // Taking out "a" does change the choice, and a result for three voices must not stand under a
    // choice of two.
    EXPECT_FALSE(model->result());
    EXPECT_EQ(model->buttonLabel(), QStringLiteral("Compare 2 commentators"));
    EXPECT_EQ(model->title(), QStringLiteral("2 voices on Psalms 23"));
}

TEST_F(ChapterCompareModelTest, WithOneVoiceOrNoneChosenNothingIsAsked)
{
    scriptVoices(Json::array({compareItem("mhcc", true), compareItem("a", false)}));
    auto oneWritten = listed({"a"});
    EXPECT_EQ(oneWritten->selection(), QStringList{"mhcc"});
    // A single voice is no comparison, so the title carries no number.
    EXPECT_EQ(oneWritten->title(), QStringLiteral("Voices on Psalms 23"));

    // A book the index lacks and the backend too: the lead alone, no chip, counted zero.
    auto nobody = listed({}, QStringLiteral("unknown"));
    EXPECT_EQ(nobody->voiceIds(), QStringList{"unknown"});
    // The scripted items are for "mhcc" and "a", neither of which is an id of this model, so none
    // becomes a chip.
    EXPECT_TRUE(nobody->chips(compareDirectory()).isEmpty());
    EXPECT_TRUE(nobody->selection().isEmpty());
    EXPECT_TRUE(nobody->countsLine().startsWith(QStringLiteral("0 commentators on this chapter, 0 with a summary written.")));

    for (ChapterCompareModel *model : {oneWritten.get(), nobody.get()}) {
        EXPECT_EQ(model->buttonLabel(), QStringLiteral("Pick at least two voices"));
        EXPECT_FALSE(model->buttonEnabled());
        // compare() is called directly, past the disabled button, to show that the model itself
        // refuses with fewer than two voices.
        model->compare();
        EXPECT_FALSE(model->comparing());
    }
    EXPECT_TRUE(comparedIds().isEmpty());
}

TEST_F(ChapterCompareModelTest, AnUnwrittenLeadLeadsEveryRequestAndItsMissingSummaryIsNamedAndTheVoicesAskedAgain)
{
    scriptVoices(Json::array({compareItem("mhcc", false), compareItem("a", true), compareItem("b", true)}));
    scriptCompare(409, Json{{"missing", {"mhcc"}}});
    auto model = listed({"b", "a"});
    // Follows the ids given to listed(), not the reply, which has "a" first. The unwritten lead is
    // missing from the choice although it still has the first chip.
    EXPECT_EQ(model->selection(), (QStringList{"b", "a"}));
    model->toggle(QStringLiteral("mhcc"));
    // Toggling cannot add an unwritten voice; its chip offers a summary instead.
    EXPECT_EQ(model->selection(), (QStringList{"b", "a"}));
    EXPECT_EQ(model->chips(compareDirectory())[0].tap, ChapterCompareChipTap::summarize);

    // Meanwhile "b" stopped being written: the choice loses it when the voices come back.
    rescript();
    scriptVoices(Json::array({compareItem("mhcc", false), compareItem("a", true), compareItem("b", false)}));
    scriptCompare(409, Json{{"missing", {"mhcc"}}});
    // The new replies have to be in place before this call, because the 409 makes the model ask
    // for the voices again on its own.
    model->compare();
    ASSERT_TRUE(settles(*model));
    // The choice was only "b" and "a": the lead is put in front of the request even when it is not
    // chosen.
    EXPECT_EQ(comparedIds(), (QList<QStringList>{{"mhcc", "b", "a"}}));
    EXPECT_EQ(model->error(), QStringLiteral("Some of these summaries are not written yet: mhcc."));
    // One request from listed() and one after the 409.
    EXPECT_EQ(voiceRequests(), 2);
    // "b" is no longer written in the second reply and drops out; "a" keeps its place.
    EXPECT_EQ(model->selection(), QStringList{"a"});
    // The error belongs to a comparison. A retry is offered when the voices themselves fail, as in
    // the signed-out test.
    EXPECT_FALSE(model->offersRetry());
}

TEST_F(ChapterCompareModelTest, AFailedComparisonSaysWhyAndLeavesTheChoice)
{
    Json empty = compareReply();
    // The reply already has no disagreements, so without agreements nothing is left to show. That
    // counts as a failure even with status 200.
    empty["agreements"] = Json::array();
    const struct
    {
        const char *name;
        int status;
        Json body;
        QString message;
    } cases[] = {
        {"empty", 200, Json{{"output", empty}}, QStringLiteral("The comparison came back empty — try again.")},
        {"server", 500, Json::object(), QStringLiteral("Couldn't compare these commentators — try again.")},
    };
    scriptVoices(Json::array({compareItem("mhcc", true), compareItem("a", true)}));
    auto model = listed({"a"});
    // Both cases run on the same model, so the second also shows that a new failure replaces the
    // message of the one before.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rescript();
        scriptCompare(c.status, c.body);
        model->compare();
        ASSERT_TRUE(settles(*model));
        EXPECT_EQ(model->error(), c.message);
        EXPECT_FALSE(model->result());
        EXPECT_EQ(model->selection(), (QStringList{"mhcc", "a"}));
        // The choice is untouched and the button works, so the same comparison can simply be asked
        // again.
        EXPECT_TRUE(model->buttonEnabled());
    }
    // Only the request from listed(): unlike a 409 for missing summaries, these failures say
    // nothing new about the voices.
    EXPECT_EQ(voiceRequests(), 1);
}

TEST_F(ChapterCompareModelTest, AComparisonAnsweringAfterTheChoiceChangedIsNotShown)
{
    scriptVoices(Json::array({compareItem("mhcc", true), compareItem("a", true), compareItem("b", true)}));
    scriptCompare(200, Json{{"output", compareReply()}}, 300);
    auto model = listed({"a", "b"});
    model->compare();
    // Waits until the backend has logged the request. Changing the choice earlier would not prove
    // that an answer already on its way is dropped.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !comparedIds().isEmpty(); }, 5s));
    model->toggle(QStringLiteral("b"));
    ASSERT_TRUE(settles(*model));
    // The answer was for three voices and two are chosen now, so it is discarded without being
    // shown.
    EXPECT_FALSE(model->result());
    EXPECT_EQ(model->title(), QStringLiteral("2 voices on Psalms 23"));
    EXPECT_EQ(model->buttonLabel(), QStringLiteral("Compare 2 commentators"));
    EXPECT_TRUE(model->buttonEnabled());
}

TEST_F(ChapterCompareModelTest, SignedOutTheVoicesFailWithTheSignInSentenceAndOfferARetry)
{
    TestSupport::runTask(client->signOut());
    auto model = std::make_unique<ChapterCompareModel>(
        QStringLiteral("psalms"), 23, QStringLiteral("mhcc"), QStringLiteral("Psalms"), service.get());
    // A new model counts as loading before anything was asked.
    EXPECT_TRUE(model->loading());
    model->quote();
    // The voice ids are not settled yet, so this first quote() has nothing to ask for.
    EXPECT_EQ(voiceRequests(), 0);
    model->settleVoices({QStringLiteral("a")});
    model->quote();
    ASSERT_TRUE(settles(*model));
    EXPECT_EQ(model->error(), QStringLiteral("Sign in to summarize a chapter."));
    EXPECT_TRUE(model->offersRetry());
}

TEST_F(ChapterCompareModelTest, TheVoiceIdsAreFixedOnceFromTheIndex)
{
    BookCommentary commentary;
    // The position in this list is the bit number in authorBits: x is bit 0, mhcc bit 1 and y bit
    // 2.
    commentary.byAuthor = {{QStringLiteral("x"), 3}, {QStringLiteral("mhcc"), 2}, {QStringLiteral("y"), 1}};
    commentary.authorBits[23][1] = 0b001;
    commentary.authorBits[23][4] = 0b010;
    commentary.authorBits[24][1] = 0b100;
    // The bits of all verses of the chapter are joined: 001 from verse 1 and 010 from verse 4 give
    // 011, so x and mhcc. y occurs only in chapter 24.
    EXPECT_EQ(ChapterCompareModel::chapterCommentators(commentary, 23), (QStringList{"x", "mhcc"}));
    EXPECT_TRUE(ChapterCompareModel::chapterCommentators(BookCommentary::empty(), 23).isEmpty());

    ChapterCompareModel model(QStringLiteral("psalms"), 23, QStringLiteral("mhcc"), QStringLiteral("Psalms"), service.get());
    EXPECT_TRUE(model.settleVoices(ChapterCompareModel::chapterCommentators(commentary, 23)));
    // The second call reports false and leaves the ids as they were, so a later answer cannot
    // reorder the screen.
    EXPECT_FALSE(model.settleVoices({QStringLiteral("z")}));
    // The index lists x first; settling moves the lead to the front.
    EXPECT_EQ(model.voiceIds(), (QStringList{"mhcc", "x"}));
}

TEST_F(ChapterCompareModelTest, SummarizingAChipStartsItsSummaryPushesItsPageAndAsksTheVoicesAgainEitherWay)
{
    const Json summary = Json::parse(R"({"commentator_id":"a","book_id":"psalms","chapter":23,"version":1,"verses":6,"words":1500,
        "headline":"The Lord shepherds his own.",
        "movements":[{"from":1,"to":6,"title":"Provision","summary":"He feeds and leads.","share":1.0}],"presses":[]})");
    const struct
    {
        const char *name;
        int status;
        Json body;
    } cases[] = {
        {"written", 200, Json{{"output", summary}}},
        {"failed", 500, Json::object()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rescript();
        // The counts below run over the whole log, so it has to start empty for each case.
        emulator.clearRequestLog();
        // "a" stays unwritten in both cases, so the second request for voices is recognized by the
        // count and not by a changed chip.
        scriptVoices(Json::array({compareItem("mhcc", true), compareItem("a", false)}));
        emulator.scriptFunction(QStringLiteral("ai-generate"),
            consensusJsonScript(c.status, c.body, Json{{"body", {{"kind", "commentary_chapter_summary"}, {"commentator_id", "a"}}}}));
        auto model = listed({"a"});
        QStringList pushed;
        model->summarize(QStringLiteral("a"), [&](const QString &path) { pushed.append(path); });
        // Checked without waiting: the page is pushed at once, before the summary has been
        // answered.
        EXPECT_EQ(pushed, QStringList{"/commentary/summary/a/psalms/23"});
        // One request from listed() and one after the summary ended, whether it was written or
        // failed.
        ASSERT_TRUE(TestSupport::waitFor([&] { return voiceRequests() == 2; }, 5s));
        // The count rises when the request is logged, while its reply may still be on the way.
        ASSERT_TRUE(settles(*model));
        EXPECT_EQ(asked("commentator_id", "a").size(), 1);
    }
}
