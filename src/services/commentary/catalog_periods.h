#pragma once

#include <QString>

#include <optional>

// Centuries as whole numbers: 1 is the first century AD (years 1 to 100), 16 the
// sixteenth; -n is the n-th century BC. Years never give 0; only a text that names a 0th
// century does.

// The century a catalogue period names: a century with an ordinal first ("5th c.", "4th
// century BC", case ignored), else the last year in the text ("c. 1150", "1483–1546",
// "c. 150 BC"); none for an absent, blank or year-less text or a year below 1.
std::optional<int> catalogPeriodCenturyNumber(const std::optional<QString> &period);
// centuryName of that century, or none.
std::optional<QString> catalogPeriodCentury(const std::optional<QString> &period);

// "16th century", "4th century BC".
QString centuryName(int century);
// "16th c.", "4th c. BC".
QString centuryShortName(int century);

// The number with its English suffix: "1st", "2nd", "3rd", "11th", "21st", "0th". The one
// English ordinal of the product; n is never negative.
QString ordinal(int n);

// Orders catalogue chip labels: a label that starts with a number sorts by it (negated
// when the label ends " BC"), so centuries come in time order; labels without one, or with
// equal numbers, by their text, code unit by code unit. Negative, zero or positive.
int compareCatalogChipLabels(const QString &a, const QString &b);
