// The local run's canned assistant and Grace scan replies the build generates: the chat
// reply as the assistant finishes it, the Bible scan replies against the generated KJV
// text itself, and no reply that poses as generated.

#include "canned_assistant_seed.h"

#include "constants/bible_books.h"
#include "features/ai_chat/application/ai_chat_service.h"
#include "utils/json.h"

#include "test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString generatedCannedPath(const QString &relative)
{
    return TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative;
}

// A file that cannot be opened gives a null value, which callers see as "not an object" or as a
// value without entries.
Json generatedCannedJson(const QString &relative)
{
    QFile file(generatedCannedPath(relative));
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    return parseJson(file.readAll());
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave only the helper and the test would run on.
#define REQUIRE_CANNED_ASSISTANT()                                                                                                         \
    if (!QFile::exists(generatedCannedPath(CannedAssistantSeed::kSeed))) {                                                                 \
        GTEST_SKIP() << "the canned assistant replies were not generated";                                                                 \
    }

const Json &generatedCannedReplies()
{
    // Parsed once and copied out of the seed, so pointers and references to single replies stay
    // valid for the whole run.
    static const Json replies = generatedCannedJson(CannedAssistantSeed::kSeed)["functions"]["ai-generate"]["replies"];
    return replies;
}

} // namespace

TEST(GeneratedCannedAssistantReplies, ChatReplyFinishesIntoAProposalAndAGraceScan)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    REQUIRE_CANNED_ASSISTANT();
    // Points into the static replies, so it can still be read after the loop ends.
    const Json *chat = nullptr;
    int chats = 0;
    for (const Json &script : generatedCannedReplies()) {
        if (script["match"]["body"]["kind"] == "screen_chat") {
            // The study first, for a chat's first question; the line for later ones after it.
            if (++chats == 1) {
                chat = &script;
            }
        }
    }
    // These are ASSERTs because everything below dereferences the pointer.
    ASSERT_EQ(chats, 2);
    ASSERT_NE(chat, nullptr);
    // The reply kept from the loop must be the one for a conversation of one message, so the order
    // of the scripts matters here.
    EXPECT_EQ((*chat)["match"]["messages_count"], 1);
    QString raw;
    int deltas = 0;
    // The reply is streamed as events. Only the delta events carry text, and joining them in order
    // rebuilds the raw reply that finalizeRaw takes.
    for (const Json &event : (*chat)["reply"]["events"]) {
        if (event["type"] == "delta") {
            raw += qs(event["text"].get<std::string>());
            ++deltas;
        }
    }
    // Enough pieces that the reply really arrives as a stream and not as one block.
    EXPECT_GE(deltas, 35);
    const AiChatResult result = AiChatService::finalizeRaw(raw);
    EXPECT_TRUE(result.text.startsWith("A canned reply served by the local backend, not a generated one.")) << ss(result.text);
    // No bracket of the inline markers may be left in the text a reader sees, once the proposals
    // and confessions have been taken out of it.
    for (const char *left : {"[[", "]]", "[C"}) {
        EXPECT_FALSE(result.text.contains(QLatin1String(left))) << left;
    }
    // The proposal survives its own limit of 6 verses only when its second reference is short.
    ASSERT_TRUE(result.proposal);
    // The expected verse comes from the generator's manifest, so the test need not change when
    // another verse is chosen.
    const QString manifestVerse = qs(generatedCannedJson(CannedAssistantSeed::kManifest)["chat_verse"].get<std::string>());
    EXPECT_EQ(result.proposal->from, manifestVerse);
    ASSERT_TRUE(result.featureProposal);
    EXPECT_EQ(result.featureProposal->name, "Grace");
    EXPECT_FALSE(result.confessions.isEmpty());
    EXPECT_LE(result.confessions.size(), 6);
}

TEST(GeneratedCannedAssistantReplies, GraceBibleRepliesHoldExactlyTheKjvVersesWithTheWord)
{
    REQUIRE_OPEN_DATA_ASSET("seed/hymn_catalog.json");
    REQUIRE_CANNED_ASSISTANT();
    // Counted here from the generated KJV text.
    QSet<QString> expected;
    for (const BibleBookEntry &book : bibleBookTable()) {
        const Json kjv = generatedCannedJson(QStringLiteral("assets/bible/translations/kjv/books/") + book.id + QStringLiteral(".json"));
        // Stops at the first book whose text cannot be read, and names it; otherwise its verses
        // would just be absent from the expected set.
        ASSERT_TRUE(kjv.is_object()) << ss(book.id);
        for (const Json &chapter : kjv["chapters"]) {
            for (const Json &verse : chapter["verses"]) {
                // The word boundaries keep "gracious" and "disgrace" out, and case does not
                // matter. A verse with the word twice still gives one key.
                if (qs(verse["text"].get<std::string>())
                        .contains(QRegularExpression(QStringLiteral("\\bgrace\\b"), QRegularExpression::CaseInsensitiveOption))) {
                    // Keys look like "genesis 6:8", the same form the replies are turned into
                    // further down, so the two sets can be compared directly.
                    expected.insert(
                        QStringLiteral("%1 %2:%3").arg(book.id).arg(chapter["number"].get<int>()).arg(verse["number"].get<int>()));
                }
            }
        }
    }
    QSet<QString> replied;
    int bibleScripts = 0;
    int hymnScripts = 0;
    for (const Json &script : generatedCannedReplies()) {
        const std::string kind = script["match"]["body"]["kind"].get<std::string>();
        if (kind == "screen_chat") {
            continue;
        }
        EXPECT_EQ(script["match"]["scan_topic_name_re"], "(?i)^grace$");
        (kind == "topic_scan_bible" ? bibleScripts : hymnScripts) += 1;
        // A script without a passage_ref gives an empty string here, which then fails the
        // comparison below if it is a Bible script.
        const QString passageRef = qs(script["match"]["body"].value("passage_ref", std::string()));
        for (const Json &match : script["reply"]["body"]["output"]["matches"]) {
            EXPECT_TRUE(qs(match["note"].get<std::string>()).startsWith("Sample reply of the local backend"));
            EXPECT_EQ(match["attestation"], "word");
            if (kind == "topic_scan_bible") {
                const QString bookId = qs(match["book_id"].get<std::string>());
                // Each verse must sit in the reply for its own book's division, not merely
                // somewhere among the Bible replies.
                EXPECT_EQ(passageRef, QStringLiteral("scan:bible:") + enumeratorName(divisionForBookId(bookId)));
                replied.insert(QStringLiteral("%1 %2:%3").arg(bookId).arg(match["chapter"].get<int>()).arg(match["verse"].get<int>()));
            }
        }
    }
    EXPECT_EQ(bibleScripts, 8);
    EXPECT_GE(hymnScripts, 1);
    // Keeps the comparison below from passing on two empty sets.
    EXPECT_GT(expected.size(), 100);
    // Set equality works both ways: it fails for a verse left out and for a verse that does not
    // hold the word.
    EXPECT_EQ(replied, expected);
}
