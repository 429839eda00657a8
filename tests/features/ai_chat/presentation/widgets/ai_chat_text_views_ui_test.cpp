// The assistant's reply text and error card: the markup drawn into a document of plain
// runs (a tag or a link stays text), its height for a width, selection, and the card's
// retry offer.

#include "features/ai_chat/presentation/widgets/ai_chat_error_card.h"
#include "features/ai_chat/presentation/widgets/ai_markdown_text.h"

#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(AiMarkdownTextTest, RunsBecomePlainTextWithFormatsAndTheHeightFollowsTheWidth)
{
    AiMarkdownText text(QStringLiteral("## Grace\n- **unmerited** favour\n\nSee <a href=\"https://x.test\">here</a> &amp; <b>no</b>"),
        toQColor(AppColors::text()));
    const QTextDocument &doc = *text.document();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Grace\n•  unmerited favour\n\nSee <a href=\"https://x.test\">here</a> &amp; <b>no</b>"));
    const QTextBlock heading = doc.begin();
    EXPECT_TRUE(heading.charFormat().font().bold() || heading.begin().fragment().charFormat().font().bold());
    EXPECT_DOUBLE_EQ(fontPxOf(heading.begin().fragment().charFormat().font()), 16);
    EXPECT_DOUBLE_EQ(heading.blockFormat().lineHeight(), 140);
    bool anchors = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            anchors = anchors || it.fragment().charFormat().isAnchor();
        }
    }
    EXPECT_FALSE(anchors);

    EXPECT_GT(text.heightForWidth(120), text.heightForWidth(600));
    EXPECT_TRUE(text.textInteractionFlags() & Qt::TextSelectableByMouse);
    text.setSelectable(false);
    EXPECT_EQ(text.textInteractionFlags(), Qt::NoTextInteraction);
    text.setMarkdown(QStringLiteral("One line"));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("One line"));
}

TEST(AiChatErrorCardTest, TryAgainUnlessTheNoticeAsksForAnAccountOrASignIn)
{
    int retries = 0;
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    auto *retrying = new AiChatErrorCard(QStringLiteral("The assistant couldn't finish that answer."), [&] { ++retries; }, &page);
    auto *expired = new AiChatErrorCard(AiChatErrorNotice::kSessionExpired, [&] { ++retries; }, &page);
    auto *account = new AiChatErrorCard(AiChatErrorNotice::kNeedsAccount, [&] { ++retries; }, &page);
    column->addWidget(retrying);
    column->addWidget(expired);
    column->addWidget(account);
    column->addWidget(new AiMarkdownText(QStringLiteral("# Justification\n1. By grace\n2. Through *faith*\n\n**Not** by works."),
        toQColor(AppColors::text()), &page));
    page.resize(380, 420);
    page.show();
    ASSERT_TRUE(retrying->retryButton());
    EXPECT_EQ(retrying->retryButton()->text(), QStringLiteral("Try again"));
    EXPECT_FALSE(expired->retryButton());
    EXPECT_FALSE(account->retryButton());
    retrying->retryButton()->click();
    EXPECT_EQ(retries, 1);
    TestSupport::grabBoth(&page, QStringLiteral("ai-chat-error-cards"));
}

} // namespace
