// What a local run answers to the passage analyses no script matches: an output made from
// the request alone, whose phrases occur in the text sent and whose prose says so.

#include "emu_analysis_replies.h"
#include "generated_kjv_text.h"
#include "tools/backend_emu/emu_client_fixture.h"

namespace {

const QString kCannedStart = QStringLiteral("Canned reply (local run):");

class EmuAnalysisRepliesTest : public EmuTest
{
protected:
    // The events of a streamed reply, read from its body.
    static QList<Json> emuReplyEvents(const QByteArray &body)
    {
        QList<Json> events;
        for (const QByteArray &line : body.split('\n')) {
            if (line.startsWith("data: ")) {
                events.append(parseJson(line.mid(6)));
            }
        }
        return events;
    }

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
    const Json request{{"kind", "interpretive_weight"}, {"passage_ref", "John 3:16"},
        {"passage_text", ss(QStringLiteral("John 3:16 — ") + verse)}, {"translation", "kjv"}, {"stream", true}};

    // Without the responder the kind stays unanswered.
    EXPECT_EQ(ask(request).status, 501);

    emu.setFunctionResponder(QStringLiteral("ai-generate"), EmuAnalysisReplies::localRunResponder());
    const EmuReply reply = ask(request);
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.header("Content-Type").contains("text/event-stream"));
    const QList<Json> events = emuReplyEvents(reply.body);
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
    EXPECT_EQ(parseJson(streamed), output);

    int total = 0;
    for (const Json &sense : output["senses"]) {
        total += sense["percent"].get<int>();
        EXPECT_TRUE(qs(sense["note"].get<std::string>()).startsWith(kCannedStart));
    }
    EXPECT_EQ(total, 100);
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
    EXPECT_EQ(output["traditions"]["modern"][output["senses"][0]["key"].get<std::string>()], output["senses"][0]["percent"]);

    // Nothing to cut: one literal sense holds every share.
    Json blank = request;
    blank["passage_text"] = "John 3:16 —  ";
    const Json empty = emuReplyEvents(ask(blank).body).back()["output"];
    ASSERT_EQ(empty["senses"].size(), 1u);
    EXPECT_EQ(empty["senses"][0]["key"], "literal");
    EXPECT_EQ(empty["senses"][0]["percent"], 100);
    EXPECT_TRUE(empty["highlights"].empty());
}

TEST(EmuAnalysisReplies, PhrasesAreTheFirstClausesCutAfterSixWordsAndSharesCountTheirWords)
{
    const QStringList phrases = EmuAnalysisReplies::clausePhrases(
        QStringLiteral("16 For God so loved the world, that he gave;  ; his only begotten Son: that whosoever believeth in him. More"), 4);
    EXPECT_EQ(phrases,
        (QStringList{QStringLiteral("16 For God so loved the"), QStringLiteral("that he gave"), QStringLiteral("his only begotten Son"),
            QStringLiteral("that whosoever believeth in him")}));
    // 6, 3, 4 and 5 of 18 words: 33, 16, 22, 27 with the remainder of 2 to the first.
    EXPECT_EQ(EmuAnalysisReplies::wordShares(phrases), (QList<int>{35, 16, 22, 27}));
    EXPECT_TRUE(EmuAnalysisReplies::wordShares({}).isEmpty());
}
