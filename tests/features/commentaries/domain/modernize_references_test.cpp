#include "features/commentaries/domain/modernize_references.h"

#include <gtest/gtest.h>

TEST(ModernizeReferencesTest, RewritesOldStyleReferences)
{
    struct Case
    {
        QString input;
        QString expected;
        int passes; // chained passes, the last of which changes nothing
    };
    const QList<Case> cases{
        {QStringLiteral("See Gen. iii. 15 here."), QStringLiteral("See Gen. 3:15 here."), 1},
        {QStringLiteral("Gen. III. 15"), QStringLiteral("Gen. 3:15"), 1},
        {QStringLiteral("1 Cor. xiii. 4\u20137"), QStringLiteral("1 Cor. 13:4\u20137"), 1},
        {QStringLiteral("1 Cor. xiii. 4\u20147"), QStringLiteral("1 Cor. 13:4\u20147"), 1},
        {QStringLiteral("Ch. iv. 5"), QStringLiteral("Ch. 4:5"), 1},
        {QStringLiteral("As in Ps. xxiii. The Lord"), QStringLiteral("As in Ps. 23. The Lord"), 1},
        {QStringLiteral("compare Gen. ix"), QStringLiteral("compare Gen. 9"), 1},
        {QStringLiteral("Isa. liii. 4,5"), QStringLiteral("Isa. 53:4, 5"), 1},
        {QStringLiteral("Isa. liii. 4 , 5"), QStringLiteral("Isa. 53:4, 5"), 1},
        {QStringLiteral("Ps. cxix. 105"), QStringLiteral("Ps. 119:105"), 1},
        // A list of chapters without verses: only the first is converted.
        {QStringLiteral("Matt. v, vi, vii"), QStringLiteral("Matt. 5, vi, vii"), 1},
        // Two chained passes and a final one that changes nothing.
        {QStringLiteral("Rom. v. 12; vi. 3, 4; vii. 1"), QStringLiteral("Rom. 5:12; 6:3, 4; 7:1"), 3},
        {QStringLiteral("Rom. v. 12, vi. 3"), QStringLiteral("Rom. 5:12, 6:3"), 2},
        {QStringLiteral("Rom. v. 12;vi. 3"), QStringLiteral("Rom. 5:12; 6:3"), 2},
        // Left as printed: an invalid numeral, eight letters, a lower-case book, no blank.
        {QStringLiteral("Gen. iiii. 5"), QStringLiteral("Gen. iiii. 5"), 1},
        {QStringLiteral("Ps. cxxxviii. 2"), QStringLiteral("Ps. cxxxviii. 2"), 1},
        {QStringLiteral("gen. iii. 15"), QStringLiteral("gen. iii. 15"), 1},
        {QStringLiteral("Gen.iii.15"), QStringLiteral("Gen.iii.15"), 1},
        {QStringLiteral("Rom. v. 12; iiii. 3"), QStringLiteral("Rom. 5:12; iiii. 3"), 1},
        // A lone capital without a verse is a word: the pronoun, an initial.
        {QStringLiteral("on this Psalm. I will deliver thee"), QStringLiteral("on this Psalm. I will deliver thee"), 1},
        {QStringLiteral("Sir James L. said"), QStringLiteral("Sir James L. said"), 1},
        {QStringLiteral("Psalm XVIII., and Ps. I. 3"), QStringLiteral("Psalm 18., and Ps. 1:3"), 1},
        {QStringLiteral("Ps. v and Ps. i."), QStringLiteral("Ps. 5 and Ps. 1."), 1},
        // The blank before a mark goes after the chained step.
        {QStringLiteral("John iv. 24 ."), QStringLiteral("John 4:24."), 1},
        {QStringLiteral("Gen. iii. 15 ; iv. 2"), QStringLiteral("Gen. 3:15; iv. 2"), 1},
        // A book right after a letter is no book; after an accented one it is (ASCII \b).
        {QStringLiteral("xGen. iii. 15"), QStringLiteral("xGen. iii. 15"), 1},
        {QStringLiteral("\u00e9Gen. iii. 15"), QStringLiteral("\u00e9Gen. 3:15"), 1},
        {QStringLiteral("\u05d1\u05e8\u05d0\u05e9\u05d9\u05ea Gen. ii. 4"), QStringLiteral("\u05d1\u05e8\u05d0\u05e9\u05d9\u05ea Gen. 2:4"),
            1},
        {QString(), QString(), 1},
    };
    for (const Case &c : cases) {
        int passes = -1;
        EXPECT_EQ(modernizeReferences(c.input, &passes), c.expected) << c.input.toStdString();
        EXPECT_EQ(passes, c.passes) << c.input.toStdString();
    }
}

TEST(ModernizeReferencesTest, RomanValue)
{
    // Every numeral from i to cxcix, written as a reader would.
    const auto roman = [](int n) {
        static const QList<std::pair<int, QString>> parts{{100, QStringLiteral("c")}, {90, QStringLiteral("xc")}, {50, QStringLiteral("l")},
            {40, QStringLiteral("xl")}, {10, QStringLiteral("x")}, {9, QStringLiteral("ix")}, {5, QStringLiteral("v")},
            {4, QStringLiteral("iv")}, {1, QStringLiteral("i")}};
        QString text;
        for (const auto &[value, letters] : parts) {
            while (n >= value) {
                text += letters;
                n -= value;
            }
        }
        return text;
    };
    for (int n = 1; n <= 199; ++n) {
        EXPECT_EQ(romanValue(roman(n)), n) << n;
        EXPECT_EQ(romanValue(roman(n).toUpper()), n) << n;
    }
    for (const QString &invalid : {QString(), QStringLiteral("iiii"), QStringLiteral("cc"), QStringLiteral("IC"), QStringLiteral("vv"),
             QStringLiteral("xxxx"), QStringLiteral("12")}) {
        EXPECT_EQ(romanValue(invalid), std::nullopt) << invalid.toStdString();
    }
}
