/*
 * Applies one rule to each axis separately, so a card can flip to the left while staying below the
 * pointer.
 */
#include "features/topics/application/beside_pointer.h"

#include <algorithm>

namespace {

constexpr double kBesidePointerOffset = 14;
constexpr double kBesidePointerMargin = 8;

double besidePointerAxis(double stage, double child, double pointer)
{
    double at = pointer + kBesidePointerOffset;
    // With stage 300, child 100 and pointer 200, 214 + 100 passes 292, so the card flips to 86.
    if (at + child > stage - kBesidePointerMargin) {
        at = pointer - child - kBesidePointerOffset;
    }
    // std::clamp needs an upper bound no lower than the lower one, which the inner max ensures for
    // oversized cards.
    return std::clamp(at, kBesidePointerMargin, std::max(kBesidePointerMargin, stage - child - kBesidePointerMargin));
}

} // namespace

QPointF besidePointerPosition(QSizeF stage, QSizeF child, QPointF pointer)
{
    return QPointF(besidePointerAxis(stage.width(), child.width(), pointer.x()),
        besidePointerAxis(stage.height(), child.height(), pointer.y()));
}
