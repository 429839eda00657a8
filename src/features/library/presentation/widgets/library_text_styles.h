#pragma once

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"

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
