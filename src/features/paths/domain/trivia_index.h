#pragma once

#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// A chapter key of the trivia files ("12") as a number; none for anything that is not a
// whole number written in decimal digits, which the files' readers skip.
std::optional<int> triviaChapterKey(const QString &key);

// The chapters of one book that have questions, in file order: (chapter, the number the
// index gives it). Only which chapters are present is ever interpreted.
using TriviaChapterCounts = QList<std::pair<int, int>>;

// "assets/trivia/index.json": {"books": {book id: {chapter: number}}}, books and chapters
// in file order.
struct TriviaIndex
{
    QStringList bookOrder;
    QHash<QString, TriviaChapterCounts> books;

    // A missing "books" is an empty index; chapter keys that are not whole numbers are
    // skipped. Throws FormatError for another shape (a book that is no object, a number
    // that is no number).
    static TriviaIndex fromJson(const Json &json);

    // The book's chapters; empty for a book the index does not list.
    TriviaChapterCounts chaptersOf(const QString &bookId) const;
    // The book's chapter numbers in index order.
    QList<int> chapterNumbersOf(const QString &bookId) const;
    // The chapter entries over all books.
    int chapterCount() const;
    bool isEmpty() const { return bookOrder.isEmpty(); }
};

// Where a chapter's heading stands: its title ("t", trimmed) and the verse it stands at
// ("v", 0 when absent).
struct TriviaChapterHeading
{
    QString title;
    int verse = 0;

    bool operator==(const TriviaChapterHeading &) const = default;
};

// "assets/trivia/headings.json" or "headings_es.json": {"books": {book id: {chapter: {"t", "v"}}}}.
struct TriviaHeadings
{
    QHash<QString, QHash<int, TriviaChapterHeading>> books;

    // A missing "books" is no headings; chapter keys that are not whole numbers are skipped.
    // Throws FormatError for another shape.
    static TriviaHeadings fromJson(const Json &json);

    // The title of a journey level: the first heading at verse 1 among the chapters, in
    // their order; else the first heading met; none when no chapter has one.
    std::optional<QString> levelTitle(const QString &bookId, const QList<int> &chapters) const;
    bool isEmpty() const { return books.isEmpty(); }
};
