#include "utils/number_text.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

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
QByteArray fixedAwayExactText(double magnitude, int digits)
{
    const int length = std::snprintf(nullptr, 0, "%.*f", digits, magnitude);
    QByteArray text(length, Qt::Uninitialized);
    std::snprintf(text.data(), size_t(length) + 1, "%.*f", digits, magnitude);
    return text;
}

// Whether the magnitude reaches the decimal `digits` ÷ 10^`scale` (the digits without their
// point), worked out exactly in 128-bit integers; none when they would not fit. A double is
// m · 2^e with m below 2^53, so the question is m · 10^scale ≥ digits · 2^-e.
std::optional<bool> fixedAwayReaches(double magnitude, std::string_view digits, int scale)
{
    __extension__ using Wide = unsigned __int128;
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    const auto m = quint64(std::ldexp(mantissa, 53));
    const int shift = 53 - exponent;
    if (shift <= 0 || shift > 120 || digits.size() > 38 || scale > 21) {
        return std::nullopt;
    }
    Wide n = 0;
    for (char c : digits) {
        n = n * 10 + Wide(c - '0');
    }
    Wide power = 1;
    for (int i = 0; i < scale; ++i) {
        power *= 10;
    }
    const Wide limit = ~Wide(0);
    if (Wide(m) > limit / power || n > (limit >> shift)) {
        return std::nullopt;
    }
    return Wide(m) * power >= (n << shift);
}

// Adds one unit in the last place of a decimal text of digits and one point.
QByteArray fixedAwayCarried(QByteArray digits)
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
    // The shortest decimal that reads back as the value decides the rounding: a decimal
    // midpoint between it and the exact value would be shorter and read back too. Only
    // when it is that midpoint (its digits end in the 5 just past the kept ones) does the
    // exact expansion (no double has more than 1074 decimals) tell a tie from a value
    // just below it.
    char shortest[512];
    const auto printed = std::to_chars(shortest, shortest + sizeof shortest, magnitude, std::chars_format::fixed);
    const std::string_view digits(shortest, size_t(printed.ptr - shortest));
    const size_t point = digits.find('.');
    const std::string_view whole = digits.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    QByteArray kept(whole.data(), qsizetype(whole.size()));
    if (decimals > 0) {
        kept += '.';
        const size_t taken = std::min(fraction.size(), size_t(decimals));
        kept.append(fraction.data(), qsizetype(taken));
        kept.append(qsizetype(size_t(decimals) - taken), '0');
    }
    // The exact expansion decides at a tie of the shortest form, and where the value's
    // spacing is no finer than the kept decimals (a shortest form padded with zeros may then
    // hide digits of the exact value).
    bool up = false;
    const bool tie = fraction.size() == size_t(decimals) + 1 && fraction.back() == '5';
    const bool coarse
        = fraction.size() <= size_t(decimals) && magnitude != 0 && std::ldexp(1.0, std::ilogb(magnitude) - 52) >= std::pow(10.0, -decimals);
    std::optional<bool> reached;
    if (tie) {
        // The shortest form is the midpoint itself: is the exact value at or above it?
        std::string digitsOnly(whole);
        digitsOnly.append(fraction);
        reached = fixedAwayReaches(magnitude, digitsOnly, int(fraction.size()));
    }
    if (reached) {
        up = *reached;
    } else if (tie || coarse) {
        const QByteArray exact = fixedAwayExactText(magnitude, 1100);
        const qsizetype cut = exact.indexOf('.') + 1 + decimals;
        kept = exact.left(decimals == 0 ? cut - 1 : cut);
        up = exact[cut] >= '5';
    } else if (fraction.size() > size_t(decimals)) {
        up = fraction[size_t(decimals)] >= '5';
    }
    if (up) {
        kept = fixedAwayCarried(kept);
    }
    // JavaScript keeps the sign of any negative number, even one that prints as zero.
    return value < 0 ? QLatin1Char('-') + QString::fromLatin1(kept) : QString::fromLatin1(kept);
}
