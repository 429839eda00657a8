// Marked text as shown: marks only where the query occurs, the line limit with its
// ellipsis, and the selectable form.

#include "features/confessions/presentation/widgets/confession_highlight_text.h"

#include "shared/widgets/font_px.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The 13 px size and the 1.4 line height come back as plain numbers in the height checks below;
// change them together.
ConfessionTextStyle confessionHighlightStyle()
{
    return {fontPx(13), QColor(Qt::black), 1.4};
}

} // namespace

TEST(ConfessionHighlightTextTest, MarksOnlyWhereTheQueryOccurs)
{
    const ConfessionHighlightText marked("Grace upon grace", "GRACE", confessionHighlightStyle(), {});
    EXPECT_TRUE(marked.isMarked());
    // A query of blanks counts as no query, and a word that does not occur leaves the text plain.
    for (const char *query : {"   ", "mercy"}) {
        const ConfessionHighlightText plain("Grace upon grace", QString::fromUtf8(query), confessionHighlightStyle(), {});
        EXPECT_FALSE(plain.isMarked()) << query;
    }
    // Lower-casing "İ" can give two code units, so positions in lowered text no longer fit the
    // original. Such text is expected to stay unmarked.
    const ConfessionHighlightText turkish("İstanbul", "stan", confessionHighlightStyle(), {});
    EXPECT_FALSE(turkish.isMarked());
}

TEST(ConfessionHighlightTextTest, LongTextStopsAtItsLineLimitWithAnEllipsis)
{
    const QString text = QString("Of the holy Scripture and of God's eternal decree. ").repeated(12);
    ConfessionHighlightText shown(text, "decree", confessionHighlightStyle(), {.maxLines = 3});
    shown.resize(220, shown.heightForWidth(220));
    const QStringList lines = shown.shownLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("…")));
    // Rounded up once for the whole block: 3 × 18.2 = 54.6 gives 55, whereas rounding each line
    // would give 57.
    EXPECT_EQ(shown.heightForWidth(220), int(std::ceil(3 * 13 * 1.4)));

    const ConfessionHighlightText shortText("Of God", QString(), confessionHighlightStyle(), {.maxLines = 3});
    // The limit is a maximum and reserves nothing: one line takes 18.2, so 19.
    EXPECT_EQ(shortText.heightForWidth(220), int(std::ceil(13 * 1.4)));
}

TEST(ConfessionHighlightTextTest, SelectableTextKeepsItsMarksInALabel)
{
    ConfessionHighlightText selectable("Grace <upon> grace", "upon", confessionHighlightStyle(), {.selectable = true});
    const QLabel *label = selectable.findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The label holds rich text, so the mark is a bold span and the text's own angle brackets must
    // be escaped.
    EXPECT_TRUE(label->text().contains("font-weight:700\">upon</span>"));
    EXPECT_TRUE(label->text().contains("Grace &lt;"));
}
