#pragma once

#include "services/bible_canon.h"

#include <QHash>
#include <QList>
#include <QString>

// One testament of a commentator's coverage strip: its books in canonical order and how
// many of them have entries.
struct CanonCoverageHalf
{
    QString label;
    QList<CanonBook> books;
    int covered = 0;

    // "Old Testament · 12 of 39".
    QString header() const;
};

// The canon split at its first "matthew": the books before it as the Old Testament, the
// rest as the New; without a "matthew", or with it first, one Old Testament half holds
// every book. None for no books.
QList<CanonCoverageHalf> canonCoverageHalves(const QList<CanonBook> &books, const QHash<QString, int> &counts);

// The largest count of the map (0 when empty).
int canonCoverageMax(const QHash<QString, int> &counts);

// How strongly a covered cell takes the primary colour: √(count ÷ max) × 0.62 + 0.28, from
// 0.28 up to 0.9 for the busiest book; 0 for an uncovered one.
double canonCoverageOpacity(int count, int max);

// "1 entry", "2 entries".
QString canonCoverageEntries(int count);
// "Romans · 12 entries", "Romans · not covered".
QString canonCoverageTooltip(const QString &bookName, int count);
// "Romans, 12 entries", "Romans, not covered".
QString canonCoverageSpoken(const QString &bookName, int count);
