#pragma once

#include <QList>

#include <optional>

// The arithmetic of the search canon strip: one bar per book across the usable width,
// bar heights from the hits, which book a pointer x picks, and where the callout floats.
namespace BibleSearchCanonGeometry {

inline constexpr double kBarAreaHeight = 34.0;
inline constexpr double kEmptyBarHeight = 2.0;
inline constexpr double kMinHitBarHeight = 5.0;
inline constexpr double kMinSnapRadius = 22.0;
inline constexpr double kCalloutSideMargin = 8.0;
inline constexpr double kCalloutLift = 24.0;

// 2 for a book without hits; otherwise the larger of 5 and 34 × √(count ÷ maximum), so
// the book with the most hits fills the height. `maximum` below 1 counts as 1.
double barHeight(int count, int maximum);

// What a pointer at x (from the left inset) lands on: the nearest book with hits within
// the snap radius (later on a tie), and the slot under the pointer.
struct Hit
{
    std::optional<int> snapped;
    int slot = 0;

    bool operator==(const Hit &) const = default;
};

// The snap radius for `books` slots over `usableWidth`: the larger of 22 and half a slot.
double snapRadius(int books, double usableWidth);

// Empty counts or no usable width: no book, slot 0.
Hit hitAt(const QList<int> &counts, double x, double usableWidth);

// The centre of a book's bar, from the left inset.
double barCentre(int index, int books, double usableWidth);

// The callout's top-left for a callout of `width` × `height` anchored at (anchorX,
// anchorY) in an overlay `overlayWidth` wide: centred over the anchor, kept 8 from the
// overlay's sides, 24 above the anchor and never above the overlay's top.
struct CalloutPosition
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const CalloutPosition &) const = default;
};
CalloutPosition calloutPosition(double anchorX, double anchorY, double width, double height, double overlayWidth);

} // namespace BibleSearchCanonGeometry

// The hit test under its documented name, over the per-book counts.
inline BibleSearchCanonGeometry::Hit canonStripHitAt(const QList<int> &counts, double x, double usableWidth)
{
    return BibleSearchCanonGeometry::hitAt(counts, x, usableWidth);
}
