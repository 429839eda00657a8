#pragma once

#include "constants/bible_books.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>
#include <utility>

// The rows of the canon distribution cards, apart from their painting.

// The division's place in the canon, the Pentateuch first and `other` last.
inline int divisionOrder(BibleCanonDivision division)
{
    return int(division);
}

// The division rows in canon order.
QList<std::pair<BibleCanonDivision, int>> sortedDivisionRows(QList<std::pair<BibleCanonDivision, int>> counts);
// The book rows by count, highest first; equal counts keep the given order.
QList<std::pair<QString, int>> sortedBookRows(QList<std::pair<QString, int>> counts);
// The largest count, from 0.
template<typename Key>
int largestCount(const QList<std::pair<Key, int>> &counts)
{
    int largest = 0;
    for (const auto &entry : counts) {
        largest = std::max(largest, entry.second);
    }
    return largest;
}
// The largest of the rows' measures, from 0; 0 when `measure` is empty.
template<typename Key, typename Measure>
double largestMeasure(const QList<std::pair<Key, int>> &counts, const Measure &measure)
{
    double largest = 0;
    if (measure) {
        for (const auto &entry : counts) {
            largest = std::max(largest, measure(entry.first));
        }
    }
    return largest;
}
// count ÷ largest clamped to 0..1; 0 when the largest count is 0.
double canonBarFraction(int count, int largest);
// "1-samuel" reads "1 Samuel", "song-of-solomon" "Song Of Solomon".
QString bookIdTitleCase(const QString &bookId);
// The display name given for the book, else its id in title case.
QString canonBookName(const QString &bookId, const QHash<QString, QString> &displayNames);
