// The sentences a failed turn shows, with their retry rule; the journal line a sermon
// summary posts into the chat; and the voice input's stop.

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/application/ai_chat_service.h"
#include "features/ai_chat/application/journal_ingest_watch.h"
#include "features/ai_chat/application/speech_recognizer.h"
#include "features/ai_chat/application/voice_input_controller.h"
#include "features/journal/application/journal_store.h"
#include "services/network/network_errors.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "test_support.h"
#include "utils/scheduler.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using TestSupport::runTask;

namespace {

// Checks how an error becomes the sentence shown, how a finished sermon summary becomes a chat
// line, and how the voice controller ends a capture. The notice cases are pure calls. The journal
// cases write entry JSON to the preferences and reload the journal store while a watch runs, then
// read the conversations store to see what was posted. The voice case drives the controller
// through a fake recognizer's signal. Tasks are run through runTask, and the journal cases pump
// events before they look for a posted line.
TEST(AiChatErrorNoticeTest, TheFirstGroupWithAWordInTheTextDecides)
{
    const QString dropped = QStringLiteral("The connection dropped before the answer came through. Check your connection and try again.");
    const QString slow
        = QStringLiteral("That took longer than expected and timed out. Try again — a shorter question usually comes back faster.");
    const QString server = QStringLiteral("The study assistant is having trouble right now. Give it a moment and try again.");
    const QString busy = QStringLiteral("That was a lot of questions at once. Wait a moment, then retry.");
    const QString other = QStringLiteral("The assistant couldn't finish that answer.");
    const std::pair<const char *, QString> cases[] = {
        {"Connection refused by peer", dropped},
        {"Request TIMED OUT", slow},
        {"upstream 502", server},
        {"You hit the rate limit", busy},
        {"Sign in to use the AI assistant.", AiChatErrorNotice::kNeedsAccount},
        {"JWT expired", AiChatErrorNotice::kSessionExpired},
        {"Something else entirely", other},
        {"timeout talking to 503", slow},
        {"The assistant is taking too long to respond — check your connection and try again.", other},
    };
    // Two rows fix the matching rules. "timeout talking to 503" has a word from both the slow and
    // the server group and must give the slow sentence, so the timeout group has to be tried
    // first. The last row contains "connection" and still gets the fallback, so that word alone
    // must not select the dropped sentence. "Request TIMED OUT" needs a match that ignores case.
    for (const auto &[text, sentence] : cases) {
        EXPECT_EQ(aiChatErrorNotice(StateError(QString::fromUtf8(text))).message, sentence) << text;
    }
    // This text has neither "timeout" nor "timed out" in it, yet the slow sentence is expected.
    EXPECT_EQ(aiChatErrorNotice(TimeoutError(QStringLiteral("The backend function did not answer in time"), 30s)).message, slow);
    EXPECT_EQ(aiChatErrorNotice(NetworkError(QStringLiteral("Host example.org not found"))).message, dropped);
    // The error may also arrive as an exception_ptr, the form in which a caught exception is
    // passed on.
    EXPECT_EQ(aiChatErrorNotice(std::make_exception_ptr(FormatError(QStringLiteral("The assistant's reply is not UTF-8")))).message, other);

    EXPECT_FALSE(aiChatErrorCanRetry(AiChatErrorNotice::kNeedsAccount));
    // The sentence is recognised with blanks and a line break around it, so padding must not turn
    // a sign-in problem into a retryable one.
    EXPECT_FALSE(aiChatErrorCanRetry(QStringLiteral("  ") + AiChatErrorNotice::kSessionExpired + QStringLiteral("\n")));
    EXPECT_TRUE(aiChatErrorCanRetry(server));
    EXPECT_TRUE(aiChatErrorCanRetry(other));
}

// Holds a journal store and a conversations store over the same preferences. Each test starts with
// "journal-1" still processing, because the watch waits for an entry to leave that status.
class JournalIngestWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runTask(conversations.initialize());
        setEntries(R"([{"id":"journal-1","title":"  Grace Abounding ","status":"processing"}])");
    }

    // What another device's pull or the ingest would leave stored, read as a load reads it.
    void setEntries(const char *json)
    {
        // The string replaces the whole stored list, so an entry missing from the JSON is gone
        // after the load. That is how a deletion is played.
        prefs.setString(UserSession::key(JournalStore::kEntriesKey), QString::fromUtf8(json));
        runTask(journal.load());
    }

    // Collects message texts from all raw conversations, not just the current one, so a line
    // posted to the wrong place also breaks a "nothing posted" check.
    QStringList lines() const
    {
        QStringList out;
        for (const AiChatConversation &conversation : conversations.allRaw()) {
            for (const AiChatMessagePtr &message : conversation.messages) {
                out.append(message->content);
            }
        }
        return out;
    }

    // The order matters: the scheduler and both stores keep pointers to the clock or the
    // preferences, which must be built before them and destroyed after them.
    FakeClock clock;
    FakeScheduler scheduler{&clock};
    MemoryPreferenceStore prefs;
    AiChatConversationsStore conversations{AiChatConversationsStoreDeps{&prefs, &clock}};
    JournalStore journal{&prefs};
};

