/*
 * Converts doubles to integers in two steps: std::round or std::trunc removes the fraction, then
 * one shared template clamps the result to the target type's range.
 */
#include "services/hymns/hymn_score_numbers.h"

#include <cmath>
#include <limits>

namespace {

// Casting a double outside T's range is undefined behaviour, so the bounds are tested before the
// cast. NaN compares false with both and needs its own test.
template<typename T>
T saturatedHymnNumber(double whole)
{
    // The bounds as doubles: the upper one rounds up to 2^63 (or 2^31), which no T holds.
    constexpr double low = double(std::numeric_limits<T>::min());
    constexpr double high = double(std::numeric_limits<T>::max());
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole <= low) {
        return std::numeric_limits<T>::min();
    }
    if (whole >= high) {
        return std::numeric_limits<T>::max();
    }
    return T(whole);
}

} // namespace

qint64 HymnScoreNumbers::rounded(double value)
{
    return saturatedHymnNumber<qint64>(std::round(value));
}

qint64 HymnScoreNumbers::truncated(double value)
{
    return saturatedHymnNumber<qint64>(std::trunc(value));
}

int HymnScoreNumbers::roundedInt(double value)
{
    return saturatedHymnNumber<int>(std::round(value));
}

int HymnScoreNumbers::truncatedInt(double value)
{
    return saturatedHymnNumber<int>(std::trunc(value));
}
