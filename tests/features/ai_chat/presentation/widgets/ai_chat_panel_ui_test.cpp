// The assistant panel as the user meets it: typing and sending with Enter, the pending
// row while the reply streams, the committed reply in the markup subset, a failed turn's
// card with Try again, and new chat.

#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"

#include "constants/bible_theme_palettes.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_panel_controller.h"
#include "features/ai_chat/application/scripted_ai_chat_service_fixture.h"
#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_message_list.h"
#include "features/ai_chat/presentation/widgets/ai_chat_pending_views.h"
#include "features/ai_chat/presentation/widgets/ai_chat_sermon_strip.h"
#include "features/ai_chat/presentation/widgets/ai_chat_youtube_chip.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "features/journal/application/journal_store.h"
#include "services/preferences/preference_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/lazy_row_list.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"
#include "utils/ticker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Types into a real panel and plays the assistant's side by hand: a scripted service records each
// request and emits tool, delta, done and fail on demand, while a manual ticker moves the reveal
// of streamed text. Panel, service and store share one conversation, so a test can follow a
// question from the input through the service to the list's rows and the stored messages. Events
// are pumped after most steps, before the widgets are checked.
class AiChatPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { makePanel(); }
    // The palette is static state, so a test that changes it would otherwise colour the tests
    // after it.
    void TearDown() override { AppColors::resetToInitial(); }

    // Also called in mid-test to build a second panel; that one gets the same store, service and
    // ticker as the first.
    void makePanel()
    {
        TestSupport::runTask(store.initialize());
        AiChatPanelOptions options;
        options.store = &store;
        options.service = service;
        options.ticker = &ticker;
        options.showHandle = true;
        panel = std::make_unique<AiChatPanel>(std::move(options));
        panel->resize(380, 640);
        panel->show();
        TestSupport::pumpEvents();
    }

    void type(const QString &text) { QTest::keyClicks(panel->input()->field(), text); }

    FakeClock clock;
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    std::shared_ptr<ScriptedAiChatService> service = std::make_shared<ScriptedAiChatService>();
    ManualTickerProvider ticker;
    // Declared last so that it is destroyed first, while the store and ticker it was given by
    // pointer still exist.
    std::unique_ptr<AiChatPanel> panel;
};

TEST_F(AiChatPanelTest, EnterSendsShiftEnterBreaksTheLineAndTheReplyStreamsThenCommits)
{
    EXPECT_EQ(panel->header()->title(), QStringLiteral("Study Assistant"));
    EXPECT_FALSE(panel->input()->canSend());
    type(QStringLiteral("What is"));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("grace?"));
    EXPECT_EQ(panel->input()->text(), QStringLiteral("What is\ngrace?"));
    EXPECT_TRUE(panel->input()->canSend());
    // Shift+Enter has only added a line break; nothing has reached the service yet.
    EXPECT_TRUE(service->sent.isEmpty());
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    ASSERT_EQ(service->sent.size(), 1);
    EXPECT_EQ(service->sent[0].last()->content, QStringLiteral("What is\ngrace?"));
    EXPECT_EQ(panel->input()->text(), QString());
    // The field is locked while a turn runs, and opens again after done.
    EXPECT_FALSE(panel->input()->field()->isEnabled());
    EXPECT_TRUE(qobject_cast<AiChatTypingIndicator *>(panel->messageList()->pendingRow()));

    service->tool(QStringLiteral("Searching the confessions"), QStringLiteral("start"));
    // The pending row changes its kind with the turn: typing indicator, then tool line, then
    // streaming bubble at the first piece of text.
    EXPECT_TRUE(qobject_cast<AiChatToolStatusLine *>(panel->messageList()->pendingRow()));
    service->delta(QStringLiteral("## Grace\nGrace is the **unmerited** favour of God"));
    auto *bubble = qobject_cast<AiChatStreamingBubble *>(panel->messageList()->pendingRow());
    ASSERT_TRUE(bubble);
    ticker.advanceInFrames(100ms);
    service->delta(QStringLiteral(" toward sinners."));
    // The pointer must be the same. A new bubble for each delta would begin its reveal again from
    // nothing.
    EXPECT_EQ(panel->messageList()->pendingRow(), bubble); // updated in place, its reveal kept
    TestSupport::pumpEvents();
    TestSupport::grabBoth(panel.get(), QStringLiteral("ai-chat-panel-streaming"));

    // The final text carries more than the two deltas did, here the list, and it is this text that
    // the committed row is checked against.
    service->done(
        QStringLiteral("## Grace\nGrace is the **unmerited** favour of God toward sinners.\n\n- It is *free*\n- It is **sovereign**\n"
                       "1. Ephesians 2:8"));
    TestSupport::pumpEvents();
    EXPECT_FALSE(panel->messageList()->pendingRow());
    EXPECT_TRUE(panel->input()->field()->isEnabled());
    // The title comes from the first question, with its line break turned into a space.
    EXPECT_EQ(panel->header()->title(), QStringLiteral("What is grace?"));
    ASSERT_EQ(panel->messageList()->scroller()->rowCount(), 2);
    TestSupport::pumpEvents();
    // Row 0 is the question and row 1 the reply.
    auto *reply = qobject_cast<AiChatMessageBubble *>(panel->messageList()->scroller()->rowAt(1));
    ASSERT_TRUE(reply);
    // The heading and bold marks are missing from the plain text, which shows that they were read
    // as markup and not printed.
    EXPECT_TRUE(reply->text()->document()->toPlainText().startsWith(QStringLiteral("Grace\nGrace is the unmerited favour")));
    TestSupport::grabBoth(panel.get(), QStringLiteral("ai-chat-panel-reply"));
}

