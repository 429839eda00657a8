/*
 * Widens the broken lines of a placed flow by spreading the free room over their inner spaces.
 * Lines are recovered from the y values of the positions, so this must run after the layout has
 * placed the pieces and before anything uses their x values. Positions are changed in place, and
 * the added widths come back as a list parallel to the pieces.
 */
#include "shared/verse_text/verse_flow_justify.h"

#include <algorithm>
#include <cmath>

QList<double> justifyVerseFlowLines(
    const VerseFlowPieces &pieces, const std::map<int, int> &lineStarts, QList<QPointF> &positions, double width, bool rightToLeft)
{
    const int count = std::min(pieces.count(), int(positions.size()));
    QList<double> stretch(count, 0.0);
    int start = 0;
    while (start < count) {
        int end = start + 1;
        while (end < count && std::abs(positions[end].y() - positions[start].y()) < 0.01) {
            ++end;
        }
        // [start, end) is one line. The last line and a line cut by a forced line start
        // keep their natural spacing.
        const bool last = end >= count;
        const bool forced = !last && lineStarts.count(end) > 0;
        if (!last && !forced) {
            int first = start;
            int final = end - 1;
            auto empty = [&](int i) { return pieces.spacers[i] || pieces.sizes[i].width() <= 0.0; };
            // Spaces at either end of the line are trimmed off so that they take no share;
            // otherwise the text itself would stop short of the edge.
            while (first <= final && empty(first)) {
                ++first;
            }
            while (final >= first && empty(final)) {
                --final;
            }
            QList<int> spaces;
            double reach = 0.0;
            double edge = width;
            for (int i = first; i <= final; ++i) {
                if (pieces.spacers[i]) {
                    spaces.append(i);
                } else if (pieces.sizes[i].width() > 0.0) {
                    const double x = positions[i].x();
                    reach = std::max(reach, x + pieces.sizes[i].width() + pieces.trailingReach.value(i));
                    edge = std::min(edge, x);
                }
            }
            // Right to left positions are already mirrored, so the free room lies at the left and
            // equals the smallest x of the text.
            const double extra = rightToLeft ? edge : width - reach;
            if (!spaces.isEmpty() && extra > 0.01) {
                // With 12 of free room and two inner spaces the share is 6: pieces after the first
                // space move by 6, those after the second by 12. Right to left, a space itself
                // moves one share more, because its x is its left edge and it grows leftwards.
                const double share = extra / double(spaces.size());
                int passed = 0;
                for (int i = start; i < end; ++i) {
                    const bool space = passed < spaces.size() && spaces[passed] == i;
                    // Pieces after k stretched spaces move k shares towards the line's end;
                    // a stretched space keeps its start and grows by one share.
                    const double shift = share * (passed + (space && rightToLeft ? 1 : 0));
                    positions[i].rx() += rightToLeft ? -shift : shift;
                    if (space) {
                        stretch[i] = share;
                        ++passed;
                    }
                }
            }
        }
        start = end;
    }
    return stretch;
}
