#pragma once

#include "utils/color.h"

#include <QColor>
#include <QString>

#include <algorithm>

inline QColor toQColor(Color color)
{
    return QColor(color.r, color.g, color.b, color.a);
}

inline Color fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return Color{std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue()), std::uint8_t(rgb.alpha())};
}

// "rgba(r,g,b,a)", as style sheets and rich text read a colour.
inline QString cssColor(Color color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.r).arg(color.g).arg(color.b).arg(color.a / 255.0);
}

// Channel by channel, as lerpColor.
inline QColor lerpQColor(const QColor &from, const QColor &to, double t)
{
    return toQColor(lerpColor(fromQColor(from), fromQColor(to), t));
}

// The colour with its alpha scaled by `factor`, kept within 0..1.
inline QColor fadedQColor(QColor colour, double factor)
{
    colour.setAlphaF(float(std::clamp(colour.alphaF() * factor, 0.0, 1.0)));
    return colour;
}
inline QColor fadedQColor(Color colour, double factor)
{
    return fadedQColor(toQColor(colour), factor);
}
