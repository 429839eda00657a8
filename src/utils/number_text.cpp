#include "utils/number_text.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>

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

namespace {

// The magnitude printed with `digits` decimals by the C library, which rounds the exact
// binary value (ties to even, the one case fixedAway must decide itself).
QByteArray printedMagnitude(double magnitude, int digits)
{
    const int length = std::snprintf(nullptr, 0, "%.*f", digits, magnitude);
    QByteArray text(length, Qt::Uninitialized);
    std::snprintf(text.data(), size_t(length) + 1, "%.*f", digits, magnitude);
    return text;
}

// Whether `text` holds only '0' from `from` on.
bool zerosFrom(const QByteArray &text, qsizetype from)
{
    return std::all_of(text.cbegin() + from, text.cend(), [](char c) { return c == '0'; });
}

// Adds one unit in the last place of a decimal text of digits and one point.
QByteArray carriedUp(QByteArray digits)
{
    for (qsizetype at = digits.size() - 1; at >= 0; --at) {
        if (digits[at] == '.') {
            continue;
        }
        if (digits[at] != '9') {
            ++digits[at];
            return digits;
        }
        digits[at] = '0';
    }
    return '1' + digits;
}

} // namespace

QString fixedAway(double value, int decimals)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    }
    decimals = std::clamp(decimals, 0, 100);
    const double magnitude = std::fabs(value);
    // Thirty more digits than kept decide the rounding, unless they read exactly 5 and
    // zeros: then the exact expansion (no double has more than 1074 decimals) tells a
    // true tie from a value just below it.
    QByteArray extended = printedMagnitude(magnitude, decimals + 30);
    qsizetype cut = extended.indexOf('.') + 1 + decimals;
    if (extended[cut] == '5' && zerosFrom(extended, cut + 1)) {
        extended = printedMagnitude(magnitude, 1100);
        cut = extended.indexOf('.') + 1 + decimals;
    }
    const bool up = extended[cut] >= '5';
    QByteArray kept = extended.left(decimals == 0 ? cut - 1 : cut);
    if (up) {
        kept = carriedUp(kept);
    }
    // JavaScript keeps the sign of any negative number, even one that prints as zero.
    return value < 0 ? QLatin1Char('-') + QString::fromLatin1(kept) : QString::fromLatin1(kept);
}
