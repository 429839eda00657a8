// "Past chats": which conversations it lists, what deleting and choosing do while it is
// open, its height limit, and its two forms (a dialog on the desktop, a sheet otherwise).

#include "features/ai_chat/presentation/widgets/ai_chat_history.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/sheet_host.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Drives the menu of past chats on its own and through showAiChatHistory, over one store that
// keeps its data in memory and takes its time from a fake clock. conversationWith fills the store,
// openOn shows the route and hands back the future that becomes ready once it closes, and menuOn
// finds the menu in the top route. The tests then compare the menu's rows, the store's current id
// and that future.
class AiChatHistoryTest : public ::testing::Test
{
protected:
    AiChatHistoryTest() { runTask(store.initialize()); }

    // A conversation with `messages` user messages, made current; answers its id.
    QString conversationWith(int messages, const QString &question)
    {
        // The new conversation becomes the current one, and appendMessage below names no id, so
        // this call has to come first for the messages to land here.
        const QString id = store.startConversation().id;
        for (int i = 0; i < messages; ++i) {
            runTask(store.appendMessage(AiChatMessage::user(question, clock)));
            // Time moves on after each message, so the next conversation is later and the
            // newest-first order has no ties.
            clock.advance(std::chrono::seconds(1));
        }
        return id;
    }

    SharedFuture<void> openOn(NavigatorWindow &root)
    {
        // The task is started, not run to its end: it finishes when the route closes, which the
        // test itself must bring about later.
        auto closed = TestSupport::start(showAiChatHistory(root.page, &store));
        pumpFrame();
        pumpFrame();
        return closed;
    }

    // The menu of the route on top (a popped one may linger until its exit has run).
    static AiChatConversationMenu *menuOn(NavigatorWindow &root)
    {
        // The cast gives null for an empty stack or another kind of route, so callers assert the
        // result before they use it.
        auto *popup = qobject_cast<PopupRoute *>(root.top());
        if (!popup || !popup->content()) {
            return nullptr;
        }
        // findChild looks at descendants only, so the content itself is tried first.
        auto *menu = qobject_cast<AiChatConversationMenu *>(popup->content());
        return menu ? menu : popup->content()->findChild<AiChatConversationMenu *>();
    }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    // Declared after clock and prefs because it holds pointers to both; it is also destroyed
    // before them.
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
};

} // namespace

TEST_F(AiChatHistoryTest, OnlyConversationsWithMessagesAreListedNewestFirst)
{
    AiChatConversationMenu empty(&store, true);
    // This adds an empty conversation after the menu was built, and the menu must still show its
    // empty text.
    store.ensureCurrent();
    TestSupport::pumpEvents();
    EXPECT_TRUE(empty.showsEmptyText());

    const QString first = conversationWith(1, QStringLiteral("What is grace?"));
    const QString second = conversationWith(3, QStringLiteral("Who was Melchizedek?"));
    store.startConversation(); // the new, empty chat is never listed
    AiChatConversationMenu menu(&store, true);
    // The chat started last is the current one and still has no row.
    EXPECT_EQ(menu.rowIds(), (QStringList{second, first}));
    EXPECT_EQ(menu.rowAt(1)->accessibleName(), QStringLiteral("What is grace?, 1 messages"));
    EXPECT_EQ(menu.rowAt(0)->accessibleName(), QStringLiteral("Who was Melchizedek?, 3 messages"));
}

TEST_F(AiChatHistoryTest, DeletingKeepsTheMenuOpenAndChoosingClosesIt)
{
    const QString only = conversationWith(2, QStringLiteral("What is grace?"));
    AiChatPanelOptions options;
    options.store = &store;
    NavigatorWindow root(QSize(400, 800));
    auto *panel = new AiChatPanel(std::move(options), root.page);
    panel->resize(380, 700);
    panel->show();
    pumpFrame();
    EXPECT_EQ(panel->header()->title(), QStringLiteral("What is grace?"));

    auto closed = openOn(root);
    AiChatConversationMenu *menu = menuOn(root);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(qobject_cast<SheetRoute *>(root.top())) << "a narrow window gets the sheet";
    TestSupport::grabBoth(root.navigator.window(), QStringLiteral("ai-chat-history-sheet"));
    TestSupport::tapCentre(menu->deleteButtonAt(0));
    pumpFrame();
    pumpFrame();
    // A pending future shows that the deletion did not close the route.
    EXPECT_FALSE(closed.isReady());
    EXPECT_TRUE(menu->showsEmptyText());
    // The deleted conversation was the only one and the current one, so no id is left and the
    // panel's header, fed by the same store, returns to its default title.
    EXPECT_EQ(store.currentId(), std::nullopt);
    EXPECT_EQ(panel->header()->title(), QStringLiteral("Study Assistant"));
    (void)only;

    root.navigator.pop();
    pumpFrame();
    ASSERT_TRUE(closed.isReady());

    const QString current = conversationWith(1, QStringLiteral("Current"));
    const QString older = conversationWith(1, QStringLiteral("Older"));
    // conversationWith left the older one current, so without this switch the tap below would
    // change nothing that could be checked.
    store.selectConversation(current);
    auto again = openOn(root);
    menu = menuOn(root);
    ASSERT_TRUE(menu);
    // Despite its name, this conversation was made last and so sits in row 0.
    ASSERT_EQ(menu->rowIds().indexOf(older), 0);
    TestSupport::tapCentre(menu->rowAt(0));
    pumpFrame();
    pumpFrame();
    EXPECT_TRUE(again.isReady());
    EXPECT_EQ(store.currentId(), older);
}

TEST_F(AiChatHistoryTest, FiftyConversationsScrollInsideTheHeightLimitOfTheDesktopDialog)
{
    for (int i = 0; i < 50; ++i) {
        // The message count cycles from 1 to 4: i = 5 gives 2 messages.
        conversationWith(1 + i % 4, QStringLiteral("Question number %1 about the covenant of grace").arg(i + 1));
    }
    NavigatorWindow root(QSize(1400, 900));
    auto closed = openOn(root);
    AiChatConversationMenu *menu = menuOn(root);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(qobject_cast<SheetRoute *>(root.top())) << "the desktop gets the dialog";
    EXPECT_EQ(menu->rowIds().size(), 50);
    // The limit is 60% of the window's height, here 540 pixels.
    EXPECT_LE(menu->height(), int(900 * 0.6));
    EXPECT_LE(menu->width(), 440);
    // A maximum above zero means the rows are taller than the viewport and can be scrolled to.
    EXPECT_GT(menu->scrollArea()->verticalScrollBar()->maximum(), 0);
    TestSupport::grabBoth(root.navigator.window(), QStringLiteral("ai-chat-history-dialog"));
    root.navigator.pop();
    pumpFrame();
    EXPECT_TRUE(closed.isReady());
}
