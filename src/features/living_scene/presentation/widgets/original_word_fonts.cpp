/*
 * Builds the fonts and the text option for original-language words. Any word that is not Hebrew
 * goes through the upright form of the serif font, so it shares one family list with the Latin
 * lines.
 */
#include "features/living_scene/presentation/widgets/original_word_fonts.h"

#include "shared/widgets/font_px.h"

#include <QStringList>

QFont originalWordSerif(double px, bool italic, QFont::Weight weight)
{
    QFont font = fontPx(px, weight);
    font.setFamilies({QStringLiteral("Georgia"), QStringLiteral("Times New Roman"), QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    font.setItalic(italic);
    return font;
}

QFont originalWordFont(bool hebrew, double px, QFont::Weight weight)
{
    if (!hebrew) {
        return originalWordSerif(px, false, weight);
    }
    QFont font = fontPx(px, weight);
    // Families are tried in order, so the font is found under either spelling of its name before
    // the generic serif is used.
    font.setFamilies({QStringLiteral("Noto Serif Hebrew"), QStringLiteral("NotoSerifHebrew"), QStringLiteral("serif")});
    font.setStyleHint(QFont::Serif);
    return font;
}

QTextOption originalWordOption(bool hebrew)
{
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
    return option;
}
