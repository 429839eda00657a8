#pragma once

#include "models/featured_verse.h"

#include <QtGlobal>

// The one opaque colour of each card hue of the analyze hub; every hub card that shows a
// hue (swatches, theme bars, theme rows) takes it from here.
constexpr quint32 analyzeHueColor(AnalyzeHue hue)
{
    switch (hue) {
    case AnalyzeHue::amber:
        return 0xFFF6CF8E;
    case AnalyzeHue::periwinkle:
        return 0xFFB3AEF2;
    case AnalyzeHue::sky:
        return 0xFFA9CEF7;
    case AnalyzeHue::teal:
        return 0xFFA8DCC9;
    }
    return 0xFFA9CEF7;
}
