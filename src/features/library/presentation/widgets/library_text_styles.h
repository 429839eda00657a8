#pragma once

#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QFont>
#include <QLabel>

// The library's text styles, shared by its home and its history pages.

// A section's title ("People", "In your library"): the main text colour, 20, extra bold,
// letters drawn 0.2 px closer.
inline QFont sectionTitleFont()
{
    QFont font = fontPx(20, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return font;
}

inline QLabel *sectionTitleLabel(const QString &text, QWidget *parent = nullptr)
{
    return plainTextLabel(text, sectionTitleFont(), AppColors::text(), parent, true);
}

// A small upper-case label ("SOURCES", "FROM THE LIBRARY TODAY"): 11, extra bold, letters
// drawn 0.9 px apart, in the colour the caller gives.
inline QFont kickerStyle()
{
    QFont font = fontPx(11, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    return font;
}

inline QLabel *kickerLabel(const QString &text, Color color, QWidget *parent = nullptr)
{
    return plainTextLabel(text, kickerStyle(), color, parent);
}

// A font of the library's views: size, weight and letter spacing in pixels.
inline QFont libraryFont(double px, int weight, double spacing = 0)
{
    QFont font = fontPx(px, QFont::Weight(weight));
    if (spacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    }
    return font;
}

// Text of at most `lines` lines at `lineHeight` times its size, the last cut with an
// ellipsis.
inline ElidedTextLabel *libraryText(const QString &text, const QFont &font, Color color, int lines, double lineHeight, QWidget *parent)
{
    return new ElidedTextLabel(text, font, toQColor(color), lines, lineHeight, parent);
}
