// What a local run answers to the passage analyses no script matches: an output made from
// the request alone, whose phrases occur in the text sent and whose prose says so.

#include "emu_analysis_replies.h"

#include "backend_test_fixture.h"
#include "data/default_topics.h"
#include "features/study/application/analysis/multi_reference_weight_service.h"
#include "features/study/application/analysis/reference_weight_service.h"
#include "features/study/application/analysis/topic_verse_weight_service.h"
#include "generated_kjv_text.h"
#include "services/ai/ai_generation_client.h"
#include "services/preferences/preference_store.h"
#include "tools/backend_emu/emu_client_fixture.h"

namespace {

// Opening shared by the prose checks below. Analysis notes must begin with it, while the chat
// reply carries it directly after its heading line.
const QString kCannedStart = QStringLiteral("Canned reply (local run):");

class EmuAnalysisRepliesTest : public EmuTest
{
protected:
    // The events of a streamed reply, read from its body.
    static QList<Json> emuReplyEvents(const QByteArray &body)
    {
        // Splits the whole body on newlines and parses what follows the six characters of "data:
        // ", so other lines, such as the blank ones between events, are dropped. Order is kept,
        // which lets the tests read the first and last events by position.
        QList<Json> events;
        for (const QByteArray &line : body.split('\n')) {
            if (line.startsWith("data: ")) {
                events.append(parseJson(line.mid(6)));
            }
        }
        return events;
    }

    // Posts to the function as a signed-in user. The account is created on the first call and its
    // token kept, so a test may ask several times without registering the same address twice.
    EmuReply ask(const Json &body)
    {
        if (m_token.isEmpty()) {
            m_token = emu.createUser(QStringLiteral("local@example.test"), QStringLiteral("password1")).accessToken;
        }
        return post(QStringLiteral("/functions/v1/ai-generate"), body, m_token);
    }

private:
    QString m_token;
};

} // namespace

TEST_F(EmuAnalysisRepliesTest, AnInterpretiveRequestIsAnsweredFromItsOwnText)
{
    TestSupport::GeneratedKjvText kjv;
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    const QString verse = TestSupport::runTask(kjv.text.getVerseRange(QStringLiteral("john"), 3, 16, 16, QStringLiteral("kjv")));
    ASSERT_FALSE(verse.isEmpty());
    // The text is sent with its reference in front, but the highlights are later looked up in the
    // verse alone. A phrase that took in "John 3:16 — " would therefore fail.
    const Json request{{"kind", "interpretive_weight"}, {"passage_ref", "John 3:16"},
        {"passage_text", ss(QStringLiteral("John 3:16 — ") + verse)}, {"translation", "kjv"}, {"stream", true}};

    // Without the responder the kind stays unanswered.
    EXPECT_EQ(ask(request).status, 501);

    // Installed only after the 501 check above. The same request then gets a 200, which shows that
    // the answer comes from the responder.
    emu.setFunctionResponder(QStringLiteral("ai-generate"), EmuAnalysisReplies::localRunResponder());
    const EmuReply reply = ask(request);
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.header("Content-Type").contains("text/event-stream"));
    const QList<Json> events = emuReplyEvents(reply.body);
    // Stops the test on a short stream, since the first and last events are read by position next.
    ASSERT_GE(events.size(), 10);
    EXPECT_EQ(events.front()["type"], "status");
    ASSERT_EQ(events.back()["type"], "done");
    QString streamed;
    for (const Json &event : events) {
        if (event["type"] == "delta") {
            streamed += qs(event["text"].get<std::string>());
        }
    }
    const Json output = events.back()["output"];
    // The deltas are pieces of one JSON text. Joined in arrival order they must parse to the very
    // object that the closing event carries, so a client may use either.
    EXPECT_EQ(parseJson(streamed), output);

    int total = 0;
    for (const Json &sense : output["senses"]) {
        total += sense["percent"].get<int>();
        EXPECT_TRUE(qs(sense["note"].get<std::string>()).startsWith(kCannedStart));
    }
    // Shares are whole percents that must add up exactly, with no rounding loss. An output without
    // senses would total 0 and fail here too.
    EXPECT_EQ(total, 100);
    // Each phrase cut from the verse yields one sense and one highlight, so the two lists have
    // equal length.
    EXPECT_EQ(output["highlights"].size(), output["senses"].size());
    for (const Json &highlight : output["highlights"]) {
        EXPECT_TRUE(verse.contains(qs(highlight["text"].get<std::string>()))) << highlight.dump();
    }
    for (const char *prose : {"primary_reading", "explanation"}) {
        EXPECT_TRUE(qs(output[prose].get<std::string>()).startsWith(kCannedStart)) << prose;
    }
    EXPECT_EQ(output["evidence"].size(), 5u);
    for (const auto &[key, text] : output["evidence"].items()) {
        EXPECT_TRUE(qs(text.get<std::string>()).startsWith(kCannedStart)) << key;
    }
    EXPECT_EQ(output["traditions"].size(), 10u);
    // Each tradition maps sense keys to percents. The first sense's share under "modern" must
    // equal the share that sense has in the main list.
    EXPECT_EQ(output["traditions"]["modern"][output["senses"][0]["key"].get<std::string>()], output["senses"][0]["percent"]);

    // Nothing to cut: one literal sense holds every share.
    Json blank = request;
    // Only the reference label and spaces remain, so once the label is set aside there is no
    // phrase to highlight.
    blank["passage_text"] = "John 3:16 —  ";
    const Json empty = emuReplyEvents(ask(blank).body).back()["output"];
    ASSERT_EQ(empty["senses"].size(), 1u);
    EXPECT_EQ(empty["senses"][0]["key"], "literal");
    EXPECT_EQ(empty["senses"][0]["percent"], 100);
    EXPECT_TRUE(empty["highlights"].empty());
}

