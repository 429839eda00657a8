/*
 * Finds where highlight phrases stand in a passage and settles the overlaps between them.
 * rwHighlightRanges locates each phrase once, sorts the hits by start and hands them to one of two
 * helpers. One helper drops a range that begins inside a kept one; the other gives every covered
 * character an owner and reads the pieces back from runs with the same owner.
 */
#include "features/study/application/highlight_ranges.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// Needs its input sorted by start. `cursor` is the end of the last kept range, so ranges that
// touch both stay: after [0, 5), the range [5, 9) is kept and [3, 7) is dropped.
QList<HighlightRange> highlightRangesFirstWins(const QList<HighlightRange> &sorted)
{
    QList<HighlightRange> kept;
    int cursor = 0;
    for (const HighlightRange &range : sorted) {
        if (range.start >= cursor) {
            kept.append(range);
            cursor = range.end;
        }
    }
    return kept;
}

// The run [a, b) without its white space at both ends, when what is left holds a letter
// or a digit (Unicode categories L and N).
std::optional<std::pair<int, int>> trimHighlightRun(const QString &text, int a, int b)
{
    while (a < b && text.at(a).isSpace()) {
        ++a;
    }
    while (b > a && text.at(b - 1).isSpace()) {
        --b;
    }
    if (a >= b) {
        return std::nullopt;
    }
    for (int i = a; i < b; ++i) {
        if (text.at(i).isLetterOrNumber()) {
            return std::make_pair(a, b);
        }
    }
    return std::nullopt;
}

// With a long phrase at [0, 20) and a short one at [8, 12), the short one claims its four
// characters first and the long one is left with [0, 8) and [12, 20). Each piece is then trimmed,
// and dropped if only punctuation or blanks remain.
QList<HighlightRange> carveHighlightRanges(const QString &text, const QList<HighlightRange> &sorted)
{
    const int count = int(sorted.size());
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Shortest first; equal lengths keep their sorted order.
    std::stable_sort(
        order.begin(), order.end(), [&sorted](int a, int b) { return sorted[a].end - sorted[a].start < sorted[b].end - sorted[b].start; });
    // One entry per UTF-16 unit, holding an index into `sorted`; -1 means no highlight covers it.
    std::vector<int> owner(size_t(text.size()), -1);
    for (const int index : order) {
        const HighlightRange &range = sorted[index];
        for (int position = range.start; position < range.end; ++position) {
            // The first claim stands, which together with the shortest-first order gives shared
            // characters to the shorter phrase.
            if (owner[size_t(position)] < 0) {
                owner[size_t(position)] = index;
            }
        }
    }
    QList<HighlightRange> pieces;
    int position = 0;
    const int length = int(text.size());
    while (position < length) {
        const int who = owner[size_t(position)];
        if (who < 0) {
            ++position;
            continue;
        }
        int end = position + 1;
        // Runs are told apart by highlight, not by dimension, so two adjoining highlights of the
        // same dimension remain separate pieces.
        while (end < length && owner[size_t(end)] == who) {
            ++end;
        }
        if (const auto trimmed = trimHighlightRun(text, position, end)) {
            pieces.append(HighlightRange{sorted[who].dim, trimmed->first, trimmed->second});
        }
        position = end;
    }
    return pieces;
}

} // namespace

QList<HighlightRange> rwHighlightRanges(const QString &text, const QList<ReferenceHighlight> &highlights, RwOverlap overlap)
{
    QString lower;
    QList<HighlightRange> found;
    for (const ReferenceHighlight &highlight : highlights) {
        const QString phrase = highlight.text.trimmed();
        if (phrase.isEmpty()) {
            continue;
        }
        qsizetype at = text.indexOf(phrase);
        if (at < 0) {
            // Built on the first exact miss, so that later phrases can share it.
            if (lower.isNull()) {
                lower = text.toLower();
            }
            at = lower.indexOf(phrase.toLower());
        }
        if (at < 0) {
            continue;
        }
        // A lower-case form longer than the text (a few letters lower-case to two units)
        // could place a phrase past its end; such a phrase is not in the text.
        const qsizetype end = at + phrase.size();
        if (end > text.size()) {
            continue;
        }
        found.append(HighlightRange{highlight.dimension, int(at), int(end)});
    }
    // Highlights with the same start keep their input order, so under `skip` the one listed first
    // wins.
    std::stable_sort(found.begin(), found.end(), [](const HighlightRange &a, const HighlightRange &b) { return a.start < b.start; });
    return overlap == RwOverlap::skip ? highlightRangesFirstWins(found) : carveHighlightRanges(text, found);
}
