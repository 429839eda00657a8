/*
 * Turns signed years into labelled text, where the sign alone picks the era.
 */
#include "utils/bible_year_format.h"

#include <cmath>

namespace {

// Maps -30 to 30, and 0 to 1 because there is no year 0.
qint64 adNumber(qint64 year)
{
    return year == 0 ? 1 : -year;
}

} // namespace

QString formatBibleYear(double year)
{
    // Rounding comes before the era is chosen, so 0.4 becomes 0 and prints as AD 1.
    const qint64 rounded = qint64(std::llround(year));
    if (rounded > 0) {
        return QStringLiteral("%1 BC").arg(rounded);
    }
    return QStringLiteral("AD %1").arg(adNumber(rounded));
}

QString formatBibleYearRange(qint64 a, qint64 b)
{
    if (a == b) {
        return formatBibleYear(double(a));
    }
    if (a > 0 && b > 0) {
        return QStringLiteral("%1 – %2 BC").arg(a).arg(b);
    }
    if (a > 0 || b > 0) {
        return formatBibleYear(double(a)) + QStringLiteral(" – ") + formatBibleYear(double(b));
    }
    return QStringLiteral("AD %1 – %2").arg(adNumber(a)).arg(adNumber(b));
}
