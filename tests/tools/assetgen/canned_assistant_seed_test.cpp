// The local run's canned assistant and topic-scan replies on a small Bible, parallels,
// confession and hymn fixture: the chat reply read back through the assistant's own
// finishing step, the verse it falls back to, and the Grace scan replies per division and
// per chunk of hymns, each saying it is a sample.

#include "canned_assistant_seed.h"

#include "features/ai_chat/application/ai_chat_service.h"

#include <gtest/gtest.h>

namespace {

// Groups verses into chapters by comparing each with the last chapter added. Verses must come in
// chapter order, because a chapter that returns later would open a second entry. Chapters may be
// skipped: 1:17 and 3:16 give two entries, numbered 1 and 3.
Json cannedFixtureBook(std::initializer_list<std::tuple<int, int, const char *>> verses)
{
    Json chapters = Json::array();
    for (const auto &[chapter, verse, text] : verses) {
        // The emptiness test has to come first, since back() on an empty array is undefined.
        if (chapters.empty() || chapters.back()["number"] != chapter) {
            chapters.push_back(Json{{"number", chapter}, {"verses", Json::array()}});
        }
        chapters.back()["verses"].push_back(Json{{"number", verse}, {"text", text}});
    }
    return Json{{"chapters", std::move(chapters)}};
}

// Uses the column names of the cross-reference rows, without the id and votes columns.
Json cannedFixtureParallel(const char *book, int chapter, int verse, const char *target, int targetChapter, int first, int last)
{
    return Json{{"source_book", book}, {"source_chapter", chapter}, {"source_verse", verse}, {"target_book", target},
        {"target_chapter", targetChapter}, {"target_verse_start", first}, {"target_verse_end", last}};
}

// A document with one chapter, one section and one proof text, so the cited verse is the sole
// thing that varies between tests.
ConfessionDocument cannedFixtureConfession(const char *bookId, int chapter, int verse)
{
    ConfessionProofText proof;
    proof.bookId = QLatin1String(bookId);
    proof.chapterStart = chapter;
    proof.verseStart = verse;
    ConfessionSection section;
    section.id = QStringLiteral("wcf-7.3");
    section.label = QStringLiteral("7.3");
    section.proofTexts = {proof};
    ConfessionChapter holder;
    holder.sections = {section};
    ConfessionDocument document;
    document.meta.id = QStringLiteral("westminster-confession");
    document.meta.title = QStringLiteral("Westminster Confession of Faith");
    document.chapters = {holder};
    return document;
}

// Each text is chosen for one check: Genesis 6:8 and John 1:17 hold the word grace, Romans 5:7
// just "gracious". John 1:17 and John 3:16 both have parallels, so the confession's proof text
// decides which of them the chat can use.
CannedAssistantSeed::Inputs cannedFixtureInputs()
{
    CannedAssistantSeed::Inputs inputs;
    inputs.kjvBooks.insert(QStringLiteral("genesis"), cannedFixtureBook({{6, 8, "But Noah found grace in the eyes of the LORD."}}));
    inputs.kjvBooks.insert(QStringLiteral("john"),
        cannedFixtureBook({{1, 17, "For the law was given by Moses, but Grace and truth came by Jesus Christ."},
            {3, 16, "For God so loved the world, that he gave his only begotten Son."}}));
    inputs.kjvBooks.insert(QStringLiteral("romans"),
        cannedFixtureBook({{5, 6, "For when we were yet without strength, in due time Christ died for the ungodly."},
            {5, 7, "The LORD is gracious, and full of compassion."}}));
    // John 3:16's first parallel spans 10 verses, its second 6.
    inputs.crossReferences = Json::array({cannedFixtureParallel("john", 1, 17, "romans", 5, 6, 6),
        cannedFixtureParallel("john", 3, 16, "genesis", 22, 1, 10), cannedFixtureParallel("john", 3, 16, "romans", 5, 6, 11)});
    inputs.documents = {cannedFixtureConfession("john", 3, 16)};
    // Longer than the 320 characters expected in the finished proposal, so the cut is exercised.
    inputs.graceDescription = QString(400, QLatin1Char('g'));
    // 152 hymns are enough to need a second chunk. Numbers 3 and 151 hold the word, one in each
    // chunk, and every other hymn has "gracious" as a near miss. Ids are padded to three digits,
    // as in hymn-003.
    for (int i = 0; i < 152; ++i) {
        const bool grace = i == 3 || i == 151;
        inputs.hymns.push_back(Json{{"id", ss(QStringLiteral("hymn-%1").arg(i, 3, 10, QLatin1Char('0')))},
            {"lyrics", grace ? "Amazing grace! how sweet the sound" : "O God, how gracious is thy hand"}});
    }
    return inputs;
}

// Returns the first script whose match object satisfies the predicate, as a reference into the
// seed, which must outlive it. When nothing fits, the result is a static null value, so callers
// can test it with is_object() or is_null().
const Json &cannedReply(const Json &seed, const std::function<bool(const Json &match)> &which)
{
    for (const Json &script : seed["functions"]["ai-generate"]["replies"]) {
        if (which(script["match"])) {
            return script;
        }
    }
    static const Json none;
    return none;
}

// Joins the text pieces in stream order and skips the tool and done events, which gives the raw
// reply as a client would collect it.
QString cannedJoinedDeltas(const Json &script)
{
    QString text;
    for (const Json &event : script["reply"]["events"]) {
        if (event["type"] == "delta") {
            text += qs(event["text"].get<std::string>());
        }
    }
    return text;
}

} // namespace

