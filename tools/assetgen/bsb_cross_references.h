#pragma once

#include "utils/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The public cross references of the local backend's "cross_references" table, from the
// section parallels of the BSB's USFM books: a "\r (Genesis 22:1–10; Romans 5:6–11)" line
// stands under a "\s1" or "\s2" heading, the section runs to the next heading (or the end
// of the book), and every verse of it points to each listed range but the section's own.
// A range over several chapters becomes one row per chapter; the source gives no votes,
// so every row has 0.
namespace BsbCrossReferences {

// One section of a book: the verses it covers (chapter, verse) in order and the ranges
// its parallel line lists, as written.
struct Section
{
    // The heading as written after "\s1" or "\s2", markers included.
    QString heading;
    // 1 for a "\s1" heading, 2 for "\s2".
    int level = 1;
    QList<std::pair<int, int>> verses;
    QStringList listed;
};

struct Book
{
    QString bookId;
    QList<Section> sections;
    // The highest verse number of each chapter (index chapter - 1).
    QList<int> verseCounts;
};

// One book file ("\id JHN ..."); a file of no known book has an empty id.
Book readUsfmBook(const QByteArray &usfm);

// A listed range's piece within one chapter.
struct Target
{
    QString bookId;
    int chapter = 0;
    int first = 0;
    int last = 0;
    bool operator==(const Target &) const = default;
};

// The verse counts of the books read, by book id, for ranges of whole chapters.
using VerseCounts = QHash<QString, QList<int>>;

// "Genesis 22:1–10", "Hebrews 11:4", "Genesis 4—9" (whole chapters), "1 Chronicles
// 15:29—16:3": one target per chapter. Empty when the book or the numbers cannot be read,
// or a whole chapter's length is unknown.
QList<Target> readRange(const QString &text, const VerseCounts &counts);

struct Output
{
    // The rows in the table's columns, ids from 1 in book, verse and listing order.
    Json rows = Json::array();
    int sections = 0;
    int ownRangesLeftOut = 0;
    // Listed ranges that could not be read, as written with their book.
    QStringList unread;
};

Output build(const QList<Book> &books);

// {"tables": {"cross_references": rows}}: the emulator's seed format.
Json seed(const Output &output);

} // namespace BsbCrossReferences