TEST_F(AiChatPanelTest, AFailedTurnShowsItsCardAndTryAgainAsksAgain)
{
    // Set before sending, because a broken stream is followed by a plain request, and that one has
    // to fail as well for the turn to fail.
    service->plainError = QStringLiteral("503 Service Unavailable");
    type(QStringLiteral("Why?"));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    service->fail(QStringLiteral("connection reset by peer"));
    TestSupport::pumpEvents();
    ASSERT_EQ(panel->messageList()->scroller()->rowCount(), 2);
    auto *row = qobject_cast<AiChatMessageBubble *>(panel->messageList()->scroller()->rowAt(1));
    ASSERT_TRUE(row);
    auto *card = row->findChild<AiChatErrorCard *>();
    ASSERT_TRUE(card);
    // The card shows a sentence for the reader and neither of the two raw error texts.
    EXPECT_EQ(card->message(), QStringLiteral("The study assistant is having trouble right now. Give it a moment and try again."));
    TestSupport::grabBoth(panel.get(), QStringLiteral("ai-chat-panel-error"));
    ASSERT_TRUE(card->retryButton());
    card->retryButton()->click();
    TestSupport::pumpEvents();
    EXPECT_EQ(service->sent.size(), 3); // the stream, its plain fallback, and the retry
    EXPECT_TRUE(qobject_cast<AiChatTypingIndicator *>(panel->messageList()->pendingRow()));

    // New chat stays usable mid-turn.
    panel->header()->newChatButton()->click();
    TestSupport::pumpEvents();
    // The conversation with the failed turn stays beside the new one.
    EXPECT_EQ(store.conversations().size(), 2);
    EXPECT_EQ(panel->header()->title(), QStringLiteral("Study Assistant"));
}

TEST_F(AiChatPanelTest, TheLightPaletteDrawsTheSameRows)
{
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    // The panel from SetUp was made under the initial palette, so it is dropped and another is
    // built under the light one.
    panel.reset();
    makePanel();
    type(QStringLiteral("What is grace?"));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    service->done(QStringLiteral("## Grace\nGrace is **unmerited** favour.\n- It is *free*"));
    TestSupport::pumpEvents();
    type(QStringLiteral("And mercy?"));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    // The second turn is left unfinished, so the image holds committed rows and a streaming bubble
    // together.
    service->delta(QStringLiteral("Mercy is"));
    ticker.advanceInFrames(200ms);
    TestSupport::pumpEvents();
    const QImage grab = TestSupport::renderWidget(panel.get(), 1.0);
    // At scale 1.0 an image pixel is a widget pixel. The point 4 pixels from the left edge at half
    // height should show the bare background beside the rows.
    EXPECT_EQ(grab.pixelColor(4, grab.height() / 2), toQColor(AppColors::scaffold()));
    TestSupport::saveGrab(grab, QStringLiteral("ai-chat-panel-light"));
}

