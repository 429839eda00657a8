/*
 * Turns a calendar date into a repeatable position in a list. The day number is split by floored
 * division into a cycle and a position within it; cycle and salt seed a shuffle of the whole index
 * range, and the position reads one slot of it. Nothing is stored between calls, so equal
 * arguments give equal answers.
 */
#include "services/daily/daily_rotation.h"

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

qint64 floorDiv(qint64 value, qint64 divisor)
{
    // C++ division truncates toward zero, so -1 / 5 gives 0; the correction makes it -1, which
    // pairs with floorMod's 4 to put day -1 last in the preceding cycle.
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

constexpr qint64 kParkMillerModulus = 2147483647;
constexpr qint64 kParkMillerMultiplier = 48271;

} // namespace

qint64 floorMod(qint64 value, qint64 modulus)
{
    const qint64 remainder = value % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
}

qint64 dailyRotationDayIndex(const QDate &date)
{
    return QDate(2020, 1, 1).daysTo(date);
}

qint64 shuffledIndexForStep(qint64 step, qint64 salt, qint64 count, qint64 positionOffset)
{
    if (count <= 1) {
        return 0;
    }
    const qint64 position = floorMod(step, count);
    const qint64 cycle = floorDiv(step, count);
    // The mix wraps like the 64-bit arithmetic it is defined in; unsigned arithmetic
    // wraps without undefined behaviour, and the remainder is taken of the signed value.
    const auto mix = static_cast<qint64>(static_cast<std::uint64_t>(cycle) * 2654435761ULL + static_cast<std::uint64_t>(salt) * 40503ULL);
    // The seed must lie in 1..modulus-1, because a zero seed would stay zero through every
    // multiplication below.
    qint64 seed = floorMod(mix, kParkMillerModulus - 1) + 1;

    std::vector<qint64> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), qint64(0));
    for (qint64 i = count - 1; i >= 1; --i) {
        seed = (seed * kParkMillerMultiplier) % kParkMillerModulus;
        const qint64 j = seed % (i + 1);
        std::swap(order[std::size_t(i)], order[std::size_t(j)]);
    }
    // The offset moves the position within this cycle's order and never into another cycle.
    // Reducing it first keeps the sum below twice the count.
    return order[std::size_t(floorMod(position + floorMod(positionOffset, count), count))];
}

qint64 shuffledVerseIndex(const QDate &date, qint64 salt, qint64 count, qint64 offset)
{
    return shuffledIndexForStep(dailyRotationDayIndex(date), salt, count, offset);
}