// Sends the scripted stream through the same finishing step as a real reply, so a change in the
// markup that step reads shows up here.
TEST(CannedAssistantSeed, ChatReplyFinishesIntoItsVerseProposalConfessionsAndGraceScan)
{
    const CannedAssistantSeed::Output out = CannedAssistantSeed::build(cannedFixtureInputs());
    EXPECT_EQ(out.chatVerse, "John 3:16");
    const Json &script = cannedReply(out.seed, [](const Json &match) { return match["body"]["kind"] == "screen_chat"; });
    ASSERT_TRUE(script.is_object());
    EXPECT_EQ(script["times"], 0);
    EXPECT_EQ(script["match"]["messages_count"], 1) << "the study answers a chat's first question";
    const Json &events = script["reply"]["events"];
    EXPECT_EQ(events.front(), (Json{{"label", "Sample reply of the local backend"}, {"phase", "start"}, {"type", "tool"}}));
    // The tool step closes just before the final done event, after it was opened by the very first
    // one.
    EXPECT_EQ(events[events.size() - 2]["phase"], "done");
    EXPECT_EQ(events.back(), (Json{{"type", "done"}}));
    EXPECT_GE(events.size(), 35u);

    const QString raw = cannedJoinedDeltas(script);
    // Splitting the reply into pieces must not lose or alter a character.
    EXPECT_EQ(raw, out.chatText);
    const AiChatResult result = AiChatService::finalizeRaw(raw);
    EXPECT_TRUE(result.text.startsWith("A canned reply served by the local backend, not a generated one.")) << ss(result.text);
    // No opening or closing marker may be left in the visible text once the proposals and
    // confessions have been taken out.
    for (const char *left : {"[[", "]]", "[C"}) {
        EXPECT_FALSE(result.text.contains(QLatin1String(left))) << left;
    }
    EXPECT_TRUE(result.text.contains("For God so loved the world"));
    EXPECT_TRUE(result.text.contains("Genesis 22:1-10, Romans 5:6-11."));
    // Asserted because the optional is dereferenced in the lines below.
    ASSERT_TRUE(result.proposal);
    EXPECT_EQ(result.proposal->from, "John 3:16");
    // The visible text names both parallels, but the proposal takes the second, with 6 verses
    // against the first one's 10.
    EXPECT_EQ(result.proposal->to, "Romans 5:6-11");
    EXPECT_EQ(result.proposal->referenceType, "related");
    ASSERT_TRUE(result.featureProposal);
    EXPECT_EQ(result.featureProposal->name, "Grace");
    EXPECT_EQ(result.featureProposal->definition, QString(320, QLatin1Char('g')));
    ASSERT_EQ(result.confessions.size(), 1);
    EXPECT_EQ(result.confessions[0].documentId, "westminster-confession");
    EXPECT_EQ(result.confessions[0].sectionId, "wcf-7.3");
    EXPECT_EQ(result.confessions[0].label, "Westminster Confession of Faith 7.3");
}

// A follow-up gets a reply of its own, so it never looks unanswered under the study repeated.
TEST(CannedAssistantSeed, ALaterQuestionOfAChatGetsItsOwnLineAfterTheStudy)
{
    const CannedAssistantSeed::Output out = CannedAssistantSeed::build(cannedFixtureInputs());
    // Pointers into the seed held by the output above, so they are valid for as long as that
    // object lives.
    QList<const Json *> chats;
    for (const Json &script : out.seed["functions"]["ai-generate"]["replies"]) {
        if (script["match"]["body"]["kind"] == "screen_chat") {
            chats.append(&script);
        }
    }
    // The order matters: the second script has no message count to match on and would fit a first
    // question too, so the study has to stand before it.
    ASSERT_EQ(chats.size(), 2);
    const Json &later = *chats[1];
    EXPECT_FALSE(later["match"].contains("messages_count")) << "every question the first script leaves";
    EXPECT_EQ(later["times"], 0);
    const AiChatResult result = AiChatService::finalizeRaw(cannedJoinedDeltas(later));
    // The line carries no markup, so finishing leaves it unchanged.
    EXPECT_EQ(result.text, out.followUpText);
    EXPECT_EQ(result.text,
        "A canned reply served by the local backend, not a generated one. Its one sample study, of John 3:16, answers the first "
        "question of a chat; every later question gets this line. Start a new chat to see the study again.");
    EXPECT_FALSE(result.proposal);
    EXPECT_EQ(later["reply"]["events"].back(), (Json{{"type", "done"}}));
}

