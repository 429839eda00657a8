#pragma once

#include <QString>

// How counts and shares are written wherever the app shows them.

// "1,234,567": the digits of the absolute value with "," before every group of three
// from the right, and "-" in front of a negative number.
QString groupedCount(qint64 value);

// The share as a whole percent, halves rounded away from zero: 12.5 → 13, -12.5 → -13.
// `fraction` is the share of one (0.125 → 13).
int wholePercent(double fraction);

// `value` with exactly `decimals` digits after the point, rounded on its exact binary
// value with ties away from zero, as JavaScript's toFixed prints it: 1.25 → "1.3",
// 2.675 (really 2.67499…) → "2.67", -0.25 → "-0.3". Not-a-number reads "NaN", the
// infinities "Infinity" and "-Infinity". `decimals` is held between 0 and 100.
QString fixedAway(double value, int decimals);
