/*
 * Tests the verse reference taken from a reader link, its printed forms, its list of verse numbers
 * and its equality and hash.
 */
#include "features/review/application/quiz_verse_ref.h"

#include <gtest/gtest.h>

TEST(QuizVerseRef, AReaderLinkParsesAndAnythingElseGivesNoVerse)
{
    // The path must match exactly, so a trailing slash is refused. The parameters may come in any
    // order, and the book is percent-decoded and trimmed: "%20psalms%20" gives "psalms", while
    // "%20" alone counts as no book. Chapter and verse must both be there as whole numbers.
    const struct
    {
        const char *link;
        std::optional<QuizVerseRef> ref;
    } cases[] = {
        {"/bible?book=john&chapter=3&verse=16", QuizVerseRef{"john", 3, 16, 16}},
        {"/bible?book=%20psalms%20&chapter=23&verse=1", QuizVerseRef{"psalms", 23, 1, 1}},
        {"/bible?chapter=3&verse=16&book=1-john", QuizVerseRef{"1-john", 3, 16, 16}},
        {"/bibles?book=john&chapter=3&verse=16", std::nullopt},
        {"/bible/?book=john&chapter=3&verse=16", std::nullopt},
        {"/lexicon/G0026", std::nullopt},
        {"/bible?book=&chapter=3&verse=16", std::nullopt},
        {"/bible?book=%20&chapter=3&verse=16", std::nullopt},
        {"/bible?book=john&chapter=3&verse=sixteen", std::nullopt},
        {"/bible?book=john&chapter=3", std::nullopt},
        {"/bible?book=john&chapter=3.5&verse=1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(QuizVerseRef::parseBibleLink(QString::fromUtf8(c.link)), c.ref) << c.link;
    }
}

TEST(QuizVerseRef, NumbersStopAtFiveAndARangePrintsWithAnEnDash)
{
    const QuizVerseRef range{"john", 3, 16, 18};
    EXPECT_EQ(range.reference(QStringLiteral("John")), QStringLiteral("John 3:16–18"));
    EXPECT_EQ(range.numbers(), QList<int>({16, 17, 18}));
    EXPECT_EQ(range.toString(), QStringLiteral("QuizVerseRef(john 3:16–18)"));

    const QuizVerseRef single{"john", 3, 16, 16};
    EXPECT_EQ(single.reference(QStringLiteral("John")), QStringLiteral("John 3:16"));
    EXPECT_EQ(single.numbers(), QList<int>({16}));

    // 16 to 30 is cut to the first five, 16 to 20. An end before the start gives no numbers, yet
    // still prints as the single verse 3:16.
    EXPECT_EQ((QuizVerseRef{"john", 3, 16, 30}.numbers()), QList<int>({16, 17, 18, 19, 20}));
    EXPECT_TRUE((QuizVerseRef{"john", 3, 16, 15}.numbers()).isEmpty());
    EXPECT_EQ((QuizVerseRef{"john", 3, 16, 15}.reference(QStringLiteral("John"))), QStringLiteral("John 3:16"));
}

TEST(QuizVerseRef, EqualReferencesHashAlike)
{
    const QuizVerseRef a{"john", 3, 16, 18};
    EXPECT_EQ(a, (QuizVerseRef{"john", 3, 16, 18}));
    EXPECT_NE(a, (QuizVerseRef{"john", 3, 16, 17}));
    // Hash containers need this: equal keys with different hashes would not be found again.
    EXPECT_EQ(qHash(a), qHash(QuizVerseRef{"john", 3, 16, 18}));
}
