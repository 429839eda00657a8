#pragma once

#include "features/study/application/analysis/reference_weight.h"

#include <QList>
#include <QString>

// How overlapping highlights are settled: `skip` keeps the first of two that overlap (in
// text order), `carve` gives shared characters to the shorter phrase and keeps the pieces
// of the longer one that still hold a letter or a digit.
enum class RwOverlap { skip, carve };

// A highlighted stretch of a passage's text: [start, end) in UTF-16 units, the units the
// text views index by, with its highlight's dimension key.
struct HighlightRange
{
    QString dim;
    int start = 0;
    int end = 0;

    bool operator==(const HighlightRange &) const = default;
};

// Where the highlights' phrases stand in `text`: each phrase trimmed (empty ones skipped) at
// its first occurrence, exact or else ignoring case (not found: skipped), then settled by
// `overlap` into non-overlapping ranges in text order.
QList<HighlightRange> rwHighlightRanges(const QString &text, const QList<ReferenceHighlight> &highlights, RwOverlap overlap);