// With the citation moved to John 1:17, which also has a parallel, that verse is chosen. Genesis
// 6:8 lies in the Old Testament and has no parallel in the fixture, so no verse qualifies.
TEST(CannedAssistantSeed, ChatFallsBackToTheFirstNewTestamentVerseWithBothOrWritesNone)
{
    CannedAssistantSeed::Inputs inputs = cannedFixtureInputs();
    inputs.documents = {cannedFixtureConfession("john", 1, 17)};
    EXPECT_EQ(CannedAssistantSeed::build(inputs).chatVerse, "John 1:17");

    inputs.documents = {cannedFixtureConfession("genesis", 6, 8)};
    const CannedAssistantSeed::Output none = CannedAssistantSeed::build(inputs);
    EXPECT_TRUE(none.chatVerse.isEmpty());
    // Not even the follow-up line is written, as it would match the same kind and refers to a
    // study that does not exist.
    EXPECT_TRUE(cannedReply(none.seed, [](const Json &match) { return match["body"]["kind"] == "screen_chat"; }).is_null());
}

// Every division gets an entry, also one with no matches, so a scan of it is answered with an
// empty list instead of nothing.
TEST(CannedAssistantSeed, GraceScanRepliesHoldTheWholeWordPerDivisionAndHymnChunk)
{
    const CannedAssistantSeed::Output out = CannedAssistantSeed::build(cannedFixtureInputs());
    ASSERT_EQ(out.bibleMatches.size(), 8);
    EXPECT_EQ(out.bibleMatches[0], qMakePair(QStringLiteral("pentateuch"), 1));
    EXPECT_EQ(out.bibleMatches[5], qMakePair(QStringLiteral("gospelsAndActs"), 1));
    EXPECT_EQ(out.bibleMatches[6], qMakePair(QStringLiteral("paulineEpistles"), 0)); // "gracious" only
    EXPECT_EQ(out.hymnMatches, QList<int>({1, 1}));

    // Reads the key with a default because scripts of other kinds may lack it, and indexing a
    // const object by a missing key is undefined.
    const Json &gospels = cannedReply(
        out.seed, [](const Json &match) { return match["body"].value("passage_ref", std::string()) == "scan:bible:gospelsAndActs"; });
    EXPECT_EQ(gospels["match"]["body"]["kind"], "topic_scan_bible");
    // Anchored at both ends and blind to case, so it fits the topic name Grace but not a longer
    // name containing it.
    EXPECT_EQ(gospels["match"]["scan_topic_name_re"], "(?i)^grace$");
    EXPECT_EQ(gospels["reply"]["body"]["output"]["matches"],
        Json::array({Json{{"attestation", "word"}, {"book_id", "john"}, {"chapter", 1},
            {"note", "Sample reply of the local backend: the word “grace” stands in this verse of the KJV."}, {"strength", 1},
            {"verse", 17}}}));
    // The kind is compared first, so the chunk number is looked up on hymn scans alone.
    const Json &secondChunk = cannedReply(
        out.seed, [](const Json &match) { return match["body"]["kind"] == "topic_scan_hymns" && match["body"]["scan_chunk"] == 1; });
    const Json &hymn = secondChunk["reply"]["body"]["output"]["matches"][0];
    EXPECT_EQ(hymn["id"], "hymn-151");
    EXPECT_TRUE(qs(hymn["note"].get<std::string>()).startsWith("Sample reply of the local backend"));

    // The word may be followed by an apostrophe or a full stop, and case does not count. In the
    // second list a letter touches it on one side, as in "graces" and "disgrace", or the stem
    // differs.
    for (const char *text : {"grace", "By GRACE are ye saved", "grace's", "Grace."}) {
        EXPECT_TRUE(CannedAssistantSeed::holdsScanWord(QString::fromUtf8(text))) << text;
    }
    for (const char *text : {"gracious", "graces", "disgrace"}) {
        EXPECT_FALSE(CannedAssistantSeed::holdsScanWord(QString::fromUtf8(text))) << text;
    }
}
