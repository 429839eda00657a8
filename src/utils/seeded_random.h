#pragma once

#include <QString>

#include <cstdint>
#include <utility>

// A small seedable generator (SplitMix64) for arrangements that must come out the same
// on every run and every machine: map layouts seeded by their subject, quiz rounds.
// The standard library's distributions and shuffles are free to differ between
// implementations, so draws are made here and nowhere else.
class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed)
        : m_state(seed)
    { }

    // The next 64 random bits.
    std::uint64_t nextBits();
    // A double uniformly distributed in [0, 1): the top 53 bits of the next draw.
    double nextDouble();
    // An integer uniformly distributed in [0, bound), 0 for a bound of 0: the high 64 bits
    // of the draw times the bound, so one draw per call on every machine.
    std::uint64_t nextBelow(std::uint64_t bound);

private:
    std::uint64_t m_state;
};

// Fisher–Yates from the last position down, one nextBelow per position: the same seed
// orders the same items the same way everywhere (std::shuffle does not promise that).
// `Items` is any random-access container with size() and operator[].
template<typename Items>
void seededShuffle(Items &items, SeededRandom &random)
{
    for (auto i = items.size(); i > 1; --i) {
        const auto j = decltype(i)(random.nextBelow(std::uint64_t(i)));
        using std::swap;
        swap(items[i - 1], items[j]);
    }
}

// FNV-1a (64 bits) of the text's UTF-8 bytes: a seed made from an id that every run and
// every machine computes alike, unlike qHash, which is seeded per process.
std::uint64_t stableHash64(const QString &text);
// The same in 32 bits, for a file name made from a text (a cached picture's), which a
// later run must find again.
std::uint32_t stableHash32(const QString &text);
