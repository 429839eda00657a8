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

#include <cmath>
#include <memory>

namespace {

TEST(AiMarkdownTextTest, RunsBecomePlainTextWithFormatsAndTheHeightFollowsTheWidth)
{
    AiMarkdownText text(QStringLiteral("## Grace\n- **unmerited** favour\n\nSee <a href=\"https://x.test\">here</a> &amp; <b>no</b>"),
        toQColor(AppColors::text()));
    // The reference is kept through the later setMarkdown calls, so it relies on the view
    // refilling one document rather than swapping in another.
    const QTextDocument &doc = *text.document();
    // The heading and emphasis marks are used up, the dash becomes a bullet with two spaces, and
    // the blank line stays as an empty block. The tags and &amp; come through character for
    // character, where a rich-text setter would have read them as markup.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Grace\n•  unmerited favour\n\nSee <a href=\"https://x.test\">here</a> &amp; <b>no</b>"));
    const QTextBlock heading = doc.begin();
    // Bold may sit on the block's own format or on its first run; either will do.
    EXPECT_TRUE(heading.charFormat().font().bold() || heading.begin().fragment().charFormat().font().bold());
    EXPECT_DOUBLE_EQ(fontPxOf(heading.begin().fragment().charFormat().font()), 16);
    EXPECT_DOUBLE_EQ(heading.blockFormat().lineHeight(), 140);
    // An address turned into a link would leave the plain text unchanged, so the format of each
    // run is looked at as well.
    bool anchors = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            anchors = anchors || it.fragment().charFormat().isAnchor();
        }
    }
    EXPECT_FALSE(anchors);

    EXPECT_GT(text.heightForWidth(120), text.heightForWidth(600));
    // Asked about other widths, the shown text keeps its layout; the answers are what the
    // text takes at those widths.
    text.resize(300, text.heightForWidth(300));
    // Taken after the resize; heightForWidth and idealWidth must leave this width alone, or merely
    // asking would reflow the text on screen.
    const qreal shown = doc.textWidth();
    const int narrow = text.heightForWidth(120);
    // The ideal width is that of the text unwrapped, so the 300 px the view now has must not cap
    // it.
    EXPECT_GT(text.idealWidth(), 300);
    EXPECT_EQ(doc.textWidth(), shown);
    // A clone can be laid out at 120 without touching the shown document. Its height is rounded
    // up, since a fraction cut off would clip the last line.
    const std::unique_ptr<QTextDocument> measured(doc.clone());
    measured->setTextWidth(120);
    EXPECT_EQ(narrow, int(std::ceil(measured->size().height())));
    // Width 600 was already asked for the old text, so a height remembered by width alone would
    // now be stale.
    text.setMarkdown(QStringLiteral("## Grace\n- **unmerited** favour, a longer line of the reply than before, and more"));
    const std::unique_ptr<QTextDocument> copy(doc.clone());
    copy->setTextWidth(600);
    EXPECT_EQ(text.heightForWidth(600), int(std::ceil(copy->size().height()))) << "a new text is measured afresh";
    EXPECT_TRUE(text.textInteractionFlags() & Qt::TextSelectableByMouse);
    text.setSelectable(false);
    EXPECT_EQ(text.textInteractionFlags(), Qt::NoTextInteraction);
    text.setMarkdown(QStringLiteral("One line"));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("One line"));
}

TEST(AiChatErrorCardTest, TryAgainUnlessTheNoticeAsksForAnAccountOrASignIn)
{
    // Declared before the page, so the counter outlives the cards whose callbacks refer to it.
    int retries = 0;
    TestSupport::PalettePage page;
    auto *column = new QVBoxLayout(&page);
    // All three cards get the same callback, so the message alone decides whether a button exists.
    auto *retrying = new AiChatErrorCard(
        QStringLiteral("The assistant couldn't finish that answer."), [&] { ++retries; }, &page);
    auto *expired = new AiChatErrorCard(
        AiChatErrorNotice::kSessionExpired, [&] { ++retries; }, &page);
    auto *account = new AiChatErrorCard(
        AiChatErrorNotice::kNeedsAccount, [&] { ++retries; }, &page);
    column->addWidget(retrying);
    column->addWidget(expired);
    column->addWidget(account);
    column->addWidget(new AiMarkdownText(
        QStringLiteral("# Justification\n1. By grace\n2. Through *faith*\n\n**Not** by works."), toQColor(AppColors::text()), &page));
    page.resize(380, 420);
    page.show();
    // A fatal check, because the lines below go through this pointer.
    ASSERT_TRUE(retrying->retryButton());
    EXPECT_EQ(retrying->retryButton()->text(), QStringLiteral("Try again"));
    EXPECT_FALSE(expired->retryButton());
    EXPECT_FALSE(account->retryButton());
    retrying->retryButton()->click();
    EXPECT_EQ(retries, 1);
    TestSupport::grabBoth(&page, QStringLiteral("ai-chat-error-cards"));
}

} // namespace
