#pragma once

#include "utils/color.h"

#include <QColor>

inline QColor toQColor(Color color)
{
    return QColor(color.r, color.g, color.b, color.a);
}

inline Color fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return Color{std::uint8_t(rgb.red()), std::uint8_t(rgb.green()), std::uint8_t(rgb.blue()), std::uint8_t(rgb.alpha())};
}
