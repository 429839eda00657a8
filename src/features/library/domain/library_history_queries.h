#pragma once

#include "features/library/domain/library_history.h"

// The history's lookups and labels: the era of a year, an entry's key events, the shelves
// a person is on and the route of the timeline at an era. The entry and event getters
// (route, caption, authorShort, initials, yearLabel) and the history's inEra and
// contemporaries are defined beside these.

// The first era whose years hold the year; none for a year outside every era (before
// -9999 or after 9999).
const HistoryEra *eraOfYear(int year);

// At most `count` (at least 2) of the entry's events spread over its life: all of them
// when there are no more than `count`, else the first, the last and those between at
// evenly spaced indices (rounded half away from zero).
QList<HistoryEvent> keyEvents(const HistoryEntry &entry, int count);

// "Commentary" and/or "Letters" by the links the entry carries (a link counts when
// present, even empty), joined by " · "; empty without either.
QString shelvesOf(const HistoryEntry &entry);

// "/library/timeline?era=" and the era's id.
QString timelineRoute(const HistoryEra &era);
