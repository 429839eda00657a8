/*
 * Pins how signed years turn into text: positive years are BC, negative ones AD, and zero reads as
 * AD 1.
 */
#include "utils/bible_year_format.h"

#include <gtest/gtest.h>

TEST(BibleYearFormat, YearsAndRanges)
{
    struct Year
    {
        double year;
        const char *expected;
    };
    // Fractions are rounded before the era is chosen: 1446.5 gives 1447 BC, while 0.4 becomes 0
    // and so AD 1.
    for (const Year &c : std::vector<Year>{{1446, "1446 BC"}, {1446.4, "1446 BC"}, {1446.5, "1447 BC"}, {1, "1 BC"}, {0.4, "AD 1"},
             {0, "AD 1"}, {-30, "AD 30"}, {-29.6, "AD 30"}}) {
        EXPECT_EQ(formatBibleYear(c.year), QString::fromUtf8(c.expected)) << c.year;
    }
    struct Range
    {
        qint64 a;
        qint64 b;
        const char *expected;
    };
    // A range within one era names it once; equal ends shrink to a single year.
    for (const Range &c : std::vector<Range>{{1000, 970, "1000 – 970 BC"}, {6, -30, "6 BC – AD 30"}, {-30, -33, "AD 30 – 33"},
             {0, -33, "AD 1 – 33"}, {-30, -30, "AD 30"}, {586, 586, "586 BC"}}) {
        EXPECT_EQ(formatBibleYearRange(c.a, c.b), QString::fromUtf8(c.expected)) << c.a << " " << c.b;
    }
}
