#include "utils/number_text.h"

#include <cmath>

QString groupedCount(qint64 value)
{
    const bool negative = value < 0;
    // The magnitude as unsigned, so that the most negative value has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, QLatin1Char(','));
    }
    return negative ? QLatin1Char('-') + digits : digits;
}

int wholePercent(double fraction)
{
    // std::round rounds halves away from zero (std::nearbyint would round them to even).
    return int(std::round(fraction * 100.0));
}
