#pragma once

#include "utils/color.h"

#include <QString>

#include <vector>

// One band of land: a closed path whose bottom edge lies on y 932, painted with a vertical
// gradient from `top` to `bottom` (dry colours, then its wet colours over them as it
// greens). `leftY` and `rightY` are where it meets x 0 and x 430, so that it can run on
// level past the frame's sides in a wide view.
struct Ridge
{
    QString path;
    double top = 0;
    double bottom = 0;
    std::vector<Color> dry;
    std::vector<Color> wet;
    double leftY = 0;
    double rightY = 0;

    // The same band in other colours.
    Ridge recolored(std::vector<Color> dryColors, std::vector<Color> wetColors) const;
};

// The three bands of every recipe and region scene. Their own colours (the dunes' dry, the
// garden's wet) are placeholders: the shaders always recolour them.
const Ridge &farRidge();
const Ridge &midRidge();
const Ridge &nearRidge();
