/*
 * Computes bar heights, pointer hits and the callout's place from plain numbers, with no state
 * kept between calls. The books share the width in equal slots, and the hit test measures to the
 * same slot centres that barCentre gives, so drawing and touch agree.
 */
#include "features/bible/domain/reader_chrome/bible_search_canon_geometry.h"

#include <algorithm>
#include <cmath>

namespace BibleSearchCanonGeometry {

double barHeight(int count, int maximum)
{
    if (count <= 0) {
        return kEmptyBarHeight;
    }
    // The square root lifts small counts: 25 of 100 hits gives 17, while 1 of 100 would give 3.4
    // and is raised to 5.
    const double ratio = double(count) / double(std::max(1, maximum));
    return std::max(kMinHitBarHeight, kBarAreaHeight * std::sqrt(std::min(1.0, ratio)));
}

double snapRadius(int books, double usableWidth)
{
    if (books <= 0 || usableWidth <= 0) {
        return kMinSnapRadius;
    }
    return std::max(kMinSnapRadius, usableWidth / books / 2.0);
}

double barCentre(int index, int books, double usableWidth)
{
    return books <= 0 ? 0.0 : (index + 0.5) * (usableWidth / books);
}

Hit hitAt(const QList<int> &counts, double x, double usableWidth)
{
    const int books = int(counts.size());
    // Written as a negated comparison so that a NaN width is turned away too.
    if (books == 0 || !(usableWidth > 0)) {
        return {};
    }
    const double clamped = std::clamp(x, 0.0, usableWidth);
    const double slotWidth = usableWidth / books;
    Hit hit;
    // At the far right edge the division gives `books`, one past the end, hence the cap.
    hit.slot = std::min(books - 1, int(std::floor(clamped / slotWidth)));
    const double radius = std::max(kMinSnapRadius, slotWidth / 2.0);
    double best = radius;
    for (int i = 0; i < books; ++i) {
        if (counts[i] <= 0) {
            continue;
        }
        const double distance = std::abs((i + 0.5) * slotWidth - clamped);
        // At the same distance the later book wins, so a touch halfway picks it.
        if (distance <= best) {
            best = distance;
            hit.snapped = i;
        }
    }
    return hit;
}

CalloutPosition calloutPosition(double anchorX, double anchorY, double width, double height, double overlayWidth)
{
    // The lower bound keeps std::clamp's limits in order when the callout is wider than the
    // overlay.
    const double maxX = std::max(kCalloutSideMargin, overlayWidth - kCalloutSideMargin - width);
    return {std::clamp(anchorX - width / 2.0, kCalloutSideMargin, maxX), std::max(0.0, anchorY - kCalloutLift - height)};
}

} // namespace BibleSearchCanonGeometry
