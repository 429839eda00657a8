#include "features/bible/domain/reader_chrome/reader_reference_fit.h"

#include "services/bible/reference_format.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ReaderReferenceFitTest, TheWidestNumberReservesEveryVerseDigit)
{
    EXPECT_EQ(readerReferenceWidest(119, 176, true), "119:888");
    EXPECT_EQ(readerReferenceWidest(3, 36, true), "3:88");
    EXPECT_EQ(readerReferenceWidest(3, 9, true), "3:8");
    // Verses not in memory: two digits.
    EXPECT_EQ(readerReferenceWidest(88, std::nullopt, true), "88:88");
    EXPECT_EQ(readerReferenceWidest(119, 176, false), "119");
}

TEST(ReaderReferenceFitTest, TheShownTextNamesTheVerseOnlyInItsOwnChapter)
{
    EXPECT_EQ(readerReferenceText(3, std::make_pair(3, 16)), "3:16");
    // Across a chapter seam the top verse belongs to the next chapter.
    EXPECT_EQ(readerReferenceText(3, std::make_pair(4, 1)), "3");
    EXPECT_EQ(readerReferenceText(3, std::nullopt), "3");
}

TEST(ReaderReferenceFitTest, ANarrowHeaderAbbreviatesThenShrinksThenScalesTheRow)
{
    const double number = 40 + kReferenceGlyphSpace + kReferenceGlyph;
    const QString book = QStringLiteral("Deuteronomy");
    const QString abbreviated = abbreviateBookName(book);
    ASSERT_NE(abbreviated, book);
    auto measure = [&](const QString &name) { return name == book ? 120.0 : 60.0; };
    // Room for everything: nothing changes.
    ReaderReferenceFit fit = fitReaderReference(book, measure, number, 400);
    EXPECT_EQ(fit.name, book);
    EXPECT_DOUBLE_EQ(fit.scale, 1.0);

    // Name, gap and number exactly fill the room: still the full name.
    fit = fitReaderReference(book, measure, number, 120 + kReferenceGap + number);
    EXPECT_EQ(fit.name, book);

    // The abbreviation fits at full size.
    fit = fitReaderReference(book, measure, number, 150);
    EXPECT_EQ(fit.name, abbreviated);
    EXPECT_DOUBLE_EQ(fit.scale, 1.0);
    EXPECT_LE(fit.rowWidth, 150);

    // Shrinks until the row fits, keeping the gap and glyph above their floors.
    fit = fitReaderReference(book, measure, number, 100);
    EXPECT_EQ(fit.name, abbreviated);
    EXPECT_LT(fit.scale, 1.0);
    EXPECT_GE(fit.scale, 0.2);
    EXPECT_LE(fit.rowWidth, 100 + 1e-6);
    EXPECT_GE(fit.gap, 6);
    EXPECT_GE(fit.glyph, 14);

    // Too narrow even at 0.2: the floors hold and the row stays wider than the room (the
    // view then scales it as a whole).
    fit = fitReaderReference(book, measure, number, 20);
    EXPECT_DOUBLE_EQ(fit.scale, 0.2);
    EXPECT_DOUBLE_EQ(fit.gap, 6);
    EXPECT_DOUBLE_EQ(fit.glyph, 14);
    EXPECT_GT(fit.rowWidth, 20);

    // An unbounded width never abbreviates or scales.
    for (const double unbounded : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        fit = fitReaderReference(book, measure, number, unbounded);
        EXPECT_EQ(fit.name, book);
        EXPECT_DOUBLE_EQ(fit.scale, 1.0);
    }
}

TEST(ReaderReferenceFitTest, ALongNumberShrinksBeforeTheGlyph)
{
    // Room before the glyph: 60 − 4 − 22 = 34.
    EXPECT_DOUBLE_EQ(readerNumberShrink(30, 60, 22), 1.0);
    EXPECT_DOUBLE_EQ(readerNumberShrink(68, 60, 22), 0.5);
    EXPECT_DOUBLE_EQ(readerNumberShrink(0, 60, 22), 1.0);
}
