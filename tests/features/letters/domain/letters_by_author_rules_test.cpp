// The letters-by-author page's rules: the letter number of a title, the three sorts, the
// search, the author's letters by slug and the count lines.

#include "features/letters/domain/letters_by_author_rules.h"

#include <gtest/gtest.h>

namespace {

// The title doubles as the id, so the expected lists below can be read as titles. The author is
// the same for each letter until a test overwrites it.
Letter byAuthorLetter(const QString &title, std::optional<QString> recipient = std::nullopt, std::optional<int> year = std::nullopt)
{
    Letter letter;
    letter.id = title;
    letter.title = title;
    letter.author = QStringLiteral("John Calvin");
    letter.recipient = std::move(recipient);
    letter.yearWritten = year;
    return letter;
}

QStringList byAuthorIds(const QList<Letter> &letters)
{
    QStringList ids;
    for (const Letter &letter : letters) {
        ids << letter.id;
    }
    return ids;
}

TEST(LettersByAuthorRules, LetterNumberReadsOnlyLetterOrEpistleWithBlanksAndDigits)
{
    // The word must stand directly before blanks and digits, in any case, and the first such place
    // wins: "Letter 8, then Epistle 2" gives 8. Plurals, a missing blank, Roman numerals and
    // non-ASCII digits do not count. Twenty nines exceed qint64, and such a number is treated as
    // missing instead of wrapping round.
    const QList<std::pair<const char *, qint64>> rows{
        {"Epistle 12", 12},
        {"To Farel: letter 3", 3},
        {"LETTER  7", 7},
        {"Letters 5", kUnnumberedLetter},
        {"Letter5", kUnnumberedLetter},
        {"On the Trinity", kUnnumberedLetter},
        {"Letter CXC", kUnnumberedLetter},
        {"Letter 8, then Epistle 2", 8},
        {"Letter 0042", 42},
        {"Letter 99999999999999999999", kUnnumberedLetter},
        {"Letter \u0663", kUnnumberedLetter},
    };
    for (const auto &[title, number] : rows) {
        EXPECT_EQ(letterNumberOf(byAuthorLetter(QString::fromUtf8(title))), number) << title;
    }
}

TEST(LettersByAuthorRules, SortsPutTheMissingKeyWhereTheRuleSays)
{
    QList<Letter> letters{byAuthorLetter(QStringLiteral("Letter 9"), QStringLiteral("farel"), 1549),
        byAuthorLetter(QStringLiteral("Untitled"), std::nullopt, std::nullopt),
        byAuthorLetter(QStringLiteral("Epistle 2"), QStringLiteral("Beza"), 1540),
        byAuthorLetter(QStringLiteral("Letter 30"), QStringLiteral("Zwingli"), 1530)};
    // The sort works in place, so each one gets its own copy and starts from the same mixed order.
    QList<Letter> byNumber = letters;
    sortAuthorLetters(byNumber, LettersAuthorSort::letterNumber);
    // Numbers compare by value, so 9 comes before 30, which a text sort would reverse. The
    // unnumbered letter goes last, the opposite end from a missing recipient or year.
    EXPECT_EQ(byAuthorIds(byNumber), (QStringList{"Epistle 2", "Letter 9", "Letter 30", "Untitled"}));
    QList<Letter> byRecipient = letters;
    sortAuthorLetters(byRecipient, LettersAuthorSort::recipient);
    // Lower-cased: "beza" < "farel" < "zwingli", no recipient first.
    EXPECT_EQ(byAuthorIds(byRecipient), (QStringList{"Untitled", "Epistle 2", "Letter 9", "Letter 30"}));
    QList<Letter> byYear = letters;
    sortAuthorLetters(byYear, LettersAuthorSort::year);
    // A missing year sorts before all known ones, here ahead of 1530, 1540 and 1549.
    EXPECT_EQ(byAuthorIds(byYear), (QStringList{"Untitled", "Letter 30", "Epistle 2", "Letter 9"}));
}

TEST(LettersByAuthorRules, SearchLooksAtTitleRecipientAndDescriptionNotTheAuthor)
{
    Letter letter = byAuthorLetter(QStringLiteral("On Prayer"), QStringLiteral("Guillaume Farel"));
    // The capitals show that the letter's text is lower-cased for the comparison; the queries
    // below are already in lower case.
    letter.description = QStringLiteral("Of GRACE alone");
    // An empty query matches, so an unused search field filters nothing out.
    EXPECT_TRUE(authorLetterMatchesSearch(letter, QString()));
    EXPECT_TRUE(authorLetterMatchesSearch(letter, QStringLiteral("prayer")));
    EXPECT_TRUE(authorLetterMatchesSearch(letter, QStringLiteral("farel")));
    EXPECT_TRUE(authorLetterMatchesSearch(letter, QStringLiteral("grace")));
    // The helper made John Calvin the author, so this query would match if the author were
    // searched. On a page of one author it would match each letter.
    EXPECT_FALSE(authorLetterMatchesSearch(letter, QStringLiteral("calvin")));
}

TEST(LettersByAuthorRules, TwoSpellingsWithOneSlugAreOnePage)
{
    Letter a = byAuthorLetter(QStringLiteral("1"));
    Letter b = byAuthorLetter(QStringLiteral("2"));
    // Case, a doubled blank and a full stop all vanish in the slug, so this name also becomes
    // "john_calvin".
    b.author = QStringLiteral("john  CALVIN.");
    Letter c = byAuthorLetter(QStringLiteral("3"));
    c.author = QStringLiteral("Theodore Beza");
    // Beza's letter lies between the other two and is skipped; the rest keep their input order.
    EXPECT_EQ(byAuthorIds(lettersOfAuthorSlug({a, c, b}, QStringLiteral("john_calvin"))), (QStringList{"1", "2"}));
    EXPECT_TRUE(lettersOfAuthorSlug({a, b}, QStringLiteral("basil_of_caesarea")).isEmpty());
}

TEST(LettersByAuthorRules, CountLinesSayLettersForEveryCount)
{
    // The total is named only when it differs from the shown count: 12 of 12 is "12 letters", 3 of
    // 12 names both.
    EXPECT_EQ(authorLettersCountLine(12, 12), "12 letters");
    EXPECT_EQ(authorLettersCountLine(3, 12), "3 of 12 letters");
    // This line keeps the plural at one, while the catalogue line below has a singular form. The
    // two must not share one pluralising helper.
    EXPECT_EQ(authorLettersCountLine(1, 1), "1 letters");
    EXPECT_EQ(authorLettersCountLine(0, 12), "0 of 12 letters");
    EXPECT_EQ(authorLettersCatalogLine(1), "1 letter in catalog");
    EXPECT_EQ(authorLettersCatalogLine(12), "12 letters in catalog");
}

} // namespace
