/*
 * Builds the Eden scene's plants as sprouts, each a start time with the shapes that grow from it.
 * Constant tables give place, scale and start; the three builders turn a row into circles or a
 * stroked path, and two accessors run them over the tables once and hand out the same list from
 * then on. The row counts are tied at compile time to those of the timeline.
 */
#include "features/living_scene/presentation/scenes/story/eden_plants.h"

#include "features/living_scene/application/story/eden_growth_starts.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr Color kNearShrubDark = Color::argb(0xFF869C66);
constexpr Color kNearShrubLight = Color::argb(0xFFA2B783);
constexpr Color kTuftInk = Color::argb(0xFF8CA06B);
constexpr double kTuftWidth = 1.4;

struct EdenPlantRow
{
    double x;
    double y;
    double scale;
    double start;
};

constexpr std::array<EdenPlantRow, 8> kNearShrubs{{
    {32.5, 786.5, 1.25, 0.3},
    {125.4, 773.4, 1.1, 0.37},
    {291.1, 769.1, 1.15, 0.44},
    {378.2, 776.2, 1.3, 0.51},
    {7.6, 859.6, 1.4, 0.58},
    {405.9, 851.9, 1.35, 0.65},
    {70.2, 904.2, 1.3, 0.72},
    {343.9, 905.9, 1.35, 0.79},
}};

constexpr std::array<EdenPlantRow, 9> kNearTufts{{
    {96, 790, 1.0, 0.35},
    {170, 782, 1.0, 0.4},
    {256, 782, 1.0, 0.45},
    {344, 778, 1.0, 0.5},
    {24, 826, 1.1, 0.55},
    {412, 818, 1.1, 0.6},
    {150, 918, 1.2, 0.65},
    {284, 920, 1.2, 0.7},
    {420, 910, 1.1, 0.75},
}};

constexpr std::array<QPointF, 24> kFlowerCenters{{
    {58, 800},
    {70, 807},
    {150, 790},
    {160, 796},
    {288, 790},
    {300, 797},
    {312, 791},
    {362, 794},
    {26, 884},
    {40, 896},
    {58, 904},
    {372, 896},
    {390, 888},
    {404, 900},
    {112, 906},
    {124, 914},
    {318, 910},
    {330, 904},
    {236, 920},
    {196, 924},
    {108, 700},
    {344, 690},
    {60, 710},
    {396, 700},
}};

// The timeline grows one value for every near plant and every flower drawn here.
static_assert(kNearShrubs.size() + kNearTufts.size() == kEdenNearPlantStarts.size());
// A flower added to the table without raising kEdenFlowerCount stops the build.
static_assert(kFlowerCenters.size() == kEdenFlowerCount);

struct EdenFlowerLook
{
    Color colour;
    double radius;
};

constexpr std::array<EdenFlowerLook, 3> kFlowerLooks{{
    {Color::argb(0xFFF2CDBE), 2.8},
    {Color::argb(0xFFFBE9BD), 2.4},
    {Color::argb(0xFFFFFDF6), 2.4},
}};

// The blades of a tuft at scale 1: control point and end, relative to the base.
constexpr std::array<std::array<double, 4>, 3> kTuftBlades{{{-2, -7, -6, -10}, {0.5, -8, 1, -13}, {2.5, -6, 6, -9}}};

// Halves round away from zero, so 7 × 1.25 = 8.75 becomes 8.8.
double edenOneDecimal(double value)
{
    return std::round(value * 10) / 10;
}

// Keeps the trailing zero, so 12 is written as 12.0.
QString edenDecimal(double value)
{
    return QString::number(edenOneDecimal(value), 'f', 1);
}

} // namespace

Sprout edenShrub(Color dark, Color light, double x0, double y0, double s, double start)
{
    const auto circ = [](Color colour, double x, double y, double r) {
        return std::make_shared<const Circ>(colour, edenOneDecimal(x), edenOneDecimal(y), edenOneDecimal(r));
    };
    // Paint order matters: the highlight comes last, over the dark circles. For the first table
    // row, at (32.5, 786.5) with scale 1.25, the second circle is worked out at (43.75, 782.75)
    // with radius 11.25 and stored as (43.8, 782.8) with radius 11.3.
    return Sprout{start,
        {circ(dark, x0, y0, 7 * s), circ(dark, x0 + 9 * s, y0 - 3 * s, 9 * s), circ(dark, x0 + 17 * s, y0 + s, 6 * s),
            circ(light, x0 + 7 * s, y0 - 7 * s, 4 * s)}};
}

Sprout edenGrassTuft(double x, double y, double s, double start)
{
    QStringList blades;
    const QString base = QStringLiteral("M%1,%2").arg(edenDecimal(x), edenDecimal(y));
    // Each blade starts with its own move to the base, because the relative curve before it ends
    // at that blade's tip. The tuft at (150, 918) with scale 1.2 gives "M150.0,918.0 q-2.4,-8.4
    // -7.2,-12.0" as its first blade.
    for (const auto &blade : kTuftBlades) {
        blades << QStringLiteral("%1 q%2,%3 %4,%5")
                      .arg(
                          base, edenDecimal(blade[0] * s), edenDecimal(blade[1] * s), edenDecimal(blade[2] * s), edenDecimal(blade[3] * s));
    }
    return Sprout{start, {std::make_shared<const StrokePath>(kTuftInk, blades.join(QLatin1Char(' ')), kTuftWidth)}};
}

Sprout edenFlower(Color colour, double start, double x, double y, double radius)
{
    return Sprout{start, {std::make_shared<const Circ>(colour, x, y, radius)}};
}

const std::vector<Sprout> &edenNearPlants()
{
    static const std::vector<Sprout> plants = [] {
        std::vector<Sprout> list;
        list.reserve(kNearShrubs.size() + kNearTufts.size());
        for (const EdenPlantRow &row : kNearShrubs) {
            list.push_back(edenShrub(kNearShrubDark, kNearShrubLight, row.x, row.y, row.scale, row.start));
        }
        // Tufts follow the eight shrubs, so tuft row j is plant 8 + j in the list.
        for (const EdenPlantRow &row : kNearTufts) {
            list.push_back(edenGrassTuft(row.x, row.y, row.scale, row.start));
        }
        return list;
    }();
    return plants;
}

const std::vector<Sprout> &edenFlowers()
{
    static const std::vector<Sprout> flowers = [] {
        std::vector<Sprout> list;
        list.reserve(kFlowerCenters.size());
        for (std::size_t i = 0; i < kFlowerCenters.size(); ++i) {
            // The looks repeat every three flowers: flower 3 has the colour and radius of flower 0
            // again.
            const EdenFlowerLook &look = kFlowerLooks[i % kFlowerLooks.size()];
            // The start comes from the index, not from a table: flower 0 starts at 0 and flower 23
            // at 1.15, so reordering the centres also changes when each one opens.
            list.push_back(edenFlower(look.colour, 0.05 * double(i), kFlowerCenters[i].x(), kFlowerCenters[i].y(), look.radius));
        }
        return list;
    }();
    return flowers;
}
