/*
 * Adds to the last built row's bottom an average height for each unbuilt row and the known height
 * of the tail rows, then keeps the result from falling below the caller's mark until the last row
 * is built.
 */
#include "utils/scroll_extent_estimate.h"

#include <algorithm>

double estimateMaxScrollOffset(const ExtentEstimateInput &input, const std::optional<BuiltRowSpan> &built, double &mark)
{
    if (input.childCount <= 0) {
        return 0.0;
    }
    if (!built || built->last < built->first) {
        return mark;
    }
    if (built->last >= input.childCount - 1) {
        mark = built->trailing;
        return built->trailing;
    }
    const int builtCount = built->last - built->first + 1;
    const double average = builtCount > 0 ? (built->trailing - built->leading) / builtCount : 0.0;
    const int remaining = input.childCount - 1 - built->last;
    // Tail rows already built are inside `trailing`, so only the unbuilt ones count.
    const int tail = std::min(input.tailRows, remaining);
    const double tailPart = input.tailRows > 0 ? input.tailExtent * tail / input.tailRows : 0.0;
    // With 10 rows built through index 4, trailing 200, average 40 and 2 tail rows totalling 30:
    // 200 + 40 * 3 + 30 = 350.
    const double estimate = built->trailing + average * (remaining - tail) + tailPart;
    if (estimate < mark) {
        return mark;
    }
    mark = estimate;
    return estimate;
}
