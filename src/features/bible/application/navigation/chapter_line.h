#pragma once

#include "models/bible_models.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// A book and a chapter found on a chapter line.
struct ChapterPlace
{
    BibleBookMeta book;
    int chapter = 0;
};

// Every chapter of a translation's books numbered on one line, so continuous reading can
// treat the whole Bible as one run of chapters. The line is anchored at the book the
// reader opened: that book's chapter c is number c, later books count on from there and
// earlier books get numbers of 0 and below. Built once per anchor and translation.
class ChapterLine
{
public:
    // An anchor missing from `books` leaves the line empty: every lookup answers none.
    ChapterLine(const QString &anchorBookId, QList<BibleBookMeta> books);

    const QString &anchorBookId() const { return m_anchor; }
    const QList<BibleBookMeta> &books() const { return m_books; }
    bool isEmpty() const { return m_offsets.isEmpty(); }

    // The line number of a chapter; the chapter is not checked against the book's count.
    std::optional<int> numberOf(const QString &bookId, int chapter) const;
    // The first book, in index order, whose chapters span `number`, and the chapter there.
    std::optional<ChapterPlace> placeOf(int number) const;

private:
    QString m_anchor;
    QList<BibleBookMeta> m_books;
    // The line number just before each book's first chapter.
    QHash<QString, int> m_offsets;
    // The same, by index position, for the walk of placeOf.
    QList<int> m_offsetByIndex;
};

// The previous or next chapter from a given one, crossing into the neighbouring book at
// a book's ends.
struct ChapterStep
{
    enum class Direction { Forward, Back };

    QString bookId;
    QString bookName;
    int chapter = 0;
    bool crossesBook = false;

    // "Genesis 2".
    QString label() const;

    // None when the book is not in the index, or at the start or end of the whole index.
    static std::optional<ChapterStep> from(const BibleIndex &index, const QString &bookId, int chapter, Direction direction);

    bool operator==(const ChapterStep &) const = default;
};
