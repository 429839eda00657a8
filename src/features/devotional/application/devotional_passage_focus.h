#pragma once

#include "models/bible_models.h"

#include <QList>

#include <optional>

// The verses a passage step shows: the chapter when no start is given, else the verses
// numbered start to end (start alone without an end), in their order; the whole chapter
// again when none of them matches.
QList<BibleVerseData> focusVerses(const QList<BibleVerseData> &verses, std::optional<int> focusStart, std::optional<int> focusEnd);