TEST_F(JournalIngestWatchTest, OneLineWhenTheEntryLeavesProcessing)
{
    struct Case
    {
        const char *name;
        const char *entries;
        const char *line;
    };
    const Case cases[] = {
        {"ready", R"([{"id":"journal-1","title":"  Grace Abounding ","status":"ready"}])",
            "Your notes on “Grace Abounding” are ready in the Journal — ask me about the sermon whenever you like."},
        {"rejected", R"([{"id":"journal-1","title":"x","status":"rejected"}])",
            "That video didn’t make it into the Journal — it didn’t look like a sermon or Bible teaching, so no notes were saved."},
        {"failed", R"([{"id":"journal-1","title":" Grace ","status":"failed"}])",
            "Summarizing “Grace” failed — you can retry it from the Journal."},
    };
    // Each round starts its own conversation, so the count of one below covers this case's line
    // alone.
    for (const Case &c : cases) {
        conversations.startConversation();
        // The previous round left the entry finished; it has to be processing again before a new
        // watch starts.
        setEntries(R"([{"id":"journal-1","title":"t","status":"processing"}])");
        watchJournalIngestForChat(conversations, QStringLiteral("journal-1"), journal, scheduler);
        // A reload that leaves the watched entry processing must post nothing, even though another
        // entry in it is ready.
        setEntries(R"([{"id":"journal-1","title":"t","status":"processing"},{"id":"other","status":"ready"}])");
        setEntries(c.entries);
        // The same finished state is loaded twice; the second load must not add a second line.
        setEntries(c.entries);
        TestSupport::pumpEvents();
        ASSERT_EQ(conversations.current()->messages.size(), 1) << c.name;
        // The title is trimmed for the line: "  Grace Abounding " is quoted without its outer
        // blanks. The rejected line names no title.
        EXPECT_EQ(conversations.current()->messages[0]->content, QString::fromUtf8(c.line)) << c.name;
        EXPECT_TRUE(conversations.current()->messages[0]->isAssistant());
    }
}

TEST_F(JournalIngestWatchTest, AGoneEntryTheTimeLimitOrNoConversationPostNothing)
{
    conversations.startConversation();
    watchJournalIngestForChat(conversations, QStringLiteral("journal-1"), journal, scheduler);
    setEntries(R"([])");
    // The id returns as ready after its deletion. Nothing may be posted, so the watch must have
    // ended when the entry vanished.
    setEntries(R"([{"id":"journal-1","title":"Back","status":"ready"}])");
    TestSupport::pumpEvents();
    EXPECT_TRUE(lines().isEmpty()) << "deleted while processing";

    setEntries(R"([{"id":"journal-1","title":"Slow","status":"processing"}])");
    watchJournalIngestForChat(conversations, QStringLiteral("journal-1"), journal, scheduler);
    scheduler.advance(899s);
    // A change to the entry at 899 s must not restart the limit. Two seconds later, at 901 s, the
    // 900 s are over and the ready state that follows comes too late; a restarted limit would
    // still let it post.
    setEntries(R"([{"id":"journal-1","title":"Slow","status":"processing","n":1}])");
    scheduler.advance(2s);
    setEntries(R"([{"id":"journal-1","title":"Slow","status":"ready"}])");
    TestSupport::pumpEvents();
    EXPECT_TRUE(lines().isEmpty()) << "still processing after 900 s";

    // With the current conversation deleted, the watch started next sees its entry become ready
    // but has nowhere to put the line.
    runTask(conversations.deleteConversation(conversations.current()->id));
    setEntries(R"([{"id":"journal-1","title":"Late","status":"processing"}])");
    watchJournalIngestForChat(conversations, QStringLiteral("journal-1"), journal, scheduler);
    setEntries(R"([{"id":"journal-1","title":"Late","status":"ready"}])");
    TestSupport::pumpEvents();
    EXPECT_TRUE(lines().isEmpty()) << "no current conversation";
}

class FakeSpeechRecognizer final : public SpeechRecognizer
{
public:
    // Adds words while stopping and emits no signal, so a controller that returned the transcript
    // from its last update would miss " grace  ".
    Task<> stop() override
    {
        ++stops;
        words = words + QStringLiteral(" grace  ");
        co_return;
    }
    QString transcript() const override { return words; }
    double level() const override { return loudness; }

    // Sets both values before emitting, so a listener that reads them from the signal gets the new
    // text with its own level.
    void hear(const QString &text, double level)
    {
        words = text;
        loudness = level;
        Q_EMIT updated();
    }

    QString words;
    double loudness = 0;
    int stops = 0;
};

TEST(VoiceInputControllerTest, StopEndsACaptureAndAnswersTheTranscript)
{
    FakeSpeechRecognizer recognizer;
    VoiceInputController voice(recognizer);
    QSignalSpy changes(&voice, &VoiceInputController::changed);
    EXPECT_EQ(runTask(voice.stop()), QString());
    EXPECT_EQ(changes.size(), 0); // not listening: nobody is told
    EXPECT_EQ(recognizer.stops, 0);

    voice.listen();
    recognizer.hear(QStringLiteral("amazing"), 0.5);
    EXPECT_TRUE(voice.isListening());
    EXPECT_EQ(voice.transcript(), QStringLiteral("amazing"));
    EXPECT_DOUBLE_EQ(voice.level(), 0.5);
    // Drops the signals from listening and hearing, so the count below belongs to the stop alone.
    changes.clear();
    // "amazing" plus the late " grace  " comes back with its trailing blanks; the controller
    // leaves trimming to its caller.
    EXPECT_EQ(runTask(voice.stop()), QStringLiteral("amazing grace  "));
    EXPECT_EQ(recognizer.stops, 1);
    EXPECT_FALSE(voice.isListening());
    // The fake still reports 0.5 here, so the zero comes from the controller.
    EXPECT_DOUBLE_EQ(voice.level(), 0);
    EXPECT_EQ(changes.size(), 1);
    // The recognizer may go on emitting after the stop. The controller must keep the finished
    // transcript and not take up "ignored".
    recognizer.hear(QStringLiteral("ignored"), 0.9);
    EXPECT_EQ(voice.transcript(), QStringLiteral("amazing grace  "));
}

} // namespace
