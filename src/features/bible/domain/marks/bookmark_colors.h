#pragma once

#include "utils/color.h"

#include <QString>

// The five bookmark colours: their names and the shades they are drawn in. An index is
// always taken modulo 5.
namespace BookmarkColors {

// "Crimson", "Gold", "Blue", "Green", "Violet".
QString name(int index);
// The opaque base colour before it is made readable on a background.
Color base(int index);

} // namespace BookmarkColors

// For buttons and menu flags: the base colour readable on `background` at 3:1.
Color ribbonColorOn(int index, Color background);
// For flags in the text: the base colour readable on `background` at 4.5:1.
Color bookmarkFlagColorOn(int index, Color background);
