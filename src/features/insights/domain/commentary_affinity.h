#pragma once

#include "features/insights/domain/insights_scope.h"
#include "services/insights/book_commentary.h"

#include <QList>
#include <QString>

#include <optional>

// One commentator's coverage of a scope's units (chapters of a book, or verses of a chapter).
struct AffinityRow
{
    QString authorId;
    // Per unit, in unit order.
    QList<bool> covers;
    // Per unit, 0..1: in a book the share of the chapter's commented verses they cover (in
    // whole thousandths); in a chapter 1.0 for a covered verse, else 0.0.
    QList<double> shares;
    // At least 1.
    int coveredCount = 0;

    bool operator==(const AffinityRow &) const = default;
};

// Two commentators compared, in the order the pair was formed.
struct AffinityPair
{
    QString authorA;
    QString authorB;
    // Jaccard similarity of the units they cover.
    double similarity = 0;
    // Units both cover.
    int shared = 0;
    // Units exactly one of them covers.
    int apart = 0;

    bool operator==(const AffinityPair &) const = default;
};

// Who comments where in a scope, and how alike their choices are.
struct CommentaryAffinity
{
    // Chain order: each row follows the one it is most like.
    QList<AffinityRow> rows;
    // Chapter numbers (book scope) or verse numbers (chapter scope), ascending.
    QList<int> units;
    bool byChapter = false;
    // Rows covering at least 90 % of the units.
    int throughCount = 0;
    // Rows covering at most 25 % of the units.
    int selectiveCount = 0;
    // The most alike pair of selective rows that share a unit.
    std::optional<AffinityPair> closest;
    // The least alike pair of all rows.
    std::optional<AffinityPair> furthest;

    // Fewer than two rows or no units: nothing to compare.
    bool isEmpty() const { return rows.size() < 2 || units.isEmpty(); }

    // The value of every guard that fails, and of a scope still loading or failed.
    static const CommentaryAffinity &empty();

    bool operator==(const CommentaryAffinity &) const = default;
};

// Works out a scope's affinity from the book's commentary statistics. Pure: no state and
// no cache of its own.
class CommentaryAffinityService
{
public:
    static CommentaryAffinityService &instance();

    // The empty affinity without bits, with fewer than two commentators, fewer than three
    // units or fewer than two commentators who cover one. A commentator at position 64 or
    // later has no bit and so never a row.
    CommentaryAffinity build(const BookCommentary &commentary, const InsightsScope &scope) const;

private:
    static QList<AffinityRow> clusterBySimilarity(const QList<AffinityRow> &rows);
    static AffinityPair pair(const AffinityRow &a, const AffinityRow &b);
    static std::optional<AffinityPair> closest(const QList<AffinityRow> &rows);
    static std::optional<AffinityPair> furthest(const QList<AffinityRow> &rows);
    static double jaccard(const QList<bool> &a, const QList<bool> &b);
};
