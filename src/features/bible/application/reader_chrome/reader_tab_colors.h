#pragma once

#include "utils/color.h"

// The colours of every reader tab view (the edge tabs, the overview's cards and bar),
// read from the current palette at each call and chosen for contrast.
namespace ReaderTabColors {
// Labels of idle tabs and unselected overview segments: the secondary text colour where
// it reads at 4.5:1 on the surface, else the legible ink of the surface.
Color idleInk();
// Tucked tabs and the idle card marker: a control tone on the background.
Color sliver();
// Active tabs, the current card's outline and marker, the "Done" button: the primary
// hue readable at 4.5:1 on the background.
Color onFill();
// The overview's new-tab icons: the accent on the surface.
Color barInk();
} // namespace ReaderTabColors
