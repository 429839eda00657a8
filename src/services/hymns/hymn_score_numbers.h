#pragma once

#include <QtGlobal>

// How the score map and the note roll turn JSON numbers into integers: rounding goes to
// the nearest integer with halves away from zero (-2.5 -> -3, 2.5 -> 3), truncation drops
// the fraction toward zero. Values beyond the target type saturate at its bounds.
namespace HymnScoreNumbers {

qint64 rounded(double value);
qint64 truncated(double value);
int roundedInt(double value);
int truncatedInt(double value);

} // namespace HymnScoreNumbers
