// The canon strip's arithmetic: the testaments' split, the tint of a book by its count
// and the line under the strip.

#include "features/topics/application/topics_map_canon_rules.h"

#include "constants/bible_books.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks the canon strip's pure functions from the book table to the finished text: how the books
// divide, how strongly a count tints its cell, and what the labels and readout say. The readout
// tests need real names and positions, so this helper turns the app's book table into the id and
// name pairs the functions take. Counts are keyed by book id and may be absent altogether, which
// means still counting and is kept apart from a count of zero.
TopicsMapBooks canonRulesBooks()
{
    TopicsMapBooks books;
    for (const BibleBookEntry &entry : bibleBookTable()) {
        books.append({entry.id, entry.englishName});
    }
    return books;
}

} // namespace

TEST(TopicsMapCanonRules, SplitsTheCanonIntoTheTwoTestaments)
{
    // The first 39 books are the old part and the rest the new: 66 gives 39 and 27. The new part's
    // flex stays at 1 even when no books are left for it.
    const std::vector<std::tuple<int, int, int>> cases = {{66, 39, 27}, {39, 39, 1}, {10, 10, 1}, {0, 0, 1}};
    for (const auto &[books, oldBooks, newFlex] : cases) {
        const TopicsMapCanonSplit split = topicsMapCanonSplit(books);
        EXPECT_EQ(split.oldBooks, oldBooks) << books;
        EXPECT_EQ(split.newFlex, newFlex) << books;
    }
}

TEST(TopicsMapCanonRules, TintsABookByTheLogarithmOfItsCount)
{
    // The maximum is at least 1 even without counts. The scale divides by log(1 + max), which
    // would be zero for a maximum of 0.
    EXPECT_EQ(topicsMapCanonMax(std::nullopt), 1);
    EXPECT_EQ(topicsMapCanonMax(QHash<QString, int>{}), 1);
    EXPECT_EQ(topicsMapCanonMax(QHash<QString, int>{{QStringLiteral("romans"), 45}, {QStringLiteral("galatians"), 12}}), 45);

    EXPECT_DOUBLE_EQ(topicsMapCanonIntensity(45, 45), 1.0);
    // One verse against a maximum of 100 gives about 0.30: a floor of 0.18 plus 0.82 times log 2 /
    // log 101. A count of zero skips the floor and gives 0.
    EXPECT_DOUBLE_EQ(topicsMapCanonIntensity(1, 100), 0.18 + 0.82 * std::log(2.0) / std::log(101.0));
    EXPECT_DOUBLE_EQ(topicsMapCanonIntensity(0, 100), 0.0);

    const Color topic = Color::rgb(0x34C46B);
    const Color background = Color::rgb(0xFFFFFF);
    const Color text = Color::rgb(0x202020);
    const QHash<QString, int> counts{{QStringLiteral("romans"), 100}, {QStringLiteral("galatians"), 1}};
    // Three looks to keep apart: counts not in yet are the faintest at 0.03, a known zero is 0.06,
    // and the fullest book has the pure topic colour.
    EXPECT_EQ(topicsMapCanonFill(std::nullopt, 0, 1, topic, background, text), text.withOpacity(0.03));
    EXPECT_EQ(topicsMapCanonFill(counts, 0, 100, topic, background, text), text.withOpacity(0.06));
    EXPECT_EQ(topicsMapCanonFill(counts, 100, 100, topic, background, text), topic);
    // A book in between starts from the topic colour moved 84% towards the background, then moves
    // back to it by its intensity.
    EXPECT_EQ(topicsMapCanonFill(counts, 1, 100, topic, background, text),
        lerpColor(lerpColor(topic, background, 0.84), topic, topicsMapCanonIntensity(1, 100)));
    EXPECT_EQ(topicsMapCanonCount(counts, QStringLiteral("genesis")), 0);
    EXPECT_EQ(topicsMapCanonCount(std::nullopt, QStringLiteral("romans")), 0);
}

TEST(TopicsMapCanonRules, CellLabelsCountEveryBookInPlainVerses)
{
    EXPECT_EQ(topicsMapCanonCellLabel(QStringLiteral("Romans"), 1234), QStringLiteral("Romans: 1,234 verses"));
    // The cell label keeps the plural for one verse, unlike the readout, which says "1 verse
    // linked".
    EXPECT_EQ(topicsMapCanonCellLabel(QStringLiteral("Romans"), 1), QStringLiteral("Romans: 1 verses"));
    EXPECT_EQ(topicsMapCanonCellLabel(QStringLiteral("Romans"), 0), QStringLiteral("Romans: no verses"));
}

TEST(TopicsMapCanonRules, ReadoutNamesTheTopBooksOrTheHoveredOne)
{
    const TopicsMapBooks books = canonRulesBooks();
    // Finds a book by id, so the cases don't depend on fixed positions in the table; -1 means it
    // isn't there.
    const auto indexOf = [&books](const char *id) {
        for (int index = 0; index < books.size(); ++index) {
            if (books.at(index).first == QLatin1String(id)) {
                return index;
            }
        }
        return -1;
    };
    const QHash<QString, int> counts{
        {QStringLiteral("romans"), 45}, {QStringLiteral("galatians"), 12}, {QStringLiteral("psalms"), 9}, {QStringLiteral("john"), 3}, {QStringLiteral("hebrews"), 1}};
    ASSERT_GE(indexOf("galatians"), 0);

    // Missing counts win over a hovered book, as the second case shows. Without a hover the three
    // largest are named, so John with 3 and Hebrews with 1 are left out, and a lone zero reads as
    // nothing linked.
    const std::vector<std::tuple<TopicsMapBookCounts, std::optional<int>, QString>> cases = {
        {std::nullopt, std::nullopt, QStringLiteral("Counting its verses…")},
        {std::nullopt, indexOf("galatians"), QStringLiteral("Counting its verses…")},
        {counts, std::nullopt, QStringLiteral("Most in Romans 45 · Galatians 12 · Psalms 9")},
        {counts, indexOf("galatians"), QStringLiteral("Galatians · 12 verses linked")},
        {counts, indexOf("hebrews"), QStringLiteral("Hebrews · 1 verse linked")},
        {counts, indexOf("genesis"), QStringLiteral("Genesis · no verses linked")},
        {QHash<QString, int>{{QStringLiteral("romans"), 1234}}, indexOf("romans"), QStringLiteral("Romans · 1,234 verses linked")},
        {QHash<QString, int>{{QStringLiteral("romans"), 1234}}, std::nullopt, QStringLiteral("Most in Romans 1,234")},
        {QHash<QString, int>{{QStringLiteral("romans"), 0}}, std::nullopt, QStringLiteral("No verses linked yet.")},
    };
    for (const auto &[bookCounts, hovered, text] : cases) {
        EXPECT_EQ(topicsMapReadoutText(topicsMapCanonReadout(books, bookCounts, hovered)), text) << text.toStdString();
    }

    // Book names are the stretches that stand out.
    const QList<TopicsMapReadoutRun> hovered = topicsMapCanonReadout(books, counts, indexOf("galatians"));
    // The hovered readout is two runs, the name and then the rest, so that the name alone can be
    // emphasised.
    ASSERT_EQ(hovered.size(), 2);
    EXPECT_TRUE(hovered.at(0).bookName);
    EXPECT_FALSE(hovered.at(1).bookName);
}
