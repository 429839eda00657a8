// The assistant's turns against the local backend with the replies the build generates for
// the local run: a follow-up question is in the conversation at once and gets a reply of its
// own under it, not the first question's again, and the chat keeps both turns.

#include "features/ai_chat/application/ai_chat_panel_controller.h"

#include "backend_test_fixture.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "generated_seed.h"
#include "services/preferences/preference_store.h"

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

class AiChatPanelControllerBackendTest : public BackendTest
{
protected:
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
};

TEST_F(AiChatPanelControllerBackendTest, AFollowUpIsAnsweredUnderItsOwnQuestionAndTheChatKeepsBothTurns)
{
    if (!TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("canned_assistant_replies"))) {
        GTEST_SKIP() << "the local run's canned replies were not generated";
    }
    signInAsServiceClient();
    runTask(store.initialize());
    AiChatPanelDeps deps;
    deps.store = &store;
    deps.service = std::make_shared<AiChatService>(client.get());
    deps.clock = &clock;
    AiChatPanelController panel(std::nullopt, QString(), std::move(deps));
    panel.open();
    TestSupport::pumpEvents();

    panel.setInput(QStringLiteral("What is grace?"));
    panel.send();
    ASSERT_TRUE(waitFor([&] { return !panel.isSending() && store.current() && store.current()->messages.size() == 2; }));
    const QString study = store.current()->messages[1]->content;
    EXPECT_TRUE(study.startsWith(QStringLiteral("A canned reply served by the local backend"))) << ss(study);

    panel.setInput(QStringLiteral("And verse 17?"));
    panel.send();
    TestSupport::pumpEvents();
    ASSERT_EQ(store.current()->messages.size(), 3) << "the question is in the conversation before its reply";
    EXPECT_EQ(store.current()->messages[2]->content, QStringLiteral("And verse 17?"));
    ASSERT_TRUE(waitFor([&] { return !panel.isSending(); }));
    ASSERT_EQ(store.current()->messages.size(), 4);
    const AiChatMessagePtr reply = store.current()->messages[3];
    EXPECT_FALSE(reply->isError()) << ss(reply->content);
    EXPECT_NE(reply->content, study) << "the follow-up got the first question's reply again";
    EXPECT_TRUE(reply->content.contains(QStringLiteral("every later question gets this line"))) << ss(reply->content);

    // Both turns are on the device: a store reading the same preferences finds all four.
    AiChatConversationsStore reread{AiChatConversationsStoreDeps{&prefs, &clock}};
    runTask(reread.initialize());
    ASSERT_EQ(reread.conversations().size(), 1);
    ASSERT_EQ(reread.conversations()[0].messages.size(), 4);
    EXPECT_EQ(reread.conversations()[0].messages[2]->content, QStringLiteral("And verse 17?"));
}

} // namespace
