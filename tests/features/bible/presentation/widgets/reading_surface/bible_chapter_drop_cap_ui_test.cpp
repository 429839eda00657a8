/*
 * Checks where a verse is divided beside a chapter numeral by wrapping the same text independently
 * with QTextLayout and comparing the results. The helpers build text of a chosen number of lines,
 * so the test depends on line counts and not on the width of particular words.
 */
#include "features/bible/presentation/widgets/reading_surface/bible_chapter_drop_cap.h"

#include "shared/widgets/font_px.h"
#include "ui_test_support.h"

#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// Wraps at word boundaries with the same width for each line; the line count is what both the text
// builder and the assertions rely on.
int linesAt(const QString &text, const QFont &font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Words until the text takes `lines` lines at `width`.
QString textOfLines(const QFont &font, double width, int lines)
{
    const QStringList words
        = QStringLiteral("and the earth was without form and void and darkness was upon the face of the deep").split(' ');
    QString text;
    // An empty layout already counts as one line, so the second condition makes sure that at least
    // one word is added. The word list starts again when it runs out.
    for (int i = 0; linesAt(text, font, width) < lines || text.isEmpty(); ++i) {
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + words[i % words.size()];
    }
    return text;
}

} // namespace

TEST(BibleChapterDropCapText, ShortVersesStayWholeAndLongOnesSplitAtTheThirdLine)
{
    ASSERT_TRUE(TestSupport::loadReadingFonts());
    const QFont font = fontPx(17, QFont(QStringLiteral("Cardo")));
    const double width = 220;

    const QString five = textOfLines(font, width, 5);
    ASSERT_EQ(linesAt(five, font, width), 5);
    // A split at the end of the text means no tail: five lines stay whole.
    EXPECT_EQ(BibleChapterDropCapText::secondLineSplitIndex(five, font, width), five.size());

    const QString eight = textOfLines(font, width, 8);
    ASSERT_EQ(linesAt(eight, font, width), 8);
    const int split = BibleChapterDropCapText::secondLineSplitIndex(eight, font, width);
    QTextLayout layout(eight, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
    }
    layout.endLayout();
    // Line index 2 is the third line, so the head is exactly the first two lines of the wrapped
    // text.
    EXPECT_EQ(split, layout.lineAt(2).textStart());

    // The view puts the head beside the numeral and the rest below it at full width.
    BibleChapterDropCapText view(1, eight, font, 1.55, QFont(QStringLiteral("Cardo")), Qt::black);
    const double height = view.layout(width + 60);
    EXPECT_FALSE(view.split().tail.isEmpty());
    EXPECT_FALSE(view.split().head.endsWith(' '));
    EXPECT_FALSE(view.split().tail.startsWith(' '));
    // The numeral is two text lines tall: 2 × 17 × 1.55 = 52.7.
    EXPECT_DOUBLE_EQ(view.numeralRect().height(), 52.7);
    EXPECT_GT(height, view.numeralRect().height());
}
