/*
 * Computes the slot rectangle of a word-selection handle and turns a tap on it into a step that
 * grows or shrinks the selection. The side of the bar decides both where the slot lies and which
 * half of it expands.
 */
#include "features/bible/domain/reading_surface/selection_handle_geometry.h"

#include <algorithm>

namespace SelectionHandleGeometry {

bool barOnLeft(bool isStart, bool rightToLeft)
{
    return isStart ? !rightToLeft : rightToLeft;
}

QRectF slotRect(bool isStart, bool rightToLeft, const QRectF &token)
{
    const double left = barOnLeft(isStart, rightToLeft) ? token.left() - kBarInset : token.right() - kFarInset;
    // In left-to-right text a token from 100 to 160 gets a start slot from 84 to 134 and an end
    // slot from 126 to 176, so each bar lies 16 inside its slot.
    return QRectF(left, token.top() - kAboveToken, kSlotWidth, kSlotHeight);
}

bool shouldExpandFromTouch(double x, bool barOnLeft)
{
    const double clamped = std::clamp(x, 0.0, kSlotWidth);
    const double half = kSlotWidth / 2;
    // The exact middle, 25, expands on either side.
    return barOnLeft ? clamped <= half : clamped >= half;
}

Step triggerStep(bool expand, bool canExpand, bool canContract)
{
    if (expand) {
        return canExpand ? Step::expand : canContract ? Step::contract : Step::none;
    }
    return canContract ? Step::contract : canExpand ? Step::expand : Step::none;
}

} // namespace SelectionHandleGeometry
