/*
 * Pairs each placement row with the start time at the same index and turns it into a shrub or a
 * grass tuft, once for the run. The rows and `kEdenFarPlantStarts` must therefore stay in the same
 * order.
 */
#include "features/living_scene/presentation/scenes/story/eden_data_plants.h"

#include "features/living_scene/application/story/eden_growth_starts.h"

#include <array>

namespace {

constexpr Color kFarShrubDark = Color::argb(0xFF97AB77);
constexpr Color kFarShrubLight = Color::argb(0xFFB0C392);

struct EdenFarPlantRow
{
    bool shrub;
    double x;
    double y;
    double scale;
};

// The size comes from the starts table: a row too many does not compile, while a missing one
// becomes a tuft at (0, 0) with scale 0.
constexpr std::array<EdenFarPlantRow, kEdenFarPlantStarts.size()> kFarPlantRows{{
    {true, 24, 696, 1.0},
    {true, 82.6, 684.6, 0.9},
    {true, 324.3, 674.3, 0.95},
    {true, 371.7, 677.7, 1.05},
    {true, 405.2, 687.2, 0.8},
    {false, 70, 700, 0.8},
    {false, 118, 690, 0.8},
    {false, 352, 684, 0.8},
}};

} // namespace

const std::vector<Sprout> &edenFarPlants()
{
    static const std::vector<Sprout> plants = [] {
        std::vector<Sprout> list;
        list.reserve(kFarPlantRows.size());
        for (std::size_t i = 0; i < kFarPlantRows.size(); ++i) {
            const EdenFarPlantRow &row = kFarPlantRows[i];
            const double start = kEdenFarPlantStarts[i];
            list.push_back(row.shrub ? edenShrub(kFarShrubDark, kFarShrubLight, row.x, row.y, row.scale, start)
                                     : edenGrassTuft(row.x, row.y, row.scale, start));
        }
        return list;
    }();
    return plants;
}
