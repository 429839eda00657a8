/*
 * Pure integer arithmetic turns an available width into columns and card sizes, and counts an
 * era's entries across the three shelves.
 */
#include "features/library/domain/library_home_layout.h"

#include <algorithm>

int peopleWallColumns(int width, bool wide)
{
    if (!wide) {
        return 3;
    }
    // A width of 1000 gives 7 columns; below 504 the lower bound of 4 holds.
    return std::clamp(std::max(width, 0) / 126, 4, 10);
}

int peopleWallCardWidth(int width, int columns)
{
    if (columns <= 0) {
        return 0;
    }
    // 800 wide with 5 columns leaves 744 after four gaps, so 148 each.
    return std::max(0, (width - (columns - 1) * kPeopleWallGap) / columns);
}

bool shelvesInOneRow(int width)
{
    return width >= kShelvesOneRowWidth;
}

int featuredKeyDateCount(bool wide)
{
    return wide ? 4 : 3;
}

int eraEntryCount(const LibraryHistory &history, const HistoryEra &era)
{
    int count = 0;
    for (HistoryKind kind : {HistoryKind::person, HistoryKind::creed, HistoryKind::hymn}) {
        for (const HistoryEntry &entry : history.shelf(kind)) {
            count += era.holds(entry.anchor) ? 1 : 0;
        }
    }
    return count;
}
