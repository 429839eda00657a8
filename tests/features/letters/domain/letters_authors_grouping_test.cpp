// The Authors view's grouping: traditions then authors in first-appearance order, the
// block order against the room's tradition order, and the header line.

#include "features/letters/domain/letters_authors_grouping.h"

#include <gtest/gtest.h>

namespace {

// Without dates the field keeps its default instead of receiving an empty text, so a letter can
// stand for an author whose dates are not recorded.
Letter authorsLetter(const char *id, const char *author, const char *tradition, const char *dates = nullptr)
{
    Letter letter;
    letter.id = QString::fromUtf8(id);
    letter.title = letter.id;
    letter.author = QString::fromUtf8(author);
    letter.tradition = QString::fromUtf8(tradition);
    if (dates) {
        letter.authorDates = QString::fromUtf8(dates);
    }
    return letter;
}

// Reducing the blocks to their names lets one comparison check both the order and the absence of
// extra blocks.
QStringList blockTraditions(const QList<LettersTraditionBlock> &blocks)
{
    QStringList names;
    for (const LettersTraditionBlock &block : blocks) {
        names << block.tradition;
    }
    return names;
}

TEST(LettersAuthorsGrouping, BlocksFollowTheOrderThenFirstAppearance)
{
    // The letters arrive as Methodist, Reformed, Quaker, Patristic, so input order and expected
    // order differ. Patristic moves from last to first purely through the order list.
    const QList<Letter> letters{authorsLetter("a", "Methodist One", "Methodist"), authorsLetter("b", "Calvin", "Reformed"),
        authorsLetter("c", "Quaker One", "Quaker"), authorsLetter("d", "Basil", "Patristic")};
    // Lutheran is ordered but has no letter here: no block. Methodist and Quaker are not
    // ordered: after the ordered ones, as they first appear.
    const auto blocks
        = lettersAuthorsBlocks(letters, {QStringLiteral("Patristic"), QStringLiteral("Reformed"), QStringLiteral("Lutheran")});
    EXPECT_EQ(blockTraditions(blocks), (QStringList{"Patristic", "Reformed", "Methodist", "Quaker"}));
    // The order list alone creates nothing; a block needs at least one letter.
    EXPECT_TRUE(lettersAuthorsBlocks({}, {QStringLiteral("Patristic")}).isEmpty());
}

TEST(LettersAuthorsGrouping, AuthorsAreExactNamesInFirstAppearanceOrder)
{
    // Letters 1 and 3 share the exact name and form one author. A different case in 4 and a
    // trailing blank in 5 each make a separate author, so five letters give four authors.
    const QList<Letter> letters{authorsLetter("1", "John Calvin", "Reformed", "1509–1564"), authorsLetter("2", "Theodore Beza", "Reformed"),
        authorsLetter("3", "John Calvin", "Reformed", "1600–1700"), authorsLetter("4", "john calvin", "Reformed"),
        authorsLetter("5", "John Calvin ", "Reformed")};
    const auto blocks = lettersAuthorsBlocks(letters, {QStringLiteral("Reformed")});
    // The sizes are asserted at each level before the entries are indexed.
    ASSERT_EQ(blocks.size(), 1);
    const auto &authors = blocks[0].authors;
    ASSERT_EQ(authors.size(), 4);
    EXPECT_EQ(authors[0].author, "John Calvin");
    EXPECT_EQ(authors[1].author, "Theodore Beza");
    EXPECT_EQ(authors[2].author, "john calvin");
    EXPECT_EQ(authors[3].author, "John Calvin ");
    ASSERT_EQ(authors[0].letters.size(), 2);
    // The card's dates are the first letter's.
    EXPECT_EQ(authors[0].letters.first().authorDates, QStringLiteral("1509–1564"));
    // Letter 3 joins the first author although another author's letter lies between them, and its
    // differing dates do not split the group.
    EXPECT_EQ(authors[0].letters[1].id, "3");
}

TEST(LettersAuthorsGrouping, HeaderCountsAuthorsAndLetters)
{
    struct Row
    {
        QList<Letter> letters;
        const char *header;
    };
    // Authors are counted once however many letters they have: Calvin, Beza, Calvin is 2 authors
    // and 3 letters. Both nouns take the singular at one, independently of each other.
    const QList<Row> rows{
        {{authorsLetter("1", "Calvin", "Reformed")}, "Reformed · 1 author · 1 letter"},
        {{authorsLetter("1", "Calvin", "Reformed"), authorsLetter("2", "Beza", "Reformed"), authorsLetter("3", "Calvin", "Reformed")},
            "Reformed · 2 authors · 3 letters"},
    };
    for (const Row &row : rows) {
        // With an empty order list the tradition still gets its block, through the
        // first-appearance rule.
        const auto blocks = lettersAuthorsBlocks(row.letters, {});
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(lettersAuthorsBlockHeader(blocks[0]), QString::fromUtf8(row.header));
    }
}

} // namespace
