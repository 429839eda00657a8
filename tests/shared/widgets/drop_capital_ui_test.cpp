/*
 * Checks that the drop capital covers one whole character, however many UTF-16 units it takes, and
 * that its font and gold format follow from the base font and a size factor.
 */
#include "shared/widgets/drop_capital.h"

#include "shared/widgets/font_px.h"

#include <gtest/gtest.h>

TEST(DropCapitalTest, TakesTheWholeFirstCharacterInGoldAtTheFactor)
{
    struct Case
    {
        QString text;
        int length;
    };
    // U+10330 lies beyond 16 bits, so QString stores it as a surrogate pair: the length must be 2,
    // since 1 would style half a character.
    const QString gothic = QString::fromUcs4(U"\U00010330bc");
    for (const Case &c : {Case{QStringLiteral("The Church"), 1}, Case{QString(), 0}, Case{gothic, 2}, Case{QStringLiteral("A"), 1}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DropCapital::length(c.text), c.length);
        EXPECT_EQ(DropCapital::format(c.text, QFont()).length, c.length);
    }

    // The letter reader's 3.3 and the confession body's 3.4 differ only in size.
    const QFont base = fontPx(20);
    for (double factor : {3.3, 3.4}) {
        SCOPED_TRACE(factor);
        const QFont capital = DropCapital::font(base, 20, factor);
        // At base 20 the factors give 66 and 68 pixels.
        EXPECT_DOUBLE_EQ(fontPxOf(capital), 20 * factor);
        EXPECT_EQ(capital.weight(), QFont::DemiBold);
        EXPECT_EQ(capital.family(), base.family());
        const QTextLayout::FormatRange range = DropCapital::format(QStringLiteral("The"), capital);
        EXPECT_EQ(range.start, 0);
        EXPECT_EQ(range.format.foreground().color().rgba(), 0xFFE7B84Bu);
        EXPECT_DOUBLE_EQ(range.format.font().letterSpacing(), 6.0);
        EXPECT_DOUBLE_EQ(fontPxOf(range.format.font()), 20 * factor);
    }
}
