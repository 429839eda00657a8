#pragma once

#include "shared/state/app_colors.h"
#include "utils/color.h"

#include <QList>
#include <QString>

// The one colour ramp every chart of the lexeme page shades its marks on: a value against
// the chart's maximum gives a fill between a faint and a full primary colour, and zero or
// nothing gives the `empty` colour. Made from the palette at each build, never kept.
struct LexiconScale
{
    Color base;
    Color surface;
    Color empty;
    // Black on a dark palette, white on a light one.
    Color contrast;
    Brightness brightness = Brightness::Dark;

    // The scale of the palette's slots.
    static LexiconScale of(const AppColorSlots &palette);
    static LexiconScale current() { return of(AppColors::current()); }

    // `empty` for a value or maximum of 0 or less; otherwise eased (t × (2 − t) of the
    // clamped share) from `base` at 22 % to full (dark) or from 14 % to `base` (light).
    Color fill(double value, double maximum) const;
    // Black at 87 % on a fill brighter than 0.5 relative luminance, else white.
    static Color inkOn(Color fill);
    // The same scale with its base hue turned 150° (the parsing grid's).
    LexiconScale secondary() const;

    bool operator==(const LexiconScale &) const = default;
};

// How a chart writes a value of the measure: a raw count without decimals; a rate as "0",
// "<0.1" below a tenth, else with one decimal.
QString formatMeasure(bool isRate, double value);

// The five author-group colours, by the group's order index modulo 5, so a group looks the
// same in every view.
const QList<Color> &groupColors();
Color groupColorAt(int orderIndex);
// The ink for text on a group colour: the scale's ink rule.
Color inkOnCategorical(Color fill);
