#include "shared/widgets/drop_capital.h"

#include "shared/widgets/font_px.h"

namespace DropCapital {

int length(const QString &text)
{
    if (text.isEmpty()) {
        return 0;
    }
    return text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
}

QFont font(const QFont &base, double size, double factor)
{
    QFont capital = base;
    setFontPx(capital, factor * size);
    capital.setWeight(QFont::DemiBold);
    return capital;
}

QTextLayout::FormatRange format(const QString &text, const QFont &capitalFont)
{
    QTextCharFormat capital;
    QFont drawn = capitalFont;
    // The space after the capital rides on its own letter spacing, so the rest of the line
    // starts exactly kGap after it.
    drawn.setLetterSpacing(QFont::AbsoluteSpacing, kGap);
    capital.setFont(drawn);
    capital.setForeground(QColor::fromRgba(kColor));
    return QTextLayout::FormatRange{0, length(text), capital};
}

} // namespace DropCapital
