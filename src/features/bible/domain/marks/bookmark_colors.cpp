/*
 * Maps a bookmark index to its name and base colour through two arrays in the same order, and
 * passes the base colour to readableHueOn with a contrast for buttons or text flags.
 */
#include "features/bible/domain/marks/bookmark_colors.h"

#include "shared/state/app_colors.h"

#include <array>

namespace {

int slot(int index)
{
    // The remainder keeps the sign in C++, so the second step lifts negatives: -1 gives 4 and 7
    // gives 2.
    return ((index % 5) + 5) % 5;
}

} // namespace

QString BookmarkColors::name(int index)
{
    static const std::array<QString, 5> names
        = {QStringLiteral("Crimson"), QStringLiteral("Gold"), QStringLiteral("Blue"), QStringLiteral("Green"), QStringLiteral("Violet")};
    return names[size_t(slot(index))];
}

Color BookmarkColors::base(int index)
{
    static constexpr std::array<Color, 5> colors
        = {Color::rgb(0xA3202C), Color::rgb(0xB8860B), Color::rgb(0x1D4ED8), Color::rgb(0x2F7A4D), Color::rgb(0x7C3AA8)};
    return colors[size_t(slot(index))];
}

Color ribbonColorOn(int index, Color background)
{
    return readableHueOn(BookmarkColors::base(index), background, 3.0);
}

Color bookmarkFlagColorOn(int index, Color background)
{
    return readableHueOn(BookmarkColors::base(index), background, 4.5);
}
