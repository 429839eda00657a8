// The landing page's rules: the hero's arrangement, the rows per tradition and the cards'
// title.

#include "features/letters/domain/letters_landing_rules.h"

#include <gtest/gtest.h>

namespace {

Letter landingLetter(const QString &id, const QString &tradition)
{
    Letter letter;
    letter.id = id;
    letter.title = id;
    letter.tradition = tradition;
    return letter;
}

TEST(LettersLandingRules, HeroStandsInARowOnlyOnTheDesktopWithALetterOfTheDay)
{
    // Both conditions must hold for the row; either one missing gives the column.
    EXPECT_EQ(lettersHeroArrangement(true, true), LettersHeroArrangement::row);
    EXPECT_EQ(lettersHeroArrangement(true, false), LettersHeroArrangement::column);
    EXPECT_EQ(lettersHeroArrangement(false, true), LettersHeroArrangement::column);
    // The header disappears only when the flag is false and the count is zero. Either a true flag
    // or a single item is enough to show it.
    EXPECT_FALSE(lettersLandingHeaderShown(false, 0));
    EXPECT_TRUE(lettersLandingHeaderShown(false, 1));
    EXPECT_TRUE(lettersLandingHeaderShown(true, 0));
}

TEST(LettersLandingRules, TraditionRowsNeedTwoTraditionsAndCountTheWholeGroup)
{
    QList<Letter> letters;
    for (int i = 0; i < 14; ++i) {
        letters << landingLetter(QStringLiteral("r%1").arg(i), QStringLiteral("Reformed"));
    }
    // Fourteen letters of a single tradition give no rows, since one row would merely repeat the
    // whole list.
    EXPECT_TRUE(lettersTraditionRows(letters).isEmpty());
    // Catholic goes in first and Patristic last, so the expected order cannot come from first
    // appearance.
    letters.prepend(landingLetter(QStringLiteral("c1"), QStringLiteral("Catholic")));
    letters << landingLetter(QStringLiteral("p1"), QStringLiteral("Patristic"));
    const auto rows = lettersTraditionRows(letters);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].tradition, "Patristic");
    EXPECT_EQ(rows[1].tradition, "Reformed");
    EXPECT_EQ(rows[2].tradition, "Catholic");
    EXPECT_EQ(rows[1].letters.size(), 14);
    // The cards stop at 10 while the row's letters keep all 14, so a count shown beside the cards
    // should be taken from letters. The cut keeps the front of the group, starting with "r0".
    ASSERT_EQ(rows[1].cards().size(), 10);
    EXPECT_EQ(rows[1].cards().first().id, "r0");
}

TEST(LettersLandingRules, DisplayTitleIsTheShortTitleWhenThereIsOne)
{
    // With no short title set, the full title is used.
    Letter letter = landingLetter(QStringLiteral("Letter to the Church at Corinth"), QString());
    EXPECT_EQ(lettersDisplayTitle(letter), "Letter to the Church at Corinth");
    letter.shortTitle = QStringLiteral("To Corinth");
    EXPECT_EQ(lettersDisplayTitle(letter), "To Corinth");
}

} // namespace
