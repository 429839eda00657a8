#pragma once

#include "utils/color.h"

#include <optional>

// The colours of the reader's floating controls, from the current palette. Reader glass is
// a translucent wash over blurred text; its inks are chosen so that they read at 3:1 both
// over an empty page (the quiet glass) and over dense text (the busiest glass).

// Primary at 75 %: the outline of a control that is on.
Color readerControlBorder();
// Primary at 30 % over the surface: the fill of a control that is on, off glass.
Color readerControlFill();

// Background at 58 %.
Color readerGlassWash();
// The wash (default: readerGlassWash) over the background.
Color readerGlassQuiet(std::optional<Color> wash = std::nullopt);
// The wash over the midpoint of background and text.
Color readerGlassBusiest(std::optional<Color> wash = std::nullopt);
// At least 3:1 against both the quiet and the busiest glass of that wash.
bool readsOnReaderGlass(Color color, std::optional<Color> wash = std::nullopt);
// Secondary text where it reads on glass, else the text colour.
Color readerGlassInk();
// Text at 14 % (8 % disabled).
Color readerGlassEdge(bool enabled = true);
// Primary at 18 % over the wash: the glass of a control that is on.
Color readerGlassAccentFill();
// The primary, or the nearest lightness step of its hue (0.04 at a time, lighter on a dark
// palette) that reads on the accent glass; else the text colour.
Color readerGlassAccentInk();
