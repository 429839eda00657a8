/*
 * Gives each path number a tint, repeating past the palette's end.
 */
#include "features/paths/domain/path_palette.h"

int pathPaletteIndex(int number)
{
    const int size = int(kPathPalette.size());
    // Path 0 makes the first remainder -1; adding size turns it into the last entry.
    return (((number - 1) % size) + size) % size;
}

Color pathTint(int number)
{
    return kPathPalette[size_t(pathPaletteIndex(number))];
}

Color pathPanel(Color tint)
{
    return lerpColor(Color::argb(0xFF0E0B1A), tint, 0.2);
}

Color pathAccentOnPanel(Color tint)
{
    return lerpColor(tint, Color::argb(0xFFFFFFFF), 0.55);
}
