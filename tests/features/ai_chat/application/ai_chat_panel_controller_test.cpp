// The assistant panel's turn loop over a scripted chat client: the states a turn passes
// through, the pending row's text and tools, the fallback request, the opening steps, a
// reply that lands in the conversation it was asked in, a panel closed mid-stream, and
// the listening mode.

#include "features/ai_chat/application/ai_chat_panel_controller.h"

#include "features/ai_chat/application/scripted_ai_chat_service_fixture.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/application/speech_recognizer.h"
#include "features/ai_chat/application/voice_input_controller.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Runs the panel controller through whole turns with a scripted service in place of a real one. A
// question goes in through ask() or a prompt, the service records the messages it was sent, and
// the test then plays tool, text, end or failure events and checks the panel and the store. Events
// are pumped after steps whose results arrive later. The store and service belong to the fixture
// and outlive a panel, so a test can close one mid-turn or open another on the same conversations.
// Every change signal also appends the panel's state to a shared list.
class AiChatPanelControllerTest : public ::testing::Test
{
protected:
    void SetUp() override { runTask(store.initialize()); }

    std::unique_ptr<AiChatPanelController> makePanel(QString prompt = QString(), std::optional<ScreenChatContext> context = {})
    {
        auto panel = std::make_unique<AiChatPanelController>(std::move(context), std::move(prompt), AiChatPanelDeps{&store, service, &clock});
        // Connected before open(), so states reported while opening are recorded too. The panel is
        // also the connection's context, which ends the connection with it; the raw pointer stays
        // valid when the unique_ptr is moved to the caller.
        QObject::connect(panel.get(), &AiChatPanelController::changed, panel.get(), [this, raw = panel.get()] { states.append(raw->state()); });
        panel->open();
        // Lets the opening steps finish, so a test that passes a prompt finds its question already
        // sent.
        TestSupport::pumpEvents();
        return panel;
    }

    // Pumps after sending so that the request has reached the service, and its sink is there,
    // before the test plays events into it.
    void ask(AiChatPanelController &panel, const QString &text)
    {
        panel.setInput(text);
        panel.send();
        TestSupport::pumpEvents();
    }

    // Writes each message as its role and text, so one list comparison covers order, role and
    // wording. Errors get their own prefix and can't pass for an assistant's answer.
    QStringList contents(const QList<AiChatMessagePtr> &messages) const
    {
        QStringList out;
        for (const AiChatMessagePtr &message : messages) {
            out.append(QString::fromLatin1(message->isUser() ? "user:" : message->isError() ? "error:" : "assistant:") + message->content);
        }
        return out;
    }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    std::shared_ptr<ScriptedAiChatService> service = std::make_shared<ScriptedAiChatService>();
    QList<AiChatTurnState> states;
};

TEST_F(AiChatPanelControllerTest, ATurnGoesFromWaitingThroughToolsAndTextToIdle)
{
    auto panel = makePanel();
    EXPECT_EQ(panel->state(), AiChatTurnState::empty);
    EXPECT_EQ(panel->title(), QStringLiteral("Study Assistant"));
    ask(*panel, QStringLiteral("  What is grace?  "));
    EXPECT_EQ(panel->state(), AiChatTurnState::waiting);
    EXPECT_EQ(panel->input(), QString());
    EXPECT_FALSE(panel->isInputEnabled());
    // The question is trimmed before it is sent, and the input was cleared by the send.
    EXPECT_EQ(contents(service->sent.at(0)), QStringList{"user:What is grace?"});

    // The same label is started twice because running tools are counted by start: one end must
    // leave the other running. The label shown is that of the latest start.
    service->tool(QStringLiteral("Searching the confessions"), QStringLiteral("start"));
    service->tool(QStringLiteral("Searching the confessions"), QStringLiteral("start"));
    service->tool(QStringLiteral("Reading Romans"), QStringLiteral("start"));
    EXPECT_EQ(panel->state(), AiChatTurnState::working);
    EXPECT_EQ(panel->toolLabel(), QStringLiteral("Reading Romans"));
    service->tool(QStringLiteral("Searching the confessions"), QStringLiteral("end"));
    service->tool(QStringLiteral("Reading Romans"), QStringLiteral("end"));
    EXPECT_EQ(panel->activeTools(), QStringList{"Searching the confessions"}); // two starts, one stop
    service->tool(QStringLiteral("Searching the confessions"), QStringLiteral("end"));
    // An end without a start must be ignored. With no tool running and no text yet, the turn falls
    // back to waiting.
    service->tool(QStringLiteral("Never started"), QStringLiteral("end"));
    EXPECT_EQ(panel->state(), AiChatTurnState::waiting);

    service->delta(QStringLiteral("Grace is   "));
    EXPECT_EQ(panel->state(), AiChatTurnState::streaming);
    // Trailing blanks are hidden, not lost: "Grace is   " shows as "Grace is", and once "favour."
    // follows, the three blanks appear between the words.
    EXPECT_EQ(panel->streamText(), QStringLiteral("Grace is"));
    service->delta(QStringLiteral("favour.\n[[POSITIONS]]{\"question\""));
    // The text is cut at the block opener, so the half-written JSON never shows; sectionsPending
    // tells that a block is on its way.
    EXPECT_EQ(panel->streamText(), QStringLiteral("Grace is   favour."));
    EXPECT_TRUE(panel->sectionsPending());
    EXPECT_FALSE(panel->streamProposal());

    // Clears the states seen so far, so the first one recorded next is the one the end of the turn
    // causes.
    states.clear();
    service->done(QStringLiteral("Grace is favour. [C1]"));
    TestSupport::pumpEvents();
    EXPECT_EQ(states.first(), AiChatTurnState::committing); // the message shows as the pending row goes
    EXPECT_EQ(panel->state(), AiChatTurnState::idle);
    EXPECT_TRUE(panel->isInputEnabled());
    EXPECT_FALSE(panel->streamText());
    // The stored reply comes from the text of the done event, not from the deltas: it has single
    // blanks where the stream had three. The "[C1]" mark is removed.
    EXPECT_EQ(contents(panel->messages()), (QStringList{"user:What is grace?", "assistant:Grace is favour."}));
    EXPECT_EQ(panel->title(), QStringLiteral("What is grace?"));
}

