#pragma once

#include "constants/bible_books.h"

#include <QList>
#include <QString>

#include <utility>

// How one word is spread over the canon: its count per division and, per division, its
// count per book id. Divisions and books keep the order in which they were first met.
struct CanonDistribution
{
    using BookCounts = QList<std::pair<QString, int>>;

    QList<std::pair<BibleCanonDivision, int>> divisionCounts;
    QList<std::pair<BibleCanonDivision, BookCounts>> bookCounts;

    bool isEmpty() const { return divisionCounts.isEmpty(); }
    // The division's book counts; empty for a division without any.
    BookCounts booksOf(BibleCanonDivision division) const;

    // Each book id with a positive count goes to the division `divisionForBookId` gives.
    static CanonDistribution fromCounts(const QList<std::pair<QString, int>> &countsByBook);
};
