// The Timeline view's rules: the century of a year, the ordinal, the dated letters by
// century and the paged item list.

#include "features/letters/domain/letters_timeline_rules.h"

#include <gtest/gtest.h>

namespace {

// Builds a letter with just the fields these tests read. The id doubles as the title, and a year
// of std::nullopt stands for an undated letter.
Letter timelineLetter(const QString &id, std::optional<int> year)
{
    Letter letter;
    letter.id = id;
    letter.title = id;
    letter.yearWritten = year;
    return letter;
}

TEST(LettersTimelineRules, CenturyTruncatesTowardZero)
{
    // The rows agree with (year - 1) / 100 + 1 under C++ integer division, which drops the
    // fraction toward zero. Year 1600 gives 1599 / 100 + 1 = 16 and 1601 gives 17; -98 gives -99 /
    // 100 + 1 = 1, while -99 gives -100 / 100 + 1 = 0.
    const QList<std::pair<int, int>> rows{
        {100, 1}, {101, 2}, {1600, 16}, {1601, 17}, {1, 1}, {0, 1}, {-98, 1}, {-99, 0}, {-198, 0}, {-199, -1}};
    for (const auto &[year, century] : rows) {
        EXPECT_EQ(letterCentury(year), century) << year;
    }
    EXPECT_EQ(lettersCenturyTitle(0), "0th century");
    EXPECT_EQ(lettersCenturyTitle(16), "16th century");
}

TEST(LettersTimelineRules, OrdinalsExceptOnlyElevenToThirteen)
{
    const QList<std::pair<int, const char *>> rows{{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
        {16, "16th"}, {21, "21st"}, {22, "22nd"}, {111, "111st"}, {112, "112nd"}, {113, "113rd"}, {0, "0th"}};
    for (const auto &[n, text] : rows) {
        EXPECT_EQ(letterCenturyOrdinal(n), QString::fromUtf8(text)) << n;
    }
}

TEST(LettersTimelineRules, DatedLettersByCenturyOldestFirst)
{
    // The letters go in out of order, with an undated one among them. 95 falls in century 1, 1509
    // and 1540 in 16 and 1890 in 19, so three groups remain and "x" is in none of them.
    const auto centuries = lettersByCentury({timelineLetter("b", 1540), timelineLetter("x", std::nullopt), timelineLetter("a", 95),
        timelineLetter("c", 1509), timelineLetter("d", 1890)});
    ASSERT_EQ(centuries.size(), 3);
    EXPECT_EQ(centuries[0].century, 1);
    EXPECT_EQ(centuries[1].century, 16);
    ASSERT_EQ(centuries[1].letters.size(), 2);
    // "c" (1509) comes before "b" (1540) although it was passed later, so the letters inside a
    // century are sorted by year too.
    EXPECT_EQ(centuries[1].letters[0].id, "c");
    EXPECT_EQ(centuries[2].century, 19);
    EXPECT_TRUE(lettersByCentury({timelineLetter("x", std::nullopt)}).isEmpty());
}

TEST(LettersTimelineRules, ItemsAreHeaderRowsAndGapPerCentury)
{
    QList<Letter> letters;
    for (int c = 0; c < 15; ++c) {
        // Gives two letters to each of the centuries 1 to 15: years 50 and 60 for c = 0, up to
        // 1450 and 1460 for c = 14.
        letters << timelineLetter(QString::number(c), 100 * c + 50) << timelineLetter(QString::number(c) + "b", 100 * c + 60);
    }
    const auto centuries = lettersByCentury(letters);
    ASSERT_EQ(centuries.size(), 15);
    // A closed century still takes two items, its header and its gap, so 15 centuries make 30.
    EXPECT_EQ(lettersTimelineItems(centuries, {}, false).size(), 30);
    // The set holds century numbers, not list positions: 1 opens the first group. Its two letters
    // add two rows, 30 + 2 = 32, in the order header at 0, rows at 1 and 2, gap at 3. With all 15
    // open the count is 15 * (1 + 2 + 1) = 60.
    const auto open = lettersTimelineItems(centuries, {1}, false);
    EXPECT_EQ(open.size(), 32);
    EXPECT_TRUE(open[0].expanded);
    EXPECT_EQ(open[1].kind, LettersTimelineItem::Kind::row);
    EXPECT_EQ(open[3].kind, LettersTimelineItem::Kind::gap);
    // A search shows every century open whatever the set says.
    EXPECT_EQ(lettersTimelineItems(centuries, {}, true).size(), 60);
    EXPECT_EQ(lettersCenturyCount(1), "1 letter");
    EXPECT_EQ(lettersCenturyCount(9), "9 letters");
}

} // namespace
