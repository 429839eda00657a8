#pragma once

#include "features/study/application/analysis/reference_weight.h"

#include <QString>

// The shortening of analysis texts for map nodes, edge labels and saved snapshots.

// Trimmed, each run of white space one blank; above `max` UTF-16 units it is cut at the
// last blank at or before index `max` (at `max` itself when there is none or it lies
// before `max`/2, never inside a surrogate pair), loses a trailing run of ",", ".", ";"
// and ":" and ends with "…".
QString analysisPhrasePillLabel(const QString &text, int max = 26);
// The text itself when it is not longer than `limit`, else its pill label at `limit`.
QString analysisClip(const QString &text, int limit);
// The trimmed text up to and including its first ".", "!" or "?" that white space or the
// end follows ("3.5" goes on), clipped to `max`; "" for a blank text.
QString analysisFirstSentence(const QString &text, int max = 140);
// The label of the edge from the centre to a dimension: "<percent>% of the <noun> · <first
// sentence of the note>", or "<label> carries <percent>% of the <noun>" without a note.
QString analysisWeightWhy(const ReferenceWeightDimension &dimension, const QString &noun);
