#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// One row of a commentator's largest books: the book, its entries and its bar's share of
// the busiest book.
struct TheologianDepthRow
{
    QString bookId;
    QString label;
    int count = 0;
    double fraction = 0;

    // "Romans, 1234 entries. Open the book."
    QString spoken() const;
    bool operator==(const TheologianDepthRow &) const = default;
};

// The `limit` books with most entries, busiest first (equal counts keep the given order),
// each labelled by `nameOf` (the canon's name, or the id) and measured against the first.
QList<TheologianDepthRow> theologianDepthRows(
    const QList<std::pair<QString, int>> &books, int limit, const std::function<QString(const QString &bookId)> &nameOf);
