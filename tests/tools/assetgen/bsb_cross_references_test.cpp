// The local backend's cross references from the BSB's section parallels, on small books
// shaped like the publisher's files.

#include "bsb_cross_references.h"

#include <gtest/gtest.h>

namespace {

// John 3 with two sections, the second running into chapter 4, and a verse before any
// heading; en dashes as the publisher writes them.
const QByteArray kCrossRefJohn = QByteArrayLiteral("\\id JHN - Berean Standard Bible\n"
                                                   "\\c 3\n"
                                                   "\\v 1 Now there was a Pharisee named Nicodemus,\n"
                                                   "\\s1 Jesus and Nicodemus\n"
                                                   "\\r (Numbers 21:4\xE2\x80\x93"
                                                   "9; 1 Chronicles 15:29\xE2\x80\x94"
                                                   "16:3)\n"
                                                   "\\m\n"
                                                   "\\v 14 Just as Moses lifted up the snake \\v 15 so that everyone\n"
                                                   "\\s1 For God So Loved the World\n"
                                                   "\\r (Genesis 22:1\xE2\x80\x93"
                                                   "10; Romans 5:6\xE2\x80\x93"
                                                   "11; Song 1:2; John 3:16; Hezekiah 1:1)\n"
                                                   "\\v 16 For God so loved the world\n"
                                                   "\\c 4\n"
                                                   "\\v 1 Now Jesus learned\n"
                                                   "\\s2 A Heading Without Parallels\n"
                                                   "\\v 2 although it was not Jesus\n");

// Chapter lengths for the ranges over whole chapters.
const QByteArray kCrossRefNumbers
    = QByteArrayLiteral("\\id NUM - Berean Standard Bible\n"
                        "\\c 21\n\\v 4 Then they set out\n\\v 9 So Moses made a bronze snake\n\\v 35 So they struck him down\n");
// The last verse marker of a chapter gives its length. Chapter 15 ends at 29, so a range from
// 15:29 to 16:3 splits into 15:29-29 and 16:1-3; chapter 16 runs on to 43, which shows that the
// range stops at its own end and not at the chapter's.
const QByteArray kCrossRefChronicles = QByteArrayLiteral(
    "\\id 1CH - Berean Standard Bible\n"
    "\\c 15\n\\v 29 As the ark\n\\c 16\n\\v 1 So they brought\n\\v 3 Then he distributed\n\\v 43 Then all the people\n");

// Flattens each row into one line, such as "john 3:14 > numbers 21:4-9 (1, votes 0)", so a
// mismatch reads clearly. The numeric columns are read as integers, and one stored as text would
// throw.
QStringList crossRefRowsOf(const BsbCrossReferences::Output &output)
{
    QStringList rows;
    for (const Json &row : output.rows) {
        rows << QStringLiteral("%1 %2:%3 > %4 %5:%6-%7 (%8, votes %9)")
                    .arg(QString::fromStdString(row["source_book"].get<std::string>()))
                    .arg(row["source_chapter"].get<int>())
                    .arg(row["source_verse"].get<int>())
                    .arg(QString::fromStdString(row["target_book"].get<std::string>()))
                    .arg(row["target_chapter"].get<int>())
                    .arg(row["target_verse_start"].get<int>())
                    .arg(row["target_verse_end"].get<int>())
                    .arg(row["id"].get<int>())
                    .arg(row["votes"].get<int>());
    }
    return rows;
}

} // namespace

