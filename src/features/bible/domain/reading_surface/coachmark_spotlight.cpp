/*
 * Pure rectangle arithmetic in overlay coordinates: children are united into one rectangle, and a
 * rectangle is cut to the visible area or refused when too little remains.
 */
#include "features/bible/domain/reading_surface/coachmark_spotlight.h"

#include <algorithm>

namespace {

constexpr double kMinHeight = 24.0;
constexpr double kLowestShare = 0.55;

} // namespace

std::optional<QRectF> coachmarkSpotlightRect(const QRectF &rect, const QSizeF &overlay, double topInset)
{
    // A negative size counts as 0, so the bounds of each std::clamp below stay ordered.
    const double width = std::max(0.0, overlay.width());
    const double height = std::max(0.0, overlay.height());
    const double floor = std::clamp(topInset, 0.0, height);
    const double left = std::clamp(rect.left(), 0.0, width);
    const double right = std::clamp(rect.right(), 0.0, width);
    const double top = std::clamp(rect.top(), floor, height);
    const double bottom = std::clamp(rect.bottom(), floor, height);
    // A rectangle wholly beside the overlay has both edges clamped to the same value, so right <=
    // left drops it.
    if (bottom - top < kMinHeight || right <= left) {
        return std::nullopt;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool coachmarkAnchorPlaced(double anchorTop, double ceiling, double height)
{
    return anchorTop >= ceiling && anchorTop < height * kLowestShare;
}

std::optional<QRectF> verseRunRect(const QList<QRectF> &children, int end, int start)
{
    if (start < 0 || start >= children.size()) {
        return std::nullopt;
    }
    std::optional<QRectF> run;
    // An `end` at or before `start` is never met, so the run then reaches the last child.
    for (int i = start + 1; i < children.size() && i != end; ++i) {
        const QRectF &child = children[i];
        if (child.width() <= 0 || child.height() <= 0) {
            continue;
        }
        run = run ? run->united(child) : child;
    }
    return run;
}