TEST_F(AiChatPanelControllerTest, ADirectiveFirstReplyAndAStreamWithoutItsEnd)
{
    auto panel = makePanel();
    ask(*panel, QStringLiteral("Scan for hope"));
    // The JSON object is not closed yet, but the name in it is complete, so the proposal can
    // already be previewed.
    service->delta(QStringLiteral("[[PROPOSAL]]{\"kind\":\"topic_scan\",\"name\":\"Hope\""));
    EXPECT_EQ(panel->state(), AiChatTurnState::waiting); // the typing indicator stays
    EXPECT_EQ(panel->streamText(), QString());
    ASSERT_TRUE(panel->streamProposal());
    EXPECT_EQ(panel->streamProposal()->name, QStringLiteral("Hope"));
    service->delta(QStringLiteral("}[[/PROPOSAL]] Shall I scan? [C2]"));
    // Closing the stream without a done event still commits what was received. The block becomes
    // the message's proposal, and "[C2]" is dropped from the remaining text.
    service->sink.close(); // no done event
    TestSupport::pumpEvents();
    EXPECT_EQ(panel->state(), AiChatTurnState::idle);
    ASSERT_EQ(panel->messages().size(), 2);
    EXPECT_EQ(panel->messages()[1]->content, QStringLiteral("Shall I scan?"));
    ASSERT_TRUE(panel->messages()[1]->featureProposal);
    EXPECT_EQ(service->plainRequests, 0);
}

TEST_F(AiChatPanelControllerTest, OnlyAFailureBeforeAnyTextFallsBackToOnePlainRequest)
{
    // One scripted failure: what arrives before it, how the plain request ends (no value means it
    // succeeds), how many plain requests are expected and the last row shown.
    struct Case
    {
        const char *name;
        const char *before; // the delta before the failure, or none
        std::optional<QString> plainError;
        int plainRequests;
        const char *last;
    };
    const Case cases[] = {
        {"nothing came, the plain answer shows", nullptr, std::nullopt, 1, "assistant:A plain answer."},
        {"nothing came, only the second failure shows", nullptr, QStringLiteral("429 Too Many Requests"), 1,
            "error:That was a lot of questions at once. Wait a moment, then retry."},
        {"text came, the error shows and the text goes", "Half an ans", std::nullopt, 0,
            "error:The study assistant is having trouble right now. Give it a moment and try again."},
    };
    for (const Case &c : cases) {
        auto panel = makePanel();
        // The store is shared by all rounds, so each needs its own conversation for the two-row
        // comparison to hold, and the request counter starts again from zero.
        panel->newConversation();
        service->plainRequests = 0;
        service->plainError = c.plainError;
        ask(*panel, QStringLiteral("Why?"));
        if (c.before) {
            service->delta(QString::fromUtf8(c.before));
        }
        // The stream always fails with a 503. In the second case the sentence shown belongs to the
        // 429 of the plain request, so the first failure must not surface.
        service->fail(QStringLiteral("503 Service Unavailable"));
        TestSupport::pumpEvents();
        EXPECT_EQ(service->plainRequests, c.plainRequests) << c.name;
        EXPECT_EQ(panel->state(), AiChatTurnState::idle) << c.name;
        EXPECT_EQ(contents(panel->messages()), (QStringList{"user:Why?", QString::fromUtf8(c.last)})) << c.name;
    }

    // Try again drops the error and asks with the same conversation.
    auto panel = makePanel();
    // The new panel opens on the conversation the last case left, which ends in an error row.
    const AiChatMessagePtr error = panel->messages().last();
    panel->retryLast(error);
    TestSupport::pumpEvents();
    // The request holds the question alone: the error row must be gone before the messages are
    // sent again.
    EXPECT_EQ(contents(service->sent.last()), QStringList{"user:Why?"});
    panel->retryLast(error); // while sending: nothing
    service->done(QStringLiteral("Because."));
    TestSupport::pumpEvents();
    EXPECT_EQ(contents(panel->messages()), (QStringList{"user:Why?", "assistant:Because."}));
}

