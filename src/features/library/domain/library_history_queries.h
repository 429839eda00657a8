#pragma once

#include "features/library/domain/library_history.h"

// Stand-in: the history's lookups in their least form (entry routes and captions, an
// era's entries, an entry's contemporaries, the era of a year), until the library hub's
// history views bring their own.

// The first era whose years hold the year; the last era for a year after all of them
// and the first for one before.
const HistoryEra &eraOfYear(int year);
