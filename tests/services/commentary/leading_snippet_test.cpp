// The preview of a commentary entry: collapsed white space, a word-sized cut when the last
// space keeps more than half the limit, else a hard cut, always with one ellipsis.

#include "services/commentary/leading_snippet.h"

#include <gtest/gtest.h>

namespace {

// `before` letters, a space, then letters up to `total` characters.
QString withSpaceAt(int before, int total)
{
    return QString(before, QLatin1Char('a')) + QLatin1Char(' ') + QString(total - before - 1, QLatin1Char('b'));
}

} // namespace

TEST(LeadingSnippet, CutsBeforeALateSpaceAndHardCutsOtherwise)
{
    const QString ellipsis(QChar(0x2026));
    const struct
    {
        const char *name;
        QString text;
        int max;
        QString expected;
    } cases[] = {
        {"space at 120 keeps the words before it", withSpaceAt(120, 400), 170, QString(120, QLatin1Char('a')) + ellipsis},
        {"space at exactly half is too early: cut at 170", withSpaceAt(85, 400), 170,
         withSpaceAt(85, 400).left(170) + ellipsis},
        {"space exactly at the limit still counts", withSpaceAt(170, 400), 170, QString(170, QLatin1Char('a')) + ellipsis},
        {"exactly 170 stays whole", QString(170, QLatin1Char('x')), 170, QString(170, QLatin1Char('x'))},
        {"171 without spaces is cut at 170", QString(171, QLatin1Char('x')), 170, QString(170, QLatin1Char('x')) + ellipsis},
        {"white space runs collapse and ends trim", QString::fromUtf8("  In the\t\tbeginning\n\u00a0God\u2003 "), 170,
         QStringLiteral("In the beginning God")},
        {"collapsing happens before counting", QStringLiteral("ab    cd"), 5, QStringLiteral("ab cd")},
        {"a smaller limit, as the quiz uses", withSpaceAt(150, 300), 220, withSpaceAt(150, 300).left(150) + ellipsis},
        {"empty text", QString(), 170, QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(leadingSnippet(c.text, c.max), c.expected) << c.name;
    }
}

TEST(LeadingSnippet, CountsUtf16UnitsSoASurrogatePairTakesTwo)
{
    // Four emoji are eight units: at a limit of 7 the text is cut, at 8 it is whole.
    const QString emoji = QString::fromUtf8("\U0001F600\U0001F600\U0001F600\U0001F600");
    EXPECT_EQ(leadingSnippet(emoji, 8), emoji);
    EXPECT_EQ(leadingSnippet(emoji, 7).size(), 8); // seven units and the ellipsis
}
