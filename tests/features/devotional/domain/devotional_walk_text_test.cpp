// The excerpts the walk's stops show: whitespace made plain, a cut at a sentence end in the
// second half of the limit, else at a word with an ellipsis.

#include "features/devotional/domain/devotional_walk_text.h"

#include <gtest/gtest.h>

namespace {

QString repeated(const char *piece, int times)
{
    return QString::fromUtf8(piece).repeated(times);
}

TEST(DevotionalExcerpt, CollapsesCutsAtSentenceEndsOrWords)
{
    const struct
    {
        const char *name;
        QString text;
        int n;
        QString expected;
    } cases[] = {
        {"whitespace runs and ends", QStringLiteral("  In the \n\t beginning   was "), 40, QStringLiteral("In the beginning was")},
        {"exactly the limit is kept whole", repeated("a", 30), 30, repeated("a", 30)},
        // 300 characters whose last sentence end within the first 220 lies at 150.
        {"sentence end at 150 of 220", repeated("x", 150) + QStringLiteral(". ") + repeated("y", 148), 220,
            repeated("x", 150) + QStringLiteral(".")},
        {"a closing quote after the mark is dropped", repeated("x", 150) + QStringLiteral("?\u201D ") + repeated("y", 147), 220,
            repeated("x", 150) + QStringLiteral("?")},
        {"a mark at the very end of the cut ends a sentence", repeated("x", 149) + QStringLiteral("!") + repeated("y", 10), 150,
            repeated("x", 149) + QStringLiteral("!")},
        {"a mark inside a number is no sentence end", repeated("x", 140) + QStringLiteral(" 3.14 ") + repeated("z", 100), 150,
            repeated("x", 140) + QStringLiteral(" 3.14…")},
        {"a sentence end before n / 2 cuts at the last space", QStringLiteral("Short one. ") + repeated("word ", 20), 50,
            QStringLiteral("Short one. word word word word word word word…")},
        {"no space after the first character cuts at n", repeated("x", 300), 50, repeated("x", 50) + QStringLiteral("…")},
        {"spaces before the cut are trimmed", repeated("ab ", 40), 31, QStringLiteral("ab ab ab ab ab ab ab ab ab ab…")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(devotionalExcerpt(c.text, c.n), c.expected) << c.name;
    }
}

} // namespace
