/*
 * Checks how highlightSpans cuts a text into plain and highlighted stretches for a list of words.
 * The helper walks the spans once, checks that they join up from 0 to the end of the text, and
 * hands back the highlighted pieces, so the table can compare words instead of offsets. The second
 * test looks at the raw spans for an empty word list and for an empty text.
 */
#include "features/bible/domain/word_study/verse_highlight.h"

#include <gtest/gtest.h>

namespace {

// The highlighted stretches of `text`, in order.
QStringList highlighted(const QStringList &words, const QString &text)
{
    QStringList out;
    int covered = 0;
    for (const HighlightSpan &span : highlightSpans(words, text)) {
        // `covered` is where the previous span ended, so a gap or an overlap between two spans
        // fails here.
        EXPECT_EQ(span.start, covered) << "spans must cover the text in order";
        covered += span.length;
        if (span.highlighted) {
            out.append(text.mid(span.start, span.length));
        }
    }
    EXPECT_EQ(covered, text.size());
    return out;
}

} // namespace

TEST(VerseHighlightTest, MatchesWholeWordsWithoutCaseAndEveryRenderingLiterally)
{
    const struct
    {
        QStringList words;
        QString text;
        QStringList expected;
    } cases[] = {
        {{"love"}, "Love is patient; LOVE never fails, lovely love.", {"Love", "LOVE", "love"}},
        {{"love"}, "a lovely beloved", {}},
        {{"loved", "world"}, "For God so loved the world", {"loved", "world"}},
        // Characters special to patterns are taken as they stand, not as pattern syntax.
        {{"a+b"}, "aab a+b ab", {"a+b"}},
        {{"o.d"}, "old o.d odd", {"o.d"}},
        {{"(God"}, "the (God of all", {}},
        {{"God)"}, "word God) here", {}},
        {{"", "  "}, "nothing here", {}},
        {{}, "plain", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(highlighted(c.words, c.text), c.expected) << c.text.toStdString();
    }
}

TEST(VerseHighlightTest, WithoutWordsTheWholeTextIsOnePlainSpan)
{
    // "In the beginning" has 16 characters, hence one span from 0 of length 16.
    EXPECT_EQ(highlightSpans({}, "In the beginning"), (QList<HighlightSpan>{{0, 16, false}}));
    EXPECT_TRUE(highlightSpans({"x"}, QString()).isEmpty());
}
