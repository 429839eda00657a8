/*
 * Turns a 64-bit state into repeatable draws and hashes texts into repeatable numbers. The double
 * and bounded draws each consume exactly one nextBits(), so the order of calls decides what every
 * later draw returns.
 */
#include "utils/seeded_random.h"

std::uint64_t SeededRandom::nextBits()
{
    // The state only ever moves by this addition, wrapping at 2^64; the mixing below works on a
    // copy.
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SeededRandom::nextDouble()
{
    // 2^-53: every value is an exact multiple, and 1 itself is never reached.
    return double(nextBits() >> 11) * 0x1.0p-53;
}

std::uint64_t SeededRandom::nextBelow(std::uint64_t bound)
{
    // The product needs 128 bits: a draw of 2^63 with bound 6 gives 3.
    return std::uint64_t((unsigned __int128)nextBits() * bound >> 64);
}

std::uint64_t stableHash64(const QString &text)
{
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char byte : text.toUtf8()) {
        // Without the unsigned cast, a platform with signed char would sign-extend non-ASCII bytes
        // and change the hash.
        hash ^= std::uint64_t(static_cast<unsigned char>(byte));
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::uint32_t stableHash32(const QString &text)
{
    std::uint32_t hash = 0x811C9DC5U;
    for (const char byte : text.toUtf8()) {
        hash ^= std::uint32_t(static_cast<unsigned char>(byte));
        hash *= 0x01000193U;
    }
    return hash;
}