TEST_F(AiChatPanelTest, AnOnScreenKeyboardGivesAnEmptyConversationsHeightToTheInput)
{
    // Measured before any typing, to compare with the position once the list is hidden.
    const int inputTop = panel->input()->geometry().top();
    type(QStringLiteral("grace"));
    TestSupport::pumpEvents();
    EXPECT_FALSE(panel->isTypingFocus()); // no keyboard inset: a desktop window
    EXPECT_TRUE(panel->messageList()->isVisible());

    panel->setKeyboardInset(280);
    TestSupport::pumpEvents();
    // Typing focus needs three things at once: text in the input, a keyboard inset and a
    // conversation without messages. The steps of this test take them away one at a time.
    EXPECT_TRUE(panel->isTypingFocus());
    EXPECT_FALSE(panel->messageList()->isVisible());
    // Hiding the list frees its height; the input must take that space without its top edge
    // moving.
    EXPECT_EQ(panel->input()->geometry().top(), inputTop); // the input stays at the bottom

    panel->input()->setText(QString());
    // The field and the controller are each emptied here, so that neither still holds "grace" when
    // the panel is checked.
    panel->controller().setInput(QString());
    TestSupport::pumpEvents();
    EXPECT_TRUE(panel->messageList()->isVisible());

    // Once the conversation has a message the list stays, keyboard or not.
    type(QStringLiteral("What is grace?"));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    service->done(QStringLiteral("Unmerited favour."));
    TestSupport::pumpEvents();
    type(QStringLiteral("And mercy?"));
    TestSupport::pumpEvents();
    // The inset of 280 is still set and there is text again, so only the messages now in the
    // conversation keep the list in view.
    EXPECT_FALSE(panel->isTypingFocus());
    EXPECT_TRUE(panel->messageList()->isVisible());
}

TEST_F(AiChatPanelTest, TheInputKeepsTheKeyboardThroughATurnAndNoMessageTakesIt)
{
    panel->activateWindow();
    // A widget has keyboard focus only in an active window, so the checks below mean nothing
    // before this wait succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    panel->input()->field()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(panel->input()->field()->hasFocus());
    type(QStringLiteral("What is grace?"));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    ASSERT_FALSE(panel->input()->field()->isEnabled());
    QWidget *holder = QApplication::focusWidget();
    // Qt takes focus from a field that gets disabled. It may rest on the input around the field or
    // on nothing, but not on a message row. The class name is printed on failure to tell which
    // widget took it.
    EXPECT_TRUE(holder == panel->input() || !holder) << (holder ? holder->metaObject()->className() : "");
    service->done(QStringLiteral("Unmerited favour."));
    TestSupport::pumpEvents();
    // The user can type the next question without clicking the field again.
    EXPECT_TRUE(panel->input()->field()->hasFocus());
}

// A long first reply with its sections and cards, as the local backend streams it about
// John 3:16; the follow-up question is a row of its own under it, reached by the list.
TEST_F(AiChatPanelTest, AFollowUpUnderALongReplyWithCardsIsShownAndItsReplyStreamsUnderIt)
{
    panel->resize(620, 640);
    QString raw = QStringLiteral("## John 3:16\n\nFor God so loved the world.\n\nThe confessions cite it in:\n");
    for (int i = 1; i <= 9; ++i) {
        // Nine items, Q. 10 to Q. 90, help make the reply tall, so that the next rows have to be
        // scrolled to.
        raw += QStringLiteral("- Westminster Larger Catechism Q. %1\n").arg(i * 10);
    }
    // Two proposals of different kinds follow as JSON between marks within the reply's own text.
    raw += QStringLiteral("\n[[PROPOSAL]]{\"from\":\"John 3:16\",\"reason\":\"A parallel passage.\",\"reference_type\":\"related\","
                          "\"to\":\"Romans 5:6-11\"}[[/PROPOSAL]]\n[[PROPOSAL]]{\"definition\":\"Favour, kindness, friendship.\","
                          "\"kind\":\"topic_scan\",\"name\":\"Grace\",\"reason\":\"A topic of the passage.\"}[[/PROPOSAL]]");
    type(QStringLiteral("Exegete John 3:16."));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    service->done(raw);
    TestSupport::pumpEventsFor(300ms);
    LazyRowList *list = panel->messageList()->scroller();
    ASSERT_EQ(list->rowCount(), 2);

    type(QStringLiteral("What does John 3:16 teach?"));
    QTest::keyClick(panel->input()->field(), Qt::Key_Return);
    TestSupport::pumpEvents();
    ASSERT_EQ(service->sent.size(), 2);
    // Question, reply and follow-up are three rows before any of the second reply has arrived.
    ASSERT_EQ(list->rowCount(), 3) << "the question is in the conversation at once";
    service->delta(QStringLiteral("It teaches"));
    ticker.advanceInFrames(300ms);
    TestSupport::pumpEventsFor(300ms);
    // The list makes its rows lazily, so a row that is counted may still have no widget; hence the
    // check before it is measured.
    QWidget *question = list->rowAt(2);
    ASSERT_TRUE(question) << "the list has made the question's row";
    QWidget *pending = panel->messageList()->pendingRow();
    ASSERT_TRUE(pending);
    const QRect shown = list->viewport()->rect();
    // Both areas are mapped to the viewport's coordinates, where a row scrolled off the top has a
    // negative y, so they can be compared with the visible rectangle and with each other.
    const QRect questionArea(question->mapTo(list->viewport(), QPoint()), question->size());
    const QRect pendingArea(pending->mapTo(list->viewport(), QPoint()), pending->size());
    EXPECT_TRUE(shown.intersects(questionArea)) << questionArea.y() << " in " << shown.height();
    EXPECT_TRUE(shown.intersects(pendingArea)) << pendingArea.y() << " in " << shown.height();
    // QRect::bottom() is top + height - 1: a row at y = 0 with height 100 ends at 99, and a next
    // row at 100 passes. The check is on order, without overlap beyond that one pixel.
    EXPECT_GE(questionArea.top(), QRect(list->rowAt(1)->mapTo(list->viewport(), QPoint()), list->rowAt(1)->size()).bottom());
    EXPECT_GE(pendingArea.top(), questionArea.bottom());

    service->done(QStringLiteral("It teaches the love of God."));
    TestSupport::pumpEventsFor(300ms);
    ASSERT_EQ(list->rowCount(), 4);
    // Two questions and two replies, so index 2 is the follow-up.
    ASSERT_EQ(store.current()->messages.size(), 4);
    EXPECT_EQ(store.current()->messages[2]->content, QStringLiteral("What does John 3:16 teach?"));
}

} // namespace

