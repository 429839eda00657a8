#pragma once

#include <QFont>

// Font sizes in logical pixels. The product gives every size in logical pixels; Qt's
// point sizes are converted at the standard 96 dots per inch, so a 16 px font is 16 px
// tall at any scale factor.
inline void setFontPx(QFont &font, double px)
{
    font.setPointSizeF(px * 72.0 / 96.0);
}

inline QFont fontPx(double px, QFont font = QFont())
{
    setFontPx(font, px);
    return font;
}

inline QFont fontPx(double px, QFont::Weight weight, QFont font = QFont())
{
    setFontPx(font, px);
    font.setWeight(weight);
    return font;
}

// The size of `font` in logical pixels.
inline double fontPxOf(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}
