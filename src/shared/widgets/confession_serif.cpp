/*
 * Builds a confession text style from a size and its options, filling an unset colour from the
 * current palette.
 */
#include "shared/widgets/confession_serif.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

ConfessionTextStyle confessionSerif(double size, const ConfessionSerifOptions &options)
{
    QFont font(QStringLiteral("EB Garamond"));
    font.setStyleHint(QFont::Serif);
    setFontPx(font, size);
    font.setWeight(options.fontWeight);
    // This tests for presence, so an explicit 0 is applied too.
    if (options.letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *options.letterSpacing);
    return {font, options.color.value_or(toQColor(AppColors::text())), options.height};
}
