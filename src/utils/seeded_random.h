#pragma once

#include <cstdint>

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

private:
    std::uint64_t m_state;
};