TEST_F(EmuAnalysisRepliesTest, TheAssistantsTurnStreamsACannedReplyThatEchoesTheQuestion)
{
    emu.setFunctionResponder(QStringLiteral("ai-generate"), EmuAnalysisReplies::localRunResponder());
    // Two user messages are sent to show that the last one is echoed. Its double space must come
    // back as a single one: "What is  grace?" is quoted as "What is grace?".
    const EmuReply reply = ask(Json{{"kind", "screen_chat"}, {"stream", true},
        {"messages", Json::array({Json{{"role", "user"}, {"content", "Hi"}}, Json{{"role", "user"}, {"content", "What is  grace?\n"}}})}});
    ASSERT_EQ(reply.status, 200);
    const QList<Json> events = emuReplyEvents(reply.body);
    // Four is the least a full reply can have: tool start, tool end, one delta and the closing
    // event. The check also guards the reads at positions 0 and 1.
    ASSERT_GE(events.size(), 4);
    // The tool line starts and stops under one label before the text.
    EXPECT_EQ(events[0]["type"], "tool");
    EXPECT_EQ(events[0]["phase"], "start");
    EXPECT_EQ(events[1]["label"], events[0]["label"]);
    EXPECT_NE(events[1]["phase"], "start");
    ASSERT_EQ(events.back()["type"], "done");
    QString text;
    for (const Json &event : events) {
        if (event["type"] == "delta") {
            text += qs(event["text"].get<std::string>());
        }
    }
    // The heading comes first here, so the canned opening is expected on the second line and not
    // at the very start.
    EXPECT_TRUE(text.startsWith(QStringLiteral("## Local run\n") + kCannedStart));
    EXPECT_TRUE(text.contains(QStringLiteral("- **You asked:** What is grace?\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("[["))); // no sections block to wait for
}

TEST(EmuAnalysisReplies, PhrasesAreTheFirstClausesCutAfterSixWordsAndSharesCountTheirWords)
{
    // The input covers each cutting rule. "world" is the seventh word of its clause and is
    // dropped, the blank clause between the two semicolons is skipped without using up a place,
    // and the limit of 4 leaves out "More".
    const QStringList phrases = EmuAnalysisReplies::clausePhrases(
        QStringLiteral("16 For God so loved the world, that he gave;  ; his only begotten Son: that whosoever believeth in him. More"), 4);
    EXPECT_EQ(phrases,
        (QStringList{QStringLiteral("16 For God so loved the"), QStringLiteral("that he gave"), QStringLiteral("his only begotten Son"),
            QStringLiteral("that whosoever believeth in him")}));
    // 6, 3, 4 and 5 of 18 words: 33, 16, 22, 27 with the remainder of 2 to the first.
    EXPECT_EQ(EmuAnalysisReplies::wordShares(phrases), (QList<int>{35, 16, 22, 27}));
    // With no phrases there is no word total to divide by and no first entry to take the
    // remainder, so the result is empty.
    EXPECT_TRUE(EmuAnalysisReplies::wordShares({}).isEmpty());
}

namespace {

// The services over an emulator that answers as a local run does, and the generated KJV.
class EmuAnalysisServicesTest : public BackendTest
{
protected:
    EmuAnalysisServicesTest()
    {
        signInAsServiceClient();
        emulator.setFunctionResponder(QStringLiteral("ai-generate"), EmuAnalysisReplies::localRunResponder());
        // Built over the base fixture's client by raw pointer. Members of this class are destroyed
        // before those of the base, so the client outlives it.
        ai = std::make_unique<AiGenerationClient>(client.get());
    }

    QString kjvVerse(const char *book, int chapter, int verse)
    {
        return TestSupport::runTask(kjv.text.getVerseRange(QString::fromLatin1(book), chapter, verse, verse, QStringLiteral("kjv")));
    }
    // The output the function streamed for the last request, as the service received it.
    Json lastCannedOutput() const
    {
        // Runs the responder again on the newest recorded request body instead of capturing the
        // stream, which relies on equal requests getting equal replies. Call it after the service
        // run in question and before the next one, or it describes another request.
        const Json body = emulator.requests(QStringLiteral("POST"), QStringLiteral("/functions/v1/ai-generate")).last().bodyJson();
        const Json reply = EmuAnalysisReplies::localRunResponder()(body).value();
        return reply["events"].back()["output"];
    }

    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    std::unique_ptr<AiGenerationClient> ai;
};

// Every prose member of `object` (and below it) named in `keys` begins as a canned one.
void expectCannedProse(const Json &value, const QStringList &keys, const std::string &where)
{
    if (value.is_object()) {
        for (const auto &[key, member] : value.items()) {
            if (keys.contains(qs(key)) && member.is_string()) {
                EXPECT_TRUE(qs(member.get<std::string>()).startsWith(kCannedStart)) << where << " " << key;
            }
            expectCannedProse(member, keys, where);
        }
    } else if (value.is_array()) {
        for (const Json &element : value) {
            expectCannedProse(element, keys, where);
        }
    }
}

// Adds up the integer member `key` of the elements, each of which must have it. An empty list
// gives 0, so comparing the sum with 100 also rejects a missing breakdown.
int cannedShareSum(const Json &list, const char *key)
{
    int total = 0;
    for (const Json &element : list) {
        total += element[key].get<int>();
    }
    return total;
}

} // namespace

TEST_F(EmuAnalysisServicesTest, EachKindIsAnsweredFromItsTextsAndDecodesIntoItsResult)
{
    if (!kjv.available()) {
        GTEST_SKIP() << "the KJV was not generated";
    }
    // One list for all three outputs below, though each need not contain every name.
    const QStringList prose{"summary", "note", "lexical", "theological", "historical", "structural", "intertextual"};
    const QString john14 = kjvVerse("john", 3, 14);
    const QString numbers9 = kjvVerse("numbers", 21, 9);

    // A reference weight of John 3:14 and Numbers 21:9.
    const ReferenceWeight link = TestSupport::runTask(
        ReferenceWeightService({&prefs, ai.get()})
            .generate({}, QStringLiteral("John 3:14"), john14, QStringLiteral("Numbers 21:9"), numbers9, QStringLiteral("kjv")));
    EXPECT_FALSE(link.dimensions.isEmpty());
    const Json linkOutput = lastCannedOutput();
    expectCannedProse(linkOutput, prose, "reference");
    EXPECT_EQ(cannedShareSum(linkOutput["dimensions"], "percent"), 100);
    // Source phrases are checked against John 3:14 and target phrases against Numbers 21:9, so a
    // mix-up of the two passages would show.
    for (const ReferenceHighlight &highlight : link.sourceHighlights) {
        EXPECT_TRUE(john14.contains(highlight.text)) << highlight.text.toStdString();
    }
    for (const ReferenceHighlight &highlight : link.targetHighlights) {
        EXPECT_TRUE(numbers9.contains(highlight.text)) << highlight.text.toStdString();
    }
    ASSERT_EQ(link.evidence.size(), 1);
    EXPECT_EQ(link.evidence[0].key, "lexical");

    // A deep synthesis of John 3:16 with three references.
    const QString john16 = kjvVerse("john", 3, 16);
    // Given out of label order on purpose of the checks below: Romans comes first here but last in
    // the request. One reference spans two verses and has an empty third field.
    const QList<MultiReferenceInput> references{{QStringLiteral("Romans 5:8"), kjvVerse("romans", 5, 8), QStringLiteral("support")},
        {QStringLiteral("1 John 4:9-10"),
            TestSupport::runTask(kjv.text.getVerseRange(QStringLiteral("1-john"), 4, 9, 10, QStringLiteral("kjv"))), QString()},
        {QStringLiteral("John 3:14"), john14, QStringLiteral("typology")}};
    const MultiReferenceWeight synthesis = TestSupport::runTask(
        MultiReferenceWeightService({&prefs, ai.get()})
            .generate(QStringLiteral("deep"), {}, references, QStringLiteral("John 3:16"), john16, QStringLiteral("kjv")));
    EXPECT_FALSE(synthesis.dimensions.isEmpty());
    const Json synthesisOutput = lastCannedOutput();
    expectCannedProse(synthesisOutput, prose, "synthesis");
    EXPECT_EQ(cannedShareSum(synthesisOutput["aggregate"]["dimensions"], "percent"), 100);
    for (const SourceMultiHighlight &highlight : synthesis.sourceHighlights) {
        EXPECT_TRUE(john16.contains(highlight.text)) << highlight.text.toStdString();
        // A source phrase in a synthesis must name at least one of the references it is linked to.
        EXPECT_FALSE(highlight.refs.isEmpty());
    }
    // Sent in label order: "1 John 4:9-10", "John 3:14", "Romans 5:8"; the second came back
    // in another form and is the sent label again.
    ASSERT_EQ(synthesis.references.size(), 3);
    // The raw output and the decoded result are compared at the same position: the label differs
    // in the former and is restored in the latter.
    EXPECT_NE(synthesisOutput["references"][1]["ref"], "John 3:14");
    EXPECT_EQ(synthesis.references[1].ref, "John 3:14");
    for (const PerReference &reference : synthesis.references) {
        // Looks up the passage by the decoded label rather than by position, because `references`
        // is still in the order given above and the result is not.
        const QString text = multiRefText(
            {{references[0].ref, references[0].text}, {references[1].ref, references[1].text}, {references[2].ref, references[2].text}},
            reference.ref);
        for (const ReferenceHighlight &highlight : reference.targetHighlights) {
            EXPECT_TRUE(text.contains(highlight.text)) << highlight.text.toStdString();
        }
    }

    // John 3:16 weighed against two default topics.
    const QList<Topic> &topics = defaultTopics();
    ASSERT_GE(topics.size(), 2);
    // A topic's description is optional; one without it is sent with an empty string.
    const QList<TopicWeightInput> inputs{{topics[0].id, topics[0].name, topics[0].description.value_or(QString())},
        {topics[1].id, topics[1].name, topics[1].description.value_or(QString())}};
    const TopicVerseWeight weighed = TestSupport::runTask(
        TopicVerseWeightService({&prefs, ai.get()}).generate({}, QStringLiteral("John 3:16"), john16, inputs, QStringLiteral("kjv")));
    EXPECT_EQ(weighed.topics.size(), 2);
    const Json topicOutput = lastCannedOutput();
    expectCannedProse(topicOutput, prose, "topics");
    // Here the 100 is split across the topics themselves, under "share", and not across dimensions
    // under "percent".
    EXPECT_EQ(cannedShareSum(topicOutput["topics"], "share"), 100);
    for (const TopicWeight &topic : weighed.topics) {
        for (const TopicPhrase &phrase : topic.highlights) {
            EXPECT_TRUE(john16.contains(phrase.text)) << phrase.text.toStdString();
        }
    }
}
