/*
 * Pins the colour a tradition name gets, which names count as Catholic, and the order in which
 * names are listed. The three match differently: the colour compares the whole name with case
 * ignored, the Catholic test looks for the word inside the name, and the list's fixed names match
 * case and all. "Old Catholic" therefore sorts among the Catholic names and still takes the
 * fallback colour.
 */
#include "models/letters/tradition_color.h"

#include <gtest/gtest.h>

TEST(TraditionColor, EachNameTakesItsColourLowerCasedAndUntrimmed)
{
    struct Case
    {
        const char *name;
        std::uint32_t argb;
    };
    // 0xFF2DA66F is the fallback: a name that matches nothing gets it, and so do empty and blank
    // names. A stray space is enough to lose the match, as "Reformed " shows.
    for (const Case &c : std::vector<Case>{
             {"Reformed", 0xFF3B7DD8},
             {"Lutheran", 0xFFC97A2F},
             {"ANGLICAN", 0xFF0D7377},
             {"Catholic", 0xFFA0344B},
             {"ROMAN CATHOLIC", 0xFFA0344B},
             {"roman catholic", 0xFFA0344B},
             {"Patristic", 0xFF9A6B2D},
             {"African American", 0xFF7A3FC9},
             {"AFRICAN AMERICAN", 0xFF7A3FC9},
             {"african_american", 0xFF7A3FC9},
             {"Orthodox", 0xFF5A5FA8},
             // Names are not trimmed, and only the exact name "orthodox" is indigo.
             {"Reformed ", 0xFF2DA66F},
             {" Patristic", 0xFF2DA66F},
             {"Eastern Orthodox", 0xFF2DA66F},
             {"Old Catholic", 0xFF2DA66F},
             {"Methodist", 0xFF2DA66F},
             {"", 0xFF2DA66F},
             {"   ", 0xFF2DA66F},
         }) {
        // The name is streamed so that a failing row can be told from the others.
        EXPECT_EQ(traditionColor(QString::fromUtf8(c.name)).toArgb(), c.argb) << c.name;
    }
}

TEST(TraditionColor, CatholicIsAnyNameHoldingTheWord)
{
    EXPECT_TRUE(isCatholicTradition(QStringLiteral("Catholic")));
    EXPECT_TRUE(isCatholicTradition(QStringLiteral("Old Catholic")));
    EXPECT_TRUE(isCatholicTradition(QStringLiteral("ROMAN CATHOLIC")));
    EXPECT_TRUE(isCatholicTradition(QStringLiteral("Anglo-catholic")));
    EXPECT_FALSE(isCatholicTradition(QStringLiteral("Eastern Orthodox")));
    // A null string holds no word, so it is simply not Catholic.
    EXPECT_FALSE(isCatholicTradition(QString()));

    // A stable partition: each half keeps its own order.
    EXPECT_EQ(catholicTraditionsLast({"Roman Catholic", "Reformed", "Catholic", "Lutheran", "Old Catholic", "Anglican"}),
        (QStringList{"Reformed", "Lutheran", "Anglican", "Roman Catholic", "Catholic", "Old Catholic"}));
}

TEST(TraditionColor, TheLettersRoomOrdersFixedNamesThenTheRestThenCatholicLast)
{
    struct Case
    {
        QStringList firstSeen;
        QStringList order;
    };
    // In the first row Patristic and Reformed move to the front in their fixed order, Methodist
    // follows as one of the rest, and Catholic goes last although it was seen first. The last row
    // shows that a repeated name is listed once.
    for (const Case &c : std::vector<Case>{
             {{"Catholic", "Methodist", "Reformed", "Patristic"}, {"Patristic", "Reformed", "Methodist", "Catholic"}},
             {{}, {}},
             {{"Anglican", "Lutheran", "Reformed", "Patristic"}, {"Patristic", "Reformed", "Lutheran", "Anglican"}},
             // The fixed names match exactly: other spellings are "the rest".
             {{"reformed", "Baptist", "Reformed"}, {"Reformed", "reformed", "Baptist"}},
             {{"Roman Catholic", "Orthodox", "Old Catholic", "Baptist"}, {"Orthodox", "Baptist", "Roman Catholic", "Old Catholic"}},
             {{"Patristic", "Patristic", "Methodist"}, {"Patristic", "Methodist"}},
         }) {
        EXPECT_EQ(lettersTraditionOrder(c.firstSeen), c.order) << c.firstSeen.join(QLatin1Char(',')).toStdString();
    }
}
