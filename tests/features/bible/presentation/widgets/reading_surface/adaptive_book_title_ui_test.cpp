/*
 * Measures a title in its full and abbreviated forms with the widget's own font, then resizes the
 * widget around those widths to find where it changes form. The suffix with chapter and verse
 * stays with the name in both forms.
 */
#include "features/bible/presentation/widgets/reading_surface/adaptive_book_title.h"

#include "services/bible/reference_format.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

TEST(AdaptiveBookTitleTest, TheFullNameWhileItFitsThenTheAbbreviationThenAnEllipsis)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    const QFontMetricsF metrics(font);
    const QString name = QStringLiteral("Song of Songs");
    const QString suffix = QStringLiteral(" 2:4");
    const QString shortTitle = abbreviateBookName(name) + suffix;
    // If the abbreviation equalled the full name, the widths below could not tell the two forms
    // apart.
    ASSERT_NE(shortTitle, name + suffix);
    // Widget widths are whole pixels, so the text's width is rounded up; rounding down would make
    // the exact fit too narrow.
    const int full = int(std::ceil(metrics.horizontalAdvance(name + suffix)));
    const int abbreviated = int(std::ceil(metrics.horizontalAdvance(shortTitle)));

    AdaptiveBookTitle title(name, suffix, font, Qt::black);
    EXPECT_EQ(title.sizeHint().width(), full);
    EXPECT_EQ(title.accessibleName(), name + suffix);

    struct Case
    {
        int width;
        QString title;
        bool elided;
    };
    // The exact widths are the edges: at `full` the whole name still fits, and one pixel less
    // brings the abbreviation.
    const Case cases[] = {
        {full + 20, name + suffix, false},
        {full, name + suffix, false},
        {full - 1, shortTitle, false},
        {abbreviated, shortTitle, false},
        {abbreviated / 2, shortTitle, true},
    };
    for (const Case &c : cases) {
        title.resize(c.width, title.sizeHint().height());
        EXPECT_EQ(title.title(), c.title) << c.width;
        EXPECT_EQ(title.shownText() != c.title, c.elided) << c.width << " " << title.shownText().toStdString();
        if (c.elided) {
            EXPECT_TRUE(title.shownText().endsWith(QChar(0x2026))) << title.shownText().toStdString();
        }
    }
}
