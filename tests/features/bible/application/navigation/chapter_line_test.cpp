/*
 * Checks the numbering that lays a translation's chapters on one continuous line, with chapter 1
 * of an anchor book at number 1, and the step from a chapter to its neighbour. Both work on the
 * six-book index built here, so the expected numbers can be added up from its chapter counts.
 * ChapterLine is tested in both directions, from book and chapter to number and back, while
 * ChapterStep::from reads the index directly.
 */
#include "features/bible/application/navigation/chapter_line.h"

#include <gtest/gtest.h>

namespace {

BibleBookMeta book(const char *id, const char *name, int chapters)
{
    BibleBookMeta meta;
    meta.id = QString::fromLatin1(id);
    meta.name = QString::fromLatin1(name);
    meta.chapterCount = chapters;
    return meta;
}

// Both ends of the canon and the seam between the testaments.
BibleIndex smallIndex()
{
    // The position in this list decides which books are neighbours, so malachi directly follows
    // leviticus here. A change to a chapter count shifts the expected numbers in the tests below.
    BibleIndex index;
    index.id = QStringLiteral("kjv");
    index.books = {
        book("genesis", "Genesis", 50),
        book("exodus", "Exodus", 40),
        book("leviticus", "Leviticus", 27),
        book("malachi", "Malachi", 4),
        book("matthew", "Matthew", 28),
        book("revelation", "Revelation", 22),
    };
    return index;
}

struct Place
{
    QString bookId;
    int chapter;
    bool operator==(const Place &) const = default;
};

// Reduces the line's answer to book id and chapter, so a check need not spell out a whole
// BibleBookMeta. No place stays no place.
std::optional<Place> placeOf(const ChapterLine &line, int number)
{
    const auto place = line.placeOf(number);
    if (!place) {
        return std::nullopt;
    }
    return Place{place->book.id, place->chapter};
}

} // namespace

// Counting from exodus 1 as 1, exodus takes 1 to 40, leviticus 41 to 67, malachi 68 to 71, matthew
// 72 to 99 and revelation 100 to 121. Backwards, genesis 50 is 0 and genesis 1 is 1 - 50 = -49, so
// zero and negative numbers are ordinary places.
TEST(ChapterLineTest, NumbersEveryChapterAroundTheAnchorBook)
{
    const ChapterLine line(QStringLiteral("exodus"), smallIndex().books);
    const struct
    {
        const char *book;
        int chapter;
        int number;
    } cases[] = {
        {"genesis", 1, -49},
        {"genesis", 50, 0},
        {"exodus", 1, 1},
        {"exodus", 40, 40},
        {"leviticus", 1, 41},
        {"malachi", 4, 71},
        {"matthew", 1, 72},
        // Not checked against the chapter count.
        {"exodus", 45, 45},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.book);
        EXPECT_EQ(line.numberOf(QString::fromLatin1(c.book), c.chapter), c.number);
        // The way back cannot hold for a chapter the book does not have: exodus 45 is numbered 45,
        // but 45 is the place of leviticus 5.
        if (c.chapter <= 40) {
            EXPECT_EQ(placeOf(line, c.number), (Place{QString::fromLatin1(c.book), c.chapter}));
        }
    }
    EXPECT_FALSE(line.numberOf(QStringLiteral("john"), 3));
    // Past the last chapter of the last book.
    EXPECT_EQ(placeOf(line, 71 + 28 + 22), (Place{QStringLiteral("revelation"), 22}));
    // 121 is the last number and -49 the first. One step outside either end gives no place, not
    // the nearest one.
    EXPECT_FALSE(line.placeOf(71 + 28 + 22 + 1));
    EXPECT_FALSE(line.placeOf(-49 - 1));
}

TEST(ChapterLineTest, AnchoredAtTheFirstBookNothingIsZeroOrBelow)
{
    const ChapterLine line(QStringLiteral("genesis"), smallIndex().books);
    EXPECT_EQ(line.numberOf(QStringLiteral("genesis"), 1), 1);
    EXPECT_EQ(placeOf(line, 1), (Place{QStringLiteral("genesis"), 1}));
    EXPECT_FALSE(line.placeOf(0));
    EXPECT_FALSE(line.placeOf(-3));
}

TEST(ChapterLineTest, AnAnchorTheTranslationLacksAnswersNothing)
{
    // A missing anchor empties the whole line: even genesis, which is in the books, gets no
    // number, because there is nothing to count from.
    const ChapterLine line(QStringLiteral("tobit"), smallIndex().books);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_FALSE(line.numberOf(QStringLiteral("genesis"), 1));
    for (int number : {-5, 0, 1, 50}) {
        EXPECT_FALSE(line.placeOf(number)) << number;
    }
}

// The last field of an expected step tells whether it lands in another book: malachi 4 forward
// gives matthew 1 with true, genesis 1 forward gives genesis 2 with false. A step back into a book
// lands on its last chapter, so exodus 1 leads to genesis 50. No step is given at the canon's ends
// or for a book the index lacks.
TEST(ChapterStepTest, StepsCrossBooksAtTheirEndsAndStopAtTheCanonsEnds)
{
    using Dir = ChapterStep::Direction;
    const BibleIndex index = smallIndex();
    const struct
    {
        const char *book;
        int chapter;
        Dir direction;
        std::optional<ChapterStep> expected;
    } cases[] = {
        {"malachi", 4, Dir::Forward, ChapterStep{"matthew", "Matthew", 1, true}},
        {"genesis", 1, Dir::Back, std::nullopt},
        {"revelation", 22, Dir::Forward, std::nullopt},
        {"exodus", 1, Dir::Back, ChapterStep{"genesis", "Genesis", 50, true}},
        {"genesis", 1, Dir::Forward, ChapterStep{"genesis", "Genesis", 2, false}},
        {"exodus", 40, Dir::Back, ChapterStep{"exodus", "Exodus", 39, false}},
        // Out of range chapters still step to the neighbouring book.
        {"exodus", 99, Dir::Forward, ChapterStep{"leviticus", "Leviticus", 1, true}},
        {"exodus", 0, Dir::Back, ChapterStep{"genesis", "Genesis", 50, true}},
        {"tobit", 1, Dir::Forward, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.book)).arg(c.chapter).toStdString());
        EXPECT_EQ(ChapterStep::from(index, QString::fromLatin1(c.book), c.chapter, c.direction), c.expected);
    }
    EXPECT_EQ(ChapterStep::from(index, QStringLiteral("genesis"), 1, Dir::Forward)->label(), QStringLiteral("Genesis 2"));
}
