/*
 * Narrows a chapter to the verses a passage step focuses on, keeping their order.
 */
#include "features/devotional/application/devotional_passage_focus.h"

QList<BibleVerseData> focusVerses(const QList<BibleVerseData> &verses, std::optional<int> focusStart, std::optional<int> focusEnd)
{
    if (!focusStart) {
        return verses;
    }
    // Start 3 without an end keeps verse 3 alone; start 3 with end 2 matches nothing and falls
    // back to the whole chapter.
    const int last = focusEnd.value_or(*focusStart);
    QList<BibleVerseData> focused;
    for (const BibleVerseData &verse : verses) {
        if (verse.number >= *focusStart && verse.number <= last) {
            focused.append(verse);
        }
    }
    return focused.isEmpty() ? verses : focused;
}