namespace {

// Finishes without waiting for anything, so the panel has its one sermon without a network.
Task<QList<SuggestedSermon>> panelSermonPool()
{
    co_return QList<SuggestedSermon>{{QStringLiteral("https://youtu.be/dQw4w9WgXcQ"), QStringLiteral("The new birth"),
        QStringLiteral("A. Preacher"), QStringLiteral("Chapel"), QString(), QStringLiteral("sermon")}};
}

} // namespace

TEST(AiChatPanelFooter, TheYoutubeChipTakesThePlaceOfTheSermonStripWhileTheInputHoldsAVideoLink)
{
    FakeClock clock;
    MemoryPreferenceStore prefs;
    AiChatConversationsStore store{AiChatConversationsStoreDeps{&prefs, &clock}};
    TestSupport::runTask(store.initialize());
    // The question has to be stored before the panel is built, so that the panel opens on a
    // conversation the strip can belong to. Its words "the new birth" are also the title of the
    // sermon in the pool.
    TestSupport::runTask(
        store.appendMessageTo(store.ensureCurrent().id, AiChatMessage::user(QStringLiteral("Tell me about the new birth"), clock)));
    JournalStore journal(&prefs, nullptr, &clock);
    ManualTickerProvider ticker;
    AiChatPanelOptions options;
    options.store = &store;
    options.service = std::make_shared<ScriptedAiChatService>();
    options.ticker = &ticker;
    options.replies.journal = &journal;
    options.replies.loadSermonPool = panelSermonPool;
    // Built after the store, journal and ticker it points to, and so destroyed before them.
    AiChatPanel panel(std::move(options));
    panel.resize(420, 700);
    panel.show();
    TestSupport::pumpEvents();
    // The strip must be visible first, or its absence after typing the link would prove nothing.
    ASSERT_TRUE(panel.sermonStrip()->isVisible());
    EXPECT_FALSE(panel.youtubeChip()->isVisible());

    // The link stands inside a sentence, with a word before it and a full stop right after it, and
    // must still be recognised.
    QTest::keyClicks(panel.input()->field(), QStringLiteral("summarise https://youtu.be/9bZkp7q19f0."));
    TestSupport::pumpEvents();
    ASSERT_TRUE(panel.youtubeChip()->isVisible());
    EXPECT_FALSE(panel.sermonStrip()->isVisible());
    EXPECT_EQ(panel.youtubeChip()->promptText(), "Summarize this video into your Journal?");
    TestSupport::saveGrab(panel.grab().toImage(), QStringLiteral("ai-chat-youtube-chip-420"));
    // Closing the chip is enough to bring the strip back; the test leaves the link in the input.
    panel.youtubeChip()->closeButton()->click();
    TestSupport::pumpEvents();
    EXPECT_FALSE(panel.youtubeChip()->isVisible());
    EXPECT_TRUE(panel.sermonStrip()->isVisible());
}
