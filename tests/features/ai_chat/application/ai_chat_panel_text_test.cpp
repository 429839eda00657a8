// What the assistant panel draws of a reply: the markup subset as runs, and the steady
// reveal of a streamed reply counted in grapheme clusters.

#include "features/ai_chat/application/ai_chat_stream_reveal.h"
#include "features/ai_chat/application/ai_markdown_spans.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The runs written as text: bold in "*…*", italic in "/…/", a size other than 14 as "[18]".
QString aiMarkdownShape(const QList<AiMarkdownSpan> &spans)
{
    QString out;
    for (const AiMarkdownSpan &span : spans) {
        QString text = span.text;
        if (span.style.italic) {
            text = QLatin1Char('/') + text + QLatin1Char('/');
        }
        if (span.style.bold) {
            text = QLatin1Char('*') + text + QLatin1Char('*');
        }
        if (span.style.fontPx != 14) {
            text = QStringLiteral("[%1]").arg(span.style.fontPx) + text;
        }
        out += text;
    }
    return out;
}

TEST(AiMarkdownSpansTest, TheSubsetReadsAsRuns)
{
    const std::pair<const char *, const char *> cases[] = {
        {"# Grace", "[18]*Grace*"},
        {"## Grace", "[16]*Grace*"},
        {"  ### Grace *alone*", "[15]*Grace *[15]*/alone/*"},
        {"#### Not a heading", "#### Not a heading"},
        {"#NoBlank", "#NoBlank"},
        {"* item", "•  item"},
        {"- item **strong**", "•  item *strong*"},
        {"**Word** at the start", "*Word* at the start"},
        {"3. Third", "3.  Third"},
        {"3.Third", "3.Third"},
        {"use snake_case_name here", "use snake/case/name here"},
        {"**bold *not nested* inside**", "*bold *not nested* inside*"},
        {"_a_ and *b*", "/a/ and /b/"},
        {"\n\nOne\n\n\nTwo\r\nThree\n   \nFour\n\n", "One\n\nTwo\nThree\n\nFour"},
        {"  indented stays", "  indented stays"},
        {"   ", ""},
    };
    for (const auto &[in, shape] : cases) {
        EXPECT_EQ(aiMarkdownShape(aiMarkdownSpans(QString::fromUtf8(in))), QString::fromUtf8(shape)) << in;
    }
    const QList<AiMarkdownSpan> spans = aiMarkdownSpans(QStringLiteral("# T"), AiMarkdownStyle{14, false, true});
    ASSERT_EQ(spans.size(), 1);
    EXPECT_EQ(spans[0].style, (AiMarkdownStyle{18, true, true})); // the base style carries through
}

TEST(AiChatStreamRevealTest, RevealsAtTheBacklogsPaceInClusters)
{
    AiChatStreamReveal reveal;
    reveal.setText(QString(100, QLatin1Char('a')));
    EXPECT_FALSE(reveal.frame(1000us)); // the first frame sets the clock
    EXPECT_TRUE(reveal.frame(17000us)); // 16 ms at a backlog of 100: ceil(16 × 645 / 1000)
    EXPECT_EQ(reveal.revealed(), 11);
    EXPECT_EQ(reveal.revealedText(), QString(11, QLatin1Char('a')));

    // The text shrinks below what is shown (cut at a new block opener), then grows again.
    reveal.setText(QString(5, QLatin1Char('a')));
    EXPECT_EQ(reveal.revealed(), 5);
    EXPECT_TRUE(reveal.isCaughtUp());
    EXPECT_FALSE(reveal.frame(33000us));
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    reveal.setText(QString(5, QLatin1Char('a')) + QStringLiteral("e"));
    reveal.setText(QString(5, QLatin1Char('a')) + QStringLiteral("e\u0301") + family + QStringLiteral("!"));
    EXPECT_EQ(reveal.total(), 8); // "é" written in two pieces and the family are one cluster each
    EXPECT_TRUE(reveal.frame(1033000us));
    EXPECT_EQ(reveal.revealed(), 8);
    EXPECT_EQ(reveal.revealedText(), reveal.text());
    reveal.setText(QString(5, QLatin1Char('a')) + QStringLiteral("e\u0301") + family);
    EXPECT_EQ(reveal.revealedText(), QString(5, QLatin1Char('a')) + QStringLiteral("e\u0301") + family);
}

} // namespace
