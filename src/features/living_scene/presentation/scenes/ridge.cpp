/*
 * Holds the three standard bands of land, which overlap down to the bottom of the frame. Each is
 * made on the first call and then shared by reference, so `recolored` works on a copy and leaves
 * the shared shape as it was.
 */
#include "features/living_scene/presentation/scenes/ridge.h"

#include "features/living_scene/application/scene_palettes.h"

#include <utility>

namespace {

std::vector<Color> ridgeColours(const std::array<Color, 2> &colours)
{
    return {colours[0], colours[1]};
}

// `leftY` and `rightY` are not read from the path, so they have to be changed with it: the far
// ridge starts at M0,636 and its last curve ends at 430,618, hence 636 and 618.
Ridge ridgeOf(const char *path, double top, double bottom, double leftY, double rightY, const std::array<Color, 2> &dry,
    const std::array<Color, 2> &wet)
{
    return Ridge{QString::fromLatin1(path), top, bottom, ridgeColours(dry), ridgeColours(wet), leftY, rightY};
}

} // namespace

Ridge Ridge::recolored(std::vector<Color> dryColors, std::vector<Color> wetColors) const
{
    Ridge copy = *this;
    copy.dry = std::move(dryColors);
    copy.wet = std::move(wetColors);
    return copy;
}

const Ridge &farRidge()
{
    static const Ridge ridge = ridgeOf("M0,636 C48,620 96,610 150,616 C186,620 200,628 222,626 C262,622 296,602 342,600 C382,598 410,610 "
                                       "430,618 L430,932 L0,932 Z",
        600, 720, 636, 618, terrainPalette(Terrain::dunes).far, terrainPalette(Terrain::garden).far);
    return ridge;
}

const Ridge &midRidge()
{
    static const Ridge ridge = ridgeOf("M0,700 C40,688 92,678 140,684 C170,688 190,694 215,693 C242,692 262,684 300,676 C346,667 392,676 "
                                       "430,686 L430,932 L0,932 Z",
        676, 800, 700, 686, terrainPalette(Terrain::dunes).mid, terrainPalette(Terrain::garden).mid);
    return ridge;
}

const Ridge &nearRidge()
{
    // This gradient runs to 932, the path's bottom edge, while the far and middle ones end at 720
    // and 800.
    static const Ridge ridge = ridgeOf("M0,782 C52,766 110,760 168,770 C196,775 228,776 258,769 C312,757 372,760 430,774 L430,932 L0,932 Z",
        758, 932, 782, 774, terrainPalette(Terrain::dunes).near, terrainPalette(Terrain::garden).near);
    return ridge;
}
