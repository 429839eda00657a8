/*
 * Computes the colours and number labels of the lexicon charts. LexiconScale::of takes its slots
 * from a palette, fill shades a value against a maximum, and inkOn picks a text colour that
 * contrasts with the fill. Group colours come from a fixed list and share the same ink rule.
 */
#include "features/lexicon/domain/lexicon_scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLexiconInkThreshold = 0.5;

} // namespace

LexiconScale LexiconScale::of(const AppColorSlots &palette)
{
    const bool dark = palette.brightness == Brightness::Dark;
    return LexiconScale{palette.primary, palette.surface, dark ? palette.borderLight.withOpacity(0.28) : palette.border.withOpacity(0.42),
        dark ? Color::rgb(0x000000) : Color::rgb(0xFFFFFF), palette.brightness};
}

Color LexiconScale::fill(double value, double maximum) const
{
    // Written as negated comparisons so that NaN also ends up as the empty colour.
    if (!(value > 0) || !(maximum > 0)) {
        return empty;
    }
    const double share = std::clamp(value / maximum, 0.0, 1.0);
    // Lifts the small shares: half the maximum gives 0.5 × 1.5 = 0.75 of the way to the full
    // colour.
    const double eased = share * (2 - share);
    const bool dark = brightness == Brightness::Dark;
    const Color low = base.withOpacity(dark ? 0.22 : 0.14);
    return lerpColor(low, base.withAlpha(255), eased);
}

Color LexiconScale::inkOn(Color fill)
{
    return fill.relativeLuminance() > kLexiconInkThreshold ? Color::rgb(0x000000).withOpacity(0.87) : Color::rgb(0xFFFFFF);
}

LexiconScale LexiconScale::secondary() const
{
    HslColor hsl = HslColor::fromColor(base);
    // Wraps round the colour circle: a hue of 300 becomes 450, then 90.
    hsl.hue = std::fmod(hsl.hue + 150.0, 360.0);
    LexiconScale turned = *this;
    turned.base = hsl.toColor();
    return turned;
}

QString formatMeasure(bool isRate, double value)
{
    if (!isRate) {
        return QString::number(value, 'f', 0);
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    // Without this case 0.04 would be written "0.0" and look like no occurrence.
    if (value < 0.1) {
        return QStringLiteral("<0.1");
    }
    return QString::number(value, 'f', 1);
}

const QList<Color> &groupColors()
{
    static const QList<Color> colors = {
        Color::rgb(0xE69F00), Color::rgb(0x0072B2), Color::rgb(0xF0E442), Color::rgb(0xB2182B), Color::rgb(0x56B4E9)};
    return colors;
}

Color groupColorAt(int orderIndex)
{
    const qsizetype count = groupColors().size();
    // The second modulo brings negative indexes into range: −1 gives −1, then 4, then 4.
    return groupColors().at(((orderIndex % count) + count) % count);
}

Color inkOnCategorical(Color fill)
{
    return LexiconScale::inkOn(fill);
}
