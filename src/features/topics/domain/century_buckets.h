#pragma once

#include "services/topics/topic_summaries.h"
#include "utils/color.h"

#include <QList>

#include <optional>

// A topic's dated letters grouped by the century they were written in, as the Letters tab's
// chart and century blocks show them.

// The years a catalogue row may claim; anything else is a mistyped row and counts as no
// year, so one bad row cannot stretch the chart over millions of centuries.
inline constexpr int kEarliestLetterYear = 1;
inline constexpr int kLatestLetterYear = 9999;

// The letter's year when it lies within the bounds above, else none.
std::optional<int> boundedLetterYear(const TopicLetterSummary &letter);
// (year - 1) / 100 + 1: the years 301 to 400 make the 4th century.
int centuryOfYear(int year);

// The grey of a century without letters.
inline constexpr Color kEmptyCenturyColor = Color::argb(0xFFB0B0B0);

struct CenturyBucket
{
    int century = 0;
    // Sorted by year; letters of one year keep their input order.
    QList<TopicLetterSummary> letters;
    // `traditionColor` of the most frequent tradition (ties: the first met in `letters`).
    Color color = kEmptyCenturyColor;
    // Letters whose attestation kind is "word" / "definition".
    int wordCount = 0;
    int definitionCount = 0;

    bool operator==(const CenturyBucket &) const = default;
};

// One bucket per century from the first to the last with a bounded year, empty centuries
// included; letters without a bounded year are left out. No dated letter gives no bucket.
QList<CenturyBucket> bucketLettersByCentury(const QList<TopicLetterSummary> &letters);