TEST_F(AiChatPanelControllerTest, AnInitialPromptGetsAnEmptyConversationAndBlankInputSendsNothing)
{
    // The prompt is trimmed and sent by opening the panel; no call to send() is needed.
    auto first = makePanel(QStringLiteral("  Exegete John 3:16.  "));
    const QString reused = store.current()->id;
    EXPECT_EQ(store.conversations().size(), 1); // the one made empty by a start was reused
    EXPECT_EQ(contents(first->messages()), QStringList{"user:Exegete John 3:16."});
    service->done(QStringLiteral("For God so loved."));
    TestSupport::pumpEvents();
    first.reset();

    auto second = makePanel(QStringLiteral("Exegete Romans 8:28."));
    EXPECT_NE(store.current()->id, reused); // the current one had messages
    EXPECT_EQ(store.conversations().size(), 2);
    service->done(QStringLiteral("All things."));
    TestSupport::pumpEvents();

    const int requests = int(service->sent.size());
    second->setInput(QStringLiteral("  \n "));
    second->send();
    TestSupport::pumpEvents();
    EXPECT_EQ(service->sent.size(), requests);
    // Blank input is refused without being cleared, unlike a question that was sent.
    EXPECT_EQ(second->input(), QStringLiteral("  \n "));
    EXPECT_FALSE(second->hasText());
    EXPECT_EQ(second->hint(), QStringLiteral("Ask the study assistant…"));
    // The screen context brings its own hint, which takes the place of the default one.
    EXPECT_EQ(makePanel({}, ScreenChatContext{"John 3:16", "the verse drawer", "", "Ask about John 3:16…"})->hint(),
        QStringLiteral("Ask about John 3:16…"));
}

TEST_F(AiChatPanelControllerTest, AReplyLandsInTheConversationItWasAskedIn)
{
    auto panel = makePanel();
    ask(*panel, QStringLiteral("What is faith?"));
    const QString asked = store.current()->id;
    service->delta(QStringLiteral("Faith is"));
    // Moves the current conversation while the reply is still streaming, so a commit to whatever
    // is current would put the answer in the wrong one.
    panel->newConversation(); // not blocked mid-turn
    const QString fresh = store.current()->id;
    service->done(QStringLiteral("Faith is trust."));
    TestSupport::pumpEvents();
    // The late reply must neither switch back to the conversation it belongs to nor touch the new
    // one.
    EXPECT_EQ(store.current()->id, fresh);
    EXPECT_TRUE(store.current()->messages.isEmpty());
    for (const AiChatConversation &conversation : store.conversations()) {
        if (conversation.id == asked) {
            EXPECT_EQ(contents(conversation.messages), (QStringList{"user:What is faith?", "assistant:Faith is trust."}));
        }
    }

    // Deleted meanwhile: the reply is dropped.
    ask(*panel, QStringLiteral("And hope?"));
    // Deletes the conversation that is waiting for its reply, before the done event comes.
    runTask(store.deleteConversation(fresh));
    service->done(QStringLiteral("Hope waits."));
    TestSupport::pumpEvents();
    EXPECT_EQ(panel->state(), AiChatTurnState::empty);
    for (const AiChatConversation &conversation : store.allRaw()) {
        // Expected counts: 2 where the first question was answered, 1 in the deleted conversation,
        // whose question got no reply, and 0 in any other.
        EXPECT_EQ(conversation.messages.size(), conversation.id == asked ? 2 : conversation.id == fresh ? 1 : 0);
    }
}