// Two sections with parallels give 12 rows: two verses times three targets, twice. John 3:1 stands
// before any heading and John 4:2 under a heading without parallels, so neither gets a row.
// Genesis and Romans are not among the books read, yet their ranges survive, because a range
// inside one chapter needs no chapter length.
TEST(BsbCrossReferences, EveryVerseOfASectionPointsToItsParallelsButItsOwn)
{
    const QList<BsbCrossReferences::Book> books{BsbCrossReferences::readUsfmBook(kCrossRefJohn),
        BsbCrossReferences::readUsfmBook(kCrossRefNumbers), BsbCrossReferences::readUsfmBook(kCrossRefChronicles)};
    ASSERT_EQ(books[0].bookId, "john");
    // The heading without parallels is kept as a section here, though the build counts two below.
    ASSERT_EQ(books[0].sections.size(), 3);
    // Pairs of chapter and verse. A chapter marker does not close a section, so 4:1 still belongs
    // to the heading placed before 3:16.
    EXPECT_EQ(books[0].sections[1].verses, (QList<std::pair<int, int>>{{3, 16}, {4, 1}}));

    const BsbCrossReferences::Output output = BsbCrossReferences::build(books);
    EXPECT_EQ(crossRefRowsOf(output),
        QStringList({
            "john 3:14 > numbers 21:4-9 (1, votes 0)",
            "john 3:14 > 1-chronicles 15:29-29 (2, votes 0)",
            "john 3:14 > 1-chronicles 16:1-3 (3, votes 0)",
            "john 3:15 > numbers 21:4-9 (4, votes 0)",
            "john 3:15 > 1-chronicles 15:29-29 (5, votes 0)",
            "john 3:15 > 1-chronicles 16:1-3 (6, votes 0)",
            "john 3:16 > genesis 22:1-10 (7, votes 0)",
            "john 3:16 > romans 5:6-11 (8, votes 0)",
            "john 3:16 > song-of-solomon 1:2-2 (9, votes 0)",
            "john 4:1 > genesis 22:1-10 (10, votes 0)",
            "john 4:1 > romans 5:6-11 (11, votes 0)",
            "john 4:1 > song-of-solomon 1:2-2 (12, votes 0)",
        }));
    EXPECT_EQ(output.sections, 2);
    // John 3:16 points into the very section that lists it. It is dropped for both verses, 3:16
    // and 4:1, but counted once.
    EXPECT_EQ(output.ownRangesLeftOut, 1);
    // A reference to an unknown book is reported with the id of the book that cites it, and the
    // references around it are still used.
    EXPECT_EQ(output.unread, QStringList({"john: Hezekiah 1:1"}));
    EXPECT_EQ(BsbCrossReferences::seed(output)["tables"]["cross_references"].size(), 12);
    // The columns of the table, in its order.
    QStringList keys;
    // The expected list puts target_verse_start before target_verse_end. A container that sorts
    // its keys would swap them, so the check relies on the object keeping insertion order.
    for (const auto &[key, value] : output.rows.front().items()) {
        keys << QString::fromStdString(key);
    }
    EXPECT_EQ(keys,
        QStringList({"id", "source_book", "source_chapter", "source_verse", "target_book", "target_chapter", "target_verse_start",
            "target_verse_end", "votes"}));
}

// Checks the range reader alone, with chapter lengths given by hand instead of read from books.
TEST(BsbCrossReferences, RangesOverChaptersBecomeOneTargetPerChapter)
{
    // The entry at index 0 is chapter 1, so Genesis 4, 5 and 6 have 26, 32 and 22 verses, and
    // chapter 7 has no length.
    const BsbCrossReferences::VerseCounts counts{{"genesis", {31, 25, 24, 26, 32, 22}}, {"psalms", {6, 12}}};
    using Target = BsbCrossReferences::Target;
    struct Case
    {
        const char *text;
        QList<Target> targets;
    };
    // The literals are split after each dash because a hex escape takes in every hex digit that
    // follows, so a digit written directly after \x93 would become part of it. Genesis 2:20 to 3:4
    // gives 20-25, up to the end of chapter 2, and then 1-4. Exodus 1:1 works without a length
    // while Exodus 1 does not, since a whole chapter needs its last verse.
    const Case cases[] = {
        {"Genesis 3:1\xE2\x80\x93"
         "7",
            {{"genesis", 3, 1, 7}}},
        {"Psalms 2:4", {{"psalms", 2, 4, 4}}},
        {"Psalm 2:4", {{"psalms", 2, 4, 4}}},
        {"Genesis 4\xE2\x80\x94"
         "6",
            {{"genesis", 4, 1, 26}, {"genesis", 5, 1, 32}, {"genesis", 6, 1, 22}}},
        {"Genesis 2:20\xE2\x80\x94"
         "3:4",
            {{"genesis", 2, 20, 25}, {"genesis", 3, 1, 4}}},
        {"Genesis 6", {{"genesis", 6, 1, 22}}},
        // A chapter whose length is unknown, a book of no table, numbers out of order.
        {"Genesis 7", {}},
        {"Exodus 1:1", {{"exodus", 1, 1, 1}}},
        {"Exodus 1", {}},
        {"Genesis 3:7\xE2\x80\x93"
         "1",
            {}},
        {"Genesis three", {}},
    };
    for (const Case &c : cases) {
        // An empty list is the answer for unreadable text; the reader is not expected to throw.
        EXPECT_EQ(BsbCrossReferences::readRange(QString::fromUtf8(c.text), counts), c.targets) << c.text;
    }
}
