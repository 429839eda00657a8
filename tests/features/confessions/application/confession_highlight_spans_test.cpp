// Search marking: what is marked, where, and when nothing is.

#include "features/confessions/application/confession_highlight_spans.h"

#include <gtest/gtest.h>

namespace {

// The spans written as text: marked runs in brackets.
QString confessionSpansText(const QString &text, const QList<ConfessionHighlightSpan> &spans)
{
    QString out;
    qsizetype position = 0;
    for (const ConfessionHighlightSpan &span : spans) {
        EXPECT_EQ(span.start, position);
        const QString run = text.mid(span.start, span.length);
        out += span.marked ? "[" + run + "]" : run;
        position = span.start + span.length;
    }
    EXPECT_EQ(position, text.size());
    return out;
}

} // namespace

TEST(ConfessionHighlightSpansTest, MarksEveryOccurrenceInTheTextsOwnCase)
{
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"aaa", "aa", "[aa]a"},
        {"Grace upon GRACE", "  grace ", "[Grace] upon [GRACE]"},
        {"of  the", "f  t", "o[f  t]he"},
        {"word", "WORD", "[word]"},
    };
    for (const auto &[text, query, expected] : cases) {
        SCOPED_TRACE(text);
        const QString source = QString::fromUtf8(text);
        const auto spans = confessionHighlightSpans(source, QString::fromUtf8(query));
        ASSERT_TRUE(spans.has_value());
        EXPECT_EQ(confessionSpansText(source, *spans), QString::fromUtf8(expected));
    }
    // The rest after the last mark is one run, empty when the mark ends the text.
    const auto spans = confessionHighlightSpans(QStringLiteral("word"), QStringLiteral("word"));
    ASSERT_TRUE(spans.has_value());
    EXPECT_EQ(spans->last(), (ConfessionHighlightSpan{4, 0, false}));
}

TEST(ConfessionHighlightSpansTest, NothingIsMarkedWithoutAPlaceToMark)
{
    // U+0130 lower-cases to two code units, so positions in the lower case would not match.
    ASSERT_NE(QStringLiteral("İstanbul").toLower().size(), QStringLiteral("İstanbul").size());
    const std::pair<const char *, const char *> cases[] = {
        {"Grace upon grace", "   "},
        {"Grace upon grace", ""},
        {"Grace upon grace", "mercy"},
        {"İstanbul", "stan"},
        {"", "a"},
    };
    for (const auto &[text, query] : cases) {
        SCOPED_TRACE(std::string(text) + " / " + query);
        EXPECT_EQ(confessionHighlightSpans(QString::fromUtf8(text), QString::fromUtf8(query)), std::nullopt);
    }
}
