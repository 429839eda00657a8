#pragma once

#include "utils/color.h"

#include <array>

// The nine tints of the study paths, also the trivia books' by book number.
inline constexpr std::array<Color, 9> kPathPalette
    = {Color::argb(0xFF1A4FB0), Color::argb(0xFFB3122B), Color::argb(0xFF1E7A4D), Color::argb(0xFFC9962B), Color::argb(0xFF6B3FA0),
        Color::argb(0xFF0E6E73), Color::argb(0xFF3B4FC4), Color::argb(0xFF8A5A1B), Color::argb(0xFF5B2A86)};

// (number − 1) mod 9, never negative.
int pathPaletteIndex(int number);
// The tint of path (or book) `number`, counted from 1.
Color pathTint(int number);

// The dark fill of a path or trivia panel: 0xFF0E0B1A blended 20 % toward the tint, each
// channel and the opacity alike.
Color pathPanel(Color tint);
// Accents on that panel (kickers, progress bars): the tint blended 55 % toward white.
Color pathAccentOnPanel(Color tint);
