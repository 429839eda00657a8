#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

// Live previews of an analysis while its JSON streams in: the text received so far
// repaired into a closed object, and the list elements that are still being written
// left out, so that a view never shows an item whose main part has not begun to arrive.

// The object the cut-off text means as far as it has arrived: the text from its first
// "{" closed (an open string ended, a dangling comma or key dropped, open brackets
// closed) and decoded; when that fails, cut back to the last "," "{" or "[" and tried
// again, at most 12 times. None without a "{" or when every attempt fails.
std::optional<Json> parsePartialJsonMap(const QString &text);

// Helpers of parsePartialJsonMap, public for their tests. The text completed into closed
// JSON, or none when it closes a bracket it never opened.
std::optional<QString> closePartialJson(const QString &text);
// The position of the last "," "{" or "[" after the first character, strings included;
// 0 when there is none.
qsizetype lastPartialJsonBoundary(const QString &text);

// A copy of the preview in which each gated list keeps only the elements that are
// objects holding their gate's key, in this order: "dimensions" and "senses" once they
// hold "note", "highlights" once "sense", "words" once "line", "reading" once "point",
// "eras" once "text", "next_words" once "reason", "voices" once "reading", "agreements"
// once "voices", "disagreements" once "sides", "source_highlights" and
// "target_highlights" once "dimension". Then "topics" keeps its objects holding "note",
// each with its "highlights" gated on "strength"; an "aggregate" object is cleaned by
// the same gates, and so is each object of "references" (other elements dropped). The
// gates are one table; analyses with lists of their own add theirs there.
Json filterPartialAnalysis(const Json &partial);
