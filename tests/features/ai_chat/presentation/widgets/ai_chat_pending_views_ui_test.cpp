// The pending row of a reply: the streaming bubble's reveal on the frame clock with its
// caret and its sections placeholder, the tool line, and the ghost chips' pulse.

#include "features/ai_chat/presentation/widgets/ai_chat_pending_views.h"

#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"
#include "shared/platform/motion_policy.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(AiChatStreamingBubbleTest, TheReplyAppearsFrameByFrameAndTheSectionsWaitForIt)
{
    ManualTickerProvider ticker;
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    auto *bubble = new AiChatStreamingBubble(&page, &ticker);
    column->addWidget(bubble);
    column->addStretch(1);
    page.resize(380, 300);
    page.show();

    const QString reply = QStringLiteral("## Grace\nGrace is the **unmerited** favour of God. [C1] It comes to us in Christ.");
    bubble->setStream(reply, QStringLiteral("Searching the confessions"), true);
    ticker.advance(16ms); // the first frame sets the clock
    ticker.advance(16ms);
    const int afterOne = bubble->reveal().revealed();
    EXPECT_GT(afterOne, 0);
    EXPECT_LT(afterOne, bubble->reveal().total());
    EXPECT_FALSE(bubble->showsSections()); // not before the text is all shown
    EXPECT_TRUE(reply.startsWith(bubble->reveal().revealedText()));

    ticker.advanceInFrames(600ms); // a backlog drains in about a sixth of a second per e-fold, the tail at 45 a second
    EXPECT_TRUE(bubble->reveal().isCaughtUp());
    EXPECT_TRUE(bubble->showsSections());
    EXPECT_EQ(bubble->shownText(), QStringLiteral("## Grace\nGrace is the **unmerited** favour of God. It comes to us in Christ."));
    TestSupport::grabBoth(&page, QStringLiteral("ai-chat-streaming-bubble"));

    // A text cut shorter (a block opener arrived) lowers what is shown.
    bubble->setStream(QStringLiteral("## Grace"), std::nullopt, false);
    EXPECT_EQ(bubble->reveal().revealed(), 8);
    EXPECT_FALSE(bubble->showsSections());
}

TEST(AiChatStreamingBubbleTest, ItGrowsToANewLineOverItsResizeTimeWithTheContentAtFullHeight)
{
    MotionPolicy::setAnimationsEnabled(true);
    ManualTickerProvider ticker;
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    auto *bubble = new AiChatStreamingBubble(&page, &ticker);
    column->addWidget(bubble);
    column->addStretch(1);
    page.resize(380, 400);
    page.show();
    // The height the bubble asks of its list, which places rows by it.
    const auto asked = [&] { return bubble->heightForWidth(bubble->width()); };
    const auto settle = [&](std::chrono::milliseconds time) {
        ticker.advance(time);
        TestSupport::pumpEvents();
    };
    settle(16ms); // the reveal's clock starts
    bubble->setStream(QStringLiteral("Grace"), std::nullopt, false);
    settle(1s); // one long frame reveals it all
    settle(500ms);
    const int oneLine = asked();
    ASSERT_EQ(oneLine, bubble->contentHeightForWidth(bubble->width()));

    bubble->setStream(QStringLiteral("Grace\n\nis the unmerited favour of God toward sinners, given in Christ."), std::nullopt, false);
    settle(1s);
    const int target = bubble->contentHeightForWidth(bubble->width());
    ASSERT_GT(target, oneLine + 20);
    EXPECT_EQ(asked(), oneLine); // the growth starts with the next frames
    const auto frames = [&](std::chrono::milliseconds time) {
        ticker.advanceInFrames(time);
        TestSupport::pumpEvents();
    };
    frames(64ms);
    const int early = asked();
    EXPECT_EQ(bubble->findChild<AiMarkdownText *>()->parentWidget()->height(), target); // the content is not squeezed
    EXPECT_GT(early, oneLine);
    EXPECT_LT(early, target);
    EXPECT_GT(early - oneLine, (target - oneLine) / 3); // ease-out: most of it early
    frames(48ms);
    EXPECT_GT(asked(), early);
    frames(64ms); // past 140 ms: done
    EXPECT_EQ(asked(), target);

    bubble->setStream(QStringLiteral("Grace\n\nis the unmerited favour of God toward sinners, given in Christ. More."), std::nullopt, false);
    settle(1s);
    frames(32ms);
    // Without animations the bubble takes its new height at once.
    MotionPolicy::setAnimationsEnabled(false);
    bubble->setStream(QStringLiteral("Grace"), std::nullopt, false);
    TestSupport::pumpEvents();
    TestSupport::pumpEvents();
    EXPECT_EQ(asked(), oneLine);
    MotionPolicy::setAnimationsEnabled(std::nullopt);
}

TEST(AiChatPendingViewsTest, TheToolLineCrossFadesAndGhostsPulseOutOfStep)
{
    MotionPolicy::setAnimationsEnabled(true);
    ManualTickerProvider ticker;
    AiChatToolStatusLine line(QStringLiteral("Searching"), true, nullptr, &ticker);
    line.show();
    line.setLabel(QStringLiteral("Reading Romans"));
    EXPECT_EQ(line.label(), QStringLiteral("Reading Romans"));

    AssistantConnectionGhost first(96, 0, nullptr, &ticker);
    AssistantConnectionGhost second(74, 1.0 / 3, nullptr, &ticker);
    first.show();
    second.show();
    EXPECT_DOUBLE_EQ(first.opacity(), 0.35);
    EXPECT_NEAR(second.opacity(), 0.35 + 0.35 * (2.0 / 3), 1e-9);
    ticker.advance(350ms); // a quarter of the pulse
    EXPECT_NEAR(first.opacity(), 0.35 + 0.35 * 0.5, 0.02);
    MotionPolicy::setAnimationsEnabled(false);
    EXPECT_DOUBLE_EQ(second.opacity(), 0.5);
    MotionPolicy::setAnimationsEnabled(std::nullopt);

    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    column->addWidget(new AiChatTypingIndicator(&page, &ticker), 0, Qt::AlignLeft);
    column->addWidget(new AiChatToolStatusLine(QStringLiteral("Searching the confessions"), true, &page, &ticker), 0, Qt::AlignLeft);
    column->addWidget(new AiChatSectionsLoading(&page, &ticker));
    column->addStretch(1);
    page.resize(380, 220);
    page.show();
    TestSupport::grabBoth(&page, QStringLiteral("ai-chat-pending-rows"));
}

} // namespace
