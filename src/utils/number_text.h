#pragma once

#include <QString>

// How counts and shares are written wherever the app shows them.

// "1,234,567": the digits of the absolute value with "," before every group of three
// from the right, and "-" in front of a negative number.
QString groupedCount(qint64 value);

// The share as a whole percent, halves rounded away from zero: 12.5 → 13, -12.5 → -13.
// `fraction` is the share of one (0.125 → 13).
int wholePercent(double fraction);
