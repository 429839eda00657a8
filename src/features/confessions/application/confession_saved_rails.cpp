/*
 * Turns a rail's scroll measures, section count or page into dot numbers kept within the shown
 * limits.
 */
#include "features/confessions/application/confession_saved_rails.h"

#include <algorithm>
#include <cmath>

bool _syncDots(ConfessionRailDots &dots, double maxScrollExtent, double offset, double viewportExtent)
{
    if (!(viewportExtent > 0))
        return false;
    // With a maximum extent of 700 and a viewport of 300, 1000 / 300 rounds up to 4 dots; an
    // offset of 460 gives page 2.
    const int pageCount = std::clamp(int(std::ceil((maxScrollExtent + viewportExtent) / viewportExtent)), 1, kConfessionRailMaxDots);
    const int page = std::clamp(int(std::lround(offset / viewportExtent)), 0, pageCount - 1);
    if (pageCount == dots.pageCount && page == dots.page)
        return false;
    dots.pageCount = pageCount;
    dots.page = page;
    return true;
}

int confessionSectionsRailDotCount(int sections)
{
    return std::min(std::max(sections, 1), kConfessionRailMaxDots);
}

int confessionRailActiveDot(int page, int dotCount)
{
    return std::clamp(page, 0, std::max(dotCount - 1, 0));
}
