#pragma once

#include "features/bible/application/reading_surface/verse_line_plan.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

// How one interactive verse breaks into lines: prose, or poetry with line starts and
// levels. The reader hands in how to ask each source; only what the choice needs is asked.
struct InteractiveVerseLineInputs
{
    QString bookId;
    bool inlineNumber = false;
    double fontSize = 17.0;
    // The chapter's line data for the verse: null when poetry lines are on but the data
    // is incomplete, else a (possibly empty) map of token index to level.
    std::function<std::optional<QMap<int, int>>()> completeLineStarts;
    // The paragraph data calls the verse poetry.
    std::function<bool()> isPoetry;
    // Line starts from the verse's own poetic lines (empty when it has none).
    std::function<QMap<int, int>()> poeticLineStarts;
    // The flow's plan for a line-data map (none: no plan).
    std::function<std::optional<VerseLineStarts>(const QMap<int, int> &)> flowLines;
};

// The books laid out as poetry when their line data cannot be trusted.
bool isPoetryFallbackBook(const QString &bookId);

// The flow's indent, levels and line starts. The gutter is always 0: inline verse numbers
// and the tile's number column already give the start margin.
VerseLineStarts interactiveVerseLines(const InteractiveVerseLineInputs &inputs);