TEST_F(AiChatPanelControllerTest, APanelClosedMidStreamCommitsOnlyAnEndThatStillComes)
{
    auto panel = makePanel();
    ask(*panel, QStringLiteral("Closed early"));
    service->delta(QStringLiteral("Some"));
    panel.reset();
    // Keeps a copy of the sink, so the event below goes to the closed panel's stream.
    StreamSink<AiChatStreamEvent> first = service->sink;
    first.add(AiChatDelta{QStringLiteral(" more")});
    // The next piece of text finds the panel gone and cancels the stream. The partial "Some" is
    // not stored, which leaves the question alone.
    EXPECT_TRUE(first.isCancelled());
    EXPECT_EQ(contents(store.current()->messages), QStringList{"user:Closed early"});

    auto again = makePanel();
    ask(*again, QStringLiteral("Closed before the end"));
    again.reset();
    // Here the first event after the closing is the end itself. It carries the whole reply, so it
    // is committed although no panel is left to show it.
    service->done(QStringLiteral("Still kept."));
    TestSupport::pumpEvents();
    EXPECT_EQ(contents(store.current()->messages).last(), QStringLiteral("assistant:Still kept."));
}

// Stops at once and leaves the words as they were, so the transcript sent is exactly what hear()
// set last.
class FakeRecognizer final : public SpeechRecognizer
{
public:
    Task<> stop() override { co_return; }
    QString transcript() const override { return words; }
    double level() const override { return loudness; }
    void hear(const QString &text, double level)
    {
        words = text;
        loudness = level;
        Q_EMIT updated();
    }
    QString words;
    double loudness = 0;
};

TEST_F(AiChatPanelControllerTest, ListeningShowsTheLevelAndSendsTheTrimmedTranscript)
{
    auto panel = makePanel();
    // The panel outlives the recognizer and voice controller of each round, so the stop has to be
    // pumped to its end before they go out of scope.
    for (const QString &heard : {QStringLiteral("   "), QStringLiteral("  what is mercy \n")}) {
        FakeRecognizer recognizer;
        VoiceInputController voice(recognizer);
        voice.listen();
        panel->listen(&voice);
        EXPECT_TRUE(panel->isListening());
        recognizer.hear(heard, 0.5);
        // The panel scales the loudness for display: 0.5 is read as 0.7, and once listening ends
        // the value rests at 1.
        EXPECT_DOUBLE_EQ(panel->voiceLevel(), 0.7);
        // While listening, the transcript is shown as heard; trimming happens on sending, where "
        // what is mercy \n" becomes "what is mercy".
        EXPECT_EQ(panel->voiceTranscript(), heard);
        panel->stopVoice();
        TestSupport::pumpEvents();
        EXPECT_FALSE(panel->isListening());
        EXPECT_DOUBLE_EQ(panel->voiceLevel(), 1);
    }
    ASSERT_EQ(service->sent.size(), 1); // the blank transcript sent nothing
    EXPECT_EQ(contents(service->sent[0]), QStringList{"user:what is mercy"});
    // The transcript is sent directly and leaves nothing behind in the input.
    EXPECT_EQ(panel->input(), QString());
}

TEST_F(AiChatPanelControllerTest, TypingFocusNeedsAKeyboardAnEmptyConversationAndTextWhileIdle)
{
    auto panel = makePanel();
    EXPECT_FALSE(panel->isTypingFocus(300)); // no text yet
    panel->setInput(QStringLiteral("   "));
    EXPECT_FALSE(panel->isTypingFocus(300));
    panel->setInput(QStringLiteral("grace"));
    EXPECT_TRUE(panel->isTypingFocus(300));
    EXPECT_FALSE(panel->isTypingFocus(0)); // a desktop window: no on-screen keyboard

    FakeRecognizer recognizer;
    VoiceInputController voice(recognizer);
    voice.listen();
    panel->listen(&voice);
    // The input still holds "grace" and the conversation is still empty, so listening alone turns
    // typing focus off.
    EXPECT_FALSE(panel->isTypingFocus(300));
    recognizer.hear(QStringLiteral("grace"), 0.2);
    panel->stopVoice(); // sends "grace"
    TestSupport::pumpEvents();
    ASSERT_TRUE(panel->isSending());
    panel->setInput(QStringLiteral("mercy"));
    EXPECT_FALSE(panel->isTypingFocus(300)); // sending, and the conversation has a question

    service->done(QStringLiteral("Grace is unearned favour."));
    TestSupport::pumpEvents();
    EXPECT_FALSE(panel->isSending());
    EXPECT_FALSE(panel->isTypingFocus(300)); // the conversation is no longer empty
    panel->newConversation();
    // The typed "mercy" was kept through the reply and the switch, so an empty conversation is
    // enough to bring typing focus back.
    EXPECT_TRUE(panel->isTypingFocus(300));
}

} // namespace
