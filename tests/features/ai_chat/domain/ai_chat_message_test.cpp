// The stored and wire forms of assistant messages and conversations: key order and the
// "only with" rules, lenient defaults, what fails the read, and copies that keep all but
// the one change.

#include "features/ai_chat/domain/ai_chat_conversation.h"

#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

// A whole second in UTC, so that turning it into milliseconds and back loses nothing and the times
// can be compared exactly.
const QDateTime kAiChatMessageNow = QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);

// Sets every kind of offer but leaves some members at their defaults, such as the proposal's
// reason and the second position's summary, so that the tests also see how empty members are
// written. The space before "John 3:16" in the follow-up shows whether reading trims it.
AiChatMessageOffers aiChatEveryOffer()
{
    AiChatProposal proposal;
    proposal.from = QStringLiteral("John 3:16");
    proposal.to = QStringLiteral("Romans 5:8");
    proposal.topics = {QStringLiteral("Love")};
    AiChatFeatureProposal feature;
    feature.kind = AiChatFeatureProposalKind::journalIngest;
    feature.url = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    feature.title = QStringLiteral("Grace");
    AssistantPositions positions{QStringLiteral("Baptism?"),
        {AssistantPosition{QStringLiteral("Credo"), QStringLiteral("s"), AssistantPositionPrevalence::common, {QStringLiteral("A")}},
            AssistantPosition{QStringLiteral("Paedo"), QString(), AssistantPositionPrevalence::minority, {}}}};
    return AiChatMessageOffers{proposal, feature,
        AiChatFollowup{QStringLiteral("p1"), QStringLiteral(" John 3:16"), QStringLiteral("Romans 5:8")},
        {AiChatResource{QStringLiteral("Hub"), QStringLiteral("https://biblehub.com/")}},
        {AiChatConfessionCite{QStringLiteral("heidelberg"), QStringLiteral("1"), QStringLiteral("Q1")}}, positions};
}

// Gives the keys in the order Json iterates them. The expected lists are not alphabetical, so the
// checks rely on Json keeping insertion order.
std::vector<std::string> aiChatMessageKeys(const Json &json)
{
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    return keys;
}

TEST(AiChatMessageTest, StoredFormWritesEachOfferOnlyWithItsFlag)
{
    FakeClock clock(kAiChatMessageNow);
    const AiChatMessagePtr full = AiChatMessage::assistant(QStringLiteral("Reply"), aiChatEveryOffer(), clock);
    const Json stored = full->toJson();
    // Proposal, feature proposal and follow-up are each followed by their resolved flag, which is
    // written even when false. Resources, confessions and positions have no such flag.
    EXPECT_EQ(aiChatMessageKeys(stored),
        (std::vector<std::string>{"role", "content", "createdAt", "proposal", "proposalResolved", "featureProposal",
            "featureProposalResolved", "followup", "followupResolved", "resources", "confessions", "positions"}));
    EXPECT_EQ(stored["createdAt"], kAiChatMessageNow.toMSecsSinceEpoch());
    EXPECT_EQ(stored["proposalResolved"], false);
    // A reference proposal writes all its members, with "related" as the default type and empty
    // text for what was not set.
    EXPECT_EQ(stored["proposal"],
        Json({{"from", "John 3:16"}, {"to", "Romans 5:8"}, {"reference_type", "related"}, {"reason", ""}, {"note_title", ""},
            {"note_content", ""}, {"topics", {"Love"}}}));
    // A feature proposal, by contrast, leaves out its empty members: name, definition and reason
    // are unset here and do not appear.
    EXPECT_EQ(stored["featureProposal"], Json({{"kind", "journal_ingest"}, {"url", "https://youtu.be/dQw4w9WgXcQ"}, {"title", "Grace"}}));
    EXPECT_EQ(stored["followup"], Json({{"passageId", "p1"}, {"fromRef", " John 3:16"}, {"toRef", "Romans 5:8"}}));
    EXPECT_EQ(stored["confessions"], Json::array({{{"documentId", "heidelberg"}, {"sectionId", "1"}, {"label", "Q1"}}}));
    EXPECT_EQ(stored["positions"]["positions"][1],
        Json({{"label", "Paedo"}, {"summary", ""}, {"prevalence", "minority"}, {"proponents", Json::array()}}));

    // The second argument is the fallback for a missing or unusable createdAt. An invalid date is
    // passed here, so the check on createdAt below can only hold if the stored value was used.
    const AiChatMessagePtr back = AiChatMessage::fromJson(stored, QDateTime());
    EXPECT_EQ(back->toJson(), stored);
    EXPECT_EQ(back->createdAt, kAiChatMessageNow);
    EXPECT_EQ(back->followup->fromRef, QStringLiteral(" John 3:16")); // follow-ups are read untrimmed

    const AiChatMessagePtr plain = AiChatMessage::user(QStringLiteral("Hi"), clock);
    // Without offers neither the offers nor their flags are written, so three keys remain.
    EXPECT_EQ(plain->toJson(), Json({{"role", "user"}, {"content", "Hi"}, {"createdAt", kAiChatMessageNow.toMSecsSinceEpoch()}}));
    // An empty stored list reads the same as no list, and so it disappears when the message is
    // written again.
    const AiChatMessagePtr noLists
        = AiChatMessage::fromJson(Json{{"role", "assistant"}, {"content", "x"}, {"resources", Json::array()}}, kAiChatMessageNow);
    EXPECT_FALSE(noLists->toJson().contains("resources"));
    EXPECT_TRUE(noLists->resources.isEmpty());
}

