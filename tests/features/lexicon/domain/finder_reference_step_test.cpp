/*
 * Checks what a reader is asked to pick next while typing a Bible reference: a book, a chapter, a
 * verse or nothing. The tests build the canon from the app's book table, run typed text through
 * finderReferenceStep() and flatten the resulting variant into one line of text, so that a whole
 * table of inputs can be compared as strings. Other books that the text could also mean are part
 * of that line.
 */
#include "features/lexicon/domain/finder_reference_step.h"

#include "constants/bible_books.h"

#include <gtest/gtest.h>

namespace {

// The 66 books with their chapter counts.
QList<CanonBook> canon()
{
    // Read by position alongside bibleBookTable(), so the counts must stand in the table's order
    // and the table may not be longer than this array.
    static const int chapters[66]
        = {50, 40, 27, 36, 34, 24, 21, 4, 31, 24, 22, 25, 29, 36, 10, 13, 10, 42, 150, 31, 12, 8, 66, 52, 5, 48, 12, 14, 3, 9, 1, 4, 7, 3,
            3, 3, 2, 14, 4, 28, 16, 24, 21, 28, 16, 16, 13, 6, 6, 4, 4, 5, 3, 6, 4, 3, 1, 13, 5, 5, 3, 5, 1, 1, 1, 22};
    QList<CanonBook> books;
    const QList<BibleBookEntry> &table = bibleBookTable();
    for (qsizetype i = 0; i < table.size(); ++i) {
        books.append(CanonBook{table.at(i).id, table.at(i).englishName, chapters[i]});
    }
    return books;
}

QStringList referenceStepBookIds(const QList<CanonBook> &books)
{
    QStringList ids;
    for (const CanonBook &book : books) {
        ids.append(book.id);
    }
    return ids;
}

// "book", "chapter of <id>", "verse of <id> <n>", with the others after " + ".
QString describe(const std::optional<FinderReferenceStep> &step)
{
    if (!step) {
        return QStringLiteral("none");
    }
    QString text;
    if (const auto *pick = std::get_if<FinderPickBook>(&*step)) {
        text = QStringLiteral("book of ") + referenceStepBookIds(pick->books).join(',');
    } else if (const auto *pick = std::get_if<FinderPickChapter>(&*step)) {
        text = QStringLiteral("chapter of ") + pick->book.id;
    } else {
        // std::get throws if the step holds something else, so a new kind of step needs its own
        // branch before this one.
        const auto &verse = std::get<FinderPickVerse>(*step);
        text = QStringLiteral("verse of %1 %2").arg(verse.book.id).arg(verse.chapter);
    }
    const QStringList others = referenceStepBookIds(othersOf(*step));
    return others.isEmpty() ? text : text + QStringLiteral(" + ") + others.join(',');
}

} // namespace

TEST(FinderReferenceStep, TheNextPickOverTheCanon)
{
    const QList<CanonBook> books = canon();
    ASSERT_EQ(books.size(), 66);
    // A book with one chapter skips the chapter pick: "Jude" goes straight to the verses of
    // chapter 1, and "Jude 5" leaves nothing to pick. A chapter past the book's end also gives
    // none: Genesis has 50, so 50 passes and 51 does not.
    const struct
    {
        const char *typed;
        const char *step;
    } cases[] = {
        {"john", "chapter of john + 1-john,2-john,3-john"},
        {"1 John 2", "verse of 1-john 2"},
        {"Jude", "verse of jude 1"},
        {"Jude 5", "none"},
        {"Genesis 51", "none"},
        {"Genesis 50", "verse of genesis 50"},
        {"John 3:", "verse of john 3 + 1-john,2-john,3-john"},
        {"John 3 :", "verse of john 3 + 1-john,2-john,3-john"},
        {"John 3:16", "none"},
        {"123", "none"},
        {"", "none"},
        {"  ", "none"},
        // Several books begin so and none is named: the reader picks one.
        {"ph", "book of philippians,philemon"},
        {"ph 2", "none"},
        {"Phm", "verse of philemon 1"},
        {"1 sam", "chapter of 1-samuel"},
        {"zzz", "none"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(describe(finderReferenceStep(c.typed, books)), QString(c.step)) << c.typed;
    }
    // Without books even a known name leads to no step.
    EXPECT_FALSE(finderReferenceStep("john", {}));
}
