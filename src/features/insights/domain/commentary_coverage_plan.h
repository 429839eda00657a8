#pragma once

#include "services/commentary/commentator_directory.h"
#include "services/insights/book_commentary.h"

#include <QList>
#include <QString>

// One century of the "When they wrote" bars.
struct CoverageCentury
{
    // Negative before Christ, never 0.
    int century = 0;
    // Commentary entries on the book by that century's commentators.
    int notes = 0;
    int commentators = 0;

    bool operator==(const CoverageCentury &) const = default;
};

// The book's commentators by the century their directory entry gives.
struct CoverageCenturies
{
    // Ascending: before Christ first.
    QList<CoverageCentury> columns;
    // Rows whose id the directory lacks or whose century is 0.
    int undated = 0;
    // The largest entry total.
    int maxNotes = 0;

    bool isEmpty() const { return columns.isEmpty(); }
};

namespace CommentaryCoveragePlan {

constexpr double kBarTallest = 46;
constexpr double kBarShortest = 3;
constexpr int kRosterCollapsed = 5;

CoverageCenturies centuries(const BookCommentary &commentary, const CommentatorDirectory &directory);

// 46 × notes ÷ max, held in 3..46; 46 for every bar when max is 0.
double barHeight(int notes, int maxNotes);

// The sentence under the bars, with " U undated." when some rows had no date.
QString explanation(int undated);

// A roster row's second line, "4th c. · 12 of 66 books"; empty without a directory entry
// or when its books are not indexed.
QString rosterDetail(const std::optional<Commentator> &commentator);

} // namespace CommentaryCoveragePlan