TEST(AiChatMessageTest, ReadingIsLenientWhereStoredValuesMayDiffer)
{
    const QDateTime now = kAiChatMessageNow.toLocalTime();
    // An unknown role and a missing one both read as assistant, and a createdAt that is text falls
    // back to the time passed in. A role that is not text is a different matter and throws, as the
    // failing list below shows.
    const AiChatMessagePtr unknown = AiChatMessage::fromJson(Json{{"role", "system"}, {"createdAt", "yesterday"}}, now);
    EXPECT_TRUE(unknown->isAssistant());
    EXPECT_EQ(unknown->content, QString());
    EXPECT_EQ(unknown->createdAt, now);
    EXPECT_TRUE(AiChatMessage::fromJson(Json{{"content", "x"}}, now)->isAssistant());

    // Directive blocks are removed from stored assistant content only. What the user typed is kept
    // to the letter, even when it looks like a block.
    const char *block = "Read these. [[RESOURCES]][{\"label\":\"Hub\",\"url\":\"https://biblehub.com/\"}][[/RESOURCES]]";
    EXPECT_EQ(AiChatMessage::fromJson(Json{{"role", "assistant"}, {"content", block}}, now)->content, QStringLiteral("Read these."));
    EXPECT_EQ(AiChatMessage::fromJson(Json{{"role", "user"}, {"content", block}}, now)->content, QString::fromUtf8(block));

    // Each member here is off in its own way. Flags count only as a real boolean, so 1 and "true"
    // both read as false; a follow-up that is text and confessions that are text read as absent;
    // and the text entry among the resources is skipped while its neighbour is kept.
    const AiChatMessagePtr flags = AiChatMessage::fromJson(
        Json{{"role", "assistant"}, {"proposal", {{"from", "John 3"}, {"to", "x"}}}, {"proposalResolved", 1},
            {"featureProposalResolved", true}, {"featureProposal", {{"kind", "topic_scan"}, {"name", "Io"}}}, {"followup", "p1"},
            {"followupResolved", "true"}, {"resources", Json::array({"x", {{"label", "Any"}, {"url", "http://example.com"}}})},
            {"confessions", "none"}, {"positions", {{"question", "Q"}, {"positions", Json::array({{{"label", "Only one"}}})}}}},
        now);
    // Stored offers are read as they are, but a feature proposal is checked again.
    ASSERT_TRUE(flags->proposal);
    // Extraction would refuse a whole chapter such as "John 3", but a stored proposal is not
    // checked against that rule again.
    EXPECT_EQ(flags->proposal->from, QStringLiteral("John 3"));
    EXPECT_FALSE(flags->proposalResolved);
    // The topic name "Io" is too short, so the offer is dropped on reading. Its resolved flag is
    // read on its own and stays true.
    EXPECT_FALSE(flags->featureProposal);
    EXPECT_TRUE(flags->featureProposalResolved);
    EXPECT_FALSE(flags->followup);
    EXPECT_FALSE(flags->followupResolved);
    ASSERT_EQ(flags->resources.size(), 1);
    // Neither the scheme nor the host is checked on reading, although extraction from a reply
    // would refuse this link.
    EXPECT_EQ(flags->resources[0].url, QStringLiteral("http://example.com"));
    EXPECT_TRUE(flags->confessions.isEmpty());
    ASSERT_TRUE(flags->positions);
    // A reply needs more than one position for the block to count; a stored block with a single
    // one is kept.
    EXPECT_EQ(flags->positions->positions.size(), 1);

    // These fail the whole message instead of falling back: a wrong type for a text member, also
    // inside an offer or a list entry, and a createdAt that is a number but out of range. The last
    // of the two times, 18'000'000'000'000'000'000, is beyond a signed 64-bit integer, whose limit
    // is about 9.2 times 10 to the 18th.
    const Json failing[] = {
        Json{{"role", 1}},
        Json{{"content", Json::array()}},
        Json{{"createdAt", 9'000'000'000'000'000}},
        Json{{"createdAt", 18'000'000'000'000'000'000u}},
        Json{{"proposal", {{"from", 3}}}},
        Json{{"resources", Json::array({{{"label", false}}})}},
    };
    for (const Json &json : failing) {
        EXPECT_THROW(AiChatMessage::fromJson(json, now), JsonDecodeError) << json.dump();
    }
}

TEST(AiChatMessageTest, ResolvingCopiesKeepEverythingButTheOneFlag)
{
    FakeClock clock(kAiChatMessageNow);
    const AiChatMessagePtr original = AiChatMessage::assistant(QStringLiteral("Reply"), aiChatEveryOffer(), clock);
    // Moves the clock on so that a copy which took a fresh createdAt would differ from the
    // original.
    clock.advance(std::chrono::hours(1));
    const AiChatMessagePtr proposalDone = original->resolveProposal();
    const AiChatMessagePtr bothDone = proposalDone->resolveFollowup();
    // Compares the pointers, not the contents: resolving returns a new message and leaves the
    // original as it was.
    EXPECT_NE(proposalDone, original);
    EXPECT_FALSE(original->proposalResolved);
    EXPECT_TRUE(bothDone->proposalResolved);
    EXPECT_TRUE(bothDone->followupResolved);
    EXPECT_FALSE(bothDone->featureProposalResolved);
    EXPECT_EQ(bothDone->createdAt, original->createdAt);
    // Comparing the full stored form catches any member that a copy forgets, including one that
    // has no check of its own here.
    Json expected = original->toJson();
    expected["proposalResolved"] = true;
    expected["followupResolved"] = true;
    EXPECT_EQ(bothDone->toJson(), expected);
    EXPECT_TRUE(original->resolveFeatureProposal()->featureProposalResolved);

    // The wire form holds only role and content, with no time, offers or flags. An error message
    // goes out with the role user.
    EXPECT_EQ(AiChatMessage::error(QStringLiteral("Failed"), clock)->toWireFormat(), Json({{"role", "user"}, {"content", "Failed"}}));
    EXPECT_EQ(original->toWireFormat(), Json({{"role", "assistant"}, {"content", "Reply"}}));
}

TEST(AiChatConversationTest, StoredConversationsRoundTripAndDefaultLeniently)
{
    FakeClock clock(kAiChatMessageNow);
    AiChatConversation conversation;
    conversation.id = QStringLiteral("chat_abc");
    conversation.title = QStringLiteral("Grace");
    conversation.createdAtUs = kAiChatMessageNow.toMSecsSinceEpoch() * 1000;
    // The odd 123 microseconds are there to be lost: 5'000'123 µs is stored as 5'000 ms and read
    // back as 5'000'000 µs.
    conversation.updatedAtUs = conversation.createdAtUs + 5'000'123;
    conversation.messages = {AiChatMessage::user(QStringLiteral("Hi"), clock), AiChatMessage::error(QStringLiteral("No"), clock)};
    const Json stored = conversation.toJson();
    // deletedAt is written only for a deleted conversation, so it is missing from this list.
    EXPECT_EQ(aiChatMessageKeys(stored), (std::vector<std::string>{"id", "title", "createdAt", "updatedAt", "messages"}));
    EXPECT_EQ(stored["updatedAt"], kAiChatMessageNow.toMSecsSinceEpoch() + 5'000);

    // Lies 42 ms past the clock, so a value that came from this fallback cannot be mistaken for a
    // stored time.
    const qint64 nowUs = clock.nowUs() + 42'000;
    const AiChatConversation back = AiChatConversation::fromJson(stored, nowUs);
    EXPECT_EQ(back.toJson(), stored);
    EXPECT_EQ(back.updatedAtUs, conversation.createdAtUs + 5'000'000); // the device keeps milliseconds

    // The first argument is the new update time and the last the deletion time. The empty ones in
    // between leave their members unchanged.
    const AiChatConversation deleted = conversation.copyWith(nowUs, std::nullopt, std::nullopt, nowUs);
    // Index 4 held messages in the list above; once the conversation is deleted, deletedAt takes
    // that place.
    EXPECT_EQ(aiChatMessageKeys(deleted.toJson())[4], "deletedAt");
    // No deletion time is given, which means keep the old one. The copy therefore has no way to
    // express "not deleted".
    const AiChatConversation touched = deleted.copyWith(nowUs + 1);
    EXPECT_EQ(touched.deletedAtUs, nowUs); // a deletion is never taken back
    EXPECT_EQ(touched.messages, conversation.messages);
    EXPECT_EQ(touched.id, conversation.id);
    EXPECT_EQ(touched.title, conversation.title);
    EXPECT_EQ(touched.createdAtUs, conversation.createdAtUs);
    EXPECT_EQ(touched.updatedAtUs, nowUs + 1);

    // Times given as text are not parsed: updatedAt falls back to nowUs, as the missing createdAt
    // does, and deletedAt "x" leaves the conversation undeleted. Among the messages the number 1
    // is skipped, while the user message without content is kept.
    const AiChatConversation sparse = AiChatConversation::fromJson(
        Json{{"updatedAt", "2026-01-01"}, {"deletedAt", "x"}, {"messages", Json::array({1, {{"role", "user"}}})}}, nowUs);
    EXPECT_EQ(sparse.id, QString());
    EXPECT_EQ(sparse.title, QStringLiteral("New chat"));
    EXPECT_EQ(sparse.updatedAtUs, nowUs);
    EXPECT_EQ(sparse.createdAtUs, nowUs);
    EXPECT_FALSE(sparse.isDeleted());
    ASSERT_EQ(sparse.messages.size(), 1);
    EXPECT_TRUE(sparse.messages[0]->isUser());
    // Messages that are no list at all read as an empty conversation and do not throw.
    EXPECT_TRUE(AiChatConversation::fromJson(Json{{"messages", "oops"}}, nowUs).messages.isEmpty());

    // An id may be missing, which gives empty text, but an id of another type fails the read.
    EXPECT_THROW(AiChatConversation::fromJson(Json{{"id", 7}}, nowUs), JsonDecodeError);
    // A time far out of range throws even though it is a number, whereas a time given as text only
    // falls back.
    EXPECT_THROW(AiChatConversation::fromJson(Json{{"title", nullptr}, {"title2", 1}, {"updatedAt", -9'000'000'000'000'000}}, nowUs),
        JsonDecodeError);
}

} // namespace
