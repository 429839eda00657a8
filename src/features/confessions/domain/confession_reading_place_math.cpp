/*
 * Turns a scroll offset into a place relative to a section and back again. measureConfessionPlace
 * and confessionPlaceOffset are inverses while the spans stay the same, and the second follows the
 * section when its top or height changes. The remaining functions seat a section near the top,
 * estimate where an unbuilt one lies and tell when a jump or a held place still applies.
 */
#include "features/confessions/domain/confession_reading_place_math.h"

#include <algorithm>
#include <cmath>

double ConfessionScrollExtents::clamp(double offset) const
{
    // std::clamp requires its lower bound not to exceed the upper, so a max below min is raised to
    // min.
    return std::clamp(offset, min, std::max(min, max));
}

ConfessionPlaceMeasure measureConfessionPlace(const QList<QString> &sectionIds, const ConfessionSpanOf &spanOf, double pixels)
{
    std::optional<QString> anchorId;
    ConfessionSectionSpan anchorSpan;
    for (const QString &id : sectionIds) {
        const std::optional<ConfessionSectionSpan> span = spanOf(id);
        if (!span)
            continue;
        // Stopping here relies on ids in page order; the half pixel absorbs rounding when a
        // section sits exactly at the top.
        if (span->top > pixels + 0.5)
            break;
        anchorId = id;
        anchorSpan = *span;
    }

    ConfessionPlaceMeasure measure;
    if (!anchorId)
        return measure;
    measure.anchor = anchorId;
    const double d = pixels - anchorSpan.top;
    // For a top of 1000 and a height of 400, offset 1100 gives fraction 0.25 and past 0, while
    // 1450 gives fraction 1 and past 50. The height check also prevents dividing by zero.
    const bool inside = anchorSpan.height > 0 && d < anchorSpan.height;
    measure.fraction = inside ? d / anchorSpan.height : 1.0;
    measure.past = inside ? 0.0 : d - anchorSpan.height;
    return measure;
}

std::optional<double> confessionPlaceOffset(
    const ConfessionReadingPlace &place, const ConfessionSpanOf &spanOf, const ConfessionScrollExtents &extents)
{
    if (!place.anchor)
        return extents.clamp(place.pixels);
    const std::optional<ConfessionSectionSpan> span = spanOf(*place.anchor);
    if (!span)
        return std::nullopt;
    return extents.clamp(span->top + place.fraction * span->height + place.past);
}

bool confessionPlaceNeedsReseat(double current, double target)
{
    return std::abs(target - current) > 0.5;
}

double confessionSeatInset(double viewportHeight)
{
    // A 600-pixel viewport gives 36; the cap takes over above roughly 933.
    return std::min(viewportHeight * 0.06, 56.0);
}

double confessionSeatOffset(double sectionTop, double viewportHeight, const ConfessionScrollExtents &extents)
{
    return extents.clamp(sectionTop - confessionSeatInset(viewportHeight));
}

std::optional<double> confessionArrivalEstimate(int index, int count, double maxExtent)
{
    if (index <= 0 || count <= 0)
        return std::nullopt;
    // The double comes first, so no integer division occurs: extent 8000, index 30 of 120 gives
    // 2000.
    return maxExtent * index / count;
}

bool confessionPlaceViewChanged(const ConfessionReadingPlace &place, bool fullText, const std::optional<int> &chapter, bool modern,
    const std::optional<QString> &activeSectionId)
{
    // Scroll fields are left out, so scrolling alone never counts as a change. An unset chapter
    // differs from 0.
    return place.full != fullText || place.chapter != chapter || place.modern != modern || place.active != activeSectionId;
}
