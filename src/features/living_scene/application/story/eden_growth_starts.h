#pragma once

#include <array>
#include <cstddef>

// When each growing thing of the Eden garden starts after the beat that brings it, in
// seconds. The timeline staggers its growth values by these, and the plant, flower and
// tree tables the painters draw are built from the same lists, so the two never drift.

// The far ground: five shrubs, then three grass tufts.
inline constexpr std::array<double, 8> kEdenFarPlantStarts{0, 0.08, 0.16, 0.24, 0.32, 0.2, 0.25, 0.3};

// The near ground: eight shrubs, then nine grass tufts.
inline constexpr std::array<double, 17> kEdenNearPlantStarts{
    0.3, 0.37, 0.44, 0.51, 0.58, 0.65, 0.72, 0.79, 0.35, 0.4, 0.45, 0.5, 0.55, 0.6, 0.65, 0.7, 0.75};

// One flower opens every 0.05 s.
inline constexpr std::size_t kEdenFlowerCount = 24;
constexpr double edenFlowerStart(std::size_t index)
{
    return 0.05 * double(index);
}
inline constexpr std::array<double, kEdenFlowerCount> kEdenFlowerStarts = [] {
    std::array<double, kEdenFlowerCount> starts{};
    for (std::size_t i = 0; i < kEdenFlowerCount; ++i) {
        starts[i] = edenFlowerStart(i);
    }
    return starts;
}();

// The tree of knowledge follows the tree of life by 0.4 s.
inline constexpr double kEdenTreeOfLifeStart = 0.05;
inline constexpr double kEdenTreeOfKnowledgeStart = 0.45;
